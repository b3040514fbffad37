#pragma once
// The stage map's zoom: moves a camera's orthographic zoom linearly from one
// value to another over a duration, ending exactly on the second value.
// Released by the animation manager in the frame it finishes.
#include "Engine/Scene/core_Animation.h"

namespace Vozurur {

class OrthoAnim1 : public Core::Animation
{
public:
    static constexpr const char* TYPE_NAME = "OrthoAnim1";

    // One reference; no target until it is run. A duration of 0 or less sets
    // the second zoom at the first apply.
    OrthoAnim1(float fFromZoom, float fToZoom, float fDuration);

    float getFromZoom() const { return m_fFromZoom; }
    float getToZoom() const { return m_fToZoom; }

protected:
    ~OrthoAnim1() override = default;
    // A target that is not a camera gets nothing.
    void apply(float fFrameTime) override;

private:
    float m_fFromZoom; // orthographic zoom at time 0
    float m_fToZoom;   // orthographic zoom at the end time
};

} // namespace Vozurur

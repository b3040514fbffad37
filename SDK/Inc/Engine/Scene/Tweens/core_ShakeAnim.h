#pragma once
// Shakes the target node: a random offset within ± the amplitude per axis
// replaces the previous offset, count times over the duration (every tick
// with a count of 0), fading out with the dampening flag. The node keeps the
// last offset at the end. No clone or reverse.
#include "Engine/Scene/core_Animation.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class ShakeAnim : public Animation
{
public:
    // "ShakeAnim", one reference.
    static ShakeAnim* create(const Math::Vector3& amplitude, bool bDampening, i32 nCount, float fDuration);

    const Math::Vector3& getLastOffset() const { return m_vLastOffset; }

protected:
    ShakeAnim(const Math::Vector3& amplitude, bool bDampening, i32 nCount, float fDuration);
    ~ShakeAnim() override = default;
    void apply(float fFrameTime) override;
    // A loop shakes again from its start.
    void onReset() override;

private:
    float m_fInterval;               // 1 / count as a fraction of the duration; 0: every tick
    float m_fNextShake = 0.0f;       // fraction of the duration at which the next shake falls
    bool m_bDampening;               // the amplitude falls linearly to 0 at the end
    Math::Vector3 m_vAmplitude;
    Math::Vector3 m_vCurrentAmplitude;
    Math::Vector3 m_vLastOffset;     // taken back before the next offset is added
};

} // namespace Core

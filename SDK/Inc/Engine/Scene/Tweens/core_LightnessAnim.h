#pragma once
// The lightness of a 2D entity from one value to another, or there and back.
// Not eased.
#include "Engine/Scene/Tweens/core_RangeAnim.h"

namespace Core {

class LightnessAnim : public RangeAnim<float>
{
public:
    // "LightnessAnim", one reference.
    static LightnessAnim* create(bool bCycle, float fFrom, float fTo, float fDuration);

protected:
    LightnessAnim(bool bCycle, float fFrom, float fTo, float fDuration);
    ~LightnessAnim() override = default;
    void apply(float fFrameTime) override;
    RangeAnim* make(const float& from, const float& to) const override;
};

} // namespace Core

#pragma once
// The target node's local scale from one value to another, or there and back.
// Eased.
#include "Engine/Scene/Tweens/core_RangeAnim.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class ScaleToAnim : public RangeAnim<Math::Vector3>
{
public:
    // "ScaleToAnim", one reference.
    static ScaleToAnim* create(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration);

protected:
    ScaleToAnim(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration);
    ~ScaleToAnim() override = default;
    void apply(float fFrameTime) override;
    RangeAnim* make(const Math::Vector3& from, const Math::Vector3& to) const override;
};

} // namespace Core

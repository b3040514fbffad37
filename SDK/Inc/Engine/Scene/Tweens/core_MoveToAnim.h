#pragma once
// The target node's local position from one point to another, or there and
// back. Eased.
#include "Engine/Scene/Tweens/core_RangeAnim.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class MoveToAnim : public RangeAnim<Math::Vector3>
{
public:
    // "MoveToAnim", one reference.
    static MoveToAnim* create(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration);

protected:
    MoveToAnim(const Math::Vector3& from, const Math::Vector3& to, bool bCycle, float fDuration);
    ~MoveToAnim() override = default;
    void apply(float fFrameTime) override;
    RangeAnim* make(const Math::Vector3& from, const Math::Vector3& to) const override;
};

} // namespace Core

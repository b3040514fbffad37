#pragma once
// The progress of a progress timer (through Core::ProgressProtocal) from one
// value to another. Not eased.
#include "Engine/Scene/Tweens/core_RangeAnim.h"

namespace Core {

class ProgressToAnim : public RangeAnim<float>
{
public:
    // "ProgressToAnim", one reference.
    static ProgressToAnim* create(float fFrom, float fTo, float fDuration);

protected:
    ProgressToAnim(float fFrom, float fTo, float fDuration);
    ~ProgressToAnim() override = default;
    void apply(float fFrameTime) override;
    RangeAnim* make(const float& from, const float& to) const override;
};

} // namespace Core

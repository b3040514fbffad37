#pragma once
// The target's colour (through Core::RGBAProtocal) from one colour to another,
// per channel, or there and back. Not eased.
#include "Engine/Scene/Tweens/core_RangeAnim.h"
#include "Tier0/Math/math_ColourValue.h"

namespace Core {

class ColorRangeAnim : public RangeAnim<Math::ColourValue>
{
public:
    // "ClrRgnAnim", one reference.
    static ColorRangeAnim* create(const Math::ColourValue& from, const Math::ColourValue& to, bool bCycle,
                                  float fDuration);

protected:
    ColorRangeAnim(const Math::ColourValue& from, const Math::ColourValue& to, bool bCycle, float fDuration);
    ~ColorRangeAnim() override = default;
    void apply(float fFrameTime) override;
    RangeAnim* make(const Math::ColourValue& from, const Math::ColourValue& to) const override;
};

} // namespace Core

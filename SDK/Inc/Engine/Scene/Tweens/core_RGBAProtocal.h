#pragma once
// Interface of coloured objects; colour tweens reach their targets through it.
#include "Tier0/Math/math_ColourValue.h"

namespace Core {

class RGBAProtocal
{
public:
    virtual ~RGBAProtocal() = default;

    virtual const Math::ColourValue& getColor() const = 0;
    virtual void setColor(const Math::ColourValue& colour) = 0;
};

} // namespace Core

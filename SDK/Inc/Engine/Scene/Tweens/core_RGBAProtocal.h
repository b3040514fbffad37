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

    // The authored colour: what content's colour property set, which tweens
    // leave alone and a cutscene reset restores. Opaque white until set.
    const Math::ColourValue& getRestColor() const { return m_RestColour; }
    void setRestColor(const Math::ColourValue& colour) { m_RestColour = colour; }

private:
    Math::ColourValue m_RestColour;
};

} // namespace Core

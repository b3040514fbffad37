#pragma once
// An outline: twelve copies of the text on a circle of the thickness around it.
// "Core.OutlinedTE".
#include "Engine/Text/core_TextEffect.h"
#include "Tier0/Math/math_ColourValue.h"

namespace Core {

class OutlinedTE : public TextEffect
{
public:
    // One reference; colour (0, 0, 0, 1), thickness 2.
    static OutlinedTE* Create();

    const Math::ColourValue& getColor() const { return m_Colour; }
    // A change in any channel has a holding label rewrite its effect colours.
    void setColor(const Math::ColourValue& colour);
    float getThickness() const { return m_fThickness; }
    // A change has a holding label lay its quads out again.
    void setThickness(float fThickness);

protected:
    OutlinedTE();
    ~OutlinedTE() override = default;

private:
    Math::ColourValue m_Colour; // "Color": the outline's colour
    float m_fThickness;         // "Thickness": radius of the copies' circle, pixels
};

} // namespace Core

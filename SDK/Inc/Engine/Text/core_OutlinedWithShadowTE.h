#pragma once
// An outline with a shadow: each of the twelve outline copies, and the same
// copy moved by the shadow offset, in one colour. "Core.OutlinedWithShadowTE".
#include "Engine/Text/core_TextEffect.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class OutlinedWithShadowTE : public TextEffect
{
public:
    // One reference; colour (0, 0, 0, 1), thickness 2, offset (0, -2).
    static OutlinedWithShadowTE* Create();

    const Math::ColourValue& getColor() const { return m_Colour; }
    // A change in any channel has a holding label rewrite its effect colours.
    void setColor(const Math::ColourValue& colour);
    float getThickness() const { return m_fThickness; }
    // A change has a holding label lay its quads out again.
    void setThickness(float fThickness);
    const Math::Vector2& getOffset() const { return m_Offset; }
    // A change has a holding label lay its quads out again.
    void setOffset(const Math::Vector2& offset);

protected:
    OutlinedWithShadowTE();
    ~OutlinedWithShadowTE() override = default;

private:
    Math::ColourValue m_Colour; // "Color": outline and shadow colour
    float m_fThickness;         // "Thickness": radius of the outline copies' circle, pixels
    Math::Vector2 m_Offset;     // "Offset": the shadow copies' offset from the outline copies, pixels
};

} // namespace Core

#pragma once
// A drop shadow: one copy of the text at the offset, in the shadow colour.
// "Core.ShadowedTE".
#include "Engine/Text/core_TextEffect.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class ShadowedTE : public TextEffect
{
public:
    // One reference; colour (0, 0, 0, 1), offset (2, -2).
    static ShadowedTE* Create();

    const Math::ColourValue& getColor() const { return m_Colour; }
    // A change in any channel has a holding label rewrite its effect colours.
    void setColor(const Math::ColourValue& colour);
    const Math::Vector2& getOffset() const { return m_Offset; }
    // A change has a holding label lay its quads out again.
    void setOffset(const Math::Vector2& offset);

protected:
    ShadowedTE();
    ~ShadowedTE() override = default;

private:
    Math::ColourValue m_Colour; // "Color": the shadow's colour; its alpha scales with the label's
    Math::Vector2 m_Offset;     // "Offset": the shadow's centre from the text's, pixels
};

} // namespace Core

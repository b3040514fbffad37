#pragma once
// Where a text label puts its quads for the effect it carries, and the colours
// it gives them. Every quad is the rendered text's size, centred on its point;
// the effect copies come first so that the text quad, last, is drawn over them.
//   none:                        1 quad, the text at (0, 0)
//   "Core.ShadowedTE":           2 quads: the shadow at the offset, the text
//   "Core.OutlinedTE":           13 quads: copy k (k = 0..11, a = 30k degrees) at
//                                (t sin a, t cos a), straight above first, then
//                                clockwise; the text
//   "Core.OutlinedWithShadowTE": 25 quads: for each k the outline copy, then it
//                                moved by the offset; the text
//   any other effect:            1 quad, and no text quad is written
// The class test is exact: classes derived from these take the last row.
#include <vector>

#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class TextEffect;

struct TextQuadLayout
{
    TextQuadLayout() : m_nQuadCount(1), m_bHasTextQuad(true) {}

    u32 m_nQuadCount;                        // quads the label holds
    std::vector<Math::Vector2> m_Centres;    // centres of the quads that are written, text last
    bool m_bHasTextQuad;                     // false for an effect of another class
};

// The quads the effect asks for (1 without an effect).
u32 GetTextQuadCount(const TextEffect* effect);
// Fills the layout; the caller keeps it to spare allocations.
void LayOutTextQuads(const TextEffect* effect, TextQuadLayout& out);

// The effect's colour; false (white given) for no effect or another class.
bool GetTextEffectColour(const TextEffect* effect, Math::ColourValue& out);
// The effect copies' vertex colour: the effect colour with its alpha times the
// label's, premultiplied by that alpha.
Math::ColourValue EffectVertexColour(const Math::ColourValue& effectColour, float fLabelAlpha);
// The text quad's vertex colour: the label colour premultiplied by its alpha.
Math::ColourValue TextVertexColour(const Math::ColourValue& labelColour);

} // namespace Core

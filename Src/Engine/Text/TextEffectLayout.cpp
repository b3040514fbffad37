#include "Engine/Text/core_TextEffectLayout.h"

#include <cmath>

#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Text/core_TextEffectClasses.h"

namespace Core {

namespace {

constexpr u32 OUTLINE_COPIES = 12;

template <class T> bool IsExactly(const TextEffect* effect)
{
    return effect && effect->isClass(GetEngineClassId<T>());
}

// Copy k of the outline: k x 30 degrees clockwise from straight above.
Math::Vector2 OutlinePoint(float fThickness, u32 k)
{
    const double angle = double(k) * (2.0 * 3.14159265358979323846 / OUTLINE_COPIES);
    return Math::Vector2(float(fThickness * std::sin(angle)), float(fThickness * std::cos(angle)));
}

} // namespace

u32 GetTextQuadCount(const TextEffect* effect)
{
    if (IsExactly<ShadowedTE>(effect))
        return 2;
    if (IsExactly<OutlinedTE>(effect))
        return OUTLINE_COPIES + 1;
    if (IsExactly<OutlinedWithShadowTE>(effect))
        return 2 * OUTLINE_COPIES + 1;
    return 1;
}

void LayOutTextQuads(const TextEffect* effect, TextQuadLayout& out)
{
    out.m_nQuadCount = GetTextQuadCount(effect);
    out.m_bHasTextQuad = true;
    out.m_Centres.clear();
    if (IsExactly<ShadowedTE>(effect)) {
        out.m_Centres.push_back(static_cast<const ShadowedTE*>(effect)->getOffset());
    } else if (IsExactly<OutlinedTE>(effect)) {
        const float fThickness = static_cast<const OutlinedTE*>(effect)->getThickness();
        for (u32 k = 0; k < OUTLINE_COPIES; ++k)
            out.m_Centres.push_back(OutlinePoint(fThickness, k));
    } else if (IsExactly<OutlinedWithShadowTE>(effect)) {
        const OutlinedWithShadowTE* const outlined = static_cast<const OutlinedWithShadowTE*>(effect);
        for (u32 k = 0; k < OUTLINE_COPIES; ++k) {
            const Math::Vector2 point = OutlinePoint(outlined->getThickness(), k);
            out.m_Centres.push_back(point);
            out.m_Centres.push_back(point + outlined->getOffset());
        }
    } else if (effect) {
        out.m_bHasTextQuad = false;
        return;
    }
    out.m_Centres.push_back(Math::Vector2(0.0f, 0.0f));
}

bool GetTextEffectColour(const TextEffect* effect, Math::ColourValue& out)
{
    out = Math::ColourValue();
    if (IsExactly<ShadowedTE>(effect))
        out = static_cast<const ShadowedTE*>(effect)->getColor();
    else if (IsExactly<OutlinedTE>(effect))
        out = static_cast<const OutlinedTE*>(effect)->getColor();
    else if (IsExactly<OutlinedWithShadowTE>(effect))
        out = static_cast<const OutlinedWithShadowTE*>(effect)->getColor();
    else
        return false;
    return true;
}

Math::ColourValue EffectVertexColour(const Math::ColourValue& effectColour, float fLabelAlpha)
{
    const float a = effectColour.a * fLabelAlpha;
    return Math::ColourValue(effectColour.r * a, effectColour.g * a, effectColour.b * a, a);
}

Math::ColourValue TextVertexColour(const Math::ColourValue& labelColour)
{
    const float a = labelColour.a;
    return Math::ColourValue(labelColour.r * a, labelColour.g * a, labelColour.b * a, a);
}

} // namespace Core

#include "Component/cu_Object.h"
#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Text/core_TextEffectClasses.h"
#include "Engine/Text/core_TextEffectHost.h"

namespace Core {

namespace {
const Math::ColourValue DEFAULT_EFFECT_COLOUR(0.0f, 0.0f, 0.0f, 1.0f);
} // namespace

const char* const TextEffect::LABEL_CLASS_NAME = "Core.TextLabel";

TextEffect::TextEffect()
{
    setClass(GetEngineClass<TextEffect>());
}

TextEffectHost* TextEffect::getLabel() const
{
    CU::Object* const owner = getOwner();
    if (!owner || !owner->isClass(LABEL_CLASS_NAME))
        return nullptr;
    return dynamic_cast<TextEffectHost*>(owner);
}

void TextEffect::notifyLayoutChanged() const
{
    if (TextEffectHost* const label = getLabel())
        label->buildQuads();
}

void TextEffect::notifyColourChanged() const
{
    if (TextEffectHost* const label = getLabel())
        label->updateEffectColors();
}

ShadowedTE* ShadowedTE::Create()
{
    return new ShadowedTE();
}

ShadowedTE::ShadowedTE() : m_Colour(DEFAULT_EFFECT_COLOUR), m_Offset(2.0f, -2.0f)
{
    setClass(GetEngineClass<ShadowedTE>());
}

void ShadowedTE::setColor(const Math::ColourValue& colour)
{
    if (colour == m_Colour)
        return;
    m_Colour = colour;
    notifyColourChanged();
}

void ShadowedTE::setOffset(const Math::Vector2& offset)
{
    if (offset == m_Offset)
        return;
    m_Offset = offset;
    notifyLayoutChanged();
}

OutlinedTE* OutlinedTE::Create()
{
    return new OutlinedTE();
}

OutlinedTE::OutlinedTE() : m_Colour(DEFAULT_EFFECT_COLOUR), m_fThickness(2.0f)
{
    setClass(GetEngineClass<OutlinedTE>());
}

void OutlinedTE::setColor(const Math::ColourValue& colour)
{
    if (colour == m_Colour)
        return;
    m_Colour = colour;
    notifyColourChanged();
}

void OutlinedTE::setThickness(float fThickness)
{
    if (fThickness == m_fThickness)
        return;
    m_fThickness = fThickness;
    notifyLayoutChanged();
}

OutlinedWithShadowTE* OutlinedWithShadowTE::Create()
{
    return new OutlinedWithShadowTE();
}

OutlinedWithShadowTE::OutlinedWithShadowTE() : m_Colour(DEFAULT_EFFECT_COLOUR), m_fThickness(2.0f), m_Offset(0.0f, -2.0f)
{
    setClass(GetEngineClass<OutlinedWithShadowTE>());
}

void OutlinedWithShadowTE::setColor(const Math::ColourValue& colour)
{
    if (colour == m_Colour)
        return;
    m_Colour = colour;
    notifyColourChanged();
}

void OutlinedWithShadowTE::setThickness(float fThickness)
{
    if (fThickness == m_fThickness)
        return;
    m_fThickness = fThickness;
    notifyLayoutChanged();
}

void OutlinedWithShadowTE::setOffset(const Math::Vector2& offset)
{
    if (offset == m_Offset)
        return;
    m_Offset = offset;
    notifyLayoutChanged();
}

} // namespace Core

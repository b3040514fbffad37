#include "Engine/Visual2D/core_TextLabel.h"

#include <algorithm>

#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Text/core_Font.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Text/core_IFontResource.h"
#include "Engine/Text/core_TextEffect.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const Math::Vector2 CENTRE_ANCHOR(0.5f, 0.5f);

std::vector<TextLabel*>& LiveLabels()
{
    static std::vector<TextLabel*> s_Labels;
    return s_Labels;
}

u32 PackColour(const Math::ColourValue& colour)
{
    Rd::RenderDevice* const device = GetRenderDevice();
    return device ? device->ColourToPacked(colour) : colour.toPacked();
}

bool IsKnownCaseType(u32 caseType)
{
    return caseType <= TextLabel::CASE_LOWER;
}

} // namespace

TextLabel* TextLabel::create(const TextFormat& format, const TextBox* box, u32 caseType)
{
    FontCache* const cache = FontCache::getInstance();
    if (!cache->HasFontName(format.m_FontName))
        cache->AddCustomFont(format.m_FontName);
    Font* const font = cache->GetFont(format.m_FontName, format.m_nFontSize);
    if (!font)
        return nullptr;
    TextLabel* const label = new TextLabel();
    if (label->allocQuads(1) != ALLOC_OK) {
        cache->ReleaseFont(font);
        label->Release();
        return nullptr;
    }
    if (box)
        label->m_pTextBox = new TextBox(*box);
    label->m_FontName = format.m_FontName;
    label->m_nFontSize = format.m_nFontSize;
    label->m_Label = format.m_Label;
    label->m_LangTag = format.m_LangTag;
    if (IsKnownCaseType(caseType)) {
        label->m_nCaseType = caseType;
    } else {
        Utils::LogError("TextLabel: case type %u is not None, Upper or Lower; the text keeps its case.", caseType);
    }
    label->m_pFont = font;
    label->updateText();
    return label;
}

TextLabel::TextLabel() : m_ShownText(" ")
{
    setClass(GetEngineClass<TextLabel>());
    storeAnchorPoint(CENTRE_ANCHOR);
    LiveLabels().push_back(this);
}

TextLabel::~TextLabel()
{
    std::vector<TextLabel*>& labels = LiveLabels();
    labels.erase(std::remove(labels.begin(), labels.end(), this), labels.end());
    delete m_pTextBox;
    m_pTextBox = nullptr;
    FontCache::getInstance()->ReleaseFont(m_pFont);
    m_pFont = nullptr;
}

const std::vector<TextLabel*>& TextLabel::getLabels()
{
    return LiveLabels();
}

void TextLabel::refreshLocalized()
{
    for (TextLabel* const label : LiveLabels())
        if (!label->m_LangTag.empty())
            label->updateText();
}

void TextLabel::updateText()
{
    if (!m_LangTag.empty()) {
        const Utils::String& localized = LanguagePack::getInstance()->GetString(m_LangTag);
        if (!localized.empty())
            return renderText(localized);
    }
    renderText(m_Label);
}

Utils::String TextLabel::caseConverted(const Utils::String& text) const
{
    switch (m_nCaseType) {
    case CASE_UPPER:
        return text.ToUpper();
    case CASE_LOWER:
        return text.ToLower();
    default:
        return text;
    }
}

void TextLabel::setText(const Utils::String& text)
{
    // The one comparison a per-frame call with an unchanged value costs.
    if (getImage() && text == m_ShownText)
        return;
    renderText(text);
}

void TextLabel::renderText(const Utils::String& text)
{
    m_ShownText = text;
    IFontResource* const resource = m_pFont ? FontManager::getInstance()->GetFontResource(m_pFont) : nullptr;
    if (!resource) {
        setImage(nullptr, true);
    } else {
        // The label's own texture is drawn again when the text fits in it;
        // the shared empty one, or one somebody else holds too, never is.
        TextureAtlas::IMAGE* const image = getImage();
        Rd::Texture* kept = image ? image->m_pTexture : nullptr;
        Rd::Texture* empty = FontManager::getInstance()->GetEmptyTexture();
        if (kept == empty || (kept && kept->GetRefCount() != 1))
            kept = nullptr;
        Utils::SafeRelease(empty);
        const Utils::Dim<int> noBox(0, 0);
        const Utils::Dim<int>& box = m_pTextBox ? m_pTextBox->m_Size : noBox;
        const u32 horizontal = m_pTextBox ? m_pTextBox->m_nHorizontalAlign : 0;
        const u32 vertical = m_pTextBox ? m_pTextBox->m_nVerticalAlign : 0;
        const Utils::String converted = m_nCaseType == CASE_NONE ? Utils::String() : caseConverted(text);
        const Utils::String& drawn = m_nCaseType == CASE_NONE ? text : converted;
        Utils::Dim<int> drawnSize;
        Rd::Texture* texture = resource->redrawTexture(kept, drawn, box, horizontal, vertical, drawnSize);
        if (texture && texture == kept) {
            image->SetArea(Utils::URect<int>(0, 0, drawnSize.width, drawnSize.height));
        } else {
            setImage(texture ? TextureAtlas::getInstance()->CreateImage(texture, Utils::URect<int>()) : nullptr, true);
        }
        Utils::SafeRelease(texture); // the image holds its own reference
    }

    buildQuads();
    writeTexCoords();
    updateEffectColors();
    // Positions were written directly; a pending lightness still has to reach the vertices.
    setDirtyBits(DIRTY_COLOURS | (getDirtyBits() & DIRTY_LIGHTNESS));
    updateBlendFunc();
}

void TextLabel::setString(const Utils::String& label)
{
    if (!m_LangTag.empty()) {
        m_Label = label; // the language text stays on display
        return;
    }
    if (label == m_Label)
        return;
    m_Label = label;
    updateText();
}

void TextLabel::setLangTag(const Utils::String& tag)
{
    if (tag == m_LangTag)
        return;
    m_LangTag = tag;
    updateText();
}

void TextLabel::setFontName(const Utils::String& name)
{
    if (name == m_FontName)
        return;
    FontCache* const cache = FontCache::getInstance();
    Font* const font = cache->GetFont(name, m_nFontSize);
    if (!font)
        return;
    cache->ReleaseFont(m_pFont);
    m_FontName = name;
    m_pFont = font;
    updateText();
}

void TextLabel::setFontSize(const u32& size)
{
    if (size == m_nFontSize)
        return;
    FontCache* const cache = FontCache::getInstance();
    Font* const font = cache->GetFont(m_FontName, size);
    if (!font)
        return;
    cache->ReleaseFont(m_pFont);
    m_nFontSize = size;
    m_pFont = font;
    updateText();
}

void TextLabel::setTextAlignment(u32 align)
{
    if (!m_pTextBox || align == m_pTextBox->m_nHorizontalAlign)
        return;
    m_pTextBox->m_nHorizontalAlign = align;
    updateText();
}

void TextLabel::setVerticalAlignment(u32 align)
{
    if (!m_pTextBox || align == m_pTextBox->m_nVerticalAlign)
        return;
    m_pTextBox->m_nVerticalAlign = align;
    updateText();
}

void TextLabel::setTextAreaSize(const Utils::Dim<int>& size)
{
    if (!m_pTextBox || size == m_pTextBox->m_Size)
        return;
    m_pTextBox->m_Size = size;
    updateText();
}

void TextLabel::setCaseType(const u32& caseType)
{
    if (caseType == m_nCaseType)
        return;
    if (!IsKnownCaseType(caseType)) {
        Utils::LogError("TextLabel: case type %u is not None, Upper or Lower; the label keeps case type %u.", caseType,
                        m_nCaseType);
        return;
    }
    m_nCaseType = caseType;
    updateText();
}

void TextLabel::setTextEffect(TextEffect* effect)
{
    if (!effect) {
        if (!m_pTextEffect)
            return;
        TextEffect* const previous = m_pTextEffect;
        m_pTextEffect = nullptr; // forgotten first: its removal comes back through onComponentRemoved
        if (previous->getOwner() == this)
            removeComponent(previous, true);
        dropEffectLayout();
        return;
    }
    if (effect == m_pTextEffect)
        return;
    TextEffect* const previous = m_pTextEffect;
    m_pTextEffect = effect;
    if (previous && previous->getOwner() == this)
        removeComponent(previous, true);
    allocQuads(GetTextQuadCount(effect));
    buildQuads();
    writeTexCoords();
    updateEffectColors();
}

void TextLabel::dropEffectLayout()
{
    allocQuads(1);
    buildQuads();
    writeTexCoords();
    updateEffectColors();
}

void TextLabel::onComponentAdded(CU::Component* component)
{
    if (TextEffect* const effect = dynamic_cast<TextEffect*>(component)) {
        Entity2D::onComponentAdded(component);
        setTextEffect(effect);
        return;
    }
    Simple2D::onComponentAdded(component);
}

void TextLabel::onComponentRemoved(CU::Component* component)
{
    // Simple2D's hook puts the pipeline's default material back.
    Simple2D::onComponentRemoved(component);
    if (component && component == m_pTextEffect) {
        m_pTextEffect = nullptr;
        dropEffectLayout();
    }
}

void TextLabel::buildQuads()
{
    // The part of the texture the text covers: a kept texture may be larger.
    const TextureAtlas::IMAGE* const image = getTexture() ? getImage() : nullptr;
    const float halfWidth = image ? float(image->m_Area.right - image->m_Area.left) * 0.5f : 0.0f;
    const float halfHeight = image ? float(image->m_Area.bottom - image->m_Area.top) * 0.5f : 0.0f;
    LayOutTextQuads(m_pTextEffect, m_Layout);
    allocQuads(m_Layout.m_nQuadCount); // nothing when the count is already right

    const size_t written = std::min(m_Layout.m_Centres.size(), m_Vertices.size() / 4);
    for (size_t q = 0; q < written; ++q) {
        const Math::Vector2& centre = m_Layout.m_Centres[q];
        const float left = centre.x - halfWidth, right = centre.x + halfWidth;
        const float bottom = centre.y - halfHeight, top = centre.y + halfHeight;
        Vertex* const v = &m_Vertices[q * 4];
        v[0].x = left, v[0].y = bottom, v[0].z = 0.0f;
        v[1].x = right, v[1].y = bottom, v[1].z = 0.0f;
        v[2].x = left, v[2].y = top, v[2].z = 0.0f;
        v[3].x = right, v[3].y = top, v[3].z = 0.0f;
    }
    // The text alone; the effect copies reach outside the box.
    m_LocalBox.setExtents(-halfWidth, -halfHeight, 0.0f, halfWidth, halfHeight, 0.0f);

    const Math::Vector2 anchor = getAnchorPoint();
    if (anchor.x != CENTRE_ANCHOR.x || anchor.y != CENTRE_ANCHOR.y) {
        storeAnchorPoint(CENTRE_ANCHOR);
        setAnchorPoint(anchor);
    }
    notifyMoved();
}

void TextLabel::writeTexCoords()
{
    static const float WHOLE_TEXTURE[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const TextureAtlas::IMAGE* const image = getImage();
    const float* const uv = image ? image->m_UV : WHOLE_TEXTURE;
    const u32 quads = u32(m_Vertices.size() / 4);
    for (u32 q = 0; q < quads; ++q)
        setQuadTexCoords(q, uv, false, false, false);
}

void TextLabel::updateEffectColors()
{
    Math::ColourValue effectColour;
    if (!GetTextEffectColour(m_pTextEffect, effectColour) || m_Vertices.size() < 4)
        return;
    const u32 packed = PackColour(EffectVertexColour(effectColour, m_Colour.a));
    // Every quad but the text quad, which is last.
    const size_t effectVertices = m_Vertices.size() - 4;
    for (size_t i = 0; i < effectVertices; ++i)
        m_Vertices[i].colour = packed;
}

void TextLabel::updateColors()
{
    if (!m_Layout.m_bHasTextQuad || m_Vertices.size() < 4)
        return;
    const u32 packed = PackColour(TextVertexColour(m_Colour));
    for (size_t i = m_Vertices.size() - 4; i < m_Vertices.size(); ++i)
        m_Vertices[i].colour = packed;
}

void TextLabel::setColor(const Math::ColourValue& colour)
{
    if (colour.r == m_Colour.r && colour.g == m_Colour.g && colour.b == m_Colour.b && colour.a == m_Colour.a)
        return;
    const bool alphaChanged = colour.a != m_Colour.a;
    m_Colour = colour;
    addDirtyBits(DIRTY_COLOURS);
    if (alphaChanged)
        updateEffectColors();
}

} // namespace Core

#include "Engine/Visual2D/core_ColorQuad.h"

#include <cmath>

#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const WHITE_TEXTURE = "core/white.tex";

float Side(float value)
{
    return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

} // namespace

ColorQuad::ColorQuad()
{
    setClass(GetEngineClass<ColorQuad>());
}

ColorQuad* ColorQuad::create(const Math::ColourValue& colour, float width, float height)
{
    ColorQuad* quad = new ColorQuad();
    if (quad->allocQuads(1) != ALLOC_OK) {
        quad->Release();
        return nullptr;
    }
    quad->setSize(Math::Vector2(width, height));
    TextureAtlas::IMAGE* image = TextureAtlas::getInstance()->GetImage(Utils::String(WHITE_TEXTURE), Utils::URect<int>());
    quad->setImage(image, true);
    if (image)
        quad->setQuadTexCoords(0, image->m_UV, image->m_bRotated, false, false);
    quad->setColor(colour);
    quad->updateBlendFunc();
    quad->setFileName(Utils::String(WHITE_TEXTURE));
    return quad;
}

void ColorQuad::setSize(const Math::Vector2& size)
{
    if (m_Vertices.size() < 4)
        return;
    if (size.x < 0.0f || size.y < 0.0f)
        Utils::LogError("ColorQuad::setSize: a negative size (%g, %g) counts as 0.", double(size.x), double(size.y));
    const float w = Side(size.x), h = Side(size.y);
    const float xs[4] = {0.0f, w, 0.0f, w};
    const float ys[4] = {0.0f, 0.0f, h, h};
    for (int i = 0; i < 4; ++i) {
        m_Vertices[i].x = xs[i];
        m_Vertices[i].y = ys[i];
        m_Vertices[i].z = 0.0f;
    }
    m_LocalBox.setExtents(0.0f, 0.0f, 0.0f, w, h, 0.0f);
    const Math::Vector2 anchor = getAnchorPoint();
    storeAnchorPoint(Math::Vector2(0.0f, 0.0f));
    setAnchorPoint(anchor);
    notifyMoved();
}

Math::Vector2 ColorQuad::getSize() const
{
    if (m_LocalBox.isNull())
        return Math::Vector2(0.0f, 0.0f);
    const Math::Vector3 size = m_LocalBox.getSize();
    return Math::Vector2(size.x, size.y);
}

} // namespace Core

#include "Engine/Visual2D/core_Sprite.h"

#include <algorithm>
#include <cmath>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Visual2D/core_SpriteAnim.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const char* const MISSING_IMAGE = "core/image_missing.tex";
const char* const SPRITE_LOADER_TYPE = "sprite";

TextureAtlas* Atlas()
{
    return TextureAtlas::getInstance();
}

bool IsTextureFile(const Utils::String& fileName)
{
    return fileName.Extension() == "tex";
}

} // namespace

Sprite::Sprite()
{
    setClass(GetEngineClass<Sprite>());
    storeAnchorPoint(Math::Vector2(0.5f, 0.5f));
}

Sprite::~Sprite()
{
    // The frame on display may be the base image (not owned): forget it first.
    if (getImage() == m_pBaseImage)
        setImage(nullptr, false);
    Atlas()->ReleaseImage(m_pBaseImage);
    m_pBaseImage = nullptr;
}

Sprite* Sprite::create()
{
    Sprite* sprite = new Sprite();
    if (sprite->allocQuads(1) != ALLOC_OK) {
        sprite->Release();
        return nullptr;
    }
    return sprite;
}

Sprite* Sprite::create(const Utils::String& fileName, const Utils::URect<int>& area)
{
    if (fileName.empty())
        return nullptr;
    Sprite* sprite = nullptr;
    if (IsTextureFile(fileName)) {
        sprite = create();
        if (!sprite)
            return nullptr;
        sprite->setBaseImage(fileName, area);
        sprite->Entity::setFileName(fileName);
    } else {
        CU::IObjectLoader* loader = CU::LoaderRegistry::getInstance()->Load(fileName);
        if (!loader)
            return nullptr;
        CU::Component* made = loader->createInstance();
        loader->Release();
        sprite = dynamic_cast<Sprite*>(made);
        if (!sprite) {
            if (made)
                made->Release();
            Utils::LogError("Sprite::create: [%s] gives no sprite.", fileName.c_str());
            return nullptr;
        }
    }
    if (!sprite->m_pBaseImage)
        sprite->setBaseImage(Utils::String(MISSING_IMAGE), Utils::URect<int>());
    return sprite;
}

Sprite* Sprite::create(Rd::Texture* texture, const Utils::URect<int>& area)
{
    Sprite* sprite = create();
    if (sprite)
        sprite->setBaseTexture(texture, area);
    return sprite;
}

bool Sprite::setFileName(const Utils::String& fileName)
{
    if (fileName.empty())
        return false;
    if (fileName == getFileName())
        return true;
    stopAllAnimations();
    removeAllAnimations();
    m_pCurrentAnim = nullptr;
    setImage(nullptr, false); // releases the frame when owned
    if (IsTextureFile(fileName)) {
        setBaseImage(fileName, Utils::URect<int>());
        Entity::setFileName(fileName);
    } else if (CU::IObjectLoader* loader = CU::LoaderRegistry::getInstance()->Load(fileName)) {
        // Only a sprite file's loader fills a sprite; another file's would
        // leave it empty under a name it does not show.
        if (loader->getTypeName() == SPRITE_LOADER_TYPE) {
            loader->buildInstance(this);
            Entity::setFileName(fileName);
        } else {
            Utils::LogError("Sprite::setFileName: [%s] is no sprite file.", fileName.c_str());
        }
        loader->Release();
    } else {
        Utils::LogError("Sprite::setFileName: no loader for [%s].", fileName.c_str());
    }
    if (!m_pBaseImage)
        setBaseImage(Utils::String(MISSING_IMAGE), Utils::URect<int>());
    else if (!getImage())
        setFrame(m_pBaseImage, false, m_BaseAnchorPoint);
    return true;
}

TextureAtlas::IMAGE* Sprite::replaceBaseImage(TextureAtlas::IMAGE* fresh)
{
    TextureAtlas::IMAGE* const old = m_pBaseImage;
    const bool wasShown = !getImage() || getImage() == old;
    m_pBaseImage = fresh;
    if (wasShown) {
        if (fresh)
            setFrame(fresh, false, m_BaseAnchorPoint);
        else if (getImage() == old)
            setImage(nullptr, false); // never keep showing a released image
    }
    Atlas()->ReleaseImage(old);
    return m_pBaseImage;
}

TextureAtlas::IMAGE* Sprite::setBaseImage(const Utils::String& fileName, const Utils::URect<int>& area)
{
    if (m_pBaseImage && m_pBaseImage->Matches(fileName, area))
        return m_pBaseImage;
    return replaceBaseImage(Atlas()->GetImage(fileName, area));
}

TextureAtlas::IMAGE* Sprite::setBaseTexture(Rd::Texture* texture, const Utils::URect<int>& area)
{
    if (m_pBaseImage && m_pBaseImage->MatchesTexture(texture, area))
        return m_pBaseImage;
    return replaceBaseImage(Atlas()->CreateImage(texture, area));
}

void Sprite::buildCorners(const Utils::URect<int>& area)
{
    const float w = float(area.right - area.left);
    const float h = float(area.bottom - area.top);
    const float x = 0.5f * w * m_ImageScale.x;
    const float y = 0.5f * h * m_ImageScale.y;
    m_Corners[0] = Math::Vector3(-x, -y, 0.0f);
    m_Corners[1] = Math::Vector3(x, -y, 0.0f);
    m_Corners[2] = Math::Vector3(-x, y, 0.0f);
    m_Corners[3] = Math::Vector3(x, y, 0.0f);
    // The box holds the quad as drawn, image scale included, so culling and
    // anchoring see the same size in whichever order scale and image were set.
    const float bx = std::fabs(x), by = std::fabs(y);
    m_LocalBox.setExtents(-bx, -by, 0.0f, bx, by, 0.0f);
    m_FrameArea = area;
    notifyMoved();
    storeAnchorPoint(Math::Vector2(0.5f, 0.5f));
}

void Sprite::writeTexCoords()
{
    if (const TextureAtlas::IMAGE* frame = getImage())
        setQuadTexCoords(0, frame->m_UV, frame->m_bRotated, m_bFlipX, m_bFlipY);
}

Sprite* Sprite::setFrame(TextureAtlas::IMAGE* image, bool owned, const Math::Vector2& anchor)
{
    if (!image)
        return this;
    setImage(image, owned);
    if (image->m_Area != m_FrameArea)
        buildCorners(image->m_Area);
    if (anchor != getAnchorPoint()) {
        applyAnchorPoint(anchor);
        notifyMoved();
    }
    writeTexCoords();
    updateBlendFunc();
    return this;
}

void Sprite::showImage(const Utils::String& fileName, const Utils::URect<int>& area)
{
    if (getImage() && getImage()->Matches(fileName, area))
        return;
    if (TextureAtlas::IMAGE* image = Atlas()->GetImage(fileName, area))
        setFrame(image, true, getAnchorPoint());
}

void Sprite::showTexture(Rd::Texture* texture, const Utils::URect<int>& area)
{
    if (getImage() && getImage()->MatchesTexture(texture, area))
        return;
    if (TextureAtlas::IMAGE* image = Atlas()->CreateImage(texture, area))
        setFrame(image, true, getAnchorPoint());
}

void Sprite::showBaseImage()
{
    if (m_pBaseImage && getImage() != m_pBaseImage)
        setFrame(m_pBaseImage, false, m_BaseAnchorPoint);
}

void Sprite::setBaseAnchorPoint(const Math::Vector2& anchor)
{
    if (anchor == m_BaseAnchorPoint)
        return;
    m_BaseAnchorPoint = anchor;
    if (isShowingBaseImage())
        setAnchorPoint(anchor);
}

Utils::URect<int> Sprite::getTextureArea() const
{
    return getImage() ? getImage()->m_Area : Utils::URect<int>();
}

void Sprite::setTextureArea(const Utils::URect<int>& area)
{
    TextureAtlas::IMAGE* frame = getImage();
    if (!frame || frame->m_pAtlas)
        return;
    frame->SetArea(area);
    if (frame->m_Area != m_FrameArea) {
        const Math::Vector2 anchor = getAnchorPoint();
        buildCorners(frame->m_Area);
        setAnchorPoint(anchor);
    }
    writeTexCoords();
    notifyMoved();
}

void Sprite::setImageScale(const Math::Vector2& scale)
{
    if (scale == m_ImageScale)
        return;
    if (!(scale.x > 0.0f && scale.y > 0.0f && std::isfinite(scale.x) && std::isfinite(scale.y))) {
        Utils::LogError("Sprite::setImageScale: the scale (%g, %g) must be positive; flip the sprite to mirror it.",
                        double(scale.x), double(scale.y));
        return;
    }
    const float fx = scale.x / m_ImageScale.x;
    const float fy = scale.y / m_ImageScale.y;
    for (Math::Vector3& corner : m_Corners) {
        corner.x *= fx;
        corner.y *= fy;
    }
    m_ImageScale = scale;
    m_LocalBox.setExtents(std::min(m_Corners[0].x, m_Corners[3].x), std::min(m_Corners[0].y, m_Corners[3].y), 0.0f,
                          std::max(m_Corners[0].x, m_Corners[3].x), std::max(m_Corners[0].y, m_Corners[3].y), 0.0f);
    notifyMoved();
}

void Sprite::setFlipX(bool flip)
{
    if (flip == m_bFlipX)
        return;
    m_bFlipX = flip;
    writeTexCoords();
}

void Sprite::setFlipY(bool flip)
{
    if (flip == m_bFlipY)
        return;
    m_bFlipY = flip;
    writeTexCoords();
}

void Sprite::getCorners(Math::Vector3 corners[4]) const
{
    for (int i = 0; i < 4; ++i)
        corners[i] = m_Corners[i];
}

void Sprite::notifyMoved()
{
    Simple2D::notifyMoved();
    addDirtyBits(DIRTY_POSITIONS);
}

void Sprite::setAnchorPoint(const Math::Vector2& anchor)
{
    if (anchor != getAnchorPoint())
        Simple2D::setAnchorPoint(anchor);
}

bool Sprite::isWorldSpace() const
{
    return getImage() && getImage()->m_pAtlas;
}

void Sprite::updatePositions()
{
    if (m_Vertices.size() < 4)
        return;
    if (!isWorldSpace()) {
        for (int i = 0; i < 4; ++i) {
            m_Vertices[i].x = m_Corners[i].x;
            m_Vertices[i].y = m_Corners[i].y;
            m_Vertices[i].z = m_Corners[i].z;
        }
        return;
    }
    const Math::Matrix4& m = getWorldMatrix();
    for (int i = 0; i < 4; ++i) {
        const Math::Vector3& c = m_Corners[i];
        const float w = m[3][0] * c.x + m[3][1] * c.y + m[3][2] * c.z + m[3][3];
        const float inv = w != 0.0f ? 1.0f / w : 1.0f;
        m_Vertices[i].x = (m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z + m[0][3]) * inv;
        m_Vertices[i].y = (m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z + m[1][3]) * inv;
        m_Vertices[i].z = (m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z + m[2][3]) * inv;
    }
}

Math::Vector3* Sprite::getVertexPosition(u32 index)
{
    return index < 4 ? &m_Corners[index] : nullptr;
}

void Sprite::onChildAdded(CU::Component* child)
{
    Simple2D::onChildAdded(child);
    if (child && child->getClass() && child->getClass() == GetEngineClass<SpriteAnim>())
        registerAnimation(static_cast<SpriteAnim*>(child));
}

void Sprite::onChildRemoved(CU::Component* child)
{
    SpriteAnim* const anim = dynamic_cast<SpriteAnim*>(child);
    if (anim && child->getClass() == GetEngineClass<SpriteAnim>()) {
        // Its frames go with it: never keep one on display.
        if (anim->holdsImage(getImage())) {
            if (m_pBaseImage)
                setFrame(m_pBaseImage, false, m_BaseAnchorPoint);
            else
                setImage(nullptr, false);
        }
        if (m_pCurrentAnim == anim)
            m_pCurrentAnim = nullptr;
        unregisterAnimation(anim);
    }
    Simple2D::onChildRemoved(child);
}

void Sprite::onAnimationStarted(Animation* animation)
{
    Simple2D::onAnimationStarted(animation);
    if (!animation || animation->getTypeName() != "SpriteAnim")
        return;
    SpriteAnim* const anim = static_cast<SpriteAnim*>(animation);
    if (m_pCurrentAnim && m_pCurrentAnim != anim)
        stopAnimation(m_pCurrentAnim);
    m_pCurrentAnim = anim;
}

void Sprite::onAnimationStopped(Animation* animation)
{
    Simple2D::onAnimationStopped(animation);
    if (animation == m_pCurrentAnim)
        m_pCurrentAnim = nullptr;
}

} // namespace Core

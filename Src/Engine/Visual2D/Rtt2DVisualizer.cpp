#include "Engine/Visual2D/core_Rtt2DVisualizer.h"

#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "RenderDevice/rd_Texture.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "RenderDevice/rd_Defines.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_RenderTargetView.h"

namespace Core {

Rtt2DVisualizer::Rtt2DVisualizer()
{
    setClass(GetEngineClass<Rtt2DVisualizer>());
}

Rtt2DVisualizer::~Rtt2DVisualizer()
{
    Utils::SafeRelease(m_pInnerSprite);
    Utils::SafeRelease(m_pRenderTarget);
}

Rtt2DVisualizer* Rtt2DVisualizer::create(const Utils::Dim<int>& size)
{
    Rtt2DVisualizer* visualizer = new Rtt2DVisualizer();
    visualizer->setSize(size);
    return visualizer;
}

Utils::Dim<int> Rtt2DVisualizer::getSize() const
{
    const Rd::RenderBufferObject* object = m_pRenderTarget ? m_pRenderTarget->GetRenderBufferObject() : nullptr;
    return object ? Utils::Dim<int>(int(object->getWidth()), int(object->getHeight())) : Utils::Dim<int>(0, 0);
}

void Rtt2DVisualizer::setSize(const Utils::Dim<int>& size)
{
    if (m_pRenderTarget && getSize() == size)
        return;
    if (!m_pRenderTarget)
        m_pRenderTarget = RenderToTexture2D::Create(size, Rd::SFMT_RGBA8U);
    else
        m_pRenderTarget->Resize(size);
    Rd::RenderBufferObject* object = m_pRenderTarget ? m_pRenderTarget->GetRenderBufferObject() : nullptr;
    Rd::RenderTargetView* view = object && object->getRTCount() ? object->getRT(0) : nullptr;
    Rd::Texture* texture = view ? view->GetTexture() : nullptr; // one reference for us
    if (!texture)
        return;
    if (!m_pInnerSprite && (m_pInnerSprite = Sprite::create()))
        m_pInnerSprite->setBaseAnchorPoint(Math::Vector2(0.0f, 0.0f));
    // The new texture replaces the base image, so the old size's texture is
    // handed back rather than kept by the sprite; the anchor stays.
    if (m_pInnerSprite)
        m_pInnerSprite->setBaseTexture(texture, Utils::URect<int>());
    texture->Release();
    Rd::RenderDevice* device = GetRenderDevice();
    m_pInnerSprite->setFlipY(device && device->GetDeviceInfo().m_bRenderTargetFlipped);
    notifyMoved();
}

Math::Vector2 Rtt2DVisualizer::getAnchorPoint() const
{
    return m_pInnerSprite ? m_pInnerSprite->getAnchorPoint() : Math::Vector2(0.0f, 0.0f);
}

void Rtt2DVisualizer::setAnchorPoint(const Math::Vector2& anchor)
{
    if (!m_pInnerSprite || anchor == m_pInnerSprite->getAnchorPoint())
        return;
    m_pInnerSprite->setBaseAnchorPoint(anchor);
    m_pInnerSprite->setAnchorPoint(anchor);
    notifyMoved();
}

void Rtt2DVisualizer::setLevelFile(const Utils::String& fileName)
{
    if (fileName == getFileName())
        return;
    Entity::setFileName(fileName);
    SceneManager* scene = SceneManager::createFromFile(fileName);
    RenderSystem* system = m_pRenderTarget ? m_pRenderTarget->GetRenderSystem() : nullptr;
    if (scene && system)
        system->SetSceneManager(scene); // takes the reference
    else
        Utils::SafeRelease(scene);
}

const Math::AABB& Rtt2DVisualizer::getBoundingBox()
{
    return m_pInnerSprite ? m_pInnerSprite->getBoundingBox() : Math::AABB::BOX_NULL;
}

void Rtt2DVisualizer::draw()
{
    if (!m_pInnerSprite)
        return;
    m_pInnerSprite->setWorldMatrix(&getWorldMatrix());
    RenderPipeline2D::getInstance()->DrawEntity(m_pInnerSprite);
}

} // namespace Core

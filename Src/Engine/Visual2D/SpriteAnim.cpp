#include "Engine/Visual2D/core_SpriteAnim.h"

#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

SpriteAnim::SpriteAnim()
{
    setClass(GetEngineClass<SpriteAnim>());
    m_TypeName = "SpriteAnim";
}

SpriteAnim::~SpriteAnim()
{
    // Leave the sprite while still whole, so it can take its frames off the
    // display before they are released.
    if (CU::Object* parent = getParent())
        parent->removeChild(this, false);
    releaseFrames(m_Frames);
}

SpriteAnim* SpriteAnim::alloc(const std::vector<FRAME>& frames, float interval)
{
    if (frames.empty()) {
        Utils::LogError("SpriteAnim::alloc: Empty frames passed.");
        return nullptr;
    }
    SpriteAnim* anim = new SpriteAnim();
    anim->m_fInterval = interval;
    anim->SetFrames(frames);
    return anim;
}

void SpriteAnim::releaseFrames(std::vector<FRAME>& frames)
{
    for (FRAME& frame : frames)
        TextureAtlas::getInstance()->ReleaseImage(frame.m_pImage);
    frames.clear();
}

bool SpriteAnim::holdsImage(const TextureAtlas::IMAGE* image) const
{
    return holdsImageOf(m_Frames, image);
}

void SpriteAnim::SetFrames(const std::vector<FRAME>& frames)
{
    if (frames.empty()) {
        Utils::LogError("SpriteAnim::SetFrames: Empty frames Passed.");
        return;
    }
    std::vector<FRAME> old;
    old.swap(m_Frames);
    m_Frames = frames;
    m_nCurrentFrame = 0;
    m_fCurrentTime = 0.0f;
    setTimeRange(0.0f, m_fInterval * float(m_Frames.size()));
    m_fFrameTimer = 0.0f;
    // A target still showing an old frame moves to the new first one before
    // the old images go.
    Sprite* sprite = dynamic_cast<Sprite*>(m_pTarget);
    if (sprite && holdsImageOf(old, sprite->getImage()))
        showFrame();
    releaseFrames(old);
}

bool SpriteAnim::holdsImageOf(const std::vector<FRAME>& frames, const TextureAtlas::IMAGE* image)
{
    for (const FRAME& frame : frames)
        if (image && frame.m_pImage == image)
            return true;
    return false;
}

void SpriteAnim::setFPS(float interval)
{
    if (interval == m_fInterval)
        return;
    m_fInterval = interval;
    m_nCurrentFrame = 0;
    m_fCurrentTime = 0.0f;
    setTimeRange(0.0f, float(m_Frames.size()) * interval);
}

void SpriteAnim::setTarget(Animatable* target)
{
    Animation::setTarget(target);
    showFrame();
}

void SpriteAnim::showFrame()
{
    Sprite* sprite = dynamic_cast<Sprite*>(m_pTarget);
    if (!sprite || m_nCurrentFrame >= m_Frames.size())
        return;
    const FRAME& frame = m_Frames[m_nCurrentFrame];
    sprite->setFrame(frame.m_pImage, false, frame.m_AnchorPoint);
}

void SpriteAnim::apply(float fFrameTime)
{
    if (m_Frames.empty())
        return;
    m_fFrameTimer += fFrameTime;
    if (!(m_fFrameTimer >= m_fInterval))
        return;
    m_fFrameTimer -= m_fInterval;
    // One frame a tick at most. A looping run steps from its last frame to
    // the first, so the first frame gets its interval on every lap.
    if (m_nCurrentFrame + 1 < m_Frames.size())
        ++m_nCurrentFrame;
    else if (m_bLoop)
        m_nCurrentFrame = 0;
    showFrame();
}

void SpriteAnim::onReset()
{
    Animation::onReset();
    m_nCurrentFrame = 0;
    m_fFrameTimer = 0.0f;
    showFrame();
}

} // namespace Core

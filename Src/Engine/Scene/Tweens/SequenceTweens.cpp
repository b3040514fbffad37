// Tweens that order time: delays and sequences.
#include "Engine/Scene/core_AnimSequence.h"
#include "Engine/Scene/Tweens/core_DelayAnim.h"

namespace Core {

// ---- delay -------------------------------------------------------------------------

DelayAnim::DelayAnim(float fDuration)
{
    m_TypeName = "DelayAnim";
    setTimeRange(0.0f, fDuration);
}

DelayAnim* DelayAnim::create(float fDuration)
{
    return new DelayAnim(fDuration);
}

Animation* DelayAnim::clone() const
{
    return create(m_fEndTime);
}

Animation* DelayAnim::reverse() const
{
    return create(m_fEndTime);
}

void DelayAnim::apply(float)
{
}

// ---- sequence ------------------------------------------------------------------------

namespace {

// Long enough that a sequence never finishes by time.
const float SEQUENCE_END_TIME = 1000000.0f;

} // namespace

AnimSequence* AnimSequence::create(const std::vector<Animation*>& animations)
{
    for (Animation* animation : animations) {
        if (animation)
            return new AnimSequence(animations);
    }
    return nullptr;
}

AnimSequence::AnimSequence(const std::vector<Animation*>& animations)
{
    m_TypeName = "AnimSeq";
    setTimeRange(0.0f, SEQUENCE_END_TIME);
    for (Animation* animation : animations) {
        if (!animation)
            continue;
        // Auto-release members hand their creation reference over; the others
        // are held too, so that no member dies while the sequence may tick it.
        if (!animation->isAutoRelease())
            animation->AddRef();
        m_Animations.push_back(animation);
    }
}

AnimSequence::~AnimSequence()
{
    for (Animation* animation : m_Animations)
        animation->Release();
}

// Members are never run on the target, so the sequence sets the flags that
// running would set; only animations may write them.
void AnimSequence::prepareCurrent()
{
    Animation* const member = m_Animations[m_nCurrent];
    if (member->getTarget() != m_pTarget)
        member->setTarget(m_pTarget);
    if (!member->isPlaying()) {
        member->*(&AnimSequence::m_bPlaying) = true;
        if (member->isFinished())
            member->*(&AnimSequence::m_bRestart) = true;
    }
}

void AnimSequence::finishOrLoop()
{
    m_nCurrent = 0;
    if (m_bLoop)
        return;
    m_bFinished = true;
    m_bPlaying = false;
}

void AnimSequence::apply(float fFrameTime)
{
    if (m_Animations[m_nCurrent]->isFinished()) {
        if (++m_nCurrent >= m_Animations.size()) {
            finishOrLoop();
            if (m_bFinished)
                return;
        }
    }
    prepareCurrent();
    Animation* const member = m_Animations[m_nCurrent];
    member->tick(fFrameTime);
    // The last member's end is the sequence's end, in the same tick.
    if (member->isFinished() && !m_bLoop && m_nCurrent + 1 == m_Animations.size())
        finishOrLoop();
}

} // namespace Core

#pragma once
// Small scene classes for the engine tests: an animation that records what it
// applies, a notify running a test function, an entity with a settable box and
// an animatable that files its animation children by name.
#include <functional>
#include <vector>

#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_AnimationNotify.h"
#include "Engine/Scene/core_Entity.h"
#include "TestSupport/NamedAnimatable.h"

namespace SceneFixtures {

class TestAnimation : public Core::Animation
{
public:
    // Length in seconds from 0; flags as the subclasses that override them.
    explicit TestAnimation(float fLength, bool bAutoRelease = true, bool bUsesMgr = true)
        : m_bAutoRelease(bAutoRelease), m_bUsesMgr(bUsesMgr)
    {
        m_TypeName = "TestAnim";
        setTimeRange(0.0f, fLength);
        ++s_nAlive;
    }

    void setTypeName(const Utils::String& name) { m_TypeName = name; }
    bool isAutoRelease() const override { return m_bAutoRelease; }
    bool usesAnimationMgr() const override { return m_bUsesMgr; }

    std::vector<float> m_Applied;      // current time at each apply
    std::vector<float> m_AppliedSteps; // frame time handed to apply
    std::function<void()> m_OnApply;
    float m_fFrameCap = 0.0f; // when set, preUpdate limits the frame time to it
    bool* m_pDeleted = nullptr;
    static int s_nAlive;

protected:
    ~TestAnimation() override
    {
        --s_nAlive;
        if (m_pDeleted)
            *m_pDeleted = true;
    }
    void preUpdate(float& fFrameTime) override
    {
        if (m_fFrameCap > 0.0f && fFrameTime > m_fFrameCap)
            fFrameTime = m_fFrameCap;
    }
    void apply(float fFrameTime) override
    {
        m_Applied.push_back(m_fCurrentTime);
        m_AppliedSteps.push_back(fFrameTime);
        if (m_OnApply)
            m_OnApply();
    }

private:
    bool m_bAutoRelease;
    bool m_bUsesMgr;
};

class TestNotify : public Core::AnimationNotify
{
public:
    TestNotify(float fTime, std::function<void()> action, u32 nType = TYPE_SOUND)
        : Core::AnimationNotify(nType), m_Action(std::move(action))
    {
        setTime(fTime);
    }
    void trigger() override
    {
        ++m_nTriggers;
        if (m_Action)
            m_Action();
    }

    int m_nTriggers = 0;

private:
    std::function<void()> m_Action;
};

class TestEntity : public Core::Entity
{
public:
    TestEntity() : m_Box(-1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f) { ++s_nAlive; }
    const Math::AABB& getBoundingBox() override { return m_Box; }
    void notifyMoved() override
    {
        ++m_nMoves;
        Core::Entity::notifyMoved();
    }

    Math::AABB m_Box;
    int m_nMoves = 0;
    static int s_nAlive;

protected:
    ~TestEntity() override { --s_nAlive; }
};

using TestSupport::NamedAnimatable;

inline Core::AnimationMgr* Mgr()
{
    return Core::AnimationMgr::getInstance();
}

} // namespace SceneFixtures

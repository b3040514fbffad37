#include <gtest/gtest.h>

#include "Engine/Scene/core_HandlersMgr.h"
#include "SceneFixtures.h"
#include "TestSupport/AssertRecorder.h"

using namespace SceneFixtures;

namespace {

class AnimationMgrTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        Core::HandlersMgr::getInstance()->Dispatch();
        EXPECT_EQ(Mgr()->GetCount(), 0u);
        EXPECT_EQ(TestAnimation::s_nAlive, 0);
    }
};

TEST_F(AnimationMgrTest, AnimationStoppedFromItsOwnNotifyIsReleasedOnceAfterTheWalk)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(1.0f);
    bool deleted = false;
    anim->m_pDeleted = &deleted;
    anim->addNotify(new TestNotify(0.0f, [&] {
        target->stopAnimation(anim);
        EXPECT_FALSE(deleted) << "not freed in the middle of its own tick";
    }));
    target->runAnimation(anim);

    Mgr()->Update(0.1f);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    EXPECT_TRUE(target->getRunningAnimations().empty());
    Mgr()->Update(0.1f); // nothing left that could be ticked twice
    target->Release();
}

TEST_F(AnimationMgrTest, AnimationStoppedDuringTheWalkIsNotTickedLaterInIt)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* first = new TestAnimation(1.0f);
    TestAnimation* second = new TestAnimation(1.0f);
    bool secondDeleted = false;
    second->m_pDeleted = &secondDeleted;
    bool appliedSecond = false;
    second->m_OnApply = [&] { appliedSecond = true; };
    first->addNotify(new TestNotify(0.0f, [&] { target->stopAnimation(second); }));
    target->runAnimation(first);
    target->runAnimation(second);

    Mgr()->Update(0.1f);
    EXPECT_FALSE(appliedSecond);
    EXPECT_TRUE(secondDeleted);
    EXPECT_EQ(Mgr()->GetCount(), 1u);
    target->Release();
}

TEST_F(AnimationMgrTest, NotifyThatDestroysTheTargetEndsTheWalkSafely)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* killer = new TestAnimation(1.0f);
    TestAnimation* other = new TestAnimation(1.0f);
    bool killerApplied = false;
    bool otherApplied = false;
    killer->m_OnApply = [&] { killerApplied = true; };
    other->m_OnApply = [&] { otherApplied = true; };
    killer->addNotify(new TestNotify(0.0f, [&] { target->Release(); }));
    target->runAnimation(killer);
    target->runAnimation(other);

    Mgr()->Update(0.1f);
    EXPECT_FALSE(killerApplied) << "no write into the destroyed target";
    EXPECT_FALSE(otherApplied);
    EXPECT_EQ(TestAnimation::s_nAlive, 0);
}

TEST_F(AnimationMgrTest, FinishingAnimationWhoseCompletionStopsItAgainIsReleasedOnce)
{
    // The finishing tick stops it through the manager; a notify at the end stops it first.
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(0.5f);
    anim->addNotify(new TestNotify(0.5f, [&] { target->stopAnimation(anim); }));
    target->runAnimation(anim);
    Mgr()->Update(1.0f);
    EXPECT_EQ(TestAnimation::s_nAlive, 0);
    target->Release();
}

TEST_F(AnimationMgrTest, AdditionsDuringTheWalkStartAtTheNextUpdate)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* starter = new TestAnimation(10.0f);
    TestAnimation* late = new TestAnimation(10.0f);
    starter->addNotify(new TestNotify(0.0f, [&] { target->runAnimation(late); }));
    target->runAnimation(starter);

    Mgr()->Update(0.1f);
    EXPECT_TRUE(late->m_Applied.empty());
    EXPECT_TRUE(Mgr()->Contains(late));
    EXPECT_EQ(Mgr()->GetCount(), 2u);
    Mgr()->Update(0.1f);
    EXPECT_EQ(late->m_Applied.size(), 1u);
    target->Release();
}

TEST_F(AnimationMgrTest, StopAndRunAgainDuringTheWalkKeepsTheAnimationListed)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* held = new TestAnimation(10.0f, false);
    TestAnimation* driver = new TestAnimation(10.0f);
    driver->addNotify(new TestNotify(0.0f, [&] {
        target->stopAnimation(held);
        target->runAnimation(held);
    }));
    target->runAnimation(driver);
    target->runAnimation(held);
    Mgr()->Update(0.1f);
    EXPECT_EQ(Mgr()->GetCount(), 2u);
    Mgr()->Update(0.1f);
    EXPECT_EQ(held->m_Applied.size(), 1u) << "ticked from the update after the restart";
    target->stopAnimation(held);
    held->Release();
    target->Release();
}

TEST_F(AnimationMgrTest, AnimationDestroyedWhileListedLeavesTheManager)
{
    TestAnimation* loose = new TestAnimation(1.0f);
    Mgr()->Add(loose);
    Mgr()->Add(loose);
    EXPECT_EQ(Mgr()->GetCount(), 2u);
    loose->Release();
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    Mgr()->Update(0.1f);
}

TEST_F(AnimationMgrTest, NestedUpdateIsRefused)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(1.0f);
    anim->addNotify(new TestNotify(0.0f, [] { Mgr()->Update(0.1f); }));
    target->runAnimation(anim);
    TestSupport::AssertRecorder asserts;
    Mgr()->Update(0.1f);
    EXPECT_TRUE(asserts.saw("!m_bUpdating"));
    EXPECT_EQ(anim->m_Applied.size(), 1u);
    target->Release();
}

TEST_F(AnimationMgrTest, SelfTickedAnimationSurvivesAStopFromItsNotify)
{
    // Animations ticked outside the manager (as cutscene sequences are) stay
    // alive for the rest of their own tick.
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(1.0f, true, false);
    bool deleted = false;
    anim->m_pDeleted = &deleted;
    anim->addNotify(new TestNotify(0.0f, [&] { target->stopAnimation(anim); }));
    target->runAnimation(anim);
    anim->tick(0.1f);
    EXPECT_TRUE(deleted);
    target->Release();
}

} // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Engine/Scene/core_HandlersMgr.h"
#include "SceneFixtures.h"
#include "Tier0/Utils/util_Callback.h"

using namespace SceneFixtures;

namespace {

struct Counter
{
    int m_nCalls = 0;
    u64 onCall(u64, u64, u64)
    {
        ++m_nCalls;
        return 0;
    }
    Utils::CFuncPtrWrapper* make() { return Utils::MakeCallback(this, &Counter::onCall); }
};

class AnimationTest : public ::testing::Test
{
protected:
    void SetUp() override { Core::HandlersMgr::getInstance()->Dispatch(); }
    void TearDown() override
    {
        Core::HandlersMgr::getInstance()->Dispatch();
        EXPECT_EQ(Mgr()->GetCount(), 0u) << "a test left animations in the manager";
        EXPECT_EQ(TestAnimation::s_nAlive, 0) << "a test leaked animations";
    }
    static void EndFrame() { Core::HandlersMgr::getInstance()->Dispatch(); }
};

TEST_F(AnimationTest, NonLoopingRunFinishesAtItsEndAndCompletesOnce)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(1.0f);
    Counter done;
    anim->setCompletionHandler(done.make());
    target->runAnimation(anim);
    EXPECT_TRUE(target->isAnimationRunning(anim));

    bool deleted = false;
    anim->m_pDeleted = &deleted;
    Mgr()->Update(0.4f);
    Mgr()->Update(0.4f);
    EXPECT_FLOAT_EQ(anim->getCurrentTime(), 0.8f);
    EXPECT_EQ(done.m_nCalls, 0);

    std::vector<float> applied;
    anim->m_OnApply = [&] { applied = anim->m_Applied; };
    Mgr()->Update(0.4f);
    // The auto-release animation was stopped and freed by the manager in that tick.
    EXPECT_TRUE(deleted);
    ASSERT_EQ(applied.size(), 3u);
    EXPECT_FLOAT_EQ(applied[2], 1.0f);
    EXPECT_EQ(done.m_nCalls, 0) << "the completion handler waits for the end of the frame";
    EndFrame();
    EXPECT_EQ(done.m_nCalls, 1);
    EXPECT_TRUE(target->getRunningAnimations().empty());
    target->Release();
}

TEST_F(AnimationTest, FinishedKeepsTimeAtEndAndClearsPlaying)
{
    TestAnimation* anim = new TestAnimation(1.0f);
    anim->setLoop(false);
    anim->setCurrentTime(0.0f);
    anim->stop();
    anim->tick(0.5f);
    EXPECT_TRUE(anim->m_Applied.empty()) << "nothing advances while not playing";

    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* kept = new TestAnimation(1.0f, false, false);
    target->runAnimation(kept);
    for (int i = 0; i < 3; ++i)
        kept->tick(0.4f);
    EXPECT_FLOAT_EQ(kept->getCurrentTime(), 1.0f);
    EXPECT_TRUE(kept->isFinished());
    EXPECT_FALSE(kept->isPlaying());
    // Running a finished animation again restarts it at the next tick.
    target->runAnimation(kept);
    EXPECT_TRUE(kept->isRestartPending());
    kept->tick(0.25f);
    EXPECT_FLOAT_EQ(kept->getCurrentTime(), 0.25f);
    EXPECT_FALSE(kept->isFinished());

    target->stopAnimation(kept);
    kept->Release();
    anim->Release();
    target->Release();
}

TEST_F(AnimationTest, LoopWrapsTheRemainderAndRearmsNotifies)
{
    TestAnimation* anim = new TestAnimation(1.0f);
    int fired = 0;
    TestNotify* notify = new TestNotify(0.5f, [&] { ++fired; });
    anim->addNotify(notify);
    anim->setLoop(true);
    NamedAnimatable* target = new NamedAnimatable();
    target->runAnimation(anim);

    anim->tick(0.9f);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(notify->isFired());
    anim->tick(0.3f);
    EXPECT_NEAR(anim->getCurrentTime(), 0.2f, 1e-6f);
    EXPECT_FALSE(notify->isFired()) << "the wrap re-arms the notifies";
    EXPECT_FALSE(anim->isFinished());
    anim->tick(0.4f);
    EXPECT_EQ(fired, 2) << "once per pass";

    // A frame longer than the whole loop still lands inside the range.
    anim->setCurrentTime(0.0f);
    anim->tick(2.5f);
    EXPECT_NEAR(anim->getCurrentTime(), 0.5f, 1e-5f);
    EXPECT_LE(anim->getCurrentTime(), anim->getEndTime());

    target->Release();
}

TEST_F(AnimationTest, SpeedAndTimeScaleMultiplyTheFrameTime)
{
    struct Case
    {
        float speed, scale, dt, expected;
    } const cases[] = {
        {2.0f, 0.5f, 0.1f, 0.1f},
        {1.0f, 1.0f, 0.25f, 0.25f},
        {3.0f, 1.0f, 0.1f, 0.3f},
        {1.0f, 0.0f, 0.5f, 0.0f},
    };
    NamedAnimatable* target = new NamedAnimatable();
    for (const Case& c : cases) {
        TestAnimation* anim = new TestAnimation(10.0f);
        anim->setSpeed(c.speed);
        anim->setTimeScale(c.scale);
        target->runAnimation(anim);
        anim->tick(c.dt);
        EXPECT_NEAR(anim->getCurrentTime(), c.expected, 1e-6f) << c.speed << " " << c.scale;
        ASSERT_EQ(anim->m_AppliedSteps.size(), 1u);
        EXPECT_NEAR(anim->m_AppliedSteps[0], c.expected, 1e-6f) << "apply gets the scaled frame time";
        target->stopAnimation(anim);
    }
    target->Release();
}

TEST_F(AnimationTest, NotifiesFireBeforeTheTimeAdvancesAndNativeOnesWaitForTheFrameEnd)
{
    TestAnimation* anim = new TestAnimation(1.0f);
    std::vector<float> seenAt;
    TestNotify* now = new TestNotify(0.3f, [&] { seenAt.push_back(anim->getCurrentTime()); });
    TestNotify* late = new TestNotify(0.3f, [&] { seenAt.push_back(-1.0f); }, Core::AnimationNotify::TYPE_NATIVE_CODE);
    TestNotify* clamped = new TestNotify(5.0f, nullptr);
    anim->addNotify(now);
    anim->addNotify(late);
    anim->addNotify(clamped);
    EXPECT_FLOAT_EQ(clamped->getTime(), 1.0f) << "clamped into the range";
    ASSERT_EQ(anim->getNotifies().size(), 3u);
    EXPECT_EQ(now->getAnimation(), anim);

    NamedAnimatable* target = new NamedAnimatable();
    target->runAnimation(anim);
    anim->tick(0.5f);
    ASSERT_EQ(seenAt.size(), 1u);
    EXPECT_FLOAT_EQ(seenAt[0], 0.0f) << "fired before the time advanced";
    EXPECT_TRUE(late->isFired());
    EndFrame();
    ASSERT_EQ(seenAt.size(), 2u);
    EXPECT_FLOAT_EQ(seenAt[1], -1.0f);

    // Removing a notify takes it out of the vector.
    anim->removeChild(late, true);
    EXPECT_EQ(anim->getNotifies().size(), 2u);
    target->Release();
}

TEST_F(AnimationTest, NativeNotifyQueuedThenDestroyedCallsNothing)
{
    TestAnimation* anim = new TestAnimation(1.0f);
    int fired = 0;
    anim->addNotify(new TestNotify(0.0f, [&] { ++fired; }, Core::AnimationNotify::TYPE_NATIVE_CODE));
    NamedAnimatable* target = new NamedAnimatable();
    target->runAnimation(anim);
    anim->tick(0.1f);
    target->stopAnimation(anim); // the animation and its notify die before the frame ends
    EndFrame();
    EXPECT_EQ(fired, 0);
    target->Release();
}

TEST_F(AnimationTest, EasingCurvesAtSamplePoints)
{
    struct Case
    {
        u32 mode;
        float param, t, expected;
    } const cases[] = {
        {1, 2.0f, 0.5f, 0.25f},
        {2, 2.0f, 0.25f, 0.5f},
        {3, 2.0f, 0.25f, 0.125f},
        {3, 2.0f, 0.75f, 0.875f},
        {4, 0.0f, 0.0f, 0.0f},
        {4, 0.0f, 1.0f, 0.999f},
        {5, 0.0f, 0.5f, 0.96875f},
        {5, 0.0f, 1.0f, 1.0f},
        {6, 0.0f, 0.25f, 0.015625f},
        {6, 0.0f, 0.75f, 0.984375f},
        {7, 0.0f, 0.5f, 0.29289322f},
        {8, 0.0f, 0.5f, 0.70710678f},
        {9, 0.0f, 0.5f, 0.5f},
        {10, 0.3f, 0.5f, -0.015625f},
        {10, 0.3f, 1.0f, 1.0f},
        {11, 0.3f, 0.5f, 1.015625f},
        {11, 0.3f, 0.0f, 0.0f},
        {12, 0.45000002f, 0.25f, 0.01196945f},
        {12, 0.45000002f, 0.75f, 0.98803055f},
        {13, 0.0f, 0.5f, 0.234375f},
        {14, 0.0f, 0.5f, 0.765625f},
        {14, 0.0f, 0.2f, 0.3025f},
        {14, 0.0f, 0.8f, 0.94f},
        {14, 0.0f, 0.95f, 0.98453125f},
        {15, 0.0f, 0.25f, 0.1171875f},
        {15, 0.0f, 0.75f, 0.8828125f},
        {16, 0.0f, 0.5f, -0.0876975f},
        {17, 0.0f, 0.5f, 1.0876975f},
        {18, 0.0f, 0.25f, -0.09968184f},
        {18, 0.0f, 0.75f, 1.09968184f},
    };
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(2.0f);
    target->runAnimation(anim);
    for (const Case& c : cases) {
        anim->setModifier(c.mode, c.param);
        anim->setCurrentTime(2.0f * c.t);
        EXPECT_NEAR(anim->getModifiedTime(), 2.0f * c.expected, 2e-5f) << "mode " << c.mode << " t " << c.t;
    }
    // Linear and unknown modes give the current time unchanged.
    for (u32 mode : {0u, 19u, 1000u}) {
        anim->setModifier(mode, 3.0f);
        anim->setCurrentTime(0.7f);
        EXPECT_EQ(anim->getModifiedTime(), 0.7f);
    }
    // Mode 4 at t = 0 is exactly 0.
    anim->setModifier(4, 0.0f);
    anim->setCurrentTime(0.0f);
    EXPECT_EQ(anim->getModifiedTime(), 0.0f);
    target->Release();
}

TEST_F(AnimationTest, EasingDividesByTheLengthNotOffsetByTheStart)
{
    TestAnimation* anim = new TestAnimation(0.0f);
    anim->setTimeRange(1.0f, 3.0f);
    anim->setModifier(1, 2.0f);
    anim->setCurrentTime(1.0f); // t = 1 / 2
    EXPECT_NEAR(anim->getModifiedTime(), 1.0f + 2.0f * 0.25f, 1e-6f);
    anim->Release();
}

TEST_F(AnimationTest, ElasticInOutStoresItsDefaultPeriod)
{
    TestAnimation* anim = new TestAnimation(1.0f);
    anim->setModifier(12, 0.0f);
    anim->setCurrentTime(0.0f);
    anim->getModifiedTime();
    EXPECT_EQ(anim->getEasingParameter(), 0.0f) << "t = 0 answers before the period is needed";
    anim->setCurrentTime(0.5f);
    anim->getModifiedTime();
    EXPECT_EQ(anim->getEasingParameter(), std::nextafter(0.45f, 1.0f));
    EXPECT_EQ(anim->getEasingParameter(), 0.45000002f);
    anim->Release();
}

TEST_F(AnimationTest, ZeroLengthAndZeroPeriodGiveFiniteTimes)
{
    // t = c / 0 used to give NaN, which reached node transforms.
    TestAnimation* anim = new TestAnimation(0.0f);
    for (u32 mode = 0; mode <= 18; ++mode) {
        anim->setModifier(mode, 0.0f);
        anim->setCurrentTime(0.0f);
        EXPECT_TRUE(std::isfinite(anim->getModifiedTime())) << "mode " << mode;
    }
    TestAnimation* oneSecond = new TestAnimation(1.0f);
    for (u32 mode : {10u, 11u, 12u}) {
        oneSecond->setModifier(mode, 0.0f);
        oneSecond->setCurrentTime(0.3f);
        EXPECT_TRUE(std::isfinite(oneSecond->getModifiedTime())) << "mode " << mode;
    }

    // A zero-length run finishes in its first tick.
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* instant = new TestAnimation(0.0f, false);
    instant->setModifier(5, 0.0f);
    target->runAnimation(instant);
    instant->tick(0.016f);
    EXPECT_TRUE(instant->isFinished());
    EXPECT_EQ(instant->getModifiedTime(), 0.0f);
    target->stopAnimation(instant);
    instant->Release();

    oneSecond->Release();
    anim->Release();
    target->Release();
}

TEST_F(AnimationTest, RunningTwiceAddsOnceAndStoppingElsewhereOnlyLeavesTheManager)
{
    NamedAnimatable* a = new NamedAnimatable();
    NamedAnimatable* b = new NamedAnimatable();
    TestAnimation* anim = new TestAnimation(1.0f, false);
    a->runAnimation(anim);
    a->runAnimation(anim);
    EXPECT_EQ(Mgr()->GetCount(), 1u);
    EXPECT_EQ(anim->GetRefCount(), 2u) << "a non-auto-release animation holds a reference while it runs";
    EXPECT_EQ(a->m_Started.size(), 1u);

    b->stopAnimation(anim);
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    EXPECT_EQ(std::count(a->getRunningAnimations().begin(), a->getRunningAnimations().end(), anim), 1);
    EXPECT_TRUE(b->m_Stopped.empty());

    a->stopAnimation(anim);
    EXPECT_EQ(anim->GetRefCount(), 1u);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_EQ(a->m_Stopped.size(), 1u);
    anim->Release();
    a->Release();
    b->Release();
}

TEST_F(AnimationTest, SelfTickingSequencesStayOutOfTheManager)
{
    // As cutscene sequences: not auto-release, ticked by their own module, frame time capped.
    NamedAnimatable* cutscene = new NamedAnimatable();
    TestAnimation* sequence = new TestAnimation(1.0f, false, false);
    sequence->m_fFrameCap = 0.03333f;
    cutscene->runAnimation(sequence);
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    EXPECT_EQ(sequence->GetRefCount(), 2u);
    Mgr()->Update(0.1f);
    EXPECT_TRUE(sequence->m_Applied.empty());
    sequence->tick(0.1f);
    EXPECT_FLOAT_EQ(sequence->getCurrentTime(), 0.03333f);
    cutscene->stopAnimation(sequence);
    EXPECT_EQ(sequence->GetRefCount(), 1u);
    sequence->Release();
    cutscene->Release();
}

TEST_F(AnimationTest, StopByTypePauseAndResume)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* move = new TestAnimation(1.0f);
    TestAnimation* fade = new TestAnimation(1.0f);
    TestAnimation* fade2 = new TestAnimation(1.0f);
    move->setTypeName("MoveToAnim");
    fade->setTypeName("FadeInAnim");
    fade2->setTypeName("FadeInAnim");
    target->runAnimation(move);
    target->runAnimation(fade);
    target->runAnimation(fade2);
    EXPECT_EQ(target->getRunningAnimationsOfType("FadeInAnim").size(), 2u);

    target->pauseAnimations();
    EXPECT_FALSE(target->isAnimationRunning(move));
    EXPECT_EQ(Mgr()->GetCount(), 3u) << "paused animations stay in the manager";
    Mgr()->Update(0.5f);
    EXPECT_EQ(move->getCurrentTime(), 0.0f);
    target->resumeAnimations();
    EXPECT_TRUE(target->isAnimationRunning(move));

    target->stopAnimationsOfType("FadeInAnim");
    EXPECT_EQ(target->getRunningAnimations().size(), 1u);
    EXPECT_EQ(target->m_Stopped.size(), 2u);
    EXPECT_EQ(Mgr()->GetCount(), 1u);
    target->stopAllAnimations();
    EXPECT_TRUE(target->getRunningAnimations().empty());
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    target->Release();
}

TEST_F(AnimationTest, RegistryAddRenameAndPlay)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* walk = new TestAnimation(1.0f, false);
    TestAnimation* run = new TestAnimation(1.0f, false);
    TestAnimation* twin = new TestAnimation(1.0f, false);
    walk->setName("walk");
    run->setName("run");
    twin->setName("walk");
    EXPECT_TRUE(target->addAnimation(walk));
    EXPECT_TRUE(target->addAnimation(run));
    EXPECT_FALSE(target->addAnimation(twin)) << "name taken";
    twin->Release();
    EXPECT_EQ(target->getAnimation("walk"), walk);

    EXPECT_FALSE(walk->setName("run")) << "renamed through the registry, which refuses a taken name";
    EXPECT_EQ(walk->getName(), "walk");
    EXPECT_TRUE(walk->setName("stroll"));
    EXPECT_EQ(target->getAnimation("stroll"), walk);
    EXPECT_EQ(target->getAnimation("walk"), nullptr);
    EXPECT_FALSE(target->renameAnimation("missing", "x"));

    std::vector<Utils::String> names{"stale"};
    target->getAnimationNames(names);
    EXPECT_EQ(names, (std::vector<Utils::String>{"run", "stroll"}));

    target->playAnimation("stroll", true);
    EXPECT_TRUE(target->isAnimationRunning(walk));
    EXPECT_TRUE(walk->isLooping());
    target->playAnimation("nothing", true);
    walk->tick(0.5f);
    target->restartAnimation("stroll", false);
    EXPECT_EQ(walk->getCurrentTime(), 0.0f);
    EXPECT_FALSE(walk->isLooping());
    EXPECT_TRUE(target->isAnimationRunning(walk));

    target->removeAllAnimations();
    EXPECT_TRUE(target->getRegistry().empty());
    EXPECT_EQ(TestAnimation::s_nAlive, 1) << "the running one lives on its running reference";
    target->Release(); // frees the running one
}

TEST_F(AnimationTest, DestroyingTheTargetLeavesTheManagerAndReleases)
{
    NamedAnimatable* target = new NamedAnimatable();
    TestAnimation* tween = new TestAnimation(1.0f);
    TestAnimation* held = new TestAnimation(1.0f, false);
    target->runAnimation(tween);
    target->runAnimation(held);
    target->Release();
    EXPECT_EQ(Mgr()->GetCount(), 0u);
    EXPECT_EQ(TestAnimation::s_nAlive, 1);
    EXPECT_EQ(held->getTarget(), nullptr) << "a survivor must not write into the dead target";
    EXPECT_TRUE(held->isPlaying()) << "its stop operation is not called";
    held->Release();
}

} // namespace

// Triggers: the tick on which a delay summed in single precision is reached,
// the pending and active lists, ids, clearing, and delays of zero or less.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Timer/core_Trigger.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Tier0/Utils/util_Callback.h"

namespace {

struct Counter
{
    u64 Fire(u64, u64, u64)
    {
        ++nFired;
        if (pAction)
            pAction(*this);
        return 0;
    }

    Utils::CFuncPtrWrapper* Callback() { return Utils::MakeCallback(this, &Counter::Fire); }

    int nFired = 0;
    void (*pAction)(Counter&) = nullptr; // run inside the callback
};

class TriggerTest : public ::testing::Test
{
protected:
    Core::TriggerMgr* Mgr() { return Core::TriggerMgr::getInstance(); }
    void TearDown() override { Mgr()->ClearAll(); }

    // Updates until the counter fires; the number of the update it fired in (0: never within the limit).
    int UpdatesUntilFired(const Counter& counter, float fStep, int nLimit)
    {
        for (int n = 1; n <= nLimit; ++n) {
            Mgr()->Update(fStep);
            if (counter.nFired)
                return n;
        }
        return 0;
    }
};

TEST_F(TriggerTest, DelayIsReachedOnTheTickWhereTheSingleSumGetsThere)
{
    struct Case
    {
        float fDelay;
        float fStep;
        int nFiringUpdate;
    };
    // Eighty steps of 0.025 sum to just under 2 in single precision.
    const Case CASES[] = {{2.0f, 0.025f, 81}, {0.05f, 0.025f, 2}, {1.0f, 0.5f, 2}, {0.01f, 0.025f, 1}};
    for (const Case& c : CASES) {
        Counter counter;
        Mgr()->AddTrigger(counter.Callback(), -1, c.fDelay);
        EXPECT_EQ(UpdatesUntilFired(counter, c.fStep, 200), c.nFiringUpdate) << c.fDelay << " by " << c.fStep;
        EXPECT_EQ(Mgr()->GetActiveCount(), 0u) << "deleted in the update it fired in";
        for (int i = 0; i < 5; ++i)
            Mgr()->Update(c.fStep);
        EXPECT_EQ(counter.nFired, 1);
    }
}

TEST_F(TriggerTest, OvershootingStepCapsAtTheDuration)
{
    Counter counter;
    Core::Trigger* trigger = Mgr()->AddTrigger(counter.Callback(), -1, 2.0f);
    ASSERT_NE(trigger, nullptr);
    Mgr()->Update(1.99f);
    EXPECT_FLOAT_EQ(trigger->getElapsed(), 1.99f);
    EXPECT_EQ(counter.nFired, 0);
    // A lone trigger with the same history, kept alive to read what the step left.
    Counter alone;
    Core::Trigger kept(alone.Callback(), -1, 2.0f);
    kept.tick(1.99f);
    kept.tick(0.025f);
    EXPECT_EQ(kept.getElapsed(), 2.0f);
    EXPECT_EQ(alone.nFired, 1);
    kept.tick(0.025f);
    EXPECT_EQ(alone.nFired, 1);
    Mgr()->Update(0.025f);
    EXPECT_EQ(counter.nFired, 1);
}

TEST_F(TriggerTest, FirstTickHappensInTheUpdateThatActivatesIt)
{
    Counter counter;
    Mgr()->AddTrigger(counter.Callback(), -1, 0.1f);
    EXPECT_EQ(Mgr()->GetPendingCount(), 1u);
    EXPECT_EQ(Mgr()->GetActiveCount(), 0u);
    Mgr()->Update(0.025f);
    EXPECT_EQ(Mgr()->GetPendingCount(), 0u);
    EXPECT_EQ(Mgr()->GetActiveCount(), 1u);
    EXPECT_EQ(UpdatesUntilFired(counter, 0.025f, 10), 3);
}

TEST_F(TriggerTest, DelayOfZeroOrLessFiresOnTheFirstTick)
{
    for (float fDelay : {0.0f, -1.0f, -0.0001f}) {
        Counter counter;
        Mgr()->AddTrigger(counter.Callback(), -1, fDelay);
        EXPECT_EQ(counter.nFired, 0) << "nothing fires before an update";
        Mgr()->Update(0.025f);
        EXPECT_EQ(counter.nFired, 1) << fDelay;
        EXPECT_EQ(Mgr()->GetActiveCount(), 0u);
        Mgr()->Update(0.025f);
        EXPECT_EQ(counter.nFired, 1) << fDelay;
    }
}

TEST_F(TriggerTest, IdInUseIsRefusedUntilItsTriggerHasFired)
{
    Counter first, second;
    ASSERT_NE(Mgr()->AddTrigger(first.Callback(), 7, 0.05f), nullptr);
    Utils::CFuncPtrWrapper* refused = second.Callback();
    EXPECT_EQ(Mgr()->AddTrigger(refused, 7, 0.05f), nullptr) << "while pending";
    Mgr()->Update(0.025f);
    EXPECT_EQ(Mgr()->AddTrigger(refused, 7, 0.05f), nullptr) << "while active";
    EXPECT_EQ(refused->GetRefCount(), 1u) << "the caller keeps its callback";
    Mgr()->Update(0.025f);
    EXPECT_EQ(first.nFired, 1);
    EXPECT_NE(Mgr()->AddTrigger(refused, 7, 0.05f), nullptr) << "free again";
    // Triggers without an id never clash.
    EXPECT_NE(Mgr()->AddTrigger(second.Callback(), -1, 1.0f), nullptr);
    EXPECT_NE(Mgr()->AddTrigger(second.Callback(), -1, 1.0f), nullptr);
}

TEST_F(TriggerTest, ClearAllDeletesPendingAndActiveUnfired)
{
    Counter counter;
    Utils::CFuncPtrWrapper* active = counter.Callback();
    active->AddRef(); // to see it released
    Mgr()->AddTrigger(active, -1, 1.0f);
    Mgr()->Update(0.025f);
    Mgr()->AddTrigger(counter.Callback(), -1, 0.0f);
    Mgr()->ClearAll();
    EXPECT_EQ(Mgr()->GetActiveCount(), 0u);
    EXPECT_EQ(Mgr()->GetPendingCount(), 0u);
    EXPECT_EQ(active->GetRefCount(), 1u);
    active->Release();
    Mgr()->Update(2.0f);
    EXPECT_EQ(counter.nFired, 0);
}

TEST_F(TriggerTest, CallbackAddingATriggerWaitsForTheNextUpdate)
{
    static Counter s_Later;
    s_Later = Counter();
    Counter counter;
    counter.pAction = [](Counter&) { Core::TriggerMgr::getInstance()->AddTrigger(s_Later.Callback(), -1, 0.0f); };
    Mgr()->AddTrigger(counter.Callback(), -1, 0.0f);
    Mgr()->Update(0.025f);
    EXPECT_EQ(counter.nFired, 1);
    EXPECT_EQ(s_Later.nFired, 0);
    EXPECT_EQ(Mgr()->GetPendingCount(), 1u);
    Mgr()->Update(0.025f);
    EXPECT_EQ(s_Later.nFired, 1);
}

TEST_F(TriggerTest, CallbackClearingEverythingEndsTheUpdateSafely)
{
    Counter clearing, other;
    clearing.pAction = [](Counter&) { Core::TriggerMgr::getInstance()->ClearAll(); };
    Mgr()->AddTrigger(clearing.Callback(), -1, 0.0f);
    Mgr()->AddTrigger(other.Callback(), -1, 0.0f);
    Mgr()->Update(0.025f);
    EXPECT_EQ(clearing.nFired, 1);
    EXPECT_EQ(other.nFired, 0);
    EXPECT_EQ(Mgr()->GetActiveCount(), 0u);
}

TEST_F(TriggerTest, RemovingATriggerDeletesItUnfiredAndLeavesTheOthers)
{
    Counter pending, active, kept;
    Utils::CFuncPtrWrapper* const pendingCallback = pending.Callback();
    pendingCallback->AddRef(); // to see it released
    Core::Trigger* const activeTrigger = Mgr()->AddTrigger(active.Callback(), -1, 0.05f);
    Mgr()->AddTrigger(kept.Callback(), -1, 0.05f);
    Mgr()->Update(0.025f);
    Core::Trigger* const pendingTrigger = Mgr()->AddTrigger(pendingCallback, -1, 0.0f);

    Mgr()->RemoveTrigger(pendingTrigger);
    EXPECT_EQ(Mgr()->GetPendingCount(), 0u);
    EXPECT_EQ(pendingCallback->GetRefCount(), 1u);
    Mgr()->RemoveTrigger(activeTrigger);
    EXPECT_EQ(Mgr()->GetActiveCount(), 1u);
    Mgr()->RemoveTrigger(nullptr); // not listed: nothing
    Mgr()->Update(0.025f);
    EXPECT_EQ(pending.nFired + active.nFired, 0);
    EXPECT_EQ(kept.nFired, 1);
    pendingCallback->Release();
}

TEST_F(TriggerTest, ATriggerRemovedByACallbackNeverFiresAndGoesWhenReached)
{
    static Core::Trigger* s_pVictim = nullptr;
    Counter removing, victim, after;
    removing.pAction = [](Counter&) { Core::TriggerMgr::getInstance()->RemoveTrigger(s_pVictim); };
    Mgr()->AddTrigger(removing.Callback(), -1, 0.0f);
    s_pVictim = Mgr()->AddTrigger(victim.Callback(), -1, 0.0f);
    Mgr()->AddTrigger(after.Callback(), -1, 0.0f);
    Mgr()->Update(0.025f);
    // The update walked on past the cancelled trigger and deleted it.
    EXPECT_EQ(removing.nFired, 1);
    EXPECT_EQ(victim.nFired, 0);
    EXPECT_EQ(after.nFired, 1);
    EXPECT_EQ(Mgr()->GetActiveCount(), 0u);
    s_pVictim = nullptr;
}

} // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "ActorFixtures.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Runtime/core_Global.h"
#include "Tier0/Math/util_Random.h"

using namespace ActorFixtures;
using Core::Actor;

namespace {

class ActorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestActor::s_Journal.clear();
        Actors()->SetRunning(true);
    }
    void TearDown() override
    {
        Actors()->SetRunning(true);
        Actors()->DispatchMessages();
        Actors()->StartPending();
        Core::DeferredRelease::getInstance()->Flush();
        EXPECT_EQ(Actors()->GetTickingCount(), 0u) << "a test left actors ticking";
        EXPECT_EQ(TestActor::s_nAlive, 0) << "a test leaked actors";
        EXPECT_EQ(TestMsg::s_nAlive, 0) << "a test leaked messages";
    }

    // An actor filed as a component of a new parentless node (the node holds it).
    static Core::Node* NodeWith(TestActor* actor, const char* name = "n")
    {
        Core::Node* node = Core::Node::create(nullptr, name);
        node->addComponent(actor);
        return node;
    }
};

// ---- states -------------------------------------------------------------------------

TEST_F(ActorTest, PeriodEndsCarryTheRemainderAndScaleByStateSpeed)
{
    TestActor* actor = new TestActor();
    Actor::AState* state = new Actor::AState(Actor::callback(&TestActor::onPeriod),
                                             Actor::callback(&TestActor::onStateUpdate), 1.0f);
    state->m_fSpeed = 2.0f;
    ASSERT_TRUE(actor->addState("Run", state));
    actor->changeState("Run");
    EXPECT_EQ(actor->m_Periods, std::vector<bool>({true}));

    const float afElapsed[] = {0.6f, 0.2f, 0.8f, 0.4f};
    const std::vector<bool> aPeriods[] = {{true}, {true, false}, {true, false}, {true, false, false}};
    for (int i = 0; i < 4; ++i) {
        actor->tick(0.3f);
        EXPECT_NEAR(state->m_fElapsed, afElapsed[i], 1e-5f) << "tick " << i;
        EXPECT_EQ(actor->m_Periods, aPeriods[i]) << "tick " << i;
    }
    // The update callback and update() get the frame time, not the state time.
    EXPECT_EQ(actor->m_StateUpdates, std::vector<float>(4, 0.3f));
    EXPECT_EQ(actor->m_Updates, std::vector<float>(4, 0.3f));
    actor->Release();
}

TEST_F(ActorTest, EventFiresOncePerPeriodAtRandomTimeSteps)
{
    Utils::Random::Seed(1234);
    TestActor* actor = new TestActor();
    Actor::AState* state = new Actor::AState(Actor::callback(&TestActor::onPeriod), nullptr, 0.5f);
    state->setEvent(Actor::callback(&TestActor::onEvent), 0.2f);
    actor->addState("Idle", state);
    actor->changeState("Idle");

    double fTotal = 0.0;
    for (int i = 0; i < 500; ++i) {
        const float dt = Utils::Random::RangeFloat(0.01f, 0.3f);
        fTotal += dt;
        actor->tick(dt);
    }
    const int nPeriodEnds = int(actor->m_Periods.size()) - 1;
    EXPECT_EQ(nPeriodEnds, int(std::floor(fTotal / 0.5)));
    // The remainder of every period is carried, so the state time is the total minus the whole periods.
    EXPECT_NEAR(state->m_fElapsed, fTotal - 0.5 * nPeriodEnds, 1e-3);
    // Once per period, plus the current period's when its time is reached.
    EXPECT_EQ(actor->m_nEvents, nPeriodEnds + (state->m_fElapsed >= 0.2f ? 1 : 0));
    actor->Release();
}

TEST_F(ActorTest, ZeroDurationEndsAPeriodEveryTick)
{
    TestActor* actor = new TestActor();
    actor->addState("Z", new Actor::AState(Actor::callback(&TestActor::onPeriod), nullptr, 0.0f));
    actor->changeState("Z");
    for (int i = 0; i < 3; ++i)
        actor->tick(0.1f);
    EXPECT_EQ(actor->m_Periods, std::vector<bool>({true, false, false, false}));
    actor->Release();
}

TEST_F(ActorTest, StateFilingAndSwitchingRules)
{
    TestActor* actor = new TestActor();
    EXPECT_TRUE(actor->isClass("Core.Actor"));
    // Without states nothing is entered.
    Actor::AState loose(Actor::callback(&TestActor::onPeriod), nullptr, 1.0f);
    actor->setState(&loose);
    EXPECT_EQ(actor->getCurrentState(), nullptr);
    EXPECT_EQ(actor->getState("A"), nullptr);
    actor->changeState("A");

    Actor::AState* first = new Actor::AState(Actor::callback(&TestActor::onPeriod), nullptr, 1.0f);
    Actor::AState duplicate(nullptr, nullptr, 1.0f);
    EXPECT_TRUE(actor->addState("A", first));
    EXPECT_FALSE(actor->addState("A", &duplicate)) << "the first state of a name stays";
    EXPECT_FALSE(actor->addState("B", nullptr));
    EXPECT_EQ(actor->getState("A"), first);
    EXPECT_EQ(first->m_Name, "A");
    EXPECT_TRUE(duplicate.m_Name.empty());

    actor->changeState("A");
    actor->tick(0.4f);
    // Entering the current state again changes nothing.
    actor->changeState("A");
    EXPECT_NEAR(first->m_fElapsed, 0.4f, 1e-6f);
    EXPECT_EQ(actor->m_Periods, std::vector<bool>({true}));
    actor->changeState("Unknown");
    EXPECT_TRUE(actor->isInState("A"));
    EXPECT_FALSE(actor->isInState("B"));
    actor->setState(nullptr);
    EXPECT_FALSE(actor->isInState("A"));
    actor->Release();
}

TEST_F(ActorTest, EventThatSwitchesStateHandsTheTickToTheNewState)
{
    TestActor* actor = new TestActor();
    Actor::AState* a = new Actor::AState(nullptr, Actor::callback(&TestActor::onStateUpdate), 0.3f);
    a->setEvent(Actor::callback(&TestActor::onEvent), 0.1f);
    Actor::AState* b = new Actor::AState(Actor::callback(&TestActor::onPeriod), nullptr, 10.0f);
    actor->addState("A", a);
    actor->addState("B", b);
    actor->m_OnEvent = [actor]() { actor->changeState("B"); };
    actor->changeState("A");
    actor->tick(0.5f);
    EXPECT_TRUE(actor->isInState("B"));
    // B has no update callback and is far from its period end; A's elapsed stays where it was.
    EXPECT_TRUE(actor->m_StateUpdates.empty());
    EXPECT_EQ(actor->m_Periods, std::vector<bool>({true}));
    EXPECT_NEAR(a->m_fElapsed, 0.5f, 1e-6f);
    EXPECT_EQ(b->m_fElapsed, 0.0f);
    // Re-entering A re-arms its event.
    actor->changeState("A");
    actor->tick(0.15f);
    EXPECT_EQ(actor->m_nEvents, 2);
    actor->Release();
}

TEST_F(ActorTest, EventThatReplacesItsOwnEventIsSafe)
{
    TestActor* actor = new TestActor();
    Actor::AState* state = new Actor::AState(nullptr, nullptr, 1.0f);
    state->setEvent(Actor::callback(&TestActor::onEvent), 0.1f);
    actor->addState("S", state);
    actor->m_OnEvent = [state]() { state->setEvent(Actor::callback(&TestActor::onEvent), 0.5f); };
    actor->changeState("S");
    actor->tick(0.2f);
    EXPECT_EQ(actor->m_nEvents, 1);
    EXPECT_FALSE(state->getEvent()->m_bFired);
    actor->tick(0.4f);
    EXPECT_EQ(actor->m_nEvents, 2);
    actor->Release();
}

// ---- ticking ------------------------------------------------------------------------

TEST_F(ActorTest, ActivatedActorsTickInOrderOnceEachWhileRunning)
{
    TestActor* a = new TestActor("a");
    TestActor* b = new TestActor("b");
    a->activate();
    a->activate();
    b->activate();
    EXPECT_EQ(Actors()->GetTickingCount(), 2u);
    Actors()->Update(0.1f);
    EXPECT_EQ(a->m_Updates.size(), 1u);
    EXPECT_EQ(b->m_Updates.size(), 1u);

    Actor::pauseAll();
    Actor::pauseAll();
    Actors()->Update(0.1f);
    EXPECT_EQ(a->m_Updates.size(), 1u) << "paused actors do not tick";
    Actor::resumeAll();
    Actors()->Update(0.1f);
    EXPECT_EQ(a->m_Updates.size(), 2u);
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"a:pause", "b:pause", "a:resume", "b:resume"}));

    a->unregisterFromTicks();
    a->unregisterFromTicks();
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(Actors()->GetTickingCount(), 1u);
    a->Release();
    b->Release();
    EXPECT_EQ(Actors()->GetTickingCount(), 0u);
}

TEST_F(ActorTest, ActorsLeavingOrDyingDuringTheWalkDoNotBreakIt)
{
    Core::Node* selfNode = nullptr;
    TestActor* killer = new TestActor("killer");
    TestActor* self = new TestActor("self");
    TestActor* victim = new TestActor("victim");
    TestActor* last = new TestActor("last");
    Core::Node* victimNode = NodeWith(victim, "victim");
    selfNode = NodeWith(self, "self");
    for (TestActor* actor : {killer, self, victim, last})
        actor->activate();
    // killer destroys the victim later in the list; self destroys its own node (and so itself) mid-tick.
    killer->m_OnUpdate = [&victimNode]() { Utils::SafeRelease(victimNode); };
    self->m_OnUpdate = [&selfNode, self]() {
        Utils::SafeRelease(selfNode);
        self->log("still here");
    };
    Actors()->Update(0.1f);
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"self:still here"}));
    EXPECT_EQ(last->m_Updates.size(), 1u);
    EXPECT_EQ(Actors()->GetTickingCount(), 2u);
    EXPECT_EQ(TestActor::s_nAlive, 2);
    killer->Release();
    last->Release();
}

TEST_F(ActorTest, ActorActivatedDuringTheWalkTicksFromTheNextFrame)
{
    TestActor* a = new TestActor("a");
    TestActor* late = new TestActor("late");
    a->activate();
    a->m_OnUpdate = [late]() { late->activate(); };
    Actors()->Update(0.1f);
    EXPECT_TRUE(late->m_Updates.empty());
    Actors()->Update(0.1f);
    EXPECT_EQ(late->m_Updates.size(), 1u);
    a->Release();
    late->Release();
}

// ---- messages ------------------------------------------------------------------------

TEST_F(ActorTest, MessagesArriveAtTheEndOfTheFrameInPostingOrder)
{
    TestActor* a = new TestActor("a");
    TestActor* b = new TestActor("b");
    Actor::postMessage(a, new TestMsg(1));
    Actor::postMessage(b, new TestMsg(2));
    Actor::postMessage(a, new TestMsg(3));
    Actor::postMessage(nullptr, new TestMsg(4)); // dropped
    EXPECT_TRUE(TestActor::s_Journal.empty());
    EXPECT_EQ(TestMsg::s_nAlive, 3);

    // A message posted during delivery waits for the next end of frame.
    b->m_OnMessage = [a](Actor::AMsg*) { Actor::postMessage(a, new TestMsg(5)); };
    Actor::pauseAll(); // paused actors still get their messages
    TestActor::s_Journal.clear();
    Actors()->DispatchMessages();
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"a:msg1", "b:msg2", "a:msg3"}));
    EXPECT_EQ(TestMsg::s_nAlive, 1);
    Actors()->DispatchMessages();
    EXPECT_EQ(TestActor::s_Journal.back(), "a:msg5");
    EXPECT_EQ(TestMsg::s_nAlive, 0);
    a->Release();
    b->Release();
}

TEST_F(ActorTest, NoMessageReachesADestroyedActor)
{
    TestActor* gone = new TestActor("gone");
    TestActor* dies = new TestActor("dies");
    TestActor* killer = new TestActor("killer");
    Core::Node* diesNode = NodeWith(dies, "dies");
    Actor::postMessage(gone, new TestMsg(1));
    Actor::postMessage(killer, new TestMsg(2));
    Actor::postMessage(dies, new TestMsg(3));
    Actor::postMessage(killer, new TestMsg(4));
    // Destroyed before the end of the frame: its message is released undelivered.
    gone->Release();
    EXPECT_EQ(TestMsg::s_nAlive, 3);
    // Destroyed by an earlier message during delivery.
    killer->m_OnMessage = [&diesNode](Actor::AMsg*) { Utils::SafeRelease(diesNode); };
    Actors()->DispatchMessages();
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"killer:msg2", "killer:msg4"}));
    EXPECT_EQ(TestMsg::s_nAlive, 0);
    EXPECT_EQ(Actors()->GetMessageCount(), 0u);
    killer->Release();
}

TEST_F(ActorTest, ActorDestroyingItselfInOnMessageDiesAfterTheCall)
{
    TestActor* actor = new TestActor("a");
    Core::Node* node = NodeWith(actor);
    actor->m_OnMessage = [&node, actor](Actor::AMsg*) {
        Utils::SafeRelease(node);
        actor->log("after");
    };
    Actor::postMessage(actor, new TestMsg(1));
    Actor::postMessage(actor, new TestMsg(2));
    Actors()->DispatchMessages();
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"a:msg1", "a:after"}));
}

// ---- start queue ----------------------------------------------------------------------

TEST_F(ActorTest, InitialisedActorsStartAtTheNextStartPending)
{
    TestActor* a = new TestActor("a");
    TestActor* b = new TestActor("b");
    Core::Node* node = NodeWith(a);
    node->createChild("child")->addComponent(b);
    // A start that initialises another actor sees it started within the same call.
    TestActor* late = new TestActor("late");
    Core::Node* lateNode = NodeWith(late, "late");
    b->m_OnStart = [lateNode]() { lateNode->initialize(); };
    node->initialize();
    EXPECT_EQ(Actors()->GetStartQueueSize(), 2u);
    EXPECT_TRUE(TestActor::s_Journal.empty());
    Actor::startPendingActors();
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"a:start", "b:start", "late:start"}));
    Actor::startPendingActors();
    EXPECT_EQ(TestActor::s_Journal.size(), 3u) << "each actor starts once";
    node->Release();
    lateNode->Release();
}

TEST_F(ActorTest, ActorDestroyedBeforeItsStartIsNeverStarted)
{
    // A level unloaded before the start queue runs.
    TestActor* early = new TestActor("early");
    Core::Node* earlyNode = NodeWith(early, "early");
    earlyNode->initialize();
    earlyNode->Release();
    EXPECT_EQ(Actors()->GetStartQueueSize(), 0u);

    // An actor destroyed by the start of one queued before it.
    TestActor* killer = new TestActor("killer");
    TestActor* victim = new TestActor("victim");
    Core::Node* killerNode = NodeWith(killer, "killer");
    Core::Node* victimNode = NodeWith(victim, "victim");
    killer->m_OnStart = [&victimNode]() { Utils::SafeRelease(victimNode); };
    killerNode->initialize();
    victimNode->initialize();
    Actor::startPendingActors();
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"killer:start"}));
    killerNode->Release();
}

TEST_F(ActorTest, ToolModeQueuesNoStart)
{
    Core::__PTR_GLOBAL->bToolMode = 1;
    TestActor* actor = new TestActor();
    Core::Node* node = NodeWith(actor);
    node->initialize();
    Core::__PTR_GLOBAL->bToolMode = 0;
    EXPECT_EQ(Actors()->GetStartQueueSize(), 0u);
    node->Release();
}

// ---- deferred destruction ---------------------------------------------------------------

TEST_F(ActorTest, DestroyOwnerLaterReleasesTheNodeOnceAfterTheMessages)
{
    Core::Node* parent = Core::Node::create(nullptr, "level");
    TestActor* actor = new TestActor("a");
    parent->createChild("monster")->addComponent(actor);
    actor->activate();
    actor->destroyOwnerLater();
    actor->destroyOwnerLater();
    Actor::postMessage(actor, new TestMsg(7));
    // End of frame: messages first, then the deferred releases.
    Actors()->DispatchMessages();
    EXPECT_EQ(TestActor::s_Journal, std::vector<std::string>({"a:msg7"}));
    Core::DeferredRelease::getInstance()->Flush();
    EXPECT_EQ(TestActor::s_nAlive, 0);
    EXPECT_EQ(parent->getChild("monster"), nullptr);
    EXPECT_EQ(Actors()->GetTickingCount(), 0u);
    parent->Release();
}

TEST_F(ActorTest, ActorWithoutOwnerHasNothingToDestroyLater)
{
    TestActor* actor = new TestActor();
    actor->destroyOwnerLater();
    EXPECT_EQ(Core::DeferredRelease::getInstance()->GetCount(), 0u);
    actor->Release();
}

// ---- contacts ---------------------------------------------------------------------------

TEST_F(ActorTest, SensorContactsAreReportedOnceWhenTheyStartAndEnd)
{
    int userA = 0;
    int userB = 0;
    FakeBody own;
    FakeBody sensorA(true, &userA);
    FakeBody sensorB(true, &userB);
    FakeBody wall(false);
    TestActor* actor = new TestActor();
    actor->setContactCallback(&own, Actor::callback(&TestActor::onContact));

    own.m_Touching = {&sensorA, &wall};
    actor->tick(0.1f);
    ASSERT_EQ(actor->m_Contacts.size(), 1u);
    EXPECT_EQ(actor->m_Contacts[0].m_pBody, &sensorA);
    EXPECT_EQ(actor->m_Contacts[0].m_pUserData, &userA);
    EXPECT_FALSE(actor->m_Contacts[0].m_bEnded);

    own.m_Touching = {&sensorA, &sensorB, &wall};
    actor->tick(0.1f);
    ASSERT_EQ(actor->m_Contacts.size(), 2u);
    EXPECT_EQ(actor->m_Contacts[1].m_pBody, &sensorB);

    own.m_Touching = {&sensorB};
    actor->tick(0.1f);
    actor->tick(0.1f);
    ASSERT_EQ(actor->m_Contacts.size(), 3u) << "an ended contact is reported once";
    EXPECT_EQ(actor->m_Contacts[2].m_pBody, &sensorA);
    EXPECT_TRUE(actor->m_Contacts[2].m_bEnded);
    EXPECT_EQ(actor->getContacts(), Actor::ContactSet({&sensorB}));

    // A body that goes away is forgotten without a call.
    actor->removeContact(&sensorB);
    own.m_Touching.clear();
    actor->tick(0.1f);
    EXPECT_EQ(actor->m_Contacts.size(), 3u);

    // Without a callback nothing is followed.
    actor->setContactCallback(&own, nullptr);
    own.m_Touching = {&sensorA};
    actor->tick(0.1f);
    EXPECT_EQ(actor->m_Contacts.size(), 3u);
    actor->Release();
}

TEST_F(ActorTest, CallbackThatStopsFollowingEndsTheContactWalk)
{
    FakeBody own;
    FakeBody s1(true);
    FakeBody s2(true);
    TestActor* actor = new TestActor();
    actor->setContactCallback(&own, Actor::callback(&TestActor::onContact));
    actor->m_OnContact = [actor, &own]() { actor->setContactCallback(&own, nullptr); };
    own.m_Touching = {&s1, &s2};
    actor->tick(0.1f);
    EXPECT_EQ(actor->m_Contacts.size(), 1u);
    EXPECT_EQ(actor->getContacts().size(), 1u);
    actor->Release();
}

} // namespace

namespace {

// A touching sensor that goes away during another sensor's callback (the
// physics object manager drops it from the followers first, as ReturnBody does)
// is neither looked at nor reported afterwards.
TEST_F(ActorTest, SensorFreedByAnotherContactCallbackIsNotReported)
{
    Core::PhysObjMgr* const physObjects = Core::PhysObjMgr::getInstance();
    FakeBody own;
    FakeBody* s1 = new FakeBody(true);
    FakeBody* s2 = new FakeBody(true);
    TestActor* actor = new TestActor();
    actor->setContactCallback(&own, Actor::callback(&TestActor::onContact));
    actor->m_OnContact = [actor, physObjects, &s1, &s2]() {
        // Whichever sensor is reported first frees the other one.
        FakeBody*& other = actor->m_Contacts.back().m_pBody == s1 ? s2 : s1;
        physObjects->DropContactBody(other);
        delete other;
        other = nullptr;
    };
    own.m_Touching = {s1, s2};
    actor->tick(0.1f);
    ASSERT_EQ(actor->m_Contacts.size(), 1u);
    FakeBody* const survivor = s1 ? s1 : s2;
    EXPECT_EQ(actor->m_Contacts[0].m_pBody, survivor);
    EXPECT_EQ(actor->getContacts(), Actor::ContactSet({survivor}));
    actor->setContactCallback(&own, nullptr);
    delete survivor;
    actor->Release();
}

// The same when the call that frees the new sensor reports an ended contact.
TEST_F(ActorTest, SensorFreedByAnEndedContactCallbackIsNotReported)
{
    Core::PhysObjMgr* const physObjects = Core::PhysObjMgr::getInstance();
    FakeBody own;
    FakeBody leaving(true);
    FakeBody* arriving = new FakeBody(true);
    TestActor* actor = new TestActor();
    actor->setContactCallback(&own, Actor::callback(&TestActor::onContact));
    own.m_Touching = {&leaving};
    actor->tick(0.1f);
    ASSERT_EQ(actor->m_Contacts.size(), 1u);

    actor->m_OnContact = [physObjects, &arriving]() {
        if (!arriving)
            return;
        physObjects->DropContactBody(arriving);
        delete arriving;
        arriving = nullptr;
    };
    own.m_Touching = {arriving};
    actor->tick(0.1f);
    ASSERT_EQ(actor->m_Contacts.size(), 2u);
    EXPECT_EQ(actor->m_Contacts[1].m_pBody, &leaving);
    EXPECT_TRUE(actor->m_Contacts[1].m_bEnded);
    EXPECT_TRUE(actor->getContacts().empty());
    actor->setContactCallback(&own, nullptr);
    actor->Release();
}

} // namespace

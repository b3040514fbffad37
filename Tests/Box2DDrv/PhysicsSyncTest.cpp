// Body-to-node synchronisation and contact callbacks through the physics
// components, and a level torn down and rebuilt the way the game does it.
#include <gtest/gtest.h>

#include <limits>

#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_RigidBody.h"
#include "PhysicsSceneFixture.h"
#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

Core::ColliderBox2D* MakeSyncedBox(float fWidth, float fHeight, u32 nUsage = 0, bool bTrigger = false)
{
    Core::ColliderBox2D* const collider = Core::ColliderBox2D::Create();
    collider->setSize(Utils::Dim<float>(fWidth, fHeight));
    collider->setUsage(nUsage);
    collider->setTrigger(bTrigger);
    return collider;
}

class PhysicsSync : public PhysicsScene
{
protected:
    Core::PhysObjMgr& Manager() { return *Core::PhysObjMgr::getInstance(); }

    // A dynamic box of the driver's own, without gravity, at a physics position.
    Phys::RigidBody2D* MakeFloatingBody(const Math::Vector3& position)
    {
        const Phys::Box2DShape shape(-0.5f, -0.5f, 0.5f, 0.5f);
        Phys::RigidBody2D* const body = m_Driver.CreateBody(&shape, position, Math::Quaternion::IDENTITY, 1.0f);
        body->SetGravityScale(0.0f);
        return body;
    }

    // A sensor gate (the first root) and, inside it, a hand-driven runner whose
    // actor follows its own body and has seen the gate once.
    ContactActor* RunnerInsideAGate()
    {
        Core::Node* const gate = MakeRoot();
        Attach(gate, MakeSyncedBox(2.0f, 2.0f, 0, true));
        gate->initialize();
        ContactActor* const actor = MakeRunner();
        Step();
        actor->tick(STEP);
        EXPECT_EQ(1u, actor->getContacts().size());
        return actor;
    }

    // A hand-driven 1 x 1 box at the origin whose actor follows its body.
    ContactActor* MakeRunner()
    {
        Core::Node* const runner = MakeRoot();
        ContactActor* const actor = Attach(runner, new ContactActor());
        Core::ColliderBox2D* const own = Attach(runner, MakeSyncedBox(1.0f, 1.0f, 2));
        runner->initialize();
        actor->follow(own->getBody());
        return actor;
    }

    void ReleaseGate()
    {
        Core::Node* const gate = m_Roots.front();
        m_Roots.erase(m_Roots.begin());
        gate->Release();
    }
};

} // namespace

// ---- synchronisation ----------------------------------------------------------

TEST_F(PhysicsSync, NodeFollowsItsRigidBodyAfterSteps)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::Node* const node = MakeRoot(Math::Vector3(0.0f, 20.0f, 0.0f));
    Attach(node, MakeSyncedBox(1.0f, 1.0f));
    Core::RigidBody* const rigid = Attach(node, Core::RigidBody::Create());
    node->initialize();
    ASSERT_NE(nullptr, rigid->getBody());
    EXPECT_EQ(Math::Vector3(0.0f, 10.0f, 0.0f), rigid->getBody()->GetPosition());

    Step(30);
    const Math::Vector3 body = rigid->getBody()->GetPosition();
    EXPECT_LT(body.y, 10.0f) << "the body falls";
    EXPECT_EQ(body / 0.5f, node->getPosition()) << "the node follows in scene units";
    EXPECT_EQ(body / 0.5f, node->getDerivedPosition());
}

TEST_F(PhysicsSync, BodyPositionIsDividedByUnitScaleAndParentScale)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::Node* const parent = MakeRoot(Math::Vector3::ZERO, Math::Vector3(2.0f, 2.0f, 1.0f));
    Core::Node* const child = parent->createChild("child");
    Phys::RigidBody2D* const body = MakeFloatingBody(Math::Vector3(1.0f, 2.0f, 0.0f));
    body->SetOrientation(TurnedBy(0.25f));
    Manager().AddBody(body, child);
    Manager().Update();
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 0.0f), child->getPosition());
    EXPECT_NEAR(0.25f, Phys::AngleFromOrientation(child->getOrientation()), 1e-5f);
    Manager().RemoveBody(body);
    m_Driver.DestroyBody(body);
}

TEST_F(PhysicsSync, SleepingBodiesLeaveTheirNodeWhileCharactersAreAlwaysCopied)
{
    Core::Node* const sleeper = MakeRoot();
    Core::Node* const walker = MakeRoot();
    Phys::RigidBody2D* const body = MakeFloatingBody(Math::Vector3(3.0f, 0.0f, 0.0f));
    Phys::CharacterDesc desc;
    desc.position = Math::Vector3(-3.0f, 0.0f, 0.0f);
    Phys::Character2D* const character = m_Driver.CreateCharacter(desc);
    character->SetGravityScale(0.0f);
    Manager().AddBody(body, sleeper);
    Manager().AddCharacter(character, walker);

    body->SetAwake(false);
    sleeper->setPosition(Math::Vector3(7.0f, 7.0f, 0.0f));
    walker->setPosition(Math::Vector3(7.0f, 7.0f, 0.0f));
    Manager().Update();
    EXPECT_EQ(Math::Vector3(7.0f, 7.0f, 0.0f), sleeper->getPosition()) << "the hand-set place stays while it sleeps";
    EXPECT_EQ(Math::Vector3(-3.0f, 0.0f, 0.0f), walker->getPosition());

    body->SetAwake(true);
    Manager().Update();
    EXPECT_EQ(Math::Vector3(3.0f, 0.0f, 0.0f), sleeper->getPosition());

    Manager().RemoveBody(body);
    Manager().RemoveCharacter(character);
    m_Driver.DestroyBody(body);
    m_Driver.DestroyCharacter(character);
}

TEST_F(PhysicsSync, ABodyFiledTwiceKeepsItsFirstNode)
{
    Core::Node* const first = MakeRoot();
    Core::Node* const second = MakeRoot();
    Phys::RigidBody2D* const body = MakeFloatingBody(Math::Vector3(1.0f, 1.0f, 0.0f));
    const size_t nBefore = Manager().GetBodyCount();
    Manager().AddBody(body, first);
    Manager().AddBody(body, second);
    Manager().AddBody(nullptr, second);
    Manager().AddBody(body, nullptr);
    EXPECT_EQ(nBefore + 1, Manager().GetBodyCount());
    EXPECT_EQ(first, Manager().FindBodyNode(body));
    Manager().RemoveBody(body);
    Manager().RemoveBody(body);
    Manager().RemoveBody(nullptr);
    EXPECT_EQ(nBefore, Manager().GetBodyCount());
    m_Driver.DestroyBody(body);
}

TEST_F(PhysicsSync, UpdateWithoutEntriesOrDeviceTouchesNothing)
{
    TestSupport::LogCapture log;
    m_Driver.m_fUnitScale = 0.0f;
    Manager().Update();
    EXPECT_FLOAT_EQ(0.0f, m_Driver.m_fUnitScale);
    EXPECT_TRUE(log.lines().empty()) << "an empty manager never divides by the unit scale";

    Core::Node* const node = MakeRoot();
    Phys::RigidBody2D* const body = MakeFloatingBody(Math::Vector3(1.0f, 1.0f, 0.0f));
    Manager().AddBody(body, node);
    Core::Root::getInstance()->pPhysicsDevice = nullptr;
    Manager().Update();
    EXPECT_EQ(Math::Vector3::ZERO, node->getPosition()) << "no device, no unit scale to convert with";
    Core::Root::getInstance()->pPhysicsDevice = &m_Driver;
    Manager().RemoveBody(body);
    m_Driver.DestroyBody(body);
}

// A unit scale of 0 or a parent scaled to nothing on an axis cannot be divided
// back: the node keeps what cannot be converted instead of taking infinities.
TEST_F(PhysicsSync, ConversionsThatCannotDivideKeepTheNodesValues)
{
    TestSupport::LogCapture log;
    Core::Node* const parent = MakeRoot(Math::Vector3::ZERO, Math::Vector3(0.0f, 2.0f, 1.0f));
    Core::Node* const child = parent->createChild("child", Math::Vector3(5.0f, 5.0f, 0.0f));
    Phys::RigidBody2D* const body = MakeFloatingBody(Math::Vector3(4.0f, 4.0f, 0.0f));
    Manager().AddBody(body, child);

    Manager().Update();
    EXPECT_EQ(Math::Vector3(5.0f, 2.0f, 0.0f), child->getPosition()) << "x keeps its value under a zero scale";

    m_Driver.m_fUnitScale = 0.0f;
    child->setPosition(Math::Vector3(9.0f, 9.0f, 0.0f));
    Manager().Update();
    EXPECT_EQ(Math::Vector3(9.0f, 9.0f, 0.0f), child->getPosition());
    EXPECT_TRUE(log.contains("unit scale"));

    // Reported once while the scale stays unusable, again when it turns unusable anew.
    log.clear();
    Manager().Update();
    EXPECT_FALSE(log.contains("unit scale"));
    m_Driver.m_fUnitScale = 1.0f;
    Manager().Update();
    m_Driver.m_fUnitScale = std::numeric_limits<float>::infinity();
    Manager().Update();
    EXPECT_TRUE(log.contains("unit scale"));

    Manager().RemoveBody(body);
    m_Driver.DestroyBody(body);
}

TEST_F(PhysicsSync, StepRunsOnlyWhileTheDeviceRuns)
{
    Core::Node* const node = MakeRoot(Math::Vector3(0.0f, 5.0f, 0.0f));
    Attach(node, MakeSyncedBox(1.0f, 1.0f));
    Core::RigidBody* const rigid = Attach(node, Core::RigidBody::Create());
    node->initialize();
    m_Driver.m_bRunning = false;
    Step(10);
    EXPECT_EQ(Math::Vector3(0.0f, 5.0f, 0.0f), node->getPosition());
    m_Driver.m_bRunning = true;
    Step(10);
    EXPECT_LT(node->getPosition().y, 5.0f);
    EXPECT_EQ(rigid->getBody()->GetPosition(), node->getPosition());
}

TEST_F(PhysicsSync, NodeFollowsItsCharacterAsItFalls)
{
    Core::Node* const ground = MakeRoot();
    Attach(ground, MakeSyncedBox(40.0f, 1.0f))->setCenter(Utils::Point<float>(0.5f, 1.0f)); // top at y = 0
    Core::Node* const hero = MakeRoot(Math::Vector3(0.0f, 3.0f, 0.0f));
    Core::CharacterController2D* const controller = Attach(hero, Core::CharacterController2D::Create());
    controller->setSize(Utils::Dim<float>(1.0f, 2.0f));
    controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
    ground->initialize();
    hero->initialize();
    Step(120);
    EXPECT_NEAR(0.0f, hero->getPosition().y, 0.05f) << "the feet stand on the ground";
    EXPECT_FALSE(controller->getCharacter()->IsInAir());
}

// ---- contacts -------------------------------------------------------------------

TEST_F(PhysicsSync, ActorReceivesBeginAndEndOfASensorContactOnceEach)
{
    Core::Node* const gate = MakeRoot(Math::Vector3(3.0f, 0.0f, 0.0f));
    ContactActor* const gateActor = Attach(gate, new ContactActor());
    Core::ColliderBox2D* const sensor = Attach(gate, MakeSyncedBox(1.0f, 1.0f, 0, true));
    gate->initialize();
    ContactActor* const actor = MakeRunner();
    Phys::RigidBody2D* const own = actor->getContactBody();
    EXPECT_TRUE(Core::PhysObjMgr::getInstance()->HasCallbackActor(actor));

    own->SetLinearVelocity(Math::Vector3(6.0f, 0.0f, 0.0f));
    for (int i = 0; i < 90; ++i) {
        Step();
        actor->tick(STEP);
    }
    ASSERT_EQ(2u, actor->m_Calls.size());
    EXPECT_EQ(sensor->getBody(), actor->m_Calls[0].pBody);
    EXPECT_EQ(static_cast<Core::Actor*>(gateActor), actor->m_Calls[0].pUserData);
    EXPECT_FALSE(actor->m_Calls[0].bEnded);
    EXPECT_EQ(sensor->getBody(), actor->m_Calls[1].pBody);
    EXPECT_TRUE(actor->m_Calls[1].bEnded);
    EXPECT_GT(own->GetPosition().x, 4.0f) << "the runner passed through the sensor";
}

TEST_F(PhysicsSync, ASensorThatGoesAwayLeavesTheActorsContactsSilently)
{
    ContactActor* const actor = RunnerInsideAGate();
    ASSERT_EQ(1u, actor->m_Calls.size());

    // The gate dies: its sensor body is freed at the next update.
    ReleaseGate();
    EXPECT_TRUE(actor->getContacts().empty());
    Step();
    actor->tick(STEP);
    EXPECT_EQ(1u, actor->m_Calls.size()) << "no end is reported for a body that went away";
}

// After a shutdown the sensor's body has no fixtures left and no longer says
// it is a sensor; destroying its collider must still take it out of the actor's
// contacts, and hand its wrapper back although the slot is empty by then.
TEST_F(PhysicsSync, ASensorDestroyedAfterShutdownLeavesNoStaleContact)
{
    ContactActor* const actor = RunnerInsideAGate();
    m_Driver.Shutdown();
    Core::Root::getInstance()->pPhysicsDevice = nullptr;
    ReleaseGate();
    EXPECT_TRUE(actor->getContacts().empty());
    actor->tick(STEP);
    EXPECT_EQ(1u, actor->m_Calls.size());
}

TEST_F(PhysicsSync, AnActorWhoseOwnBodyGoesAwayStopsFollowing)
{
    ContactActor* const actor = MakeRunner();
    Core::Node* const runner = m_Roots.back();
    runner->removeComponent(runner->findComponent("Core.Collider", true), true);
    EXPECT_EQ(nullptr, actor->getContactBody());
    EXPECT_FALSE(Core::PhysObjMgr::getInstance()->HasCallbackActor(actor));
    Step();
    actor->tick(STEP); // would read the freed body otherwise
    EXPECT_TRUE(actor->m_Calls.empty());
}

TEST_F(PhysicsSync, DropContactBodyForgetsTheBodyInEveryFollowingActor)
{
    Core::Node* const node = MakeRoot();
    ContactActor* const first = Attach(node, new ContactActor());
    ContactActor* const second = Attach(node, new ContactActor());
    Core::ColliderBox2D* const sensor = Attach(node, MakeSyncedBox(2.0f, 2.0f, 0, true));
    Core::Node* const other = MakeRoot();
    Core::ColliderBox2D* const own = Attach(other, MakeSyncedBox(1.0f, 1.0f, 2));
    node->initialize();
    other->initialize();
    first->follow(own->getBody());
    second->follow(own->getBody());
    Step();
    first->tick(STEP);
    second->tick(STEP);
    ASSERT_EQ(1u, first->getContacts().size());
    ASSERT_EQ(1u, second->getContacts().size());
    Core::PhysObjMgr::getInstance()->DropContactBody(sensor->getBody());
    EXPECT_TRUE(first->getContacts().empty());
    EXPECT_TRUE(second->getContacts().empty());
    EXPECT_EQ(1u, first->m_Calls.size());
    first->setContactCallback(nullptr, nullptr);
    EXPECT_FALSE(Core::PhysObjMgr::getInstance()->HasCallbackActor(first));
    EXPECT_TRUE(Core::PhysObjMgr::getInstance()->HasCallbackActor(second));
}

// ---- levels ---------------------------------------------------------------------

namespace {

// The game's level: the program's one driver, made running and put in the
// engine's slot, with a floor, a falling crate, a walker and a sensor gate
// that an actor follows.
struct Level
{
    explicit Level(float fX)
    {
        Box2d::Box2DPhysicsDriver* const driver = Box2d::Box2DPhysicsDriver::getInstance();
        if (Core::GetEnginePhysicsDevice())
            Core::GetEnginePhysicsDevice()->Shutdown();
        driver->m_bRunning = true;
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, GRAVITY, 0.0f);
        driver->Initialize(desc);
        Core::Root::getInstance()->pPhysicsDevice = driver;

        m_pRoot = Core::Node::create(nullptr, "level");
        Core::Node* const floor = m_pRoot->createChild("floor", Math::Vector3(fX, -0.5f, 0.0f));
        Attach(floor, MakeSyncedBox(40.0f, 1.0f));
        m_pCrate = m_pRoot->createChild("crate", Math::Vector3(fX, 4.0f, 0.0f));
        m_pActor = Attach(m_pCrate, new ContactActor());
        Attach(m_pCrate, MakeSyncedBox(1.0f, 1.0f));
        Core::RigidBody* const rigid = Attach(m_pCrate, Core::RigidBody::Create());
        Core::Node* const gate = m_pRoot->createChild("gate", Math::Vector3(fX, 2.5f, 0.0f));
        Attach(gate, MakeSyncedBox(1.0f, 1.0f, 0, true));
        m_pWalker = m_pRoot->createChild("walker", Math::Vector3(fX + 5.0f, 3.0f, 0.0f));
        Core::CharacterController2D* const controller = Attach(m_pWalker, Core::CharacterController2D::Create());
        controller->setSize(Utils::Dim<float>(1.0f, 2.0f));
        controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
        m_pRoot->initialize();
        m_pActor->follow(rigid->getBody());
    }

    // Steps the world and the following actor.
    void Run(int nSteps)
    {
        for (int i = 0; i < nSteps; ++i) {
            Core::Director::StepPhysics(STEP);
            m_pActor->tick(STEP);
        }
    }

    // The game unloads in this order: objects first, then the device.
    static void Unload()
    {
        if (Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice())
            device->Shutdown();
        Core::Root::getInstance()->pPhysicsDevice = nullptr;
    }

    template <class T> static T* Attach(Core::Node* node, T* component)
    {
        node->addComponent(component);
        return component;
    }

    Core::Node* m_pRoot;
    Core::Node* m_pCrate;
    Core::Node* m_pWalker;
    ContactActor* m_pActor;
};

} // namespace

// The device is shut down while the old level's components still live; they
// are destroyed afterwards (once before and once after the next world starts),
// and the new level runs. Under the address sanitizer any body, character or
// contact the old level leaves behind shows up here.
TEST(PhysicsLevels, ALevelTornDownAndRebuiltRunsClean)
{
    Core::PhysObjMgr& manager = *Core::PhysObjMgr::getInstance();
    const size_t nBodies = manager.GetBodyCount();
    const size_t nCharacters = manager.GetCharacterCount();
    const size_t nActors = manager.GetCallbackActorCount();

    Level* first = new Level(0.0f);
    first->Run(60);
    EXPECT_EQ(2u, first->m_pActor->m_Calls.size()) << "the crate falls through the gate: begin and end";
    EXPECT_NEAR(0.5f, first->m_pCrate->getPosition().y, 0.05f) << "the crate rests on the floor";

    // Shut down with the level alive; the stale objects still tick and sync harmlessly.
    Level::Unload();
    Core::PhysObjMgr::getInstance()->Update();
    first->m_pActor->tick(STEP);
    first->m_pRoot->Release();
    delete first;
    EXPECT_EQ(nBodies, manager.GetBodyCount());
    EXPECT_EQ(nCharacters, manager.GetCharacterCount());
    EXPECT_EQ(nActors, manager.GetCallbackActorCount());

    Level* second = new Level(100.0f);
    second->Run(10);
    // A third level starts while the second still stands; its old objects die
    // while the new world runs and must not touch it.
    Level* third = new Level(200.0f);
    second->m_pRoot->Release();
    delete second;
    third->Run(60);
    EXPECT_NEAR(0.5f, third->m_pCrate->getPosition().y, 0.05f);
    EXPECT_NEAR(0.0f, third->m_pWalker->getPosition().y, 0.05f);
    EXPECT_EQ(2u, third->m_pActor->m_Calls.size());

    third->m_pRoot->Release();
    delete third;
    Level::Unload();
    EXPECT_EQ(nBodies, manager.GetBodyCount());
    EXPECT_EQ(nCharacters, manager.GetCharacterCount());
    EXPECT_EQ(nActors, manager.GetCallbackActorCount());
}

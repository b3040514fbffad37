#include "PhysicsWorldFixture.h"

#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

class Driver : public PhysicsWorld
{
};

} // namespace

TEST(PhysicsDevice, StartsRunningAtUnitScaleWithoutDelegate)
{
    Box2d::Box2DPhysicsDriver driver;
    EXPECT_TRUE(driver.m_bRunning);
    EXPECT_EQ(1.0f, driver.m_fUnitScale);
    EXPECT_EQ(nullptr, driver.m_pDelegate);
    EXPECT_EQ(Math::Vector3::ZERO, driver.m_WorldDesc.gravity);
    EXPECT_FALSE(driver.m_WorldDesc.flag);
    EXPECT_EQ(1u, driver.m_WorldDesc.word);
    EXPECT_EQ(nullptr, driver.GetWorld());
}

TEST(PhysicsDevice, OneDriverForTheProgram)
{
    EXPECT_EQ(Box2d::Box2DPhysicsDriver::getInstance(), Box2d::Box2DPhysicsDriver::getInstance());
}

TEST_F(Driver, InitializeStoresTheDescriptionAndMakesAContinuousWorld)
{
    Phys::WorldDesc desc;
    desc.gravity = Math::Vector3(1.0f, -3.0f, 7.0f);
    desc.flag = true;
    desc.word = 5;
    ASSERT_EQ(RESULT_OK, m_Driver.Initialize(desc));
    EXPECT_EQ(desc.gravity, m_Driver.m_WorldDesc.gravity);
    EXPECT_TRUE(m_Driver.m_WorldDesc.flag);
    EXPECT_EQ(5u, m_Driver.m_WorldDesc.word);
    EXPECT_EQ(b2Vec2(1.0f, -3.0f), World().GetGravity());
    EXPECT_TRUE(World().GetContinuousPhysics());
}

// Semi-implicit Euler: v(n) = g dt n and y(n) = y0 + g dt^2 n(n+1)/2.
TEST_F(Driver, BodyFallsUnderGravityStepByStep)
{
    const float fY0 = 20.0f;
    const Phys::CircleShape shape(0.5f, 0.5f, 0.5f);
    Phys::RigidBody2D* const pBody = m_Driver.CreateBody(&shape, Math::Vector3(3.0f, fY0, 0.0f), Math::Quaternion(), 1.0f);
    for (int n = 1; n <= 90; ++n) {
        m_Driver.Update(STEP);
        const float fExpected = fY0 + GRAVITY * STEP * STEP * float(n * (n + 1)) / 2.0f;
        ASSERT_NEAR(fExpected, pBody->GetPosition().y, 1e-3f) << "after step " << n;
        ASSERT_NEAR(GRAVITY * STEP * float(n), pBody->GetLinearVelocity().y, 1e-3f) << "after step " << n;
    }
    EXPECT_EQ(3.0f, pBody->GetPosition().x);
    EXPECT_EQ(0.0f, pBody->GetPosition().z);
}

TEST_F(Driver, UpdateWhileStoppedChangesNothing)
{
    Phys::RigidBody2D* const pBody = MakeBox(0.0f, 10.0f, 0.5f, 0.5f, 1.0f);
    m_Driver.DestroyBody(pBody);
    m_Driver.m_bRunning = false;
    Step(10);
    EXPECT_EQ(10.0f, pBody->GetPosition().y);
    EXPECT_TRUE(m_Driver.IsLiveBody(pBody));
    EXPECT_TRUE(m_Driver.IsQueuedForDestruction(pBody));
    EXPECT_EQ(1, World().GetBodyCount());
}

TEST_F(Driver, QueuedBodyStaysInTheWorldUntilTheNextUpdate)
{
    Phys::RigidBody2D* const pBody = MakeBox(2.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    m_Driver.DestroyBody(pBody);
    m_Driver.DestroyBody(pBody);
    m_Driver.DestroyBody(nullptr);
    EXPECT_TRUE(m_Driver.IsQueuedForDestruction(pBody));

    Phys::RayCast* pResult = nullptr;
    m_Driver.RayCast(Math::Vector3(0.0f, 0.0f, 0.0f), Math::Vector3(4.0f, 0.0f, 0.0f), pResult);
    ASSERT_EQ(1u, pResult->GetHitCount());
    EXPECT_EQ(pBody, pResult->GetHit(0).body);

    Step();
    EXPECT_FALSE(m_Driver.IsLiveBody(pBody));
    EXPECT_EQ(0u, m_Driver.GetLiveBodyCount());
    EXPECT_EQ(0, World().GetBodyCount());
    m_Driver.RayCast(Math::Vector3(0.0f, 0.0f, 0.0f), Math::Vector3(4.0f, 0.0f, 0.0f), pResult);
    EXPECT_EQ(0u, pResult->GetHitCount());
}

TEST_F(Driver, DestroyAllBodiesThenOneMoreQueuesEachOnce)
{
    Phys::RigidBody2D* const pFirst = MakeBox(0.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    MakeBox(3.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    Phys::Character2D* const pCharacter = MakeCharacter(10.0f, 0.0f);
    m_Driver.DestroyAllBodies();
    m_Driver.DestroyBody(pFirst);
    Step();
    // The character's body is not one of the device's bodies.
    EXPECT_EQ(0u, m_Driver.GetLiveBodyCount());
    EXPECT_EQ(1, World().GetBodyCount());
    EXPECT_EQ(1u, m_Driver.GetCharacterCount());
    EXPECT_NE(nullptr, pCharacter->GetRigidBody());
}

TEST_F(Driver, RefusesToQueueABodyItDoesNotHold)
{
    TestSupport::LogCapture log;
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    // The character owns its body; queueing it would free it twice.
    m_Driver.DestroyBody(pCharacter->GetRigidBody());
    EXPECT_TRUE(log.contains("DestroyBody ignored"));
    Step();
    EXPECT_EQ(1, World().GetBodyCount());
}

TEST_F(Driver, NullShapeAssertsAndMakesNoBody)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(nullptr, m_Driver.CreateBody(nullptr, Math::Vector3::ZERO, Math::Quaternion(), 1.0f));
    EXPECT_TRUE(asserts.saw("pShape"));
    ASSERT_EQ(1u, asserts.count());
    EXPECT_EQ("CreateBody", asserts.reports()[0].function);
    EXPECT_EQ("Src/Box2DDrv/Box2DDriver", asserts.reports()[0].file);
    EXPECT_EQ(0, World().GetBodyCount());
}

TEST_F(Driver, ActiveBodiesRefreshTheirCacheAfterEachStep)
{
    Phys::RigidBody2D* const pActive = MakeBox(0.0f, 10.0f, 0.5f, 0.5f, 1.0f);
    Phys::RigidBody2D* const pInactive = MakeBox(5.0f, 10.0f, 0.5f, 0.5f, 1.0f);
    pActive->SetLinearVelocity(Math::Vector3(6.0f, 0.0f, 0.0f));
    pActive->SetAngularVelocity(Math::Vector3(0.0f, 0.0f, 3.0f));
    pInactive->SetActive(false);
    Step();

    EXPECT_NEAR(0.1f, pActive->GetPosition().x, 1e-5f);
    float fAngle = 0.0f;
    Math::Vector3 axis;
    pActive->GetOrientation().toAngleAxis(fAngle, axis);
    EXPECT_NEAR(0.05f, fAngle * axis.z, 1e-5f);
    EXPECT_NEAR(3.0f, pActive->GetAngularVelocity().z, 1e-5f);
    EXPECT_EQ(Math::Vector3(5.0f, 10.0f, 0.0f), pInactive->GetPosition());
    EXPECT_FALSE(pInactive->IsActive());
}

TEST_F(Driver, OperationsWithoutAWorldAreRefused)
{
    m_Driver.Shutdown();
    TestSupport::LogCapture log;
    const Phys::Box2DShape shape;
    EXPECT_EQ(nullptr, m_Driver.CreateBody(&shape, Math::Vector3::ZERO, Math::Quaternion(), 1.0f));
    EXPECT_EQ(nullptr, m_Driver.CreateCharacter(Phys::CharacterDesc()));
    m_Driver.Update(STEP);
    Phys::RayCast* pResult = nullptr;
    m_Driver.RayCast(Math::Vector3::ZERO, Math::Vector3::UNIT_X, pResult);
    ASSERT_NE(nullptr, pResult);
    EXPECT_EQ(0u, pResult->GetHitCount());
    EXPECT_FALSE(m_Driver.GetContacts()->IsValid());
    EXPECT_TRUE(log.contains("needs a world"));
    m_Driver.Shutdown();
}

TEST_F(Driver, InputOutOfTheLibrarysRangeIsRefusedWithAMessage)
{
    TestSupport::LogCapture log;
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    Phys::RigidBody2D* const pBody = MakeBox(fNaN, 1.0f, 0.5f, 0.5f, 1.0f);
    ASSERT_NE(nullptr, pBody);
    EXPECT_EQ(b2Vec2(0.0f, 0.0f), LibraryBody(pBody)->GetPosition());
    EXPECT_TRUE(log.contains("body placed at the origin without a turn (its position or angle is out of range)"));

    log.clear();
    pBody->SetPosition(Math::Vector3(1e30f, 0.0f, 0.0f));
    pBody->SetTransform(Math::Vector3(0.0f, fNaN, 0.0f), Math::Quaternion());
    pBody->SetLinearVelocity(Math::Vector3(0.0f, fNaN, 0.0f));
    pBody->ApplyForce(Math::Vector3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
    for (const char* szOperation : {"SetPosition", "SetTransform", "SetLinearVelocity", "ApplyForce"})
        EXPECT_TRUE(log.contains(std::string(szOperation) + " refused (a value is out of range)")) << szOperation;
    m_Driver.Update(fNaN);
    EXPECT_TRUE(log.contains("step of nan seconds refused"));
    EXPECT_EQ(b2Vec2(0.0f, 0.0f), LibraryBody(pBody)->GetPosition());
}

// ---- Shutdown with handles still held -----------------------------------------

TEST(DriverShutdown, WrappersHeldAcrossShutdownAreFreedAlone)
{
    Box2d::Box2DPhysicsDriver driver;
    ASSERT_EQ(RESULT_OK, driver.Initialize(Phys::WorldDesc()));
    const Phys::Box2DShape shape;
    Phys::RigidBody2D* const pLive = driver.CreateBody(&shape, Math::Vector3::ZERO, Math::Quaternion(), 1.0f);
    Phys::RigidBody2D* const pOther = driver.CreateBody(&shape, Math::Vector3(3.0f, 0.0f, 0.0f), Math::Quaternion(), 0.0f);
    Phys::RigidBody2D* const pQueued = driver.CreateBody(&shape, Math::Vector3(6.0f, 0.0f, 0.0f), Math::Quaternion(), 0.0f);
    Phys::Character2D* const pCharacter = driver.CreateCharacter(Phys::CharacterDesc());
    Phys::PhysicsJoint* const pJoint = driver.CreateJoint(nullptr, pLive, pOther);
    ASSERT_NE(nullptr, pJoint);
    pLive->SetUserData(&driver);
    driver.DestroyBody(pQueued);

    driver.Shutdown();
    EXPECT_EQ(nullptr, driver.GetWorld());
    EXPECT_EQ(0u, driver.GetLiveBodyCount());
    EXPECT_EQ(0u, driver.GetCharacterCount());
    EXPECT_EQ(0u, driver.GetJointCount());

    // Orphans answer from their caches and ignore changes.
    EXPECT_EQ(&driver, pLive->GetUserData());
    EXPECT_EQ(Math::Vector3::ZERO, pLive->GetPosition());
    pLive->SetPosition(Math::Vector3(1.0f, 1.0f, 0.0f));
    pLive->GetMaterial()->SetFriction(0.5f);
    pLive->ApplyImpulse(Math::Vector3(1.0f, 0.0f, 0.0f));
    Phys::BodySet touching;
    pLive->GetTouchingBodies(touching);
    EXPECT_TRUE(touching.empty());
    EXPECT_FALSE(pLive->IsAwake());
    pCharacter->SetFriction(1.0f);
    EXPECT_TRUE(pCharacter->IsInAir());

    // A new level: the orphans go without touching the new world.
    ASSERT_EQ(RESULT_OK, driver.Initialize(Phys::WorldDesc()));
    Phys::RigidBody2D* const pFresh = driver.CreateBody(&shape, Math::Vector3::ZERO, Math::Quaternion(), 0.0f);
    driver.DestroyJoint(pJoint);
    driver.DestroyBody(pLive);
    driver.DestroyCharacter(pCharacter);
    driver.Shutdown();
    driver.DestroyBody(pOther);
    driver.DestroyBody(pFresh);
}

TEST(DriverShutdown, SecondInitializeOrphansTheFirstWorld)
{
    Box2d::Box2DPhysicsDriver driver;
    ASSERT_EQ(RESULT_OK, driver.Initialize(Phys::WorldDesc()));
    const Phys::CircleShape shape;
    Phys::RigidBody2D* const pBody = driver.CreateBody(&shape, Math::Vector3::ZERO, Math::Quaternion(), 1.0f);
    ASSERT_EQ(RESULT_OK, driver.Initialize(Phys::WorldDesc()));
    EXPECT_EQ(0, driver.GetWorld()->GetBodyCount());
    driver.DestroyBody(pBody);
    driver.Update(STEP);
}

TEST(DriverShutdown, DriverEndsAWorldStillRunning)
{
    // The leak checker fails this test if the world outlives the driver.
    Box2d::Box2DPhysicsDriver driver;
    ASSERT_EQ(RESULT_OK, driver.Initialize(Phys::WorldDesc()));
    const Phys::Box2DShape shape;
    driver.DestroyBody(driver.CreateBody(&shape, Math::Vector3::ZERO, Math::Quaternion(), 1.0f));
    driver.Update(STEP);
}

// ---- Joints ------------------------------------------------------------------

TEST_F(Driver, DistanceJointRestsAtTheLengthBetweenItsAnchors)
{
    Phys::RigidBody2D* const pA = MakeBox(0.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    Phys::RigidBody2D* const pB = MakeBox(103.0f, 104.0f, 0.5f, 0.5f, 1.0f);
    Phys::PhysicsJoint* const pJoint = m_Driver.CreateJoint(nullptr, pA, pB);
    ASSERT_NE(nullptr, pJoint);
    ASSERT_EQ(1, World().GetJointCount());
    b2Joint* const pLibraryJoint = World().GetJointList();
    ASSERT_EQ(e_distanceJoint, pLibraryJoint->GetType());
    const b2DistanceJoint* const pDistance = static_cast<b2DistanceJoint*>(pLibraryJoint);
    EXPECT_NEAR(5.0f, pDistance->GetLength(), 1e-4f);
    EXPECT_EQ(0.0f, pDistance->GetStiffness());
    EXPECT_EQ(0.0f, pDistance->GetDamping());
    EXPECT_FALSE(pLibraryJoint->GetCollideConnected());
    EXPECT_EQ(b2Vec2(0.0f, 0.0f), pDistance->GetLocalAnchorA());
    EXPECT_EQ(b2Vec2(-100.0f, -100.0f), pDistance->GetLocalAnchorB());

    m_Driver.DestroyJoint(pJoint);
    EXPECT_EQ(0, World().GetJointCount());
    EXPECT_EQ(0u, m_Driver.GetJointCount());
}

TEST_F(Driver, JointRefusesForeignAndRepeatedBodies)
{
    TestSupport::LogCapture log;
    Phys::RigidBody2D* const pA = MakeBox(0.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    EXPECT_EQ(nullptr, m_Driver.CreateJoint(nullptr, pA, pA));
    EXPECT_EQ(nullptr, m_Driver.CreateJoint(nullptr, pA, nullptr));
    EXPECT_TRUE(log.contains("CreateJoint needs two different bodies"));
    Box2d::Box2DJoint foreign(nullptr);
    m_Driver.DestroyJoint(&foreign);
    m_Driver.DestroyJoint(nullptr);
    EXPECT_EQ(0, World().GetJointCount());
}

TEST_F(Driver, JointOfADestroyedBodyIsFreedAlone)
{
    Phys::RigidBody2D* const pA = MakeBox(0.0f, 0.0f, 0.5f, 0.5f, 1.0f);
    Phys::Character2D* const pCharacter = MakeCharacter(4.0f, 0.0f);
    Phys::PhysicsJoint* const pJoint = m_Driver.CreateJoint(nullptr, pA, pCharacter->GetRigidBody());
    ASSERT_NE(nullptr, pJoint);
    m_Driver.DestroyBody(pA);
    Step();
    // The library ended the joint with its body; the handle is still the caller's.
    EXPECT_EQ(0, World().GetJointCount());
    m_Driver.DestroyJoint(pJoint);
    EXPECT_EQ(0u, m_Driver.GetJointCount());
}

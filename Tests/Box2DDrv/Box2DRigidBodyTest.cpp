#include "PhysicsWorldFixture.h"

#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

class Bodies : public PhysicsWorld
{
};

float AngleOf(const Math::Quaternion& orientation) { return Phys::AngleFromOrientation(orientation); }

} // namespace

TEST(PhysicsAngle, QuaternionAboutZRoundTrips)
{
    for (const float fAngle : {0.0f, 0.5f, -1.25f, 3.0f}) {
        EXPECT_NEAR(fAngle, Phys::AngleFromOrientation(Phys::OrientationFromAngle(fAngle)), 1e-5f);
    }
    // Only the turn about z counts: a turn about -z is a negative angle.
    EXPECT_NEAR(-0.75f, Phys::AngleFromOrientation(Math::Quaternion(0.75f, Math::Vector3::NEGATIVE_UNIT_Z)), 1e-5f);
    EXPECT_EQ(0.0f, Phys::AngleFromOrientation(Math::Quaternion(0.75f, Math::Vector3::UNIT_X)));
}

TEST_F(Bodies, TransformSettersCacheAndMoveTheLibraryBody)
{
    const Math::Quaternion turned = Phys::OrientationFromAngle(0.5f);
    const Phys::Box2DShape shape;
    Phys::RigidBody2D* const pBody = m_Driver.CreateBody(&shape, Math::Vector3(1.0f, 2.0f, 7.0f), turned, 1.0f);
    b2Body* const pLibrary = LibraryBody(pBody);
    // The creation values are cached as given.
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 7.0f), pBody->GetPosition());
    EXPECT_EQ(turned, pBody->GetOrientation());
    EXPECT_NEAR(0.5f, pLibrary->GetAngle(), 1e-6f);

    pBody->SetPosition(Math::Vector3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(b2Vec2(3.0f, 4.0f), pLibrary->GetPosition());
    EXPECT_NEAR(0.5f, pLibrary->GetAngle(), 1e-6f);

    pBody->SetOrientation(Phys::OrientationFromAngle(-1.0f));
    EXPECT_EQ(b2Vec2(3.0f, 4.0f), pLibrary->GetPosition());
    EXPECT_NEAR(-1.0f, pLibrary->GetAngle(), 1e-6f);

    pBody->SetTransform(Math::Vector3(5.0f, 6.0f, 0.0f), Phys::OrientationFromAngle(0.25f));
    Math::Vector3 position;
    Math::Quaternion orientation;
    pBody->GetTransform(position, orientation);
    EXPECT_EQ(Math::Vector3(5.0f, 6.0f, 0.0f), position);
    EXPECT_NEAR(0.25f, AngleOf(orientation), 1e-6f);
    EXPECT_EQ(b2Vec2(5.0f, 6.0f), pLibrary->GetPosition());
    EXPECT_NEAR(0.25f, pLibrary->GetAngle(), 1e-6f);
}

TEST_F(Bodies, FlagsReachTheLibraryBody)
{
    Phys::RigidBody2D* const pBody = MakeBox(0.0f, 5.0f, 0.5f, 0.5f, 1.0f);
    b2Body* const pLibrary = LibraryBody(pBody);

    pBody->SetGravityScale(0.5f);
    pBody->SetLinearDamping(0.3f);
    pBody->SetAngularDamping(0.4f);
    pBody->SetFixedRotation(true);
    EXPECT_EQ(0.5f, pLibrary->GetGravityScale());
    EXPECT_EQ(0.5f, pBody->GetGravityScale());
    EXPECT_EQ(0.3f, pBody->GetLinearDamping());
    EXPECT_EQ(0.4f, pBody->GetAngularDamping());
    EXPECT_TRUE(pBody->IsFixedRotation());

    pBody->SetAwake(false);
    pBody->SetSleepingAllowed(false);
    EXPECT_FALSE(pBody->IsSleepingAllowed());
    EXPECT_TRUE(pBody->IsAwake()); // forbidding sleep wakes the body

    pBody->SetLinearVelocity(Math::Vector3(1.0f, 2.0f, 9.0f));
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 0.0f), pBody->GetLinearVelocity());
    pBody->SetSleepingAllowed(true);
    pBody->SetAwake(false);
    EXPECT_FALSE(pBody->IsAwake());
    EXPECT_EQ(Math::Vector3::ZERO, pBody->GetLinearVelocity());

    pBody->SetActive(false);
    EXPECT_FALSE(pLibrary->IsEnabled());
    pBody->SetActive(true);
    EXPECT_TRUE(pBody->IsActive());
}

TEST_F(Bodies, VelocityForceAndImpulseMoveOnlyDynamicBodies)
{
    Phys::RigidBody2D* const pStatic = MakeBox(0.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    Phys::RigidBody2D* const pDynamic = MakeBox(5.0f, 0.0f, 0.5f, 0.5f, 2.0f);
    pDynamic->SetGravityScale(0.0f);

    pStatic->SetLinearVelocity(Math::Vector3(1.0f, 0.0f, 0.0f));
    pStatic->ApplyImpulse(Math::Vector3(1.0f, 0.0f, 0.0f));
    pStatic->ApplyForce(Math::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Math::Vector3::ZERO, pStatic->GetLinearVelocity());

    pDynamic->SetAwake(false);
    pDynamic->ApplyImpulse(Math::Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_TRUE(pDynamic->IsAwake());
    EXPECT_NEAR(2.0f, pDynamic->GetLinearVelocity().x, 1e-5f);
    EXPECT_EQ(0.0f, pDynamic->GetAngularVelocity().z); // at the centre of mass: no turn

    pDynamic->SetAwake(false);
    pDynamic->ApplyForce(Math::Vector3(0.0f, 120.0f, 0.0f));
    Step();
    EXPECT_NEAR(1.0f, pDynamic->GetLinearVelocity().y, 1e-5f);
    EXPECT_EQ(0.0f, pDynamic->GetAngularVelocity().z);
}

TEST_F(Bodies, MaterialAndSensorReachEveryFixture)
{
    const Phys::EdgeShape chain(Points({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    Phys::RigidBody2D* const pBody = m_Driver.CreateBody(&chain, Math::Vector3::ZERO, Math::Quaternion(), 0.0f);
    Phys::Material* const pMaterial = pBody->GetMaterial();
    EXPECT_EQ(0u, pMaterial->m_nSurfaceType);
    EXPECT_FLOAT_EQ(0.2f, pMaterial->GetFriction());

    pMaterial->SetFriction(0.9f);
    pMaterial->SetRestitution(0.3f);
    pMaterial->m_nSurfaceType = 2;
    pBody->SetSensor(true);
    for (b2Fixture* pFixture : Fixtures(LibraryBody(pBody))) {
        EXPECT_EQ(0.9f, pFixture->GetFriction());
        EXPECT_EQ(0.3f, pFixture->GetRestitution());
        EXPECT_TRUE(pFixture->IsSensor());
    }
    EXPECT_EQ(0.9f, pMaterial->GetFriction());
    EXPECT_EQ(0.3f, pMaterial->GetRestitution());
    EXPECT_TRUE(pBody->IsSensor());
    EXPECT_EQ(pMaterial, pBody->GetMaterial());
    EXPECT_EQ(nullptr, pBody->GetReserved());
}

TEST_F(Bodies, TouchingBodiesIncludeSensorsAndAddToTheSet)
{
    Phys::RigidBody2D* const pGround = MakeGround();
    Phys::RigidBody2D* const pBox = MakeBox(0.0f, 0.5f, 0.5f, 0.5f, 1.0f);
    Phys::RigidBody2D* const pTrigger = MakeBox(0.0f, 0.5f, 2.0f, 2.0f, 0.0f);
    pTrigger->SetSensor(true);
    MakeBox(20.0f, 5.0f, 0.5f, 0.5f, 0.0f); // far away
    Step(2);

    Phys::BodySet touching;
    touching.insert(nullptr);
    pBox->GetTouchingBodies(touching);
    EXPECT_EQ(Phys::BodySet({nullptr, pGround, pTrigger}), touching);
}

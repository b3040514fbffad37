#include "PhysicsWorldFixture.h"

#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

class Characters : public PhysicsWorld
{
protected:
    Box2d::Character& Own(Phys::Character2D* pCharacter) { return *static_cast<Box2d::Character*>(pCharacter); }
};

} // namespace

TEST_F(Characters, BoxAndFeetFollowTheDescription)
{
    Phys::CharacterDesc desc;
    desc.halfWidth = 0.5f;
    desc.height = 2.0f;
    desc.center = Math::Vector3(0.5f, 0.25f, 0.0f);
    desc.position = Math::Vector3(3.0f, 4.0f, 0.0f);
    Phys::Character2D* const pCharacter = m_Driver.CreateCharacter(desc);
    ASSERT_NE(nullptr, pCharacter);
    m_Characters.push_back(pCharacter);
    Box2d::Character& character = Own(pCharacter);
    b2Body* const pBody = LibraryBody(pCharacter->GetRigidBody());

    EXPECT_EQ(b2_dynamicBody, pBody->GetType());
    EXPECT_TRUE(pBody->IsFixedRotation());
    EXPECT_FALSE(pBody->IsSleepingAllowed());
    EXPECT_FALSE(pBody->IsBullet());
    EXPECT_EQ(b2Vec2(3.0f, 4.0f), pBody->GetPosition());
    EXPECT_EQ(Math::Vector3(3.0f, 4.0f, 0.0f), pCharacter->GetPosition());
    EXPECT_EQ(nullptr, pCharacter->GetUserData());
    EXPECT_EQ(3u, Fixtures(pBody).size());
    EXPECT_FALSE(m_Driver.IsLiveBody(pCharacter->GetRigidBody()));

    // Box: left -0.5, right 0.5, bottom 0.02 - 0.5, top 1.5 - 0.02.
    b2Fixture* const pBox = character.GetBoxFixture();
    ASSERT_NE(nullptr, pBox);
    const b2PolygonShape* const pPolygon = static_cast<const b2PolygonShape*>(pBox->GetShape());
    b2AABB bounds;
    pPolygon->ComputeAABB(&bounds, b2Transform(b2Vec2(0.0f, 0.0f), b2Rot(0.0f)), 0);
    EXPECT_NEAR(-0.5f - 0.01f, bounds.lowerBound.x, 1e-5f);
    EXPECT_NEAR(-0.48f - 0.01f, bounds.lowerBound.y, 1e-5f);
    EXPECT_NEAR(0.5f + 0.01f, bounds.upperBound.x, 1e-5f);
    EXPECT_NEAR(1.48f + 0.01f, bounds.upperBound.y, 1e-5f);
    EXPECT_EQ(0.0f, pBox->GetFriction());
    EXPECT_EQ(0.0f, pBox->GetRestitution());
    EXPECT_EQ(1.0f, pBox->GetDensity());
    EXPECT_EQ(0u, pBox->GetUserData().pointer);
    EXPECT_NEAR(1.0f * 1.96f, pBody->GetMass(), 1e-4f);

    const b2Vec2 footCentres[2] = {b2Vec2(-0.479f, -0.48f), b2Vec2(0.479f, -0.48f)};
    for (int i = 0; i < 2; ++i) {
        b2Fixture* const pFoot = character.GetFootFixture(i);
        ASSERT_NE(nullptr, pFoot);
        const b2CircleShape* const pCircle = static_cast<const b2CircleShape*>(pFoot->GetShape());
        EXPECT_FLOAT_EQ(0.02f, pCircle->m_radius);
        EXPECT_NEAR(footCentres[i].x, pCircle->m_p.x, 1e-6f);
        EXPECT_NEAR(footCentres[i].y, pCircle->m_p.y, 1e-6f);
        EXPECT_FLOAT_EQ(0.2f, pFoot->GetFriction());
        EXPECT_EQ(0.0f, pFoot->GetDensity());
        EXPECT_EQ(Box2d::Character::FOOT_MARKER, pFoot->GetUserData().pointer);
        EXPECT_FALSE(pFoot->IsSensor());
        EXPECT_EQ(1u, pFoot->GetFilterData().categoryBits);
    }
}

TEST_F(Characters, StandingOnABoxIsNotInTheAirAndJumpingIs)
{
    MakeBox(0.0f, -0.5f, 3.0f, 0.5f, 0.0f);
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.5f);
    EXPECT_TRUE(pCharacter->IsInAir());
    Step(60);
    EXPECT_FALSE(pCharacter->IsInAir());
    EXPECT_NEAR(0.0f, pCharacter->GetPosition().y, 0.02f);

    pCharacter->SetLinearVelocity(Math::Vector3(0.0f, 6.0f, 0.0f));
    int nStepsOnGround = 0;
    while (!pCharacter->IsInAir() && nStepsOnGround < 10) {
        Step();
        ++nStepsOnGround;
    }
    EXPECT_TRUE(pCharacter->IsInAir());
    EXPECT_LE(nStepsOnGround, 3);
    Step(120);
    EXPECT_FALSE(pCharacter->IsInAir());
}

TEST_F(Characters, FeetInASensorAreInTheAir)
{
    Phys::RigidBody2D* const pTrigger = MakeBox(0.0f, 0.0f, 3.0f, 3.0f, 0.0f);
    pTrigger->SetSensor(true);
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 1.0f);
    pCharacter->SetGravityScale(0.0f);
    EXPECT_EQ(0.0f, pCharacter->GetGravityScale());
    for (int i = 0; i < 30; ++i) {
        Step();
        ASSERT_TRUE(pCharacter->IsInAir()) << "step " << i;
    }
    Phys::BodySet touching;
    pCharacter->GetTouchingBodies(touching);
    EXPECT_EQ(1u, touching.count(pTrigger));
}

TEST_F(Characters, FootOnAFilteredPlatformIsInTheAir)
{
    struct PassEverything : Phys::Delegate
    {
        void OnPreSolve(Phys::Contact2D* pContact) override { pContact->SetEnabled(false); }
    } filter;
    MakeGround();
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    Step(30);
    ASSERT_FALSE(pCharacter->IsInAir());
    m_Driver.m_pDelegate = &filter;
    Step(2);
    EXPECT_TRUE(pCharacter->IsInAir());
    m_Driver.m_pDelegate = nullptr;
}

TEST_F(Characters, WallsDoNotHoldTheCharacterUp)
{
    MakeBox(1.0f, 0.0f, 0.5f, 20.0f, 0.0f); // wall whose left face is x = 0.5
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 10.0f);
    const float fStartY = pCharacter->GetPosition().y;
    for (int i = 0; i < 30; ++i) {
        pCharacter->ApplyForce(Math::Vector3(500.0f, 0.0f, 0.0f));
        Step();
    }
    EXPECT_LT(pCharacter->GetPosition().y, fStartY - 1.0f);
    EXPECT_LT(pCharacter->GetPosition().x, 0.1f);
}

TEST_F(Characters, FrictionGoesToTheFeetOnly)
{
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    pCharacter->SetFriction(0.0f);
    EXPECT_EQ(0.0f, Own(pCharacter).GetFootFixture(0)->GetFriction());
    EXPECT_EQ(0.0f, Own(pCharacter).GetFootFixture(1)->GetFriction());
    pCharacter->SetFriction(0.8f);
    EXPECT_EQ(0.8f, Own(pCharacter).GetFootFixture(0)->GetFriction());
    EXPECT_EQ(0.8f, Own(pCharacter).GetFootFixture(1)->GetFriction());
    EXPECT_EQ(0.0f, Own(pCharacter).GetBoxFixture()->GetFriction());
}

TEST_F(Characters, OperationsActOnTheCharactersBody)
{
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    pCharacter->SetGravityScale(0.0f);
    pCharacter->SetTransform(Math::Vector3(2.0f, 3.0f, 0.0f), Math::Quaternion());
    EXPECT_EQ(b2Vec2(2.0f, 3.0f), LibraryBody(pCharacter->GetRigidBody())->GetPosition());
    pCharacter->ApplyImpulse(Math::Vector3(1.96f, 0.0f, 0.0f));
    EXPECT_NEAR(1.0f, pCharacter->GetLinearVelocity().x, 1e-4f);
    Step();
    Math::Vector3 position;
    Math::Quaternion orientation;
    pCharacter->GetTransform(position, orientation);
    EXPECT_NEAR(2.0f + STEP, position.x, 1e-4f);
    EXPECT_EQ(position, pCharacter->GetPosition());
    EXPECT_EQ(orientation, pCharacter->GetOrientation());
}

TEST_F(Characters, DestroyingACharacterFreesItsBodyAtOnce)
{
    TestSupport::LogCapture log;
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    ForgetCharacter(pCharacter);
    EXPECT_EQ(1, World().GetBodyCount());
    m_Driver.DestroyCharacter(pCharacter);
    EXPECT_EQ(0, World().GetBodyCount());
    EXPECT_EQ(0u, m_Driver.GetCharacterCount());
    m_Driver.DestroyCharacter(nullptr);
    EXPECT_FALSE(log.contains("DestroyCharacter ignored"));

    Box2d::Box2DPhysicsDriver other;
    ASSERT_EQ(RESULT_OK, other.Initialize(Phys::WorldDesc()));
    Phys::Character2D* const pForeign = other.CreateCharacter(Phys::CharacterDesc());
    m_Driver.DestroyCharacter(pForeign);
    EXPECT_TRUE(log.contains("DestroyCharacter ignored"));
    other.DestroyCharacter(pForeign);
}

TEST_F(Characters, FlatBoxIsRefusedAndTheFeetRemain)
{
    TestSupport::LogCapture log;
    Phys::CharacterDesc desc;
    desc.height = 0.04f; // the insets leave the box no height
    Phys::Character2D* const pCharacter = m_Driver.CreateCharacter(desc);
    ASSERT_NE(nullptr, pCharacter);
    m_Characters.push_back(pCharacter);
    EXPECT_EQ(nullptr, Own(pCharacter).GetBoxFixture());
    EXPECT_NE(nullptr, Own(pCharacter).GetFootFixture(0));
    EXPECT_TRUE(log.contains("polygon refused (its points enclose no area)"));

    for (const float fHalfWidth : {std::numeric_limits<float>::infinity(), 1e30f}) {
        desc.halfWidth = fHalfWidth;
        EXPECT_EQ(nullptr, m_Driver.CreateCharacter(desc));
    }
    EXPECT_TRUE(log.contains("character refused (its place or size is out of range)"));
    Step(5);
}

#include "PhysicsWorldFixture.h"

#include <cmath>

#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

class Shapes : public PhysicsWorld
{
protected:
    Phys::RigidBody2D* Make(const Phys::RigidShape& shape, float fMass)
    {
        return m_Driver.CreateBody(&shape, Math::Vector3(1.0f, 2.0f, 0.0f), Math::Quaternion(), fMass);
    }
};

// Corners of a regular polygon of radius 1 about the origin.
Math::PointArray RegularPolygon(int nCorners)
{
    Math::PointArray points;
    for (int i = 0; i < nCorners; ++i) {
        const float fAngle = Math::TWO_PI * float(i) / float(nCorners);
        points.addPoint(Math::Vector3(std::cos(fAngle), std::sin(fAngle), 0.0f));
    }
    return points;
}

} // namespace

TEST_F(Shapes, EveryFixtureStartsFromTheDriverDefaults)
{
    b2Body* const pBody = LibraryBody(Make(Phys::Box2DShape(-1.0f, 0.0f, 1.0f, 0.5f), 0.0f));
    const std::vector<b2Fixture*> fixtures = Fixtures(pBody);
    ASSERT_EQ(1u, fixtures.size());
    b2Fixture& fixture = *fixtures[0];
    EXPECT_FLOAT_EQ(0.2f, fixture.GetFriction());
    EXPECT_EQ(0.0f, fixture.GetRestitution());
    EXPECT_FALSE(fixture.IsSensor());
    EXPECT_EQ(1u, fixture.GetFilterData().categoryBits);
    EXPECT_EQ(0xFFFFu, fixture.GetFilterData().maskBits);
    EXPECT_EQ(0, fixture.GetFilterData().groupIndex);
    EXPECT_EQ(0u, fixture.GetUserData().pointer);
}

TEST_F(Shapes, MassPicksTheBodyType)
{
    struct Case
    {
        float fMass;
        b2BodyType type;
        u32 nKind;
    };
    const Case cases[] = {
        {0.0f, b2_staticBody, Phys::BODY_STATIC},
        {2.0f, b2_dynamicBody, Phys::BODY_DYNAMIC},
        // Below zero: dynamic with the library's own mass (the box at density 1).
        {-1.0f, b2_dynamicBody, Phys::BODY_STATIC},
    };
    for (const Case& c : cases) {
        Phys::RigidBody2D* const pBody = Make(Phys::Box2DShape(-1.0f, -0.5f, 1.0f, 0.5f), c.fMass);
        b2Body* const pLibrary = LibraryBody(pBody);
        EXPECT_EQ(c.type, pLibrary->GetType()) << c.fMass;
        EXPECT_EQ(c.nKind, pBody->GetBodyKind()) << c.fMass;
        EXPECT_EQ(b2Vec2(1.0f, 2.0f), pLibrary->GetPosition());
        EXPECT_TRUE(pLibrary->IsSleepingAllowed());
        EXPECT_FALSE(pLibrary->IsBullet());
        EXPECT_FALSE(pLibrary->IsFixedRotation());
        EXPECT_EQ(1.0f, pLibrary->GetGravityScale());
        if (c.type == b2_dynamicBody) {
            EXPECT_NEAR(c.fMass > 0.0f ? c.fMass : 2.0f, pLibrary->GetMass(), 1e-5f) << c.fMass;
        }
    }
}

TEST_F(Shapes, KinematicStaticBody)
{
    const Phys::Box2DShape shape;
    Phys::RigidBody2D* const pBody = m_Driver.CreateStaticBody(&shape, true, Math::Vector3::ZERO, Math::Quaternion());
    EXPECT_EQ(b2_kinematicBody, LibraryBody(pBody)->GetType());
    EXPECT_EQ(Phys::BODY_KINEMATIC, pBody->GetBodyKind());
    Phys::RigidBody2D* const pStatic = m_Driver.CreateStaticBody(&shape, false, Math::Vector3::ZERO, Math::Quaternion());
    EXPECT_EQ(b2_staticBody, LibraryBody(pStatic)->GetType());
}

TEST_F(Shapes, BoxIsASkinnedPolygonThroughItsCorners)
{
    b2Body* const pBody = LibraryBody(Make(Phys::Box2DShape(-0.5f, 0.0f, 0.5f, 0.5f), 2.0f));
    const b2PolygonShape* const pPolygon = static_cast<const b2PolygonShape*>(Fixtures(pBody)[0]->GetShape());
    ASSERT_EQ(b2Shape::e_polygon, pPolygon->GetType());
    ASSERT_EQ(4, pPolygon->m_count);
    EXPECT_FLOAT_EQ(0.01f, pPolygon->m_radius);
    for (const b2Vec2& corner : {b2Vec2(-0.5f, 0.0f), b2Vec2(0.5f, 0.0f), b2Vec2(0.5f, 0.5f), b2Vec2(-0.5f, 0.5f)}) {
        const b2Vec2* const pEnd = pPolygon->m_vertices + pPolygon->m_count;
        EXPECT_NE(pEnd, std::find(pPolygon->m_vertices, pEnd, corner)) << corner.x << "," << corner.y;
    }
    EXPECT_NEAR(2.0f, pBody->GetMass(), 1e-5f);
    EXPECT_NEAR(0.25f, pBody->GetLocalCenter().y, 1e-5f);
}

TEST_F(Shapes, CircleCentreComesFromItsFractions)
{
    struct Case
    {
        float fCenterX, fCenterY;
        b2Vec2 centre;
    };
    const Case cases[] = {
        {0.5f, 0.5f, b2Vec2(0.0f, 0.0f)},
        {0.0f, 0.0f, b2Vec2(1.0f, 1.0f)},
        {1.0f, 0.5f, b2Vec2(-1.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        b2Body* const pBody = LibraryBody(Make(Phys::CircleShape(2.0f, c.fCenterX, c.fCenterY), 3.0f));
        const b2CircleShape* const pCircle = static_cast<const b2CircleShape*>(Fixtures(pBody)[0]->GetShape());
        EXPECT_EQ(2.0f, pCircle->m_radius);
        EXPECT_EQ(c.centre, pCircle->m_p) << c.fCenterX << "," << c.fCenterY;
        EXPECT_NEAR(3.0f, pBody->GetMass(), 1e-5f);
    }
}

TEST_F(Shapes, EdgeChainMakesOneOpenEdgePerNeighbourPair)
{
    struct Case
    {
        Math::PointArray points;
        size_t nEdges;
    };
    const Case cases[] = {
        {Math::PointArray(), 0},
        {Points({{0, 0, 0}}), 0},
        {Points({{0, 0, 0}, {2, 0, 0}}), 1},
        {Points({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}), 3},
    };
    for (const Case& c : cases) {
        b2Body* const pBody = LibraryBody(Make(Phys::EdgeShape(c.points), 0.0f));
        const std::vector<b2Fixture*> fixtures = Fixtures(pBody);
        ASSERT_EQ(c.nEdges, fixtures.size());
        // The library lists the newest fixture first.
        for (size_t i = 0; i < fixtures.size(); ++i) {
            const b2EdgeShape* const pEdge = static_cast<const b2EdgeShape*>(fixtures[fixtures.size() - 1 - i]->GetShape());
            ASSERT_EQ(b2Shape::e_edge, pEdge->GetType());
            EXPECT_EQ(ToVec(c.points.getPoint(i)), pEdge->m_vertex1);
            EXPECT_EQ(ToVec(c.points.getPoint(i + 1)), pEdge->m_vertex2);
            EXPECT_FALSE(pEdge->m_oneSided);
            EXPECT_FLOAT_EQ(0.01f, pEdge->m_radius);
        }
    }
}

TEST_F(Shapes, MassiveEdgeChainGetsTheMassAndNoTurn)
{
    b2Body* const pBody = LibraryBody(Make(Phys::EdgeShape(Points({{-1, 0, 0}, {1, 0, 0}, {1, 1, 0}})), 2.0f));
    EXPECT_EQ(b2_dynamicBody, pBody->GetType());
    EXPECT_FLOAT_EQ(2.0f, pBody->GetMass());
    EXPECT_EQ(0.0f, pBody->GetInertia());
}

TEST_F(Shapes, PolygonsOfThreeToEightPointsAreBuilt)
{
    for (int nCorners = 3; nCorners <= 8; ++nCorners) {
        b2Body* const pBody = LibraryBody(Make(Phys::PolygonShape(RegularPolygon(nCorners)), 1.5f));
        const std::vector<b2Fixture*> fixtures = Fixtures(pBody);
        ASSERT_EQ(1u, fixtures.size()) << nCorners;
        EXPECT_EQ(nCorners, static_cast<const b2PolygonShape*>(fixtures[0]->GetShape())->m_count);
        EXPECT_NEAR(1.5f, pBody->GetMass(), 1e-5f);
    }
    // The library takes the hull: a point inside and a repeated corner change nothing.
    b2Body* const pHull = LibraryBody(
        Make(Phys::PolygonShape(Points({{0, 0, 0}, {2, 0, 0}, {0.5f, 0.5f, 0}, {2, 2, 0}, {2, 2, 0}, {0, 2, 0}})), 0.0f));
    EXPECT_EQ(4, static_cast<const b2PolygonShape*>(Fixtures(pHull)[0]->GetShape())->m_count);
}

TEST_F(Shapes, BadOutlinesAreRefusedWithAMessage)
{
    const float fNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* szName;
        Phys::RigidShape* pShape;
        const char* szMessage;
    };
    Phys::PolygonShape two(Points({{0, 0, 0}, {1, 0, 0}}));
    Phys::PolygonShape nine(RegularPolygon(9));
    Phys::PolygonShape empty;
    Phys::PolygonShape line(Points({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}));
    Phys::PolygonShape welded(Points({{0, 0, 0}, {0.001f, 0, 0}, {0, 0.001f, 0}}));
    Phys::PolygonShape notANumber(Points({{0, 0, 0}, {1, 0, 0}, {fNaN, 1, 0}}));
    Phys::PolygonShape farAway(Points({{0, 0, 0}, {1, 0, 0}, {0, 5e32f, 0}}));
    Phys::EdgeShape farEdge(Points({{-5e32f, 0, 0}, {0, 0, 0}}));
    Phys::Box2DShape flatBox(0.0f, 0.0f, 2.0f, 0.0f);
    Phys::CircleShape noRadius(0.0f, 0.5f, 0.5f);
    Phys::CircleShape wrongRecord;
    wrongRecord.m_nKind = Phys::SHAPE_BOX2D;
    const Case cases[] = {
        {"two points", &two, "polygon of 2 points refused (a polygon takes 3 to 8 points)"},
        {"nine points", &nine, "polygon of 9 points refused"},
        {"no points", &empty, "polygon of 0 points refused"},
        {"collinear", &line, "polygon refused (its points enclose no area)"},
        {"welded", &welded, "polygon refused (its points enclose no area)"},
        {"not a number", &notANumber, "polygon refused (a point is out of range)"},
        {"far away", &farAway, "polygon refused (a point is out of range)"},
        {"far edge", &farEdge, "edge 0 of a chain refused (its ends are one point or out of range)"},
        {"flat box", &flatBox, "polygon refused (its points enclose no area)"},
        {"no radius", &noRadius, "circle of radius 0 refused"},
        {"wrong record", &wrongRecord, "shape of kind 6 refused"},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        Phys::RigidBody2D* const pBody = Make(*c.pShape, 1.0f);
        ASSERT_NE(nullptr, pBody) << c.szName;
        EXPECT_TRUE(Fixtures(LibraryBody(pBody)).empty()) << c.szName;
        EXPECT_TRUE(log.contains(c.szMessage)) << c.szName;
        // A body without fixtures still takes the rest of its set-up.
        pBody->SetSensor(true);
        pBody->GetMaterial()->SetFriction(0.7f);
        EXPECT_FALSE(pBody->IsSensor());
        EXPECT_EQ(0.0f, pBody->GetMaterial()->GetFriction());
    }
    Step(10);
}

TEST_F(Shapes, ThreeDimensionalShapesHaveNoCollisionGeometry)
{
    const Phys::BoxShape box;
    const Phys::SphereShape sphere;
    for (const Phys::RigidShape* pShape : {static_cast<const Phys::RigidShape*>(&box),
                                           static_cast<const Phys::RigidShape*>(&sphere)}) {
        Phys::RigidBody2D* const pBody = Make(*pShape, 1.0f);
        EXPECT_TRUE(Fixtures(LibraryBody(pBody)).empty());
        EXPECT_FLOAT_EQ(1.0f, LibraryBody(pBody)->GetMass());
    }
}

// ---- The body a collider of no mass asks for ---------------------------------

TEST_F(Shapes, UsagePicksStaticKinematicOrManual)
{
    struct Case
    {
        u32 nUsage;
        b2BodyType type;
        u32 nKind;
        bool bLogged;
    };
    const Case cases[] = {
        {Phys::USAGE_DEFAULT, b2_staticBody, Phys::BODY_STATIC, false},
        {Phys::USAGE_KINEMATIC, b2_kinematicBody, Phys::BODY_KINEMATIC, false},
        {Phys::USAGE_MANUAL, b2_dynamicBody, Phys::BODY_DYNAMIC, false},
        {3, b2_staticBody, Phys::BODY_STATIC, true},
        {0xFFFFFFFFu, b2_staticBody, Phys::BODY_STATIC, true},
    };
    const Phys::Box2DShape shape;
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        Phys::RigidBody2D* const pBody =
            m_Driver.CreateBodyForUsage(&shape, c.nUsage, Math::Vector3::ZERO, Math::Quaternion());
        ASSERT_NE(nullptr, pBody);
        EXPECT_EQ(c.type, LibraryBody(pBody)->GetType()) << c.nUsage;
        EXPECT_EQ(c.nKind, pBody->GetBodyKind()) << c.nUsage;
        EXPECT_EQ(c.bLogged, log.contains("body usage")) << c.nUsage;
    }
}

TEST_F(Shapes, ManualBodyIgnoresGravityAndNeverSleeps)
{
    const Phys::Box2DShape shape;
    Phys::RigidBody2D* const pBody =
        m_Driver.CreateBodyForUsage(&shape, Phys::USAGE_MANUAL, Math::Vector3(0.0f, 5.0f, 0.0f), Math::Quaternion());
    EXPECT_FLOAT_EQ(1.0f, LibraryBody(pBody)->GetMass());
    EXPECT_EQ(0.0f, pBody->GetGravityScale());
    EXPECT_FALSE(pBody->IsSleepingAllowed());
    Step(120);
    EXPECT_EQ(5.0f, pBody->GetPosition().y);
    EXPECT_TRUE(pBody->IsAwake());
}

// The library stops the program when a body's inertia is lost to rounding.
TEST_F(Shapes, MassesTheLibraryCannotWorkWithAreRefused)
{
    TestSupport::LogCapture log;
    Phys::RigidBody2D* const pSpeck = Make(Phys::Box2DShape(1000.0f, 1000.0f, 1000.01f, 1000.01f), 1.0f);
    ASSERT_EQ(1u, Fixtures(LibraryBody(pSpeck)).size());
    EXPECT_EQ(0.0f, Fixtures(LibraryBody(pSpeck))[0]->GetDensity());
    EXPECT_FLOAT_EQ(1.0f, LibraryBody(pSpeck)->GetMass());
    EXPECT_TRUE(log.contains("shape too small for its distance from the body origin; it carries no mass"));

    for (const float fMass : {1e-30f, 1e20f}) {
        log.clear();
        EXPECT_EQ(b2_staticBody, LibraryBody(Make(Phys::Box2DShape(), fMass))->GetType()) << fMass;
        EXPECT_TRUE(log.contains("is out of range; the body is made static")) << fMass;
    }
    Step(10);
}

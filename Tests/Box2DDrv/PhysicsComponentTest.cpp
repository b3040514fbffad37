// The physics components over the real driver: the bodies and characters they
// make from their properties, where they place them, and what they do without
// a device, an owner node or a collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Engine/Physics/core_CharacterController.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_ColliderBox.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_ColliderCircle.h"
#include "Engine/Physics/core_ColliderEdge.h"
#include "Engine/Physics/core_ColliderGeomData.h"
#include "Engine/Physics/core_ColliderPolygon.h"
#include "Engine/Physics/core_ColliderSphere.h"
#include "Engine/Physics/core_ColliderTriMesh.h"
#include "Engine/Physics/core_RigidBody.h"
#include "PhysicsSceneFixture.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

using namespace PhysicsTest;

namespace {

struct Bounds
{
    float left, bottom, right, top;
};

// The corners of a body's one polygon fixture, in body coordinates.
Bounds PolygonBounds(b2Body* body)
{
    const std::vector<b2Fixture*> fixtures = Fixtures(body);
    EXPECT_EQ(1u, fixtures.size());
    Bounds b{1e9f, 1e9f, -1e9f, -1e9f};
    if (fixtures.empty() || fixtures[0]->GetType() != b2Shape::e_polygon)
        return b;
    const b2PolygonShape* const polygon = static_cast<const b2PolygonShape*>(fixtures[0]->GetShape());
    for (int32 i = 0; i < polygon->m_count; ++i) {
        b.left = std::min(b.left, polygon->m_vertices[i].x);
        b.right = std::max(b.right, polygon->m_vertices[i].x);
        b.bottom = std::min(b.bottom, polygon->m_vertices[i].y);
        b.top = std::max(b.top, polygon->m_vertices[i].y);
    }
    return b;
}

Core::ColliderBox2D* MakeBox2D(float fWidth, float fHeight, float fCenterX = 0.5f, float fCenterY = 0.5f)
{
    Core::ColliderBox2D* const collider = Core::ColliderBox2D::Create();
    collider->setSize(Utils::Dim<float>(fWidth, fHeight));
    collider->setCenter(Utils::Point<float>(fCenterX, fCenterY));
    return collider;
}

template <class T> T* WithPoints(T* collider, std::initializer_list<Math::Vector3> points)
{
    for (const Math::Vector3& point : points)
        collider->getPoints().addPoint(point);
    return collider;
}

class PhysicsComponents : public PhysicsScene
{
};

} // namespace

// ---- shapes and placement ------------------------------------------------------

TEST_F(PhysicsComponents, BoxColliderOfSize2By1AnchoredAtItsBottomUnderUnitScaleHalf)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::Node* const node = MakeRoot(Math::Vector3(4.0f, 2.0f, 0.0f));
    Core::ColliderBox2D* const collider = Attach(node, MakeBox2D(2.0f, 1.0f, 0.5f, 0.0f));
    node->initialize();

    Phys::RigidBody2D* const body = collider->getBody();
    ASSERT_NE(nullptr, body);
    const Bounds box = PolygonBounds(LibraryBodyOf(body));
    EXPECT_FLOAT_EQ(-0.5f, box.left);
    EXPECT_FLOAT_EQ(0.0f, box.bottom);
    EXPECT_FLOAT_EQ(0.5f, box.right);
    EXPECT_FLOAT_EQ(0.5f, box.top);
    EXPECT_EQ(Core::PhysicsRect(-0.5f, 0.0f, 0.5f, 0.5f), collider->GetRect());
    EXPECT_EQ(Math::Vector3(2.0f, 1.0f, 0.0f), body->GetPosition());
    EXPECT_EQ(b2_staticBody, LibraryBodyOf(body)->GetType());
    EXPECT_EQ(nullptr, body->GetUserData()) << "no actor on the owner";
    EXPECT_EQ(nullptr, Core::PhysObjMgr::getInstance()->FindBodyNode(body)) << "a collider's own body is not followed";
}

TEST_F(PhysicsComponents, GetRectIsUnscaledWithoutDeviceOrOwner)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::ColliderBox2D* const loose = MakeBox2D(2.0f, 1.0f, 0.5f, 0.0f);
    EXPECT_EQ(Core::PhysicsRect(-1.0f, 0.0f, 1.0f, 1.0f), loose->GetRect()) << "no owner";
    loose->Release();

    Core::Node* const node = MakeRoot(Math::Vector3::ZERO, Math::Vector3(2.0f, 4.0f, 1.0f));
    Core::ColliderBox2D* const collider = Attach(node, MakeBox2D(2.0f, 1.0f, 0.5f, 0.0f));
    EXPECT_EQ(Core::PhysicsRect(-1.0f, 0.0f, 1.0f, 2.0f), collider->GetRect()) << "k = 0.5 x (2, 4)";
    Core::Root::getInstance()->pPhysicsDevice = nullptr;
    EXPECT_EQ(Core::PhysicsRect(-1.0f, 0.0f, 1.0f, 1.0f), collider->GetRect()) << "no device";
    Core::Root::getInstance()->pPhysicsDevice = &m_Driver;
}

// Where each kind of collider puts its body: the box and edge chain at the
// local position times k, the circle at the world position times k, the
// polygon at the local position times the unit scale, the 3D box at the world
// position and the 3D sphere at the local position, both times the unit scale.
TEST_F(PhysicsComponents, EachColliderKindPlacesItsBodyByItsOwnRule)
{
    struct Case
    {
        const char* name;
        std::function<Core::Collider*()> make;
        Math::Vector3 expected;
    };
    const std::vector<Case> cases = {
        {"box", [] { return MakeBox2D(1.0f, 1.0f); }, Math::Vector3(2.0f, 6.0f, 0.0f)},
        {"circle", [] { return Core::ColliderCircle::Create(); }, Math::Vector3(14.0f, 12.0f, 0.0f)},
        {"edge", [] { return WithPoints(Core::ColliderEdge::Create(), {{0, 0, 0}, {1, 0, 0}}); }, Math::Vector3(2.0f, 6.0f, 0.0f)},
        {"polygon", [] { return WithPoints(Core::ColliderPolygon::Create(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}); }, Math::Vector3(1.0f, 3.0f, 0.0f)},
        {"3D box", [] { return Core::ColliderBox::Create(); }, Math::Vector3(7.0f, 6.0f, 0.0f)},
        {"3D sphere", [] { return Core::ColliderSphere::Create(); }, Math::Vector3(1.0f, 3.0f, 0.0f)},
    };
    // The owner sits at local (1, 3) under a parent at (5, 0) of scale (2, 2, 1):
    // world position (7, 6), world scale (2, 2, 1); unit scale 1.
    for (const Case& c : cases) {
        Core::Node* const parent = MakeRoot(Math::Vector3(5.0f, 0.0f, 0.0f), Math::Vector3(2.0f, 2.0f, 1.0f));
        Core::Node* const owner = parent->createChild("owner", Math::Vector3(1.0f, 3.0f, 0.0f));
        Core::Collider* const collider = Attach(owner, c.make());
        owner->initialize();
        ASSERT_NE(nullptr, collider->getBody()) << c.name;
        EXPECT_EQ(c.expected, collider->getBody()->GetPosition()) << c.name;
    }
}

TEST_F(PhysicsComponents, PolygonAndBoxOnAScaledOwnerDifferByTheOwnersScale)
{
    Core::Node* const owner = MakeRoot(Math::Vector3(10.0f, 0.0f, 0.0f), Math::Vector3(2.0f, 2.0f, 1.0f));
    Core::Node* const twin = MakeRoot(Math::Vector3(10.0f, 0.0f, 0.0f), Math::Vector3(2.0f, 2.0f, 1.0f));
    Core::ColliderPolygon* const polygon =
        Attach(owner, WithPoints(Core::ColliderPolygon::Create(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    Core::ColliderBox2D* const box = Attach(twin, MakeBox2D(1.0f, 1.0f));
    owner->initialize();
    twin->initialize();
    EXPECT_EQ(Math::Vector3(10.0f, 0.0f, 0.0f), polygon->getBody()->GetPosition());
    EXPECT_EQ(Math::Vector3(20.0f, 0.0f, 0.0f), box->getBody()->GetPosition());
    // The polygon's points are scaled by k all the same.
    const Bounds outline = PolygonBounds(LibraryBodyOf(polygon->getBody()));
    EXPECT_FLOAT_EQ(2.0f, outline.right);
    EXPECT_FLOAT_EQ(2.0f, outline.top);
}

TEST_F(PhysicsComponents, CircleUnderAMovedParentSitsAtTheWorldPositionWhileTheBoxKeepsTheLocalOne)
{
    Core::Node* const parent = MakeRoot(Math::Vector3(5.0f, 0.0f, 0.0f));
    Core::Node* const circleOwner = parent->createChild("circle", Math::Vector3(1.0f, 0.0f, 0.0f));
    Core::Node* const boxOwner = parent->createChild("box", Math::Vector3(1.0f, 0.0f, 0.0f));
    Core::ColliderCircle* const circle = Attach(circleOwner, Core::ColliderCircle::Create());
    Core::ColliderBox2D* const box = Attach(boxOwner, MakeBox2D(1.0f, 1.0f));
    parent->initialize();
    EXPECT_EQ(Math::Vector3(6.0f, 0.0f, 0.0f), circle->getBody()->GetPosition());
    EXPECT_EQ(Math::Vector3(1.0f, 0.0f, 0.0f), box->getBody()->GetPosition());
}

TEST_F(PhysicsComponents, CircleRadiusTakesTheLargerScale)
{
    Core::Node* const node = MakeRoot(Math::Vector3::ZERO, Math::Vector3(2.0f, 3.0f, 1.0f));
    Core::ColliderCircle* const circle = Attach(node, Core::ColliderCircle::Create());
    circle->setCenter(Utils::Point<float>(0.0f, 0.0f));
    node->initialize();
    const std::vector<b2Fixture*> fixtures = Fixtures(LibraryBodyOf(circle->getBody()));
    ASSERT_EQ(1u, fixtures.size());
    const b2CircleShape* const shape = static_cast<const b2CircleShape*>(fixtures[0]->GetShape());
    EXPECT_FLOAT_EQ(3.0f, shape->m_radius);
    EXPECT_FLOAT_EQ(1.5f, shape->m_p.x) << "centre fractions (0, 0) put the origin at the lower left";
    EXPECT_FLOAT_EQ(1.5f, shape->m_p.y);
}

TEST_F(PhysicsComponents, EdgeChainPointsAreScaledIntoEdgesFromTheBodyOrigin)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::Node* const node = MakeRoot(Math::Vector3(2.0f, 0.0f, 0.0f));
    Core::ColliderEdge* const edge = Attach(node, WithPoints(Core::ColliderEdge::Create(), {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}}));
    node->initialize();
    std::vector<std::pair<b2Vec2, b2Vec2>> edges;
    for (b2Fixture* fixture : Fixtures(LibraryBodyOf(edge->getBody()))) {
        ASSERT_EQ(b2Shape::e_edge, fixture->GetType());
        const b2EdgeShape* const shape = static_cast<const b2EdgeShape*>(fixture->GetShape());
        edges.emplace_back(shape->m_vertex1, shape->m_vertex2);
    }
    ASSERT_EQ(2u, edges.size());
    std::sort(edges.begin(), edges.end(), [](const auto& a, const auto& b) { return a.first.x + a.first.y < b.first.x + b.first.y; });
    EXPECT_EQ(b2Vec2(0, 0), edges[0].first);
    EXPECT_EQ(b2Vec2(2, 0), edges[0].second);
    EXPECT_EQ(b2Vec2(2, 0), edges[1].first);
    EXPECT_EQ(b2Vec2(2, 1), edges[1].second);
    EXPECT_EQ(Math::Vector3(1.0f, 0.0f, 0.0f), edge->getBody()->GetPosition());
}

TEST_F(PhysicsComponents, BodiesTakeTheOwnersTurn)
{
    Core::Node* const node = MakeRoot(Math::Vector3::ZERO, Math::Vector3::UNIT_SCALE, TurnedBy(0.5f));
    Core::ColliderBox2D* const box = Attach(node, MakeBox2D(1.0f, 1.0f));
    node->initialize();
    EXPECT_NEAR(0.5f, LibraryBodyOf(box->getBody())->GetAngle(), 1e-5f);
}

// ---- usage, mass and configuration ----------------------------------------------

TEST_F(PhysicsComponents, UsageDecidesTheBodyOfABoxWithoutMass)
{
    struct Case
    {
        u32 nUsage;
        b2BodyType type;
        bool bGravity;
    };
    const Case cases[] = {{0, b2_staticBody, true}, {1, b2_kinematicBody, true}, {2, b2_dynamicBody, false}};
    for (const Case& c : cases) {
        Core::Node* const node = MakeRoot(Math::Vector3(10.0f * c.nUsage, 5.0f, 0.0f));
        Core::ColliderBox2D* const box = Attach(node, MakeBox2D(1.0f, 1.0f));
        box->setUsage(c.nUsage);
        node->initialize();
        b2Body* const body = LibraryBodyOf(box->getBody());
        ASSERT_NE(nullptr, body) << c.nUsage;
        EXPECT_EQ(c.type, body->GetType()) << c.nUsage;
        if (c.type == b2_dynamicBody) {
            EXPECT_FLOAT_EQ(1.0f, body->GetMass());
            EXPECT_FLOAT_EQ(0.0f, body->GetGravityScale());
            EXPECT_FALSE(body->IsSleepingAllowed());
        }
    }
    Step(30);
    // The hand-driven body stays where it was put: gravity does not pull it.
    EXPECT_EQ(Math::Vector3(20.0f, 5.0f, 0.0f),
              static_cast<Core::ColliderBox2D*>(m_Roots[2]->getComponents()[0])->getBody()->GetPosition());
}

TEST_F(PhysicsComponents, UsagePastTheChoiceListGivesAStaticBodyAndALog)
{
    TestSupport::LogCapture log;
    Core::Node* const node = MakeRoot();
    Core::ColliderCircle* const circle = Attach(node, Core::ColliderCircle::Create());
    circle->setUsage(7);
    node->initialize();
    ASSERT_NE(nullptr, circle->getBody());
    EXPECT_EQ(b2_staticBody, LibraryBodyOf(circle->getBody())->GetType());
    EXPECT_TRUE(log.contains("usage 7"));
}

TEST_F(PhysicsComponents, RigidBodyMassWinsOverUsage)
{
    Core::Node* const node = MakeRoot();
    Core::ColliderBox2D* const box = Attach(node, MakeBox2D(1.0f, 1.0f));
    box->setUsage(1);
    Core::RigidBody* const rigid = Attach(node, Core::RigidBody::Create());
    rigid->setMass(2.0f);
    rigid->setLinearDamping(0.25f);
    rigid->setAngularDamping(0.5f);
    node->initialize();

    EXPECT_EQ(nullptr, box->getBody()) << "the rigid body makes the body";
    b2Body* const body = LibraryBodyOf(rigid->getBody());
    ASSERT_NE(nullptr, body);
    EXPECT_EQ(b2_dynamicBody, body->GetType());
    EXPECT_FLOAT_EQ(2.0f, body->GetMass());
    EXPECT_FLOAT_EQ(0.25f, body->GetLinearDamping());
    EXPECT_FLOAT_EQ(0.5f, body->GetAngularDamping());
    EXPECT_EQ(node, Core::PhysObjMgr::getInstance()->FindBodyNode(rigid->getBody()));
}

TEST_F(PhysicsComponents, EdgeAndPolygonIgnoreUsage)
{
    Core::Node* const node = MakeRoot();
    Core::ColliderEdge* const edge = Attach(node, WithPoints(Core::ColliderEdge::Create(), {{0, 0, 0}, {4, 0, 0}}));
    edge->setUsage(2);
    Core::Node* const other = MakeRoot();
    Core::ColliderPolygon* const polygon =
        Attach(other, WithPoints(Core::ColliderPolygon::Create(), {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
    polygon->setUsage(1);
    node->initialize();
    other->initialize();
    EXPECT_EQ(b2_staticBody, LibraryBodyOf(edge->getBody())->GetType());
    EXPECT_EQ(b2_staticBody, LibraryBodyOf(polygon->getBody())->GetType());
}

TEST_F(PhysicsComponents, ColliderConfiguresSensorMaterialAndActor)
{
    Core::Node* const node = MakeRoot();
    ContactActor* const actor = Attach(node, new ContactActor());
    Core::ColliderBox2D* const box = Attach(node, MakeBox2D(1.0f, 1.0f));
    box->setTrigger(true);
    box->setFriction(0.7f);
    box->setRestitution(0.3f);
    box->setSurfaceType(2);
    node->initialize();

    Phys::RigidBody2D* const body = box->getBody();
    ASSERT_NE(nullptr, body);
    EXPECT_TRUE(body->IsSensor());
    EXPECT_FLOAT_EQ(0.7f, body->GetMaterial()->GetFriction());
    EXPECT_FLOAT_EQ(0.3f, body->GetMaterial()->GetRestitution());
    EXPECT_EQ(2u, body->GetMaterial()->m_nSurfaceType);
    EXPECT_EQ(static_cast<Core::Actor*>(actor), body->GetUserData());
}

TEST_F(PhysicsComponents, PropertiesChangedAfterInitialisationLeaveTheBody)
{
    Core::Node* const node = MakeRoot();
    Core::ColliderBox2D* const box = Attach(node, MakeBox2D(1.0f, 1.0f));
    node->initialize();
    box->setFriction(0.9f);
    box->setTrigger(true);
    EXPECT_FLOAT_EQ(0.2f, box->getBody()->GetMaterial()->GetFriction());
    EXPECT_FALSE(box->getBody()->IsSensor());
}

// ---- characters ------------------------------------------------------------------

TEST_F(PhysicsComponents, CharacterController2DAsksForItsScaledBox)
{
    Core::Node* const node = MakeRoot(Math::Vector3(3.0f, 4.0f, 0.0f));
    ContactActor* const actor = Attach(node, new ContactActor());
    Core::CharacterController2D* const controller = Attach(node, Core::CharacterController2D::Create());
    controller->setSize(Utils::Dim<float>(1.0f, 2.0f));
    controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
    node->initialize();

    Phys::Character2D* const character = controller->getCharacter();
    ASSERT_NE(nullptr, character);
    EXPECT_EQ(static_cast<Core::Actor*>(actor), character->GetUserData());
    EXPECT_EQ(Math::Vector3(3.0f, 4.0f, 0.0f), character->GetPosition());
    EXPECT_EQ(Core::PhysicsRect(-0.5f, 0.0f, 0.5f, 2.0f), controller->GetRect());
    // Half width 0.5 and height 2 make the box from (-0.5, 0.02) to (0.5, 1.98) above two feet.
    b2Body* const body = LibraryBodyOf(character->GetRigidBody());
    float fLeft = 1e9f, fRight = -1e9f, fTop = -1e9f;
    for (b2Fixture* fixture : Fixtures(body)) {
        if (fixture->GetType() != b2Shape::e_polygon)
            continue;
        const b2PolygonShape* const polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        for (int32 i = 0; i < polygon->m_count; ++i) {
            fLeft = std::min(fLeft, polygon->m_vertices[i].x);
            fRight = std::max(fRight, polygon->m_vertices[i].x);
            fTop = std::max(fTop, polygon->m_vertices[i].y);
        }
    }
    EXPECT_FLOAT_EQ(-0.5f, fLeft);
    EXPECT_FLOAT_EQ(0.5f, fRight);
    EXPECT_FLOAT_EQ(1.98f, fTop);
    EXPECT_EQ(node, Core::PhysObjMgr::getInstance()->FindCharacterNode(character));
}

TEST_F(PhysicsComponents, CharacterController2DIsPlacedAndSizedLikeTheBoxCollider)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::Node* const parent = MakeRoot(Math::Vector3(5.0f, 0.0f, 0.0f), Math::Vector3(2.0f, 4.0f, 1.0f));
    Core::Node* const owner = parent->createChild("owner", Math::Vector3(1.0f, 1.0f, 0.0f));
    Core::CharacterController2D* const controller = Attach(owner, Core::CharacterController2D::Create());
    controller->setSize(Utils::Dim<float>(1.0f, 2.0f));
    controller->setCenter(Utils::Point<float>(0.5f, 0.0f));
    owner->initialize();
    ASSERT_NE(nullptr, controller->getCharacter());
    // k = 0.5 x (2, 4): local position (1, 1) becomes (1, 2); the box 1 x 4 physics units.
    EXPECT_EQ(Math::Vector3(1.0f, 2.0f, 0.0f), controller->getCharacter()->GetPosition());
    EXPECT_EQ(Core::PhysicsRect(-0.5f, 0.0f, 0.5f, 4.0f), controller->GetRect());
}

TEST_F(PhysicsComponents, CharacterController3DUsesUnscaledSizesAndTheOwnerAsUserData)
{
    m_Driver.m_fUnitScale = 0.5f;
    Core::Node* const parent = MakeRoot(Math::Vector3(4.0f, 0.0f, 0.0f), Math::Vector3(3.0f, 3.0f, 1.0f));
    Core::Node* const owner = parent->createChild("owner", Math::Vector3(2.0f, 2.0f, 0.0f));
    Core::CharacterController* const controller = Attach(owner, Core::CharacterController::Create());
    owner->initialize();
    Phys::Character2D* const character = controller->getCharacter();
    ASSERT_NE(nullptr, character);
    EXPECT_EQ(static_cast<CU::Object*>(owner), character->GetUserData());
    // World position (4 + 3 x 2, 3 x 2) = (10, 6), times the unit scale.
    EXPECT_EQ(Math::Vector3(5.0f, 3.0f, 0.0f), character->GetPosition());
}

// ---- without physics --------------------------------------------------------------

TEST_F(PhysicsComponents, ComponentsInitialisedWithoutADeviceNeverGetABody)
{
    Core::Root::getInstance()->pPhysicsDevice = nullptr;
    Core::Node* const node = MakeRoot();
    Core::ColliderBox2D* const box = Attach(node, MakeBox2D(1.0f, 1.0f));
    Core::Node* const other = MakeRoot();
    Attach(other, MakeBox2D(1.0f, 1.0f));
    Core::RigidBody* const rigid = Attach(other, Core::RigidBody::Create());
    Core::Node* const walker = MakeRoot();
    Core::CharacterController2D* const controller = Attach(walker, Core::CharacterController2D::Create());
    node->initialize();
    other->initialize();
    walker->initialize();
    Core::Root::getInstance()->pPhysicsDevice = &m_Driver;
    node->initialize();
    EXPECT_EQ(nullptr, box->getBody());
    EXPECT_EQ(nullptr, rigid->getBody());
    EXPECT_EQ(nullptr, controller->getCharacter());
    EXPECT_EQ(0u, m_Driver.GetLiveBodyCount());
}

TEST_F(PhysicsComponents, CollidersWithoutGeometryAndRigidBodiesWithoutColliderMakeNothing)
{
    Core::Node* const node = MakeRoot();
    Core::ColliderGeomData* const geom = Attach(node, Core::ColliderGeomData::Create());
    Core::Node* const other = MakeRoot();
    Core::ColliderTriMesh* const mesh = Attach(other, Core::ColliderTriMesh::Create());
    Core::RigidBody* const meshRigid = Attach(other, Core::RigidBody::Create());
    Core::Node* const lonely = MakeRoot();
    Core::RigidBody* const rigid = Attach(lonely, Core::RigidBody::Create());
    node->initialize();
    other->initialize();
    lonely->initialize();
    EXPECT_EQ(nullptr, geom->getBody());
    EXPECT_EQ(nullptr, mesh->getBody());
    EXPECT_EQ(nullptr, meshRigid->getBody());
    EXPECT_EQ(nullptr, rigid->getBody());
    EXPECT_EQ(0u, m_Driver.GetLiveBodyCount());
    EXPECT_EQ(0u, Core::PhysObjMgr::getInstance()->GetBodyCount());
}

TEST_F(PhysicsComponents, AnOwnerThatIsNoNodeGetsNoBodyAndALog)
{
    TestSupport::LogCapture log;
    struct PlainObject : CU::Object
    {
    };
    CU::Object* const owner = new PlainObject();
    Core::ColliderBox2D* const box = MakeBox2D(1.0f, 1.0f);
    owner->addComponent(box);
    owner->initialize();
    EXPECT_EQ(nullptr, box->getBody());
    EXPECT_TRUE(log.contains("is no scene node"));
    owner->Release();
}

TEST_F(PhysicsComponents, BadPolygonsAndNegativeBoxExtentsAreRefusedWithALog)
{
    TestSupport::LogCapture log;
    Core::Node* const node = MakeRoot();
    Core::ColliderPolygon* const polygon = Attach(node, WithPoints(Core::ColliderPolygon::Create(), {{0, 0, 0}, {1, 0, 0}}));
    node->initialize();
    EXPECT_FALSE(log.lines().empty()) << "two points make no polygon";
    if (polygon->getBody()) {
        EXPECT_TRUE(Fixtures(LibraryBodyOf(polygon->getBody())).empty());
    }

    log.clear();
    Core::ColliderBox* const box = Core::ColliderBox::Create();
    box->setExtent(Math::Vector3(-2.0f, 1.0f, 1.0f));
    const Math::AABB aabb = box->GetAABB();
    EXPECT_TRUE(log.contains("negative"));
    EXPECT_EQ(Math::Vector3(-1.0f, -0.5f, -0.5f), aabb.getMinimum());
    EXPECT_EQ(Math::Vector3(1.0f, 0.5f, 0.5f), aabb.getMaximum());
    box->Release();
}

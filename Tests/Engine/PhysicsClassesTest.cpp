// The physics component classes as content sees them: registered names and
// parents, property keys, defaults, choice lists, and the point blocks of edge
// chains and polygons.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Engine/Physics/core_CharacterController.h"
#include "Engine/Physics/core_CharacterController2D.h"
#include "Engine/Physics/core_ColliderBox.h"
#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_ColliderCircle.h"
#include "Engine/Physics/core_ColliderEdge.h"
#include "Engine/Physics/core_ColliderPolygon.h"
#include "Engine/Physics/core_ColliderSphere.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "Engine/Physics/core_RigidBody.h"
#include "TestSupport/LogCapture.h"

namespace {

CU::ComponentService* Service()
{
    Core::RegisterPhysicsClasses();
    return CU::ComponentService::getInstance();
}

std::vector<std::string> Keys(const char* className)
{
    std::vector<std::string> keys;
    if (const CU::FClass* descriptor = Service()->FindClass(className))
        keys.assign(descriptor->getPropertyKeys().begin(), descriptor->getPropertyKeys().end());
    return keys;
}

// A loader record of the class with an optional point block.
struct Record
{
    explicit Record(const char* className)
    {
        data.m_ClassName = className;
        data.m_pClass = Service()->FindClass(className);
    }
    ~Record() { Utils::SafeRelease(data.m_pObject); }

    void setPoints(u32 nCount, const std::vector<float>& coordinates)
    {
        std::vector<u8> bytes(sizeof(nCount) + coordinates.size() * sizeof(float));
        std::memcpy(bytes.data(), &nCount, sizeof(nCount));
        if (!coordinates.empty())
            std::memcpy(bytes.data() + sizeof(nCount), coordinates.data(), coordinates.size() * sizeof(float));
        data.setExtraBytes(bytes.data(), u32(bytes.size()));
    }
    CU::Component* create()
    {
        data.m_pClass->createInstance(&data);
        return data.m_pObject;
    }

    CU::Component::CreateData data;
};

const std::vector<std::string> COLLIDER_KEYS = {"IsTrigger", "Usage", "Friction", "Restitution", "SurfaceType"};

std::vector<std::string> ColliderKeysAnd(std::vector<std::string> own)
{
    std::vector<std::string> keys = COLLIDER_KEYS;
    keys.insert(keys.end(), own.begin(), own.end());
    return keys;
}

} // namespace

TEST(PhysicsClasses, AreRegisteredUnderTheirParentsWithTheirKeys)
{
    struct Case
    {
        const char* name;
        const char* parent;
        bool bCreatable;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"Core.Collider", "CU.Component", false, COLLIDER_KEYS},
        {"Core.ColliderEdge", "Core.Collider", true, COLLIDER_KEYS},
        {"Core.Collider2D", "Core.Collider", false, COLLIDER_KEYS},
        {"Core.ColliderBox2D", "Core.Collider2D", true, ColliderKeysAnd({"Center", "Size"})},
        {"Core.ColliderCircle", "Core.Collider2D", true, ColliderKeysAnd({"Center", "Radius"})},
        {"Core.ColliderPolygon", "Core.Collider2D", true, COLLIDER_KEYS},
        {"Core.ColliderBox", "Core.Collider", true, ColliderKeysAnd({"Center", "Extent"})},
        {"Core.ColliderSphere", "Core.Collider", true, ColliderKeysAnd({"Center", "Extent"})},
        {"Core.ColliderGeomData", "Core.Collider", true, COLLIDER_KEYS},
        {"Core.ColliderTriMesh", "Core.Collider", true, COLLIDER_KEYS},
        {"Core.RigidBody", "CU.Component", true, {"Mass", "LinearDamping", "AngularDamping"}},
        {"Core.CharacterController", "CU.Component", true, {"Center", "Radius", "Height"}},
        {"Core.CharacterController2D", "CU.Component", true, {"Center", "Size"}},
    };
    for (const Case& c : cases) {
        const CU::FClass* const descriptor = Service()->FindClass(c.name);
        ASSERT_NE(nullptr, descriptor) << c.name;
        ASSERT_NE(nullptr, descriptor->getParent()) << c.name;
        EXPECT_EQ(c.parent, descriptor->getParent()->getName()) << c.name;
        EXPECT_EQ(c.keys, Keys(c.name)) << c.name;
        CU::Component* const object = Service()->CreateObject(c.name);
        EXPECT_EQ(c.bCreatable, object != nullptr) << c.name;
        if (object) {
            EXPECT_TRUE(object->isClass(c.name)) << c.name << " objects know their class";
            object->Release();
        }
    }
}

TEST(PhysicsClasses, TypedPropertiesReachTheComponents)
{
    CU::IValueSet values;
    values.add("IsTrigger", true);
    values.add("Usage", u32(2));
    values.add("Friction", 0.5f);
    values.add("Restitution", 0.25f);
    values.add("SurfaceType", u32(3));
    values.add("Center", Utils::Point<float>(0.25f, 0.0f));
    values.add("Size", Utils::Dim<float>(2.0f, 1.0f));
    Core::ColliderBox2D* const box = static_cast<Core::ColliderBox2D*>(Service()->CreateObject("Core.ColliderBox2D", &values));
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(box->getTrigger());
    EXPECT_EQ(2u, box->getUsage());
    EXPECT_FLOAT_EQ(0.5f, box->getFriction());
    EXPECT_FLOAT_EQ(0.25f, box->getRestitution());
    EXPECT_EQ(3u, box->getSurfaceType());
    EXPECT_EQ(Utils::Point<float>(0.25f, 0.0f), box->getCenter());
    EXPECT_EQ(Utils::Dim<float>(2.0f, 1.0f), box->getSize());
    EXPECT_EQ(nullptr, box->getBody());
    box->Release();

    CU::IValueSet sphereValues;
    sphereValues.add("Extent", 4.0f);
    Core::ColliderSphere* const sphere =
        static_cast<Core::ColliderSphere*>(Service()->CreateObject("Core.ColliderSphere", &sphereValues));
    ASSERT_NE(nullptr, sphere);
    EXPECT_FLOAT_EQ(4.0f, sphere->getRadius()) << "the sphere's \"Extent\" is its radius";
    sphere->Release();
}

TEST(PhysicsClasses, FactoriesSetTheDefaults)
{
    Core::ColliderCircle* const circle = Core::ColliderCircle::Create();
    EXPECT_FALSE(circle->getTrigger());
    EXPECT_EQ(0u, circle->getUsage());
    EXPECT_FLOAT_EQ(0.2f, circle->getFriction());
    EXPECT_FLOAT_EQ(0.0f, circle->getRestitution());
    EXPECT_EQ(0u, circle->getSurfaceType());
    EXPECT_EQ(Utils::Point<float>(0.5f, 0.5f), circle->getCenter());
    EXPECT_FLOAT_EQ(1.0f, circle->getRadius());
    circle->Release();

    Core::ColliderBox* const box = Core::ColliderBox::Create();
    EXPECT_EQ(Math::Vector3(0.5f, 0.5f, 0.5f), box->getCenter());
    EXPECT_EQ(Math::Vector3(1.0f, 1.0f, 1.0f), box->getExtent());
    EXPECT_EQ(Math::Vector3(-0.5f, -0.5f, -0.5f), box->GetAABB().getMinimum());
    EXPECT_EQ(Math::Vector3(0.5f, 0.5f, 0.5f), box->GetAABB().getMaximum());
    box->Release();

    Core::RigidBody* const rigid = Core::RigidBody::Create();
    EXPECT_FLOAT_EQ(1.0f, rigid->getMass());
    EXPECT_FLOAT_EQ(0.0f, rigid->getLinearDamping());
    EXPECT_FLOAT_EQ(0.1f, rigid->getAngularDamping());
    rigid->Release();

    Core::CharacterController* const controller = Core::CharacterController::Create();
    EXPECT_EQ(Math::Vector3(0.5f, 0.0f, 0.5f), controller->getCenter());
    EXPECT_FLOAT_EQ(0.3f, controller->getRadius());
    EXPECT_FLOAT_EQ(1.0f, controller->getHeight());
    controller->Release();

    Core::CharacterController2D* const controller2D = Core::CharacterController2D::Create();
    EXPECT_EQ(Utils::Point<float>(0.5f, 0.5f), controller2D->getCenter());
    EXPECT_EQ(Utils::Dim<float>(0.0f, 0.0f), controller2D->getSize());
    EXPECT_EQ(Core::PhysicsRect(0.0f, 0.0f, 0.0f, 0.0f), controller2D->GetRect());
    controller2D->Release();
}

TEST(PhysicsClasses, ChoiceListsOfferUsagesAndTheToolsSurfaceTypes)
{
    const CU::FClass* const descriptor = Service()->FindClass("Core.ColliderBox2D");
    ASSERT_NE(nullptr, descriptor);
    std::vector<Utils::String> usages;
    descriptor->findProperty("Usage")->getChoices(nullptr, usages);
    EXPECT_EQ(std::vector<Utils::String>({"Default", "Kinematic", "Manual"}), usages);

    std::vector<Utils::String> surfaces;
    descriptor->findProperty("SurfaceType")->getChoices(nullptr, surfaces);
    EXPECT_EQ(std::vector<Utils::String>({"Default"}), surfaces);

    Core::SetPhysicsChoiceHook([](const Utils::String& key, std::vector<Utils::String>& names) {
        if (key == "SurfaceType") {
            names.push_back("Ice");
            names.push_back("Platform");
        }
    });
    surfaces.clear();
    descriptor->findProperty("SurfaceType")->getChoices(nullptr, surfaces);
    Core::SetPhysicsChoiceHook(nullptr);
    EXPECT_EQ(std::vector<Utils::String>({"Default", "Ice", "Platform"}), surfaces);
}

TEST(PhysicsClasses, EdgeAndPolygonRecordsAppendTheirPointBlock)
{
    for (const char* className : {"Core.ColliderEdge", "Core.ColliderPolygon"}) {
        Record record(className);
        record.setPoints(3, {0, 0, 0, 4, 0, 0, 4, 2, 1});
        CU::Component* const object = record.create();
        ASSERT_NE(nullptr, object) << className;
        const Math::PointArray& points = std::string(className) == "Core.ColliderEdge"
                                             ? static_cast<Core::ColliderEdge*>(object)->getPoints()
                                             : static_cast<Core::ColliderPolygon*>(object)->getPoints();
        ASSERT_EQ(3u, points.getCount()) << className;
        EXPECT_EQ(Math::Vector3(4.0f, 0.0f, 0.0f), points.getPoint(1));
        EXPECT_EQ(Math::Vector3(4.0f, 2.0f, 1.0f), points.getPoint(2));
    }
}

TEST(PhysicsClasses, DamagedPointBlocksAddNothingAndAreLogged)
{
    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
    };
    std::vector<u8> counted(4 + 12);
    const u32 nClaimed = 0x40000000u; // far more points than the bytes hold
    std::memcpy(counted.data(), &nClaimed, 4);
    const Case cases[] = {
        {"short of a count", {1, 0}},
        {"count past the bytes", counted},
    };
    for (const Case& c : cases) {
        TestSupport::LogCapture log;
        Record record("Core.ColliderEdge");
        record.data.setExtraBytes(c.bytes.data(), u32(c.bytes.size()));
        Core::ColliderEdge* const edge = static_cast<Core::ColliderEdge*>(record.create());
        ASSERT_NE(nullptr, edge) << c.name;
        EXPECT_TRUE(edge->getPoints().empty()) << c.name;
        EXPECT_TRUE(log.contains("point block")) << c.name;
    }

    Record empty("Core.ColliderPolygon");
    empty.setPoints(0, {});
    EXPECT_TRUE(static_cast<Core::ColliderPolygon*>(empty.create())->getPoints().empty());
}

// The physics component classes as content sees them: registered names and
// parents, property keys, defaults, choice lists, and the point blocks of edge
// chains and polygons.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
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
#include "StoredRecord.h"
#include "TestSupport/LogCapture.h"

namespace {

CU::ComponentService* Service()
{
    Core::RegisterEngineClasses();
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

namespace {

using DescriptorTest::StoredRecord;
using TestSupport::ValueSetWriter;

enum : uint32_t
{
    PHYS_VT_VECTOR2 = 12,
    PHYS_VT_VECTOR3 = 13,
    PHYS_VT_DIM_FLOAT = 24,
    PHYS_VT_POINT_FLOAT = 26,
};

template <class T> bool SamePayload(const CU::IValue& a, const CU::IValue& b, bool& bSame)
{
    const T* const x = a.as<T>();
    const T* const y = b.as<T>();
    if (!x || !y)
        return false;
    bSame = *x == *y;
    return true;
}

// The value types the physics properties hold.
bool SameValue(const CU::IValue& a, const CU::IValue& b)
{
    bool bSame = false;
    if (SamePayload<bool>(a, b, bSame) || SamePayload<u32>(a, b, bSame) || SamePayload<float>(a, b, bSame) ||
        SamePayload<Math::Vector3>(a, b, bSame) || SamePayload<Utils::Point<float>>(a, b, bSame) ||
        SamePayload<Utils::Dim<float>>(a, b, bSame))
        return bSame;
    return false;
}

// What every property of the object reads back through its descriptor.
void ExpectReadBack(CU::Component* object, const CU::IValueSet& expected)
{
    const CU::FClass* const descriptor = object->getClass();
    for (const CU::IValue* want : expected.values()) {
        const CU::IProperty* const property = descriptor->findProperty(want->getName());
        ASSERT_NE(nullptr, property) << want->getName().c_str();
        CU::IValue* const got = property->createValue(object);
        ASSERT_NE(nullptr, got) << want->getName().c_str();
        EXPECT_TRUE(SameValue(*want, *got)) << want->getName().c_str();
        delete got;
    }
}

CU::IValueSet* ColliderDefaults()
{
    CU::IValueSet* const values = new CU::IValueSet();
    values->add("IsTrigger", false);
    values->add("Usage", u32(0));
    values->add("Friction", 0.2f);
    values->add("Restitution", 0.0f);
    values->add("SurfaceType", u32(0));
    return values;
}

} // namespace

TEST(PhysicsClasses, StoredRecordsCreateTheComponentsWithTheirValues)
{
    Service();
    struct Case
    {
        const char* what;
        const char* className;
        ValueSetWriter stored;
        std::function<void(CU::IValueSet&)> expected; // added to the collider defaults for colliders
        bool bCollider;
    };
    const std::vector<Case> cases = {
        {"edge defaults", "Core.ColliderEdge", ValueSetWriter(), [](CU::IValueSet&) {}, true},
        {"box 2D defaults", "Core.ColliderBox2D", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Center", Utils::Point<float>(0.5f, 0.5f));
             v.add("Size", Utils::Dim<float>(0.0f, 0.0f));
         },
         true},
        {"circle defaults", "Core.ColliderCircle", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Center", Utils::Point<float>(0.5f, 0.5f));
             v.add("Radius", 1.0f);
         },
         true},
        {"polygon defaults", "Core.ColliderPolygon", ValueSetWriter(), [](CU::IValueSet&) {}, true},
        {"box defaults", "Core.ColliderBox", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Center", Math::Vector3(0.5f, 0.5f, 0.5f));
             v.add("Extent", Math::Vector3(1.0f, 1.0f, 1.0f));
         },
         true},
        {"sphere defaults", "Core.ColliderSphere", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Center", Math::Vector3(0.5f, 0.5f, 0.5f));
             v.add("Extent", 1.0f);
         },
         true},
        {"geometry data defaults", "Core.ColliderGeomData", ValueSetWriter(), [](CU::IValueSet&) {}, true},
        {"triangle mesh defaults", "Core.ColliderTriMesh", ValueSetWriter(), [](CU::IValueSet&) {}, true},
        {"rigid body defaults", "Core.RigidBody", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Mass", 1.0f);
             v.add("LinearDamping", 0.0f);
             v.add("AngularDamping", 0.1f);
         },
         false},
        {"controller defaults", "Core.CharacterController", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Center", Math::Vector3(0.5f, 0.0f, 0.5f));
             v.add("Radius", 0.3f);
             v.add("Height", 1.0f);
         },
         false},
        {"controller 2D defaults", "Core.CharacterController2D", ValueSetWriter(),
         [](CU::IValueSet& v) {
             v.add("Center", Utils::Point<float>(0.5f, 0.5f));
             v.add("Size", Utils::Dim<float>(0.0f, 0.0f));
         },
         false},
        // Every key stored; a usage past the choices is kept as stored.
        {"collider keys on a geometry collider", "Core.ColliderGeomData",
         ValueSetWriter().Bool("IsTrigger", true).U32("Usage", 7).Float("Friction", 0.9f).Float("Restitution", 0.5f).U32("SurfaceType", 4),
         [](CU::IValueSet& v) {
             v.clear();
             v.add("IsTrigger", true);
             v.add("Usage", u32(7));
             v.add("Friction", 0.9f);
             v.add("Restitution", 0.5f);
             v.add("SurfaceType", u32(4));
         },
         true},
        {"box 2D", "Core.ColliderBox2D",
         ValueSetWriter().Floats("Center", PHYS_VT_POINT_FLOAT, {0, 1}).Floats("Size", PHYS_VT_DIM_FLOAT, {32, 16}).U32("Usage", 2),
         [](CU::IValueSet& v) {
             v.remove("Usage");
             v.add("Usage", u32(2));
             v.add("Center", Utils::Point<float>(0.0f, 1.0f));
             v.add("Size", Utils::Dim<float>(32.0f, 16.0f));
         },
         true},
        {"circle", "Core.ColliderCircle", ValueSetWriter().Float("Radius", 4).Floats("Center", PHYS_VT_POINT_FLOAT, {0.25f, 0.75f}),
         [](CU::IValueSet& v) {
             v.add("Center", Utils::Point<float>(0.25f, 0.75f));
             v.add("Radius", 4.0f);
         },
         true},
        {"box", "Core.ColliderBox",
         ValueSetWriter().Floats("Center", PHYS_VT_VECTOR3, {0, 0, 0}).Floats("Extent", PHYS_VT_VECTOR3, {2, 3, 4}),
         [](CU::IValueSet& v) {
             v.add("Center", Math::Vector3(0.0f, 0.0f, 0.0f));
             v.add("Extent", Math::Vector3(2.0f, 3.0f, 4.0f));
         },
         true},
        {"sphere: its radius is stored as \"Extent\"", "Core.ColliderSphere", ValueSetWriter().Float("Extent", 2.5f),
         [](CU::IValueSet& v) {
             v.add("Center", Math::Vector3(0.5f, 0.5f, 0.5f));
             v.add("Extent", 2.5f);
         },
         true},
        {"sphere: \"Radius\" is no property", "Core.ColliderSphere", ValueSetWriter().Float("Radius", 9),
         [](CU::IValueSet& v) { v.add("Extent", 1.0f); }, true},
        {"rigid body", "Core.RigidBody",
         ValueSetWriter().Float("Mass", 3).Float("LinearDamping", 0.5f).Float("AngularDamping", 0),
         [](CU::IValueSet& v) {
             v.add("Mass", 3.0f);
             v.add("LinearDamping", 0.5f);
             v.add("AngularDamping", 0.0f);
         },
         false},
        {"controller", "Core.CharacterController",
         ValueSetWriter().Floats("Center", PHYS_VT_VECTOR3, {0, 1, 0}).Float("Radius", 0.5f).Float("Height", 2),
         [](CU::IValueSet& v) {
             v.add("Center", Math::Vector3(0.0f, 1.0f, 0.0f));
             v.add("Radius", 0.5f);
             v.add("Height", 2.0f);
         },
         false},
        {"controller 2D", "Core.CharacterController2D",
         ValueSetWriter().Floats("Size", PHYS_VT_DIM_FLOAT, {20, 40}).Floats("Center", PHYS_VT_POINT_FLOAT, {0.5f, 0}),
         [](CU::IValueSet& v) {
             v.add("Center", Utils::Point<float>(0.5f, 0.0f));
             v.add("Size", Utils::Dim<float>(20.0f, 40.0f));
         },
         false},
        // No conversion between value types.
        {"values of other types", "Core.ColliderBox2D",
         ValueSetWriter().Floats("Center", PHYS_VT_VECTOR2, {0, 1}).Ints("Size", 23, {5, 5}).I32("Usage", 1).Float("IsTrigger", 1),
         [](CU::IValueSet& v) {
             v.add("Center", Utils::Point<float>(0.5f, 0.5f));
             v.add("Size", Utils::Dim<float>(0.0f, 0.0f));
         },
         true},
        {"a 2D centre on a 3D box", "Core.ColliderBox", ValueSetWriter().Floats("Center", PHYS_VT_POINT_FLOAT, {0, 0}),
         [](CU::IValueSet& v) { v.add("Center", Math::Vector3(0.5f, 0.5f, 0.5f)); }, true},
        {"a mass of another type", "Core.RigidBody", ValueSetWriter().U32("Mass", 5),
         [](CU::IValueSet& v) { v.add("Mass", 1.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoredRecord record(c.className, c.stored);
        CU::Component* const object = record.Create();
        ASSERT_NE(nullptr, object);
        EXPECT_TRUE(object->isClass(c.className));
        std::unique_ptr<CU::IValueSet> expected(c.bCollider ? ColliderDefaults() : new CU::IValueSet());
        c.expected(*expected);
        ExpectReadBack(object, *expected);
    }
}

TEST(PhysicsClasses, StoredPointRecordsReadOnlyWhatTheirBytesHold)
{
    Service();
    const ValueSetWriter values = ValueSetWriter().Bool("IsTrigger", true).Float("Friction", 0.5f);
    std::vector<uint8_t> threePoints = DescriptorTest::Words({3});
    for (const float coordinate : {1.0f, 2.0f, 0.0f, -3.0f, 4.5f, 0.0f, 6.0f, -7.0f, 1.0f}) {
        uint32_t word;
        std::memcpy(&word, &coordinate, sizeof(word));
        TestSupport::ValueSetWriter::PutU32(threePoints, word);
    }
    std::vector<uint8_t> withTail = threePoints; // bytes past the last point are not read
    withTail.insert(withTail.end(), {0xAA, 0xBB, 0xCC, 0xDD, 0xEE});
    std::vector<uint8_t> cutShort(threePoints.begin(), threePoints.end() - 1);
    struct Case
    {
        const char* what;
        std::vector<uint8_t> bytes;
        std::vector<Math::Vector3> points;
    };
    const std::vector<Math::Vector3> stored = {{1, 2, 0}, {-3, 4.5f, 0}, {6, -7, 1}};
    const Case cases[] = {
        {"three points", threePoints, stored},
        {"three points and a tail", withTail, stored},
        {"no extra bytes", {}, {}},
        {"a count of 0", DescriptorTest::Words({0}), {}},
        {"the last point cut short", cutShort, {}},
        {"a count far past the bytes", DescriptorTest::Words({0xFFFFFFFF, 0, 0, 0}), {}},
    };
    for (const char* className : {"Core.ColliderEdge", "Core.ColliderPolygon"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(className) + ": " + c.what);
            StoredRecord record(className, values, c.bytes);
            CU::Component* const object = record.Create();
            ASSERT_NE(nullptr, object);
            const Math::PointArray& points = std::string(className) == "Core.ColliderEdge"
                                                 ? static_cast<Core::ColliderEdge*>(object)->getPoints()
                                                 : static_cast<Core::ColliderPolygon*>(object)->getPoints();
            ASSERT_EQ(c.points.size(), points.getCount());
            for (u32 i = 0; i < points.getCount(); ++i)
                EXPECT_EQ(c.points[i], points.getPoint(i)) << i;
            EXPECT_TRUE(static_cast<Core::Collider*>(object)->getTrigger()) << "the values are applied too";
            EXPECT_FLOAT_EQ(0.5f, static_cast<Core::Collider*>(object)->getFriction());
        }
    }
}

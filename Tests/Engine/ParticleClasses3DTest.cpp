// The 3D particle classes as content sees them: registration, key lists in
// stored order, degrees, defaults of created records and their initial
// visibility, the accessors that go through the objects' own operations, and
// the editor hints. Wrappers made from stored particle files: the level tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_ParSysWrapper.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "TestSupport/LogCapture.h"
#include "PropertyValues.h"

using namespace Core;

namespace {

CU::ComponentService* Service()
{
    RegisterEngineClasses();
    return CU::ComponentService::getInstance();
}

CU::FClass* Descriptor(const char* className)
{
    return Service()->FindClass(Utils::String(className));
}

std::vector<std::string> Keys(const char* className)
{
    std::vector<std::string> keys;
    if (const CU::FClass* descriptor = Descriptor(className))
        for (const Utils::String& key : descriptor->getPropertyKeys())
            keys.push_back(key);
    return keys;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> EMITTER_KEYS = {
    "Name", "Position", "Orientation", "EmisstionRate", "TTL", "TTLVariance", "YawVariance", "PitchVariance",
    "IdentWH", "Width", "WidthVariance", "Height", "HeightVariance", "EndWidth", "EndWidthVariance", "EndHeight",
    "EndHeightVariance", "Rotation", "RotationVariance", "Speed", "SpeedVariance", "RotationSpeed",
    "RotationSpeedVariance", "ColorRangeStart", "ColorRangeEnd", "EndColorRangeStart", "EndColorRangeEnd",
    "TileIndex", "TileIndexVariance", "DelayTime", "DelayTimeVariance", "DurationTime", "DurationTimeVariance",
    "RepeatTime", "RepeatTimeVariance", "WidthEvolution", "HeightEvolution", "ColorEvolution", "TexAniStartPos",
    "TexAniStartPosVariance", "TexAniSpeed", "TexAniSpeedVariance", "TexAniLooped", "Mass", "MassVariance", "Bounce",
    "BounceVariance", "Surface", "SurfaceVariance", "Density", "DensityVariance", "Friction", "FrictionVariance"};
const std::vector<std::string> BOX_KEYS = {"BoxWidth", "BoxHeight", "BoxDepth"};

template <class T> void Set(CU::Component* object, const char* key, const T& value)
{
    const CU::TProperty<T>* property = object->getClass()->findProperty<T>(Utils::String(key));
    ASSERT_NE(property, nullptr) << key;
    property->setValue(object, value);
}

bool Visible(CU::Component* object, const char* key)
{
    return object->getClass()->findProperty(Utils::String(key))->isVisible(object);
}

TEST(ParticleClasses3DTest, ClassesAreRegisteredUnderTheirParentsWithTheirKeysInOrder)
{
    EXPECT_EQ(Keys("Core.ParticleEmitter").size(), 53u);
    EXPECT_EQ(Keys("Core.ParticleEmitter_Point"), EMITTER_KEYS);
    EXPECT_EQ(Keys("Core.ParticleEmitter_Box"), Join(EMITTER_KEYS, BOX_KEYS));
    EXPECT_EQ(Keys("Core.ParticleEmitter_Ring"),
              Join(Join(EMITTER_KEYS, BOX_KEYS), {"InnerSizeX", "InnerSizeY", "GenOrientation", "AngleRangeStart", "AngleRangeEnd"}));
    EXPECT_EQ(Keys("Core.ParticleEmitter_Ellipsoid"),
              Join(Join(EMITTER_KEYS, BOX_KEYS), {"InnerSizeX", "InnerSizeY", "InnerSizeZ", "AlphaAngleRangeStart",
                                                  "AlphaAngleRangeEnd", "BetaAngleRangeStart", "BetaAngleRangeEnd"}));
    EXPECT_EQ(Keys("Core.ParticleAffector_Magnet"), (std::vector<std::string>{"Name", "Position", "Radius", "Force"}));
    EXPECT_EQ(Keys("Core.ParticleAffector_Vortex"), (std::vector<std::string>{"Name", "Position", "Orientation", "Force"}));
    EXPECT_EQ(Keys("Core.ParticleAffector_XForce"),
              (std::vector<std::string>{"Name", "Position", "Orientation", "ForceValue", "Range"}));
    EXPECT_EQ(Keys("Core.ParticleRenderer_Billboard"),
              (std::vector<std::string>{"Name", "MaterialType", "TextureMap", "BillboardType", "BillboardOrigin",
                                        "CommonDir", "UpDir", "TileRowCount", "TileColCount", "SortEnabled",
                                        "TrailEnabled", "TrailSprite", "TrailLength", "TrailSubdivision",
                                        "TrailMaterial", "TrailTexture", "TrailWidthStart", "TrailWidthEnd", "TrailTTL"}));

    // The system and the wrapper carry the geometry entity's key first.
    EXPECT_EQ(Keys("Core.ParticleSystem"), (std::vector<std::string>{"InitVisible", "Name", "Quota", "StepLength",
                                                                     "DistortionStrength", "LocalSpace"}));
    EXPECT_EQ(Keys("Core.ParSysWrapper"), (std::vector<std::string>{"InitVisible", "FileName"}));
    EXPECT_TRUE(Descriptor("Core.ParSysWrapper")->findProperty(Utils::String("FileName"))->isReadOnly());

    struct Case
    {
        const char* name;
        const char* parent;
    };
    const Case cases[] = {
        {"Core.ParticleSystem", "Core.GeomEntity"},
        {"Core.ParSysWrapper", "Core.GeomEntity"},
        {"Core.ParticleEmitter_Ring", "Core.ParticleEmitter"},
        {"Core.ParticleEmitter_Ellipsoid", "Core.ParticleEmitter"},
        {"Core.ParticleAffector_Magnet", "Core.ParticleAffector"},
        {"Core.ParticleAffector_Vortex", "Core.ParticleAffector"},
        {"Core.ParticleAffector_XForce", "Core.ParticleAffector"},
    };
    for (const Case& c : cases) {
        const CU::FClass* descriptor = Descriptor(c.name);
        ASSERT_NE(descriptor, nullptr) << c.name;
        ASSERT_NE(descriptor->getParent(), nullptr) << c.name;
        EXPECT_EQ(descriptor->getParent()->getName(), c.parent) << c.name;
    }
}

TEST(ParticleClasses3DTest, RecordsCreateTheConcreteClassesWithTheirDefaults)
{
    EXPECT_EQ(Service()->CreateObject(Utils::String("Core.ParticleEmitter")), nullptr);
    EXPECT_EQ(Service()->CreateObject(Utils::String("Core.ParticleAffector")), nullptr);
    EXPECT_EQ(Service()->CreateObject(Utils::String("Core.ParticleRenderer")), nullptr);
    {
        // Made from its stored file: without one there is nothing to make.
        TestSupport::LogCapture log;
        CU::IValueSet noFile;
        noFile.add<bool>("InitVisible", true);
        EXPECT_EQ(Service()->CreateObject(Utils::String("Core.ParSysWrapper"), &noFile), nullptr);
        EXPECT_TRUE(log.contains("gives no effect; nothing created")) << "logged";
    }

    // A system record without values: the factory's defaults, shown.
    CU::Component* plain = Service()->CreateObject(Utils::String("Core.ParticleSystem"));
    ParticleSystem* const system = dynamic_cast<ParticleSystem*>(plain);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->m_Name, Utils::String());
    EXPECT_EQ(system->getQuota(), 10u);
    EXPECT_FLOAT_EQ(system->m_StepLength, 0.01f);
    EXPECT_FLOAT_EQ(system->getDistortionStrength(), 0.005f);
    EXPECT_FALSE(system->getLocalSpace());
    EXPECT_TRUE(system->isVisible());
    Utils::SafeRelease(plain);
    // Stored values, "InitVisible" false among them: a hidden system.
    CU::IValueSet hiddenValues;
    hiddenValues.add<bool>("InitVisible", false);
    hiddenValues.add<Utils::String>("Name", Utils::String("flame"));
    hiddenValues.add<u32>("Quota", 40u);
    hiddenValues.add<bool>("LocalSpace", true);
    CU::Component* hidden = Service()->CreateObject(Utils::String("Core.ParticleSystem"), &hiddenValues);
    ParticleSystem* const hiddenSystem = dynamic_cast<ParticleSystem*>(hidden);
    ASSERT_NE(hiddenSystem, nullptr);
    EXPECT_FALSE(hiddenSystem->isVisible());
    EXPECT_EQ(hiddenSystem->m_Name, Utils::String("flame"));
    EXPECT_EQ(hiddenSystem->getQuota(), 40u);
    EXPECT_TRUE(hiddenSystem->getLocalSpace());
    Utils::SafeRelease(hidden);

    CU::Component* ring = Service()->CreateObject(Utils::String("Core.ParticleEmitter_Ring"));
    ASSERT_NE(dynamic_cast<ParticleEmitter_Ring*>(ring), nullptr);
    EXPECT_FLOAT_EQ(GetFloat(ring, "AngleRangeEnd"), 360.0f);
    EXPECT_FLOAT_EQ(GetFloat(ring, "EmisstionRate"), 5.0f);
    CU::Component* ellipsoid = Service()->CreateObject(Utils::String("Core.ParticleEmitter_Ellipsoid"));
    ASSERT_NE(dynamic_cast<ParticleEmitter_Ellipsoid*>(ellipsoid), nullptr);
    EXPECT_FLOAT_EQ(GetFloat(ellipsoid, "AlphaAngleRangeEnd"), 360.0f);
    EXPECT_FLOAT_EQ(GetFloat(ellipsoid, "BetaAngleRangeEnd"), 180.0f);
    EXPECT_FLOAT_EQ(GetFloat(ellipsoid, "InnerSizeZ"), 1.0f);
    for (const char* name : {"Core.ParticleAffector_Magnet", "Core.ParticleAffector_Vortex", "Core.ParticleAffector_XForce"}) {
        CU::Component* affector = Service()->CreateObject(Utils::String(name));
        EXPECT_NE(dynamic_cast<ParticleAffector*>(affector), nullptr) << name;
        Utils::SafeRelease(affector);
    }

    // A ring takes the box sizes; a point emitter has no such keys.
    CU::IValueSet values;
    values.add<float>("BoxWidth", 3.0f);
    values.add<float>("YawVariance", 30.0f);
    values.add<float>("AngleRangeEnd", 180.0f);
    CU::Component* stored = Service()->CreateObject(Utils::String("Core.ParticleEmitter_Ring"), &values);
    ParticleEmitter_Ring* const storedRing = dynamic_cast<ParticleEmitter_Ring*>(stored);
    ASSERT_NE(storedRing, nullptr);
    EXPECT_FLOAT_EQ(storedRing->getBoxWidth(), 3.0f);
    EXPECT_NEAR(storedRing->m_fYawVariance, 0.5235988f, 1e-7f);
    EXPECT_FLOAT_EQ(GetFloat(stored, "YawVariance"), 30.0f);
    EXPECT_FLOAT_EQ(GetFloat(stored, "AngleRangeEnd"), 180.0f);
    EXPECT_EQ(Descriptor("Core.ParticleEmitter_Point")->findProperty(Utils::String("BoxWidth")), nullptr);

    Utils::SafeRelease(ring);
    Utils::SafeRelease(ellipsoid);
    Utils::SafeRelease(stored);
}

TEST(ParticleClasses3DTest, AccessorsGoThroughTheObjectsOperations)
{
    Node* const node = Node::create(nullptr, Utils::String("Effect"));
    node->setScale(Math::Vector3(2.0f, 2.0f, 2.0f));
    ParticleSystem* const system = ParticleSystem::create();
    node->attachObject(system);
    ParticleEmitter_Box* const box = ParticleEmitter_Box::create();
    system->addComponent(box);
    Set(box, "Position", Math::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box->m_vPosition, Math::Vector3(1.0f, 2.0f, 3.0f)) << "stored unscaled";
    const CU::TProperty<Math::Vector3>* position =
        box->getClass()->findProperty<Math::Vector3>(Utils::String("Position"));
    EXPECT_EQ(position->getValue(box), Math::Vector3(2.0f, 4.0f, 6.0f)) << "read scaled by the system";

    ParticleAffector_XForce* const force = ParticleAffector_XForce::create();
    Set(force, "Range", 2.0f);
    Set(force, "ForceValue", 6.0f);
    EXPECT_FLOAT_EQ(force->getFalloff(), 3.0f);
    force->Release();
    node->Release();
}

TEST(ParticleClasses3DTest, TrailKeysReachATrailOnlyOnceItExists)
{
    CU::IValueSet values;
    values.add<float>("TrailLength", 5.0f); // stored before the trail exists: lost
    values.add<bool>("TrailEnabled", true);
    values.add<u32>("TrailSubdivision", 6);
    values.add<u32>("BillboardType", 3);
    values.add<u32>("BillboardOrigin", 0);
    values.add<Math::Vector3>("CommonDir", Math::Vector3(1.0f, 0.0f, 0.0f));
    CU::Component* const object = Service()->CreateObject(Utils::String("Core.ParticleRenderer_Billboard"), &values);
    ParticleRenderer_Billboard* const renderer = dynamic_cast<ParticleRenderer_Billboard*>(object);
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->getTrailEnabled());
    EXPECT_FLOAT_EQ(GetFloat(object, "TrailLength"), 2.0f) << "the ribbon's own length";
    EXPECT_EQ(renderer->getTrailSubdivision(), 6u);
    EXPECT_EQ(renderer->getBillboardType(), 3u);
    EXPECT_EQ(renderer->getBillboardOrigin(), 0u);
    EXPECT_EQ(renderer->getCommonDirection(), Math::Vector3(1.0f, 0.0f, 0.0f));

    // Editor hints: the direction keys by billboard type, the trail keys by trail.
    struct Case
    {
        u32 type;
        bool commonDir, upDir;
    };
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, false, false}, {3, true, true}, {4, false, true}};
    for (const Case& c : cases) {
        renderer->setBillboardType(c.type);
        EXPECT_EQ(Visible(object, "CommonDir"), c.commonDir) << c.type;
        EXPECT_EQ(Visible(object, "UpDir"), c.upDir) << c.type;
    }
    EXPECT_TRUE(Visible(object, "TrailTTL"));
    renderer->setTrailEnabled(false);
    EXPECT_FALSE(Visible(object, "TrailTTL"));
    EXPECT_FALSE(Visible(object, "TrailLength"));
    EXPECT_TRUE(Visible(object, "TrailEnabled"));
    object->Release();

    ParticleEmitter_Point* const point = ParticleEmitter_Point::create();
    EXPECT_TRUE(Visible(point, "EndHeight"));
    point->m_bIdentWH = true;
    EXPECT_FALSE(Visible(point, "Height"));
    EXPECT_FALSE(Visible(point, "EndHeightVariance"));
    EXPECT_TRUE(Visible(point, "Width"));
    point->Release();
}

} // namespace

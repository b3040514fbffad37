// The node family's descriptors: key lists (inherited keys first), what a
// camera drops, and the values a record applies.
#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "ContentFixture.h"
#include "Engine/Classes/core_ClassTable.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"

namespace ContentTests {

namespace {

std::vector<std::string> KeysOf(const char* className)
{
    std::vector<std::string> keys;
    const CU::FClass* const descriptor = CU::ComponentService::getInstance()->FindClass(className);
    if (descriptor)
        for (const Utils::String& key : descriptor->getPropertyKeys())
            if (descriptor->findProperty(key))
                keys.push_back(key);
    return keys;
}

struct Parent
{
    const char* className;
    const char* parentName;
};

} // namespace

TEST_F(ContentTest, NodeFamilyKeysInRegistrationOrder)
{
    const std::vector<std::string> node{"Name", "Layer", "InitVisible", "Position", "Orientation", "Scale"};
    EXPECT_EQ(node, KeysOf("Core.Node"));
    std::vector<std::string> gameObject = node;
    gameObject.insert(gameObject.end(), {"FileName", "AnimName"});
    EXPECT_EQ(gameObject, KeysOf("Core.GameObject"));
    // The camera's key list itself no longer names "Scale".
    const std::vector<std::string> camera{"Name", "Layer", "InitVisible", "Position", "Orientation", "NearPlane", "FarPlane", "FOV"};
    EXPECT_EQ(camera, KeysOf("Core.Camera"));
    const CU::FClass* const cameraClass = CU::ComponentService::getInstance()->FindClass("Core.Camera");
    EXPECT_EQ(camera.size(), cameraClass->getPropertyKeys().size());
    EXPECT_TRUE(KeysOf("Core.Actor").empty());

    for (const Parent& p : {Parent{"Core.Node", "Core.Animatable"}, Parent{"Core.GameObject", "Core.Node"},
                            Parent{"Core.Camera", "Core.Node"}, Parent{"Core.Actor", "CU.Component"}}) {
        const CU::FClass* const descriptor = CU::ComponentService::getInstance()->FindClass(p.className);
        ASSERT_NE(nullptr, descriptor) << p.className;
        ASSERT_NE(nullptr, descriptor->getParent()) << p.className;
        EXPECT_EQ(p.parentName, descriptor->getParent()->getName()) << p.className;
    }
    EXPECT_EQ(nullptr, CU::ComponentService::getInstance()->CreateObject("Core.Actor"));
}

TEST_F(ContentTest, EngineClassTableListsEveryEngineClassOnce)
{
    CU::FClass** const table = Core::__PTR_GLOBAL->ppClassTable;
    ASSERT_NE(nullptr, table);
    std::vector<std::string> names;
    for (u32 i = 0; i < Core::CLASS_TABLE_SIZE; ++i)
        names.push_back(table[i]->getName());
    EXPECT_EQ(Core::GetEngineClass<Core::Node>(), CU::ComponentService::getInstance()->FindClass("Core.Node"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Core.GameObject"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "Core.ColliderBox2D"));
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted.end(), std::adjacent_find(sorted.begin(), sorted.end()));
}

TEST_F(ContentTest, CameraRecordIgnoresAStoredScale)
{
    CU::IValueSet values;
    values.add("Scale", Math::Vector3(3.0f));
    values.add("FOV", 0.5f);
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject("Core.Camera", &values);
    Core::Camera* const camera = dynamic_cast<Core::Camera*>(object);
    ASSERT_NE(nullptr, camera);
    EXPECT_EQ(Math::Vector3::UNIT_SCALE, camera->getScale());
    EXPECT_FLOAT_EQ(0.5f, camera->getFov());
    camera->Release();
}

TEST_F(ContentTest, GameObjectTakesNodeKeysThroughItsOwnDescriptor)
{
    CU::IValueSet values;
    values.add("Name", Utils::String("thing"));
    values.add("Position", Math::Vector3(1.0f, 0.0f, 0.0f));
    values.add("InitVisible", false);
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject("Core.GameObject", &values);
    Core::GameObject* const gameObject = dynamic_cast<Core::GameObject*>(object);
    ASSERT_NE(nullptr, gameObject);
    EXPECT_EQ("thing", gameObject->getName());
    EXPECT_EQ(Math::Vector3(1.0f, 0.0f, 0.0f), gameObject->getInitialPosition());
    const CU::TProperty<Utils::String>* const name = gameObject->getClass()->findProperty<Utils::String>("Name");
    ASSERT_NE(nullptr, name);
    EXPECT_EQ("thing", name->getValue(gameObject));
    gameObject->Release();
}

} // namespace ContentTests

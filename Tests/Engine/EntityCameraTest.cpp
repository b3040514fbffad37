#include <gtest/gtest.h>

#include <cmath>

#include "Component/cu_ComponentService.h"
#include "Component/cu_Value.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_DirectionalLight.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Engine/Runtime/core_Global.h"
#include "SceneFixtures.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/LogCapture.h"

using namespace SceneFixtures;
using Math::Quaternion;
using Math::Vector3;

namespace {

const float HALF_PI = 1.5707964f;

Math::AABB BoxAt(float x, float y, float z, float half = 1.0f)
{
    return Math::AABB(x - half, y - half, z - half, x + half, y + half, z + half);
}

TEST(EntityTest, WithoutOwnerTheWorldIsTheLocalBox)
{
    TestEntity* entity = new TestEntity();
    EXPECT_EQ(entity->getWorldMatrix(), Math::Matrix4::IDENTITY);
    EXPECT_EQ(entity->getWorldPosition(), Vector3::ZERO);
    EXPECT_EQ(entity->getWorldScale(), Vector3::UNIT_SCALE);
    EXPECT_EQ(entity->getWorldBoundingBox(), entity->m_Box);
    const Utils::URect<float> rect = entity->getLocalRect();
    EXPECT_EQ(rect, Utils::URect<float>(-1, -1, 1, 1));
    entity->Release();
}

TEST(EntityTest, WorldBoxFollowsTheOwnerAndItsAncestors)
{
    Core::Node* root = Core::Node::create(nullptr, "root");
    Core::Node* node = root->createChild("n", Vector3(5, 0, 0), Quaternion::IDENTITY, Vector3(2, 1, 1));
    TestEntity* entity = new TestEntity();
    node->attachObject(entity);
    EXPECT_TRUE(entity->isKindOf("Core.Entity"));
    EXPECT_EQ(entity->getWorldRect(), Utils::URect<float>(3, -1, 7, 1));
    root->setPosition(Vector3(0, 10, 0));
    EXPECT_TRUE(entity->isWorldBoxDirty());
    EXPECT_EQ(entity->getWorldRect(), Utils::URect<float>(3, 9, 7, 11));
    EXPECT_EQ(entity->getWorldPosition(), Vector3(5, 10, 0));
    root->Release();
}

TEST(CameraTest, OrthographicVolumeOfTheExampleCullsOutsideBoxes)
{
    // Height 320, aspect 1.5, zoom 2: x from 0 to 960, y from 0 to 640.
    Core::Camera* camera = Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, "cam");
    camera->setOrthoHeight(320.0f);
    camera->setAspectRatio(1.5f);
    camera->setOrthoZoom(2.0f);
    const Math::AABB& local = camera->getProjectionVolume()->getBoundingBox();
    EXPECT_EQ(local.getMinimum(), Vector3(0, 0, -500));
    EXPECT_EQ(local.getMaximum(), Vector3(960, 640, 0));
    camera->updateFrustum();

    struct Case
    {
        Math::AABB box;
        bool visible;
        u32 plane; // rejecting plane when not visible
    } const cases[] = {
        {BoxAt(480, 320, -10), true, 0},
        {BoxAt(0, 0, -10), true, 0},        // straddles the corner
        {BoxAt(-5, 320, -10), false, 2},    // left
        {BoxAt(970, 320, -10), false, 3},   // right
        {BoxAt(480, 650, -10), false, 4},   // top
        {BoxAt(480, -5, -10), false, 5},    // bottom
        {BoxAt(480, 320, -600), false, 1},  // beyond far
        {Math::AABB::BOX_NULL, false, 99},
        {Math::AABB::BOX_INFINITE, true, 0},
    };
    for (const Case& c : cases) {
        u32 plane = 99;
        EXPECT_EQ(camera->isVisible(c.box, &plane), c.visible) << c.box.getMinimum().x << "," << c.box.getMinimum().y;
        if (!c.visible) {
            EXPECT_EQ(plane, c.plane);
        }
    }
    camera->Release();
}

TEST(CameraTest, PerspectiveMatricesAndCulling)
{
    Core::Camera* camera = Core::Camera::create(Core::ProjectionVolume::PT_PERSPECTIVE, nullptr, "cam");
    EXPECT_FLOAT_EQ(camera->getFov(), 0.7853982f);
    EXPECT_FLOAT_EQ(camera->getAspectRatio(), 1.333f);
    EXPECT_FLOAT_EQ(camera->getNearPlane(), 0.5f);
    EXPECT_FLOAT_EQ(camera->getFarPlane(), 500.0f);

    const Math::Matrix4& p = camera->getProjectionMatrix();
    const float n = 0.5f, f = 500.0f;
    const float t = std::tan(0.7853982f / 2) * n;
    EXPECT_NEAR(p.m[1][1], 2 * n / (2 * t), 1e-4f);
    EXPECT_NEAR(p.m[2][2], (-(f + n) / (f - n) - 1) / 2, 1e-6f) << "depth mapped to [0, 1]";
    EXPECT_NEAR(p.m[2][3], (-2 * f * n / (f - n)) / 2, 1e-6f);
    EXPECT_EQ(p.m[3][2], -1.0f);
    // A point on the far plane maps to depth 1, one on the near plane to 0.
    const Math::Vector4 farPoint = p * Math::Vector4(0, 0, -f, 1);
    const Math::Vector4 nearPoint = p * Math::Vector4(0, 0, -n, 1);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-4f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-4f);

    // The box widens to the far plane.
    const Math::AABB& box = camera->getProjectionVolume()->getBoundingBox();
    EXPECT_NEAR(box.getMaximum().y, t * f / n, 1e-2f);
    EXPECT_EQ(box.getMinimum().z, -f);

    camera->updateFrustum();
    EXPECT_TRUE(camera->isVisible(BoxAt(0, 0, -50)));
    EXPECT_FALSE(camera->isVisible(BoxAt(0, 0, 50)));
    EXPECT_FALSE(camera->isVisible(BoxAt(200, 0, -50)));
    u32 plane = 99;
    EXPECT_FALSE(camera->isVisible(BoxAt(0, 0, -600), &plane));
    EXPECT_EQ(plane, 1u);
    // Without a far plane, nothing is culled for its depth.
    camera->setFarPlane(0.0f);
    camera->updateFrustum();
    EXPECT_TRUE(camera->isVisible(BoxAt(0, 0, -600)));
    camera->setFarPlane(500.0f);

    // Turned half round about y, the camera sees +z.
    camera->setOrientation(Quaternion(2 * HALF_PI, Vector3::UNIT_Y));
    camera->updateFrustum();
    EXPECT_TRUE(camera->isVisible(BoxAt(0, 0, 50)));
    EXPECT_FALSE(camera->isVisible(BoxAt(0, 0, -50)));
    camera->Release();
}

TEST(CameraTest, ViewMatrixInvertsTheWorldTransform)
{
    Core::Node* rig = Core::Node::create(nullptr, "rig", Vector3(0, 0, 10));
    Core::Camera* camera = Core::Camera::create(1, rig, "cam", Vector3(1, 2, 0), Quaternion(HALF_PI, Vector3::UNIT_Y));
    const Math::Matrix4 view = camera->getViewMatrix();
    const Math::Matrix4 product = view * camera->getWorldMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product.m[r][c], r == c ? 1.0f : 0.0f, 1e-5f);

    // Moving the parent marks the view and the frustum; the next update recomputes them.
    Core::ProjectionVolume* volume = camera->getProjectionVolume();
    camera->updateFrustum();
    EXPECT_FALSE(volume->isViewDirty());
    rig->setPosition(Vector3(0, 0, 20));
    EXPECT_TRUE(volume->isViewDirty());
    EXPECT_TRUE(volume->isFrustumDirty());
    camera->updateFrustum();
    EXPECT_FALSE(volume->isFrustumDirty());
    EXPECT_NEAR(camera->getViewMatrix().m[2][3] - view.m[2][3], 0.0f, 1e-5f) << "z moves along the camera's x";
    EXPECT_NEAR(std::fabs(camera->getViewMatrix().m[0][3] - view.m[0][3]), 10.0f, 1e-4f);

    // Extra transform: view * extra while on.
    volume->setExtraViewMatrix(Math::Matrix4::getTrans(3, 0, 0));
    camera->setExtraViewTransform(true);
    const Math::Matrix4 withExtra = camera->getViewMatrix();
    camera->setExtraViewTransform(false);
    const Math::Matrix4 plain = camera->getViewMatrix();
    EXPECT_EQ(withExtra, plain * Math::Matrix4::getTrans(3, 0, 0));
    rig->Release();
}

TEST(CameraTest, SettersMarkTheProjection)
{
    Core::Camera* camera = Core::Camera::create(0, nullptr, "cam");
    camera->setOrthoHeight(100.0f);
    camera->updateFrustum();
    Core::ProjectionVolume* volume = camera->getProjectionVolume();
    camera->setOrthoZoom(1.0f);
    camera->setOrthoHeight(100.0f);
    EXPECT_FALSE(volume->isProjectionDirty()) << "same values leave the projection clean";
    camera->setNearPlane(camera->getNearPlane());
    EXPECT_TRUE(volume->isProjectionDirty()) << "near, far, fov and aspect mark every time";
    EXPECT_TRUE(volume->isFrustumDirty());
    camera->updateFrustum();
    camera->setOrthoZoom(3.0f);
    EXPECT_TRUE(volume->isProjectionDirty());
    EXPECT_FLOAT_EQ(camera->getOrthoZoom(), 3.0f);

    // A negative far distance fails the box assertion.
    TestSupport::AssertRecorder asserts;
    camera->setFarPlane(-1.0f);
    volume->getBoundingBox();
    EXPECT_TRUE(asserts.saw("(min.x <= max.x && min.y <= max.y && min.z <= max.z)"));
    camera->Release();
}

TEST(CameraTest, RefusesOtherComponents)
{
    Core::Camera* camera = Core::Camera::create(1, nullptr, "cam");
    TestEntity* entity = new TestEntity();
    EXPECT_FALSE(camera->addComponent(entity));
    camera->attachObject(entity);
    EXPECT_EQ(camera->getAttachedObject(), camera->getProjectionVolume());
    EXPECT_FALSE(camera->removeComponent(entity, false));
    EXPECT_EQ(camera->getComponents().size(), 1u);
    entity->Release();
    camera->Release();
    EXPECT_EQ(TestEntity::s_nAlive, 0);
}

TEST(LightTest, DirectionFollowsTheNodeAndColourIsShared)
{
    Core::DirectionalLight* light = Core::DirectionalLight::create();
    EXPECT_EQ(light->getDirection(), Vector3::UNIT_Y);
    EXPECT_EQ(light->getColor(), Math::ColourValue::White);
    Core::RGBAProtocal* coloured = light;
    coloured->setColor(Math::ColourValue(1, 0, 0, 1));
    EXPECT_EQ(light->getColor(), Math::ColourValue::Red);
    EXPECT_TRUE(light->getBoundingBox().isNull());

    Core::Node* node = Core::Node::create(nullptr, "sun", Vector3::ZERO, Quaternion(HALF_PI, Vector3::UNIT_Z));
    node->attachObject(light);
    const Vector3 direction = light->getDirection();
    EXPECT_NEAR(direction.x, -1.0f, 1e-6f);
    EXPECT_NEAR(direction.y, 0.0f, 1e-6f);
    EXPECT_TRUE(light->getWorldBoundingBox().isNull());
    node->Release();
}

TEST(Entity2DTest, ColourAndLightness)
{
    class Quad : public Core::Entity2D
    {
    public:
        const Math::AABB& getBoundingBox() override { return m_Box; }
        void setColor(const Math::ColourValue& colour) override { m_Colour = colour; }
        Math::AABB m_Box;
    };
    Quad* quad = new Quad();
    EXPECT_TRUE(quad->isKindOf("Core.Entity2D"));
    EXPECT_EQ(quad->getColor(), Math::ColourValue::White);
    EXPECT_EQ(quad->getLightness(), 0.0f);
    EXPECT_TRUE(quad->isSimple());
    static_cast<Core::RGBAProtocal*>(quad)->setColor(Math::ColourValue::Blue);
    EXPECT_EQ(quad->getColor(), Math::ColourValue::Blue);
    quad->setLightness(0.5f);
    EXPECT_EQ(quad->getLightness(), 0.5f);
    quad->Release();
}

// Objects made by class name from stored values, as loaders make them.
TEST(SceneClassesTest, CreateByNameAppliesValuesAndInitialVisibility)
{
    // What the engine root does at start-up, before any object exists.
    Core::RegisterEngineClasses();
    CU::ComponentService* service = CU::ComponentService::getInstance();
    CU::IValueSet values;
    values.add(new CU::TValue<Utils::String>("Name", "door"));
    values.add(new CU::TValue<u32>("Layer", 4));
    values.add(new CU::TValue<bool>("InitVisible", false));
    values.add(new CU::TValue<Vector3>("Position", Vector3(1, 2, 3)));

    CU::Component* made = service->CreateObject("Core.Node", &values);
    Core::Node* node = dynamic_cast<Core::Node*>(made);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "door");
    EXPECT_EQ(node->getLayer(), 4u);
    EXPECT_EQ(node->getPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(node->getInitialPosition(), Vector3(1, 2, 3));
    EXPECT_FALSE(node->isVisible());
    node->Release();

    Core::__PTR_GLOBAL->bToolMode = 1;
    CU::Component* tool = service->CreateObject("Core.Node", &values);
    EXPECT_TRUE(dynamic_cast<Core::Node*>(tool)->isVisible()) << "tool mode keeps the visible flag";
    tool->Release();
    Core::__PTR_GLOBAL->bToolMode = 0;

    CU::IValueSet cameraValues;
    cameraValues.add(new CU::TValue<float>("FarPlane", 80.0f));
    CU::Component* camera = service->CreateObject("Core.Camera", &cameraValues);
    ASSERT_NE(dynamic_cast<Core::Camera*>(camera), nullptr);
    EXPECT_EQ(static_cast<Core::Camera*>(camera)->getFarPlane(), 80.0f);
    EXPECT_EQ(static_cast<Core::Camera*>(camera)->getProjectionType(), 1u);
    camera->Release();

    CU::IValueSet lightValues;
    lightValues.add(new CU::TValue<Math::ColourValue>("LightColor", Math::ColourValue::Green));
    CU::Component* light = service->CreateObject("Core.DirectionalLight", &lightValues);
    ASSERT_NE(dynamic_cast<Core::DirectionalLight*>(light), nullptr);
    EXPECT_EQ(static_cast<Core::DirectionalLight*>(light)->getColor(), Math::ColourValue::Green);
    light->Release();

    for (const char* abstract : {"Core.Entity", "Core.Entity2D", "Core.LightEntity", "Core.Animation", "Core.Animatable"})
        EXPECT_EQ(service->CreateObject(abstract), nullptr) << abstract;
    EXPECT_TRUE(service->FindClass("Core.ProjectionVolume")->isKindOf("Core.Entity"));
    EXPECT_TRUE(service->FindClass("Core.AnimationNotify")->isKindOf("CU.Component"));
}

// A damaged object file must not put a number that is not finite into a node's
// transform: the stored value is refused (logged) and the node keeps its own.
TEST(SceneClassesTest, StoredTransformsThatAreNotFiniteAreRefused)
{
    Core::RegisterEngineClasses();
    const float nan = std::nanf("");
    const float inf = INFINITY;
    CU::IValueSet values;
    values.add(new CU::TValue<Vector3>("Position", Vector3(1, nan, 3)));
    values.add(new CU::TValue<Math::Quaternion>("Orientation", Math::Quaternion(nan, 0, 0, 0)));
    values.add(new CU::TValue<Vector3>("Scale", Vector3(inf, 1, 1)));

    TestSupport::LogCapture log;
    CU::Component* made = CU::ComponentService::getInstance()->CreateObject("Core.Node", &values);
    Core::Node* node = dynamic_cast<Core::Node*>(made);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getPosition(), Vector3::ZERO);
    EXPECT_EQ(node->getInitialPosition(), Vector3::ZERO);
    EXPECT_EQ(node->getOrientation(), Math::Quaternion::IDENTITY);
    EXPECT_EQ(node->getScale(), Vector3::UNIT_SCALE);
    EXPECT_EQ(node->getInitialScale(), Vector3::UNIT_SCALE);
    EXPECT_TRUE(std::isfinite(node->getDerivedPosition().y));
    EXPECT_TRUE(log.contains("is not a finite number"));
    node->Release();
}

} // namespace

namespace {

TEST(SceneClassesTest, StoredCameraVolumesOutOfRangeAreRefused)
{
    Core::RegisterEngineClasses();
    const struct { const char* key; float value; } cases[] = {
        {"NearPlane", 0.0f}, {"NearPlane", -1.0f}, {"NearPlane", std::nanf("")},
        {"FarPlane", -5.0f}, {"FarPlane", INFINITY},
        {"FOV", 0.0f}, {"FOV", 4.0f}, {"FOV", std::nanf("")},
    };
    for (const auto& c : cases) {
        CU::IValueSet values;
        values.add(new CU::TValue<float>(c.key, c.value));
        TestSupport::LogCapture log;
        CU::Component* made = CU::ComponentService::getInstance()->CreateObject("Core.Camera", &values);
        Core::Camera* camera = dynamic_cast<Core::Camera*>(made);
        ASSERT_NE(camera, nullptr) << c.key;
        Core::Camera* fresh = Core::Camera::create(Core::ProjectionVolume::PT_PERSPECTIVE, nullptr, Utils::String());
        EXPECT_EQ(camera->getNearPlane(), fresh->getNearPlane()) << c.key << " " << c.value;
        EXPECT_EQ(camera->getFarPlane(), fresh->getFarPlane()) << c.key << " " << c.value;
        EXPECT_EQ(camera->getFov(), fresh->getFov()) << c.key << " " << c.value;
        EXPECT_TRUE(log.contains("is out of range")) << c.key << " " << c.value;
        fresh->Release();
        camera->Release();
    }

    CU::IValueSet good;
    good.add(new CU::TValue<float>("NearPlane", 2.0f));
    good.add(new CU::TValue<float>("FarPlane", 500.0f));
    good.add(new CU::TValue<float>("FOV", 1.0f));
    Core::Camera* camera = dynamic_cast<Core::Camera*>(CU::ComponentService::getInstance()->CreateObject("Core.Camera", &good));
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->getNearPlane(), 2.0f);
    EXPECT_EQ(camera->getFarPlane(), 500.0f);
    EXPECT_EQ(camera->getFov(), 1.0f);
    camera->Release();
}

} // namespace

#pragma once
// Scene nodes carrying physics components over a real driver that sits in the
// engine's physics-device slot. Root nodes a test makes are released at
// tear-down, before the driver goes, so every component hands its body back.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Engine/Actor/core_Actor.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_Physics.h"
#include "PhysicsWorldFixture.h"

namespace PhysicsTest {

// Records every contact callback.
class ContactActor : public Core::Actor
{
public:
    struct Call
    {
        Phys::PhysicsBody* pBody;
        void* pUserData;
        bool bEnded;
    };

    void onContact(Phys::PhysicsBody* body, void* pUserData, bool bEnded) { m_Calls.push_back({body, pUserData, bEnded}); }
    void follow(Phys::RigidBody2D* body) { setContactCallback(body, callback(&ContactActor::onContact)); }

    std::vector<Call> m_Calls;

protected:
    ~ContactActor() override = default;
};

inline b2Body* LibraryBodyOf(Phys::RigidBody2D* body)
{
    return body ? static_cast<Box2d::Box2DRigidBody*>(body)->GetLibraryBody() : nullptr;
}

inline Math::Quaternion TurnedBy(float fRadians)
{
    return Phys::OrientationFromAngle(fRadians);
}

class PhysicsScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, GRAVITY, 0.0f);
        ASSERT_EQ(RESULT_OK, m_Driver.Initialize(desc));
        Core::Root::getInstance()->pPhysicsDevice = &m_Driver;
    }

    void TearDown() override
    {
        for (Core::Node* node : m_Roots)
            node->Release();
        m_Roots.clear();
        Core::Root::getInstance()->pPhysicsDevice = nullptr;
        m_Driver.Shutdown();
    }

    // A root node the fixture releases at tear-down.
    Core::Node* MakeRoot(const Math::Vector3& position = Math::Vector3::ZERO,
                         const Math::Vector3& scale = Math::Vector3::UNIT_SCALE,
                         const Math::Quaternion& orientation = Math::Quaternion::IDENTITY)
    {
        Core::Node* const node = Core::Node::create(nullptr, "root", position, orientation, scale);
        m_Roots.push_back(node);
        return node;
    }

    // Adds the component (the node's list takes the reference) and answers it.
    template <class T> T* Attach(Core::Node* node, T* component)
    {
        node->addComponent(component);
        return component;
    }

    void Step(int nSteps = 1)
    {
        for (int i = 0; i < nSteps; ++i)
            Core::Director::StepPhysics(STEP);
    }

    b2World& World() { return *m_Driver.GetWorld(); }

    Box2d::Box2DPhysicsDriver m_Driver;
    std::vector<Core::Node*> m_Roots;
};

} // namespace PhysicsTest

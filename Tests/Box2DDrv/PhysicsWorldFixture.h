#pragma once
// A driver with a running world under gravity -9.8, and small builders for the
// bodies the physics tests stand on. Everything a test makes is handed back at
// tear-down, so the leak checker sees any wrapper the driver loses.
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "Box2DDrv/phys_Box2DCharacter.h"
#include "Box2DDrv/phys_Box2DJoint.h"
#include "Box2DDrv/phys_Box2DPhysicsDriver.h"
#include "Box2DDrv/phys_Box2DRigidBody.h"
#include "Engine/Physics/phys_Physics.h"

namespace PhysicsTest {

constexpr float STEP = 1.0f / 60.0f;
constexpr float GRAVITY = -9.8f;

inline b2Body* LibraryBody(Phys::PhysicsBody* pBody)
{
    return static_cast<Box2d::Box2DRigidBody*>(static_cast<Phys::RigidBody2D*>(static_cast<Phys::RigidBody*>(pBody)))
        ->GetLibraryBody();
}

inline std::vector<b2Fixture*> Fixtures(b2Body* pBody)
{
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* pFixture = pBody->GetFixtureList(); pFixture; pFixture = pFixture->GetNext())
        fixtures.push_back(pFixture);
    return fixtures;
}

inline b2Vec2 ToVec(const Math::Vector3& v) { return b2Vec2(v.x, v.y); }

inline Math::PointArray Points(std::initializer_list<Math::Vector3> points)
{
    Math::PointArray array;
    for (const Math::Vector3& point : points)
        array.addPoint(point);
    return array;
}

class PhysicsWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, GRAVITY, 0.0f);
        ASSERT_EQ(RESULT_OK, m_Driver.Initialize(desc));
    }

    void TearDown() override
    {
        for (Phys::Character2D* pCharacter : m_Characters)
            m_Driver.DestroyCharacter(pCharacter);
        m_Driver.DestroyAllBodies();
        m_Driver.Shutdown();
    }

    b2World& World() { return *m_Driver.GetWorld(); }

    void Step(int nSteps = 1)
    {
        for (int i = 0; i < nSteps; ++i)
            m_Driver.Update(STEP);
    }

    // A box of the given half size centred on its body origin.
    Phys::RigidBody2D* MakeBox(float fX, float fY, float fHalfWidth, float fHalfHeight, float fMass)
    {
        const Phys::Box2DShape shape(-fHalfWidth, -fHalfHeight, fHalfWidth, fHalfHeight);
        return m_Driver.CreateBody(&shape, Math::Vector3(fX, fY, 0.0f), Math::Quaternion::IDENTITY, fMass);
    }

    // A static floor whose top edge is y = 0.
    Phys::RigidBody2D* MakeGround() { return MakeBox(0.0f, -0.5f, 50.0f, 0.5f, 0.0f); }

    // A character of width 1 and height 2 whose origin is its bottom centre.
    Phys::Character2D* MakeCharacter(float fX, float fY)
    {
        Phys::CharacterDesc desc;
        desc.halfWidth = 0.5f;
        desc.height = 2.0f;
        desc.center = Math::Vector3(0.5f, 0.0f, 0.0f);
        desc.position = Math::Vector3(fX, fY, 0.0f);
        Phys::Character2D* const pCharacter = m_Driver.CreateCharacter(desc);
        if (pCharacter)
            m_Characters.push_back(pCharacter);
        return pCharacter;
    }

    void ForgetCharacter(Phys::Character2D* pCharacter)
    {
        m_Characters.erase(std::remove(m_Characters.begin(), m_Characters.end(), pCharacter), m_Characters.end());
    }

    Box2d::Box2DPhysicsDriver m_Driver;
    std::vector<Phys::Character2D*> m_Characters;
};

} // namespace PhysicsTest

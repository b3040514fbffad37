#include "PhysicsWorldFixture.h"

#include <algorithm>
#include <map>

using namespace PhysicsTest;

namespace {

class RayCasts : public PhysicsWorld
{
protected:
    const Phys::RayCast& Cast(const Math::Vector3& from, const Math::Vector3& to)
    {
        Phys::RayCast* pResult = nullptr;
        m_Driver.RayCast(from, to, pResult);
        EXPECT_NE(nullptr, pResult);
        return *pResult;
    }
};

} // namespace

TEST_F(RayCasts, EveryFixtureOnTheSegmentIsReported)
{
    Phys::RigidBody2D* const pBox = MakeBox(2.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    const Phys::CircleShape circle(1.0f, 0.5f, 0.5f);
    Phys::RigidBody2D* const pSensor = m_Driver.CreateBody(&circle, Math::Vector3(5.0f, 0.0f, 0.0f), Math::Quaternion(), 0.0f);
    pSensor->SetSensor(true);
    // A zig-zag chain the ray crosses twice.
    const Phys::EdgeShape chain(Points({{8, -1, 0}, {8, 1, 0}, {9, -1, 0}}));
    Phys::RigidBody2D* const pChain = m_Driver.CreateBody(&chain, Math::Vector3::ZERO, Math::Quaternion(), 0.0f);
    MakeBox(5.0f, 5.0f, 0.5f, 0.5f, 0.0f); // off the segment

    const Phys::RayCast& result = Cast(Math::Vector3(0.0f, 0.0f, 0.0f), Math::Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(Math::Vector3(0.0f, 0.0f, 0.0f), result.GetFrom());
    EXPECT_EQ(Math::Vector3(10.0f, 0.0f, 0.0f), result.GetTo());
    ASSERT_EQ(4u, result.GetHitCount());
    ASSERT_EQ(4u, result.GetHits().size());

    std::map<Phys::PhysicsBody*, std::vector<float>> fractions;
    for (u32 i = 0; i < result.GetHitCount(); ++i) {
        const Phys::RayCast::HitPoint& hit = result.GetHit(i);
        EXPECT_GE(hit.fraction, 0.0f);
        EXPECT_LE(hit.fraction, 1.0f);
        EXPECT_NEAR(10.0f * hit.fraction, hit.point.x, 1e-4f);
        EXPECT_EQ(0.0f, hit.point.z);
        EXPECT_EQ(0.0f, hit.normal.z);
        fractions[hit.body].push_back(hit.fraction);
    }
    ASSERT_EQ(1u, fractions[pBox].size());
    EXPECT_NEAR(0.15f, fractions[pBox][0], 1e-4f);
    ASSERT_EQ(1u, fractions[pSensor].size());
    EXPECT_NEAR(0.4f, fractions[pSensor][0], 1e-4f);
    std::vector<float>& chainHits = fractions[pChain];
    ASSERT_EQ(2u, chainHits.size());
    std::sort(chainHits.begin(), chainHits.end());
    EXPECT_NEAR(0.8f, chainHits[0], 1e-4f);
    EXPECT_NEAR(0.85f, chainHits[1], 1e-4f);

    for (const Phys::RayCast::HitPoint& hit : result.GetHits()) {
        if (hit.body == pBox) {
            EXPECT_EQ(Math::Vector3(-1.0f, 0.0f, 0.0f), hit.normal);
        }
    }
}

TEST_F(RayCasts, IndexPastTheEndIsTheNoHitRecord)
{
    MakeBox(2.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    const Phys::RayCast& result = Cast(Math::Vector3(0.0f, 0.0f, 0.0f), Math::Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_EQ(1u, result.GetHitCount());
    for (const u32 nIndex : {1u, 2u, 0xFFFFFFFFu}) {
        const Phys::RayCast::HitPoint& hit = result.GetHit(nIndex);
        EXPECT_EQ(nullptr, hit.body);
        EXPECT_EQ(1.0f, hit.fraction);
        EXPECT_EQ(Math::Vector3::ZERO, hit.point);
        EXPECT_EQ(Math::Vector3::ZERO, hit.normal);
    }
}

TEST_F(RayCasts, NextCastReplacesTheResult)
{
    MakeBox(2.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    const Phys::RayCast& first = Cast(Math::Vector3(0.0f, 0.0f, 0.0f), Math::Vector3(4.0f, 0.0f, 0.0f));
    ASSERT_EQ(1u, first.GetHitCount());
    const Phys::RayCast& second = Cast(Math::Vector3(0.0f, 3.0f, 0.0f), Math::Vector3(4.0f, 3.0f, 0.0f));
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(0u, second.GetHitCount());
    EXPECT_EQ(Math::Vector3(0.0f, 3.0f, 0.0f), second.GetFrom());
}

TEST_F(RayCasts, SegmentOfNoLengthHitsNothing)
{
    MakeBox(0.0f, 0.0f, 0.5f, 0.5f, 0.0f);
    EXPECT_EQ(0u, Cast(Math::Vector3(0.0f, 0.0f, 0.0f), Math::Vector3(0.0f, 0.0f, 5.0f)).GetHitCount());
}

TEST_F(RayCasts, HitsOnACharacterCarryItsUserData)
{
    Phys::Character2D* const pCharacter = MakeCharacter(3.0f, 0.0f);
    int nOwner = 0;
    pCharacter->SetUserData(&nOwner);
    const Phys::RayCast& result = Cast(Math::Vector3(0.0f, 1.0f, 0.0f), Math::Vector3(6.0f, 1.0f, 0.0f));
    ASSERT_EQ(1u, result.GetHitCount());
    EXPECT_EQ(pCharacter->GetRigidBody(), result.GetHit(0).body);
    EXPECT_EQ(&nOwner, result.GetHit(0).body->GetUserData());
    EXPECT_EQ(&nOwner, pCharacter->GetUserData());
}

// The world steps by a fixed 1/60 s, as often as the update times add up to:
// frames of 1/60 s step once each, longer frames several times, shorter ones
// now and then, so what moves (a held jump too) does not depend on the frame
// time.
#include "PhysicsWorldFixture.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTest;

namespace {

class FixedSteps : public PhysicsWorld
{
protected:
    // A body gravity leaves alone, moving one unit a step: its x counts the steps.
    Phys::RigidBody2D* StepCounter()
    {
        Phys::RigidBody2D* const pBody = MakeBox(0.0f, 100.0f, 0.1f, 0.1f, 1.0f);
        pBody->SetGravityScale(0.0f);
        pBody->SetSleepingAllowed(false);
        pBody->SetLinearVelocity(Math::Vector3(1.0f / STEP, 0.0f, 0.0f));
        return pBody;
    }
    static int Steps(const Phys::RigidBody2D* pCounter) { return int(std::lround(pCounter->GetPosition().x)); }

    // The highest a character standing on the ground (y 0) rises, played as the
    // hero jumps: the jump speed given, and after every frame, while the jump
    // is held, rising and within its hold time, the speed given again.
    float JumpPeak(float fFrame, bool bHeld)
    {
        const float fSpeed = 7.0f;
        const float fHold = 0.25f;
        Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
        for (int i = 0; i < 60; ++i)
            m_Driver.Update(STEP);
        EXPECT_FALSE(pCharacter->IsInAir());
        const float fGround = pCharacter->GetPosition().y;

        pCharacter->SetLinearVelocity(Math::Vector3(0.0f, fSpeed, 0.0f));
        if (bHeld)
            pCharacter->HoldRise(fSpeed, fHold);
        double fTimer = 0.0;
        float fPeak = fGround;
        for (int i = 0; i < int(3.0f / fFrame); ++i) {
            m_Driver.Update(fFrame);
            fPeak = std::max(fPeak, pCharacter->GetPosition().y);
            fTimer += double(fFrame);
            Math::Vector3 velocity = pCharacter->GetLinearVelocity();
            if (velocity.y <= 0.0f)
                continue;
            if (bHeld && fTimer <= double(fHold))
                velocity.y = fSpeed;
            else
                pCharacter->ReleaseRise();
            pCharacter->SetLinearVelocity(velocity);
        }
        EXPECT_FALSE(pCharacter->IsInAir()) << "landed again";
        m_Driver.DestroyCharacter(pCharacter);
        ForgetCharacter(pCharacter);
        return fPeak - fGround;
    }
};

} // namespace

TEST_F(FixedSteps, UpdatesStepAsOftenAsTheirTimesAddUpTo)
{
    struct Case
    {
        float fFrame;
        int nFrames;
        int nSteps;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1, 1},   {1.0f / 60.0f, 600, 600}, {1.0f / 30.0f, 30, 60}, {1.0f / 20.0f, 20, 60},
        {1.0f / 120.0f, 1, 0},  {1.0f / 120.0f, 2, 1},    {1.0f / 120.0f, 120, 60}, {0.09f, 1, 5},
        {0.09f, 2, 10},         {0.09f, 3, 16},           {0.0999f, 1, 5},        {0.0f, 10, 0},
    };
    for (const Case& c : cases) {
        Phys::RigidBody2D* const pCounter = StepCounter();
        for (int i = 0; i < c.nFrames; ++i)
            m_Driver.Update(c.fFrame);
        EXPECT_EQ(c.nSteps, Steps(pCounter)) << c.nFrames << " frames of " << c.fFrame << " s";
        m_Driver.DestroyBody(pCounter);
        // The part of a step left over goes with the test's world.
        m_Driver.Shutdown();
        Phys::WorldDesc desc;
        desc.gravity = Math::Vector3(0.0f, GRAVITY, 0.0f);
        ASSERT_EQ(RESULT_OK, m_Driver.Initialize(desc));
    }
}

TEST_F(FixedSteps, EveryFrameOfASixtiethStepsExactlyOnce)
{
    Phys::RigidBody2D* const pCounter = StepCounter();
    for (int i = 1; i <= 3600; ++i) {
        m_Driver.Update(STEP);
        ASSERT_EQ(i, Steps(pCounter)) << "frame " << i;
    }
}

TEST_F(FixedSteps, ALongUpdateStepsAtMostEightTimesAndDropsTheRest)
{
    Phys::RigidBody2D* const pCounter = StepCounter();
    m_Driver.Update(1.0f);
    EXPECT_EQ(8, Steps(pCounter));
    m_Driver.Update(STEP);
    EXPECT_EQ(9, Steps(pCounter)) << "the dropped time is not caught up later";
}

TEST_F(FixedSteps, BodiesQueuedBeforeALongUpdateGoBeforeItsFirstStep)
{
    Phys::RigidBody2D* const pCounter = StepCounter();
    Phys::RigidBody2D* const pQueued = MakeBox(5.0f, 5.0f, 0.5f, 0.5f, 1.0f);
    m_Driver.DestroyBody(pQueued);
    m_Driver.Update(0.09f);
    EXPECT_FALSE(m_Driver.IsLiveBody(pQueued));
    EXPECT_EQ(1, World().GetBodyCount());
    // The cache of what stays is refreshed after the last step.
    EXPECT_EQ(5, Steps(pCounter));
    EXPECT_EQ(LibraryBody(pCounter)->GetPosition().x, pCounter->GetPosition().x);
}

TEST_F(FixedSteps, ACharacterKnowsItHasLandedAfterEachStepOfALongUpdate)
{
    MakeGround();
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.3f);
    // Falling 0.3 under gravity takes about a quarter of a second: a few long updates.
    for (int i = 0; i < 6; ++i)
        m_Driver.Update(0.09f);
    EXPECT_FALSE(pCharacter->IsInAir());
    EXPECT_NEAR(0.0f, pCharacter->GetPosition().y, 0.02f);
}

TEST_F(FixedSteps, AJumpRisesAsHighWhateverTheFrameTime)
{
    MakeGround();
    const float fHeld60 = JumpPeak(1.0f / 60.0f, true);
    const float fTapped60 = JumpPeak(1.0f / 60.0f, false);
    // Held for a quarter of a second at 7 under 9.8: about 1.7 and then 2.5 more.
    EXPECT_GT(fHeld60, 3.9f);
    EXPECT_GT(fHeld60, fTapped60 + 1.0f);
    for (const float fFrame : {1.0f / 30.0f, 1.0f / 20.0f, 0.09f}) {
        // Within what a frame's look at the path can miss of its top (g t^2 / 2
        // for the 3 steps between the top and a frame's end).
        EXPECT_NEAR(fHeld60, JumpPeak(fFrame, true), 0.02f) << "held, frames of " << fFrame << " s";
        EXPECT_NEAR(fTapped60, JumpPeak(fFrame, false), 0.02f) << "not held, frames of " << fFrame << " s";
    }
}

TEST_F(FixedSteps, AHeldRiseEndsWhenTheCharacterStopsRising)
{
    // A ceiling just over the character's head stops the rise; the hold does not push it on.
    MakeGround();
    MakeBox(0.0f, 3.0f, 5.0f, 0.5f, 0.0f);
    Phys::Character2D* const pCharacter = MakeCharacter(0.0f, 0.0f);
    for (int i = 0; i < 30; ++i)
        m_Driver.Update(STEP);
    pCharacter->SetLinearVelocity(Math::Vector3(0.0f, 7.0f, 0.0f));
    pCharacter->HoldRise(7.0f, 10.0f);
    Box2d::Character& character = *static_cast<Box2d::Character*>(pCharacter);
    for (int i = 0; i < 10 && character.IsRiseHeld(); ++i)
        m_Driver.Update(0.09f);
    EXPECT_FALSE(character.IsRiseHeld()) << "the ceiling ends the hold";
    for (int i = 0; i < 20; ++i)
        m_Driver.Update(0.09f);
    EXPECT_FALSE(pCharacter->IsInAir()) << "back on the ground";

    // Released at once, a hold sets nothing.
    pCharacter->SetLinearVelocity(Math::Vector3(0.0f, 2.0f, 0.0f));
    pCharacter->HoldRise(7.0f, 10.0f);
    pCharacter->ReleaseRise();
    m_Driver.Update(STEP);
    EXPECT_LT(pCharacter->GetLinearVelocity().y, 2.0f);
}

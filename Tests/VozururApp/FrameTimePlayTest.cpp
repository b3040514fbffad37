// The shipped game on a slow machine: frames of 1/30, 1/20 and 0.09 s instead
// of 1/60 s. The hero's jump, held, rises as high as at 1/60 s: a map's planks
// are reached on any machine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Engine/Timer/core_Clock.h"
#include "LibAux/App/aux_AppAnimator.h"

#include "PlayedProgram.h"

namespace {

using ShippedGame::PlayedProgram;

// The fixed-step clock slowed down: each frame the loop makes advances the
// engine's clock by the chosen frame time instead of 1/60 s.
class SlowClock
{
public:
    static void Set(double fFrameSeconds)
    {
        s_fFromFixed = Aux::AppAnimator::FixedStepTime();
        s_fFromSlow = Now();
        s_fScale = fFrameSeconds / Aux::AppAnimator::FRAME_SECONDS;
    }
    static f64 Now()
    {
        return s_fFromSlow + (Aux::AppAnimator::FixedStepTime() - s_fFromFixed) * s_fScale;
    }

private:
    static double s_fFromFixed;
    static double s_fFromSlow;
    static double s_fScale;
};

double SlowClock::s_fFromFixed = 0.0;
double SlowClock::s_fFromSlow = 0.0;
double SlowClock::s_fScale = 1.0;

class FrameTime : public PlayedProgram
{
protected:
    // What is read here is the hero's rise, not the picture.
    FrameTime() { m_nDrawnFrameInterval = 10; }

    void TearDown() override
    {
        Core::Clock::getInstance()->SetTimeSource(m_pFixedClock);
        PlayedProgram::TearDown();
    }

    // From here on, frames of fSeconds.
    void UseFrames(double fSeconds)
    {
        if (!m_pFixedClock) {
            SlowClock::Set(1.0 / 60.0);
            m_pFixedClock = Core::Clock::getInstance()->SetTimeSource(&SlowClock::Now);
        }
        SlowClock::Set(fSeconds);
        m_fFrame = fSeconds;
        Frames(2);
    }
    int FramesFor(double fSeconds) const { return int(std::ceil(fSeconds / m_fFrame)); }

    // The hero's highest point above where it stood, the space bar held for
    // half a second (past the jump's hold time).
    float HeldJumpPeak()
    {
        EXPECT_TRUE(FramesUntil([] { return CanAct(); }, FramesFor(4.0))) << Where();
        const float fGround = HeroAt().y;
        float fPeak = fGround;
        KeyDown(SDL_SCANCODE_SPACE);
        for (int i = 0; i < FramesFor(0.5); ++i) {
            Frames(1);
            fPeak = std::max(fPeak, HeroAt().y);
        }
        KeyUp(SDL_SCANCODE_SPACE);
        EXPECT_TRUE(FramesUntil(
            [&] {
                fPeak = std::max(fPeak, HeroAt().y);
                return OnTheGround() && HeroState() != "jump";
            },
            FramesFor(3.0)))
            << Where();
        return fPeak - fGround;
    }

    Core::Clock::TimeSource m_pFixedClock = nullptr;
    double m_fFrame = 1.0 / 60.0;
};

} // namespace

TEST_F(FrameTime, TheHeldJumpRisesAsHighAtEveryFrameTime)
{
    ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
    ASSERT_TRUE(DefeatEveryMonster());

    const double frames[] = {1.0 / 60.0, 1.0 / 30.0, 1.0 / 20.0, 0.09};
    float peaks[4] = {};
    for (int i = 0; i < 4; ++i) {
        UseFrames(frames[i]);
        peaks[i] = HeldJumpPeak();
        std::printf("jump peak with frames of %.4f s: %.1f world units\n", frames[i], double(peaks[i]));
    }
    for (int i = 0; i < 4; ++i) {
        // A plank at height 160 is within reach, with room to land on it.
        EXPECT_GT(peaks[i], 168.0f) << "frames of " << frames[i] << " s";
        EXPECT_NEAR(peaks[0], peaks[i], 2.0f) << "frames of " << frames[i] << " s";
    }
}

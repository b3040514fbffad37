#pragma once
// The frame animator: while animating, each firing runs one frame of the
// application object. The shell's loop asks it when a frame is due:
//   vsync       every pass of the loop (presenting waits for the display);
//               when frames come faster than the display could show them
//               (a virtual display, software GL: the swap does not wait),
//               it falls back to the timer;
//   timer       every 1/60 s of the steady clock;
//   fixed step  every pass of the loop, the engine clock stepped by exactly
//               1/60 s a frame (headless runs, where nothing paces the loop).
#include <chrono>

#include "Tier0/Utils/util_Types.h"

namespace Aux {

class AppAnimator
{
public:
    enum FrameSource : u32
    {
        FRAME_SOURCE_VSYNC = 0,
        FRAME_SOURCE_TIMER = 1,
        FRAME_SOURCE_FIXED_STEP = 2,
    };

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;
    // Frames in a row shorter than this tell a vsync animator that
    // presenting does not wait; a display at 60 Hz never gives them.
    static constexpr double SHORT_FRAME_SECONDS = 0.9 * FRAME_SECONDS;
    static constexpr u32 SHORT_FRAMES_TO_FALL_BACK = 3;

    // What animators made from now on use; the shell sets it before launching.
    static void SetFrameSource(FrameSource source) { s_DefaultSource = source; }
    static FrameSource GetDefaultFrameSource() { return s_DefaultSource; }

    // Not animating; logs the frame source it uses ("Aux::Animator using ...").
    AppAnimator();
    ~AppAnimator();
    AppAnimator(const AppAnimator&) = delete;
    AppAnimator& operator=(const AppAnimator&) = delete;

    // Nothing when already animating / already stopped.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return m_bAnimating; }
    FrameSource GetFrameSource() const { return m_Source; }

    // The loop's call: when animating and a frame is due, runs update and
    // answers true. A vsync animator times its frames and turns to the timer
    // (logging it) after SHORT_FRAMES_TO_FALL_BACK short frames in a row.
    bool Fire();
    // One frame of the application object.
    void update();
    // Seconds the loop may wait before the next frame is due (0: now).
    double SecondsToNextFrame() const;
    // Frame source firings since creation.
    u32 GetFiredCount() const { return m_nFired; }

    // The engine clock's source while a fixed-step animator animates: the
    // stepped time in seconds.
    static f64 FixedStepTime();
    // The stepped time back to 0, where a process starts it: a loop that
    // launches the program again in one process gives it the same frames.
    static void RestartFixedStepTime();

private:
    typedef std::chrono::steady_clock SteadyClock;

    void WatchVsyncFrame();

    static FrameSource s_DefaultSource;

    FrameSource m_Source;
    bool m_bAnimating = false;
    SteadyClock::time_point m_NextDue;
    u32 m_nFired = 0;
    SteadyClock::time_point m_LastFrameEnd; // vsync: when the previous frame was presented
    u32 m_nShortFrames = 0;                 // vsync: short frames in a row
};

} // namespace Aux

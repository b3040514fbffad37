#include "LibAux/App/aux_AppAnimator.h"

#include "LibAux/App/aux_Application.h"
#include "Tier0/Utils/util_Debug.h"

namespace Aux {

namespace {

// Seconds of the fixed-step clock; stepped forward, and back to 0 only when a
// launch restarts it.
f64 s_fFixedStepTime = 0.0;

const std::chrono::duration<double> FRAME_DURATION(AppAnimator::FRAME_SECONDS);

} // namespace

AppAnimator::FrameSource AppAnimator::s_DefaultSource = AppAnimator::FRAME_SOURCE_TIMER;

AppAnimator::AppAnimator() : m_Source(s_DefaultSource)
{
    switch (m_Source) {
    case FRAME_SOURCE_VSYNC:
        Utils::Log("Aux::Animator using vsync.");
        break;
    case FRAME_SOURCE_FIXED_STEP:
        Utils::Log("Aux::Animator using a fixed 1/60 s step.");
        break;
    default:
        Utils::Log("Aux::Animator using a 1/60 s timer.");
        break;
    }
}

AppAnimator::~AppAnimator() = default;

void AppAnimator::startAnimation()
{
    if (m_bAnimating)
        return;
    m_NextDue = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(FRAME_DURATION);
    m_bAnimating = true;
}

void AppAnimator::stopAnimation()
{
    m_bAnimating = false;
}

bool AppAnimator::Fire()
{
    if (!m_bAnimating)
        return false;
    if (m_Source == FRAME_SOURCE_TIMER) {
        const SteadyClock::time_point now = SteadyClock::now();
        if (now < m_NextDue)
            return false;
        m_NextDue += std::chrono::duration_cast<SteadyClock::duration>(FRAME_DURATION);
        // A timer that fell far behind fires once and starts over, as a
        // repeating timer skips the firings it missed.
        if (m_NextDue < now)
            m_NextDue = now + std::chrono::duration_cast<SteadyClock::duration>(FRAME_DURATION);
    } else if (m_Source == FRAME_SOURCE_FIXED_STEP) {
        s_fFixedStepTime += FRAME_SECONDS;
    }
    ++m_nFired;
    update();
    if (m_Source == FRAME_SOURCE_VSYNC)
        WatchVsyncFrame();
    return true;
}

void AppAnimator::WatchVsyncFrame()
{
    const SteadyClock::time_point now = SteadyClock::now();
    const bool bFirst = m_nFired == 1;
    const std::chrono::duration<double> frame = now - m_LastFrameEnd;
    m_LastFrameEnd = now;
    if (bFirst)
        return;
    m_nShortFrames = frame.count() < SHORT_FRAME_SECONDS ? m_nShortFrames + 1 : 0;
    if (m_nShortFrames < SHORT_FRAMES_TO_FALL_BACK)
        return;
    Utils::Log("Aux::Animator: presenting does not wait for the display (%.1f ms a frame); using a 1/60 s timer.",
               frame.count() * 1000.0);
    m_Source = FRAME_SOURCE_TIMER;
    m_NextDue = now + std::chrono::duration_cast<SteadyClock::duration>(FRAME_DURATION);
}

void AppAnimator::update()
{
    Application::getInstance()->Update();
}

double AppAnimator::SecondsToNextFrame() const
{
    if (!m_bAnimating || m_Source != FRAME_SOURCE_TIMER)
        return 0.0;
    const std::chrono::duration<double> left = m_NextDue - SteadyClock::now();
    return left.count() > 0.0 ? left.count() : 0.0;
}

f64 AppAnimator::FixedStepTime()
{
    return s_fFixedStepTime;
}

void AppAnimator::RestartFixedStepTime()
{
    s_fFixedStepTime = 0.0;
}

} // namespace Aux

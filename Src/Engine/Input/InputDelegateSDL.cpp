// SDL2 input into the touch view. SDL reports fingers with arbitrary ids and
// positions normalised to the window; the view gives each a slot of its own.
// Mouse events that SDL makes up from touches are skipped, so a finger is not
// seen twice.
#include <SDL.h>

#include "Engine/Input/core_InputDelegate.h"

namespace Core {

namespace {

// One platform id per finger of a touch device.
u64 FingerKey(SDL_TouchID touchId, SDL_FingerID fingerId)
{
    const u64 nTouch = u64(touchId);
    const u64 nFinger = u64(fingerId);
    const u64 nKey = nFinger ^ (nTouch * 0x9E3779B97F4A7C15ull);
    // The mouse keeps its own id.
    return nKey == InputDelegate::MOUSE_TOUCH_ID ? nKey - 1 : nKey;
}

} // namespace

bool InputDelegate::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        m_bMouseDown = true;
        TouchBegan(MOUSE_TOUCH_ID, float(event.button.x), float(event.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_bMouseDown)
            return false;
        TouchMoved(MOUSE_TOUCH_ID, float(event.motion.x), float(event.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return false;
        m_bMouseDown = false;
        TouchEnded(MOUSE_TOUCH_ID, float(event.button.x), float(event.button.y));
        return true;
    case SDL_FINGERDOWN: {
        const u64 nId = FingerKey(event.tfinger.touchId, event.tfinger.fingerId);
        const float x = event.tfinger.x * m_fViewWidth, y = event.tfinger.y * m_Mapping.fViewHeight;
        TouchBegan(nId, x, y);
        PinchFingerDown(nId, x, y);
        return true;
    }
    case SDL_FINGERMOTION: {
        const u64 nId = FingerKey(event.tfinger.touchId, event.tfinger.fingerId);
        const float x = event.tfinger.x * m_fViewWidth, y = event.tfinger.y * m_Mapping.fViewHeight;
        TouchMoved(nId, x, y);
        PinchFingerMoved(nId, x, y);
        return true;
    }
    case SDL_FINGERUP: {
        const u64 nId = FingerKey(event.tfinger.touchId, event.tfinger.fingerId);
        // The pinch ends before its fingers' ends, which it then swallows.
        PinchFingerUp(nId);
        TouchEnded(nId, event.tfinger.x * m_fViewWidth, event.tfinger.y * m_Mapping.fViewHeight);
        return true;
    }
    case SDL_WINDOWEVENT:
        // Releases outside an unfocused window never arrive.
        if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
            return false;
        CancelAllTouches();
        return true;
    default:
        return false;
    }
}

} // namespace Core

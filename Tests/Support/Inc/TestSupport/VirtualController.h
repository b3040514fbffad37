#pragma once
// A game controller plugged in for a test: SDL's virtual one, with every
// standard button and axis, which SDL reports as any controller.
#include <SDL.h>

namespace TestSupport {

// The new device's index, or -1 (SDL_GetError tells why). Without axes it
// is a controller of buttons only, as older pads are.
inline int AttachVirtualController(const char* name, bool bWithAxes = true)
{
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = bWithAxes ? SDL_CONTROLLER_AXIS_MAX : 0;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    return SDL_JoystickAttachVirtualEx(&desc);
}

} // namespace TestSupport

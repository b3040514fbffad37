#pragma once
// A connected game controller, and the list of them. Buttons and d-pad
// directions reach the input device as key events with codes from 257 (each
// also sent as the engine key the game mapped it to, first); the sticks are
// four axes (up negative) that press mapped keys past a threshold. On Linux
// the controllers are SDL2 game controllers; connections come through the
// connection handler once discovery has started. Everything runs on the main
// thread, between frames.
#include <vector>

#include "Tier0/Utils/util_String.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace Core {

class iOSJoyStick
{
public:
    // Controller key codes; 259 and 262 are never sent.
    enum Code : u32
    {
        KEY_A = 257,
        KEY_B = 258,
        KEY_X = 260,
        KEY_Y = 261,
        KEY_DPAD_LEFT = 263,
        KEY_DPAD_RIGHT = 264,
        KEY_DPAD_UP = 265,
        KEY_DPAD_DOWN = 266,
        KEY_LEFT_SHOULDER = 267,
        KEY_LEFT_TRIGGER = 268, // extended profile only
        KEY_RIGHT_SHOULDER = 269,
        KEY_RIGHT_TRIGGER = 270 // extended profile only
    };

    // Stick axes (extended profile only); the y axes grow downward.
    enum Axis : u32
    {
        AXIS_LEFT_X = 0,
        AXIS_LEFT_Y = 1,
        AXIS_RIGHT_X = 2,
        AXIS_RIGHT_Y = 3
    };

    // Travel from which an analog trigger counts as pressed.
    static constexpr float TRIGGER_PRESSED = 0.25f;

    // Subscribes the connection handler to connections and disconnections
    // (once, however often it is called) and starts SDL's controller
    // subsystem, which reports the controllers already plugged in.
    static void StartDiscovery();
    // Connected controllers.
    static u32 GetCount();
    static iOSJoyStick* Get(u32 nIndex);

    // A controller code's new state, to the input device: its mapped key
    // first, then the code itself; an unchanged state sends nothing.
    static void SendKey(u32 nCode, bool bPressed);
    // A stick axis's new value (-1 to 1), pressing and releasing its mapped keys.
    static void SendAxis(u32 nAxis, float fValue);
    // Releases every controller key the input device holds, the keys mapped
    // to them and the keys of the mapped axes.
    static void ReleaseAllKeys();

    // The connection handler's calls. A new controller gets a record (taking
    // over the caller's reference); a known one is ignored (the reference is
    // dropped). A disconnection releases every key and forgets the record.
    static void OnConnected(SDL_GameController* controller);
    static void OnDisconnected(SDL_GameController* controller);
    // Engine shutdown: every controller forgotten as if disconnected, the
    // connection handler gone, SDL's controller subsystem stopped.
    static void Shutdown();

    // SDL2's controller events: connections to the handler, buttons, triggers
    // and sticks of known controllers to their records. True when used.
    static bool HandleEvent(const SDL_Event& event);

    const Utils::String& GetVendorName() const { return m_VendorName; }
    SDL_GameController* GetController() const { return m_pController; }
    // Sticks and triggers report; without, only the buttons and d-pad do.
    bool HasExtendedProfile() const { return m_bExtended; }

    // This controller's elements changing, as SDL numbers them
    // (SDL_GameControllerButton, SDL_GameControllerAxis with -32768 to 32767).
    void OnButton(u32 nButton, bool bPressed);
    void OnAxis(u32 nAxis, i32 nValue);

private:
    iOSJoyStick(SDL_GameController* controller, const Utils::String& vendorName);
    ~iOSJoyStick();
    iOSJoyStick(const iOSJoyStick&) = delete;
    iOSJoyStick& operator=(const iOSJoyStick&) = delete;

    // Which elements report: the extended profile's or the basic one's.
    void InstallHandlers();
    static iOSJoyStick* FindByInstance(i32 nInstanceId);

    Utils::String m_VendorName;
    SDL_GameController* m_pController; // one reference, closed with the record
    bool m_bExtended = false;

    static std::vector<iOSJoyStick*> s_Controllers; // in connection order
};

} // namespace Core

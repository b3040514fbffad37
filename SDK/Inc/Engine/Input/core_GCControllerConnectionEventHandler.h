#pragma once
// Relays controller connections and disconnections to two callbacks. It
// observes SDL2's controller device events once subscribed: a device added is
// opened and handed to the connection callback, a device removed hands its
// controller to the disconnection callback. Subscribing starts SDL's
// controller subsystem; destroying the handler stops it again.
#include "Tier0/Utils/util_Types.h"

typedef struct _SDL_GameController SDL_GameController;
union SDL_Event;

namespace Core {

class GCControllerConnectionEventHandler
{
public:
    // The connection callback takes over the controller's reference.
    typedef void (*ControllerBlock)(SDL_GameController* controller);

    static GCControllerConnectionEventHandler* getInstance();
    // Unsubscribes and frees the handler; nothing when there is none.
    static void destroyInstance();
    static bool HasInstance();

    // Stores the callbacks; the first call subscribes, later ones only
    // replace the callbacks, so each notice is relayed once.
    void observerConnection(ControllerBlock connection, ControllerBlock disconnection);
    bool IsObserving() const { return m_bObserving; }

    // SDL_CONTROLLERDEVICEADDED and SDL_CONTROLLERDEVICEREMOVED while
    // subscribed; true when relayed.
    bool HandleEvent(const SDL_Event& event);

private:
    GCControllerConnectionEventHandler() = default;
    ~GCControllerConnectionEventHandler();

    ControllerBlock m_pConnection = nullptr;
    ControllerBlock m_pDisconnection = nullptr;
    bool m_bObserving = false;

    static GCControllerConnectionEventHandler* s_pInstance;
};

} // namespace Core

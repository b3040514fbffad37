#include "Engine/Input/core_GCControllerConnectionEventHandler.h"

#include <SDL.h>

#include "Tier0/Utils/util_Debug.h"

namespace Core {

GCControllerConnectionEventHandler* GCControllerConnectionEventHandler::s_pInstance = nullptr;

GCControllerConnectionEventHandler* GCControllerConnectionEventHandler::getInstance()
{
    if (!s_pInstance)
        s_pInstance = new GCControllerConnectionEventHandler();
    return s_pInstance;
}

void GCControllerConnectionEventHandler::destroyInstance()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool GCControllerConnectionEventHandler::HasInstance()
{
    return s_pInstance != nullptr;
}

GCControllerConnectionEventHandler::~GCControllerConnectionEventHandler()
{
    if (m_bObserving)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GCControllerConnectionEventHandler::observerConnection(ControllerBlock connection, ControllerBlock disconnection)
{
    m_pConnection = connection;
    m_pDisconnection = disconnection;
    if (m_bObserving)
        return;
    // SDL reports controllers only while its controller subsystem runs; it
    // then also reports those plugged in before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Utils::LogError("GCControllerConnectionEventHandler: no game controllers [%s]", SDL_GetError());
        return;
    }
    m_bObserving = true;
}

bool GCControllerConnectionEventHandler::HandleEvent(const SDL_Event& event)
{
    if (!m_bObserving)
        return false;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // Added devices come by device index.
        SDL_GameController* const controller = SDL_GameControllerOpen(event.cdevice.which);
        if (!controller) {
            Utils::LogError("GCControllerConnectionEventHandler: controller [%d] did not open [%s]",
                            int(event.cdevice.which), SDL_GetError());
            return true;
        }
        if (m_pConnection)
            m_pConnection(controller);
        else
            SDL_GameControllerClose(controller);
        return true;
    }
    if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Removed ones by instance id; null when nobody opened it.
        SDL_GameController* const controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
        if (m_pDisconnection)
            m_pDisconnection(controller);
        return true;
    }
    return false;
}

} // namespace Core

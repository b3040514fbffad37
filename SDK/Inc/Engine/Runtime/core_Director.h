#pragma once
// The scene director: runs the current scene and draws it through the main
// render system. Only what the render systems and the root reach exists so
// far; scenes, transitions and the frame's drawing arrive with the scenes.
#include "Tier0/Utils/util_String.h"

namespace Base {
struct EventArgs;
}

namespace Core {

class RenderSystem;

class Director
{
public:
    // The engine's director, built on first use.
    static Director* getInstance();

    RenderSystem* m_pRenderSystem = nullptr; // the main render system (not owned); the first field

    // A render-context resize, after the user-interface camera followed it.
    // Forwarded to the current scene once scenes exist.
    void OnWindowResized(Base::EventArgs* event);
    // True while a scene is current: the main render system then leaves its
    // passes to the scene's own drawing.
    bool HasScene() const { return false; }
    // True while a scene switch runs: the root then skips the input update.
    bool HasTransition() const { return false; }

    // The root's frame, while the director has a render system: the scene's
    // update (Update, reading the root's frame time) and, at the end of the
    // frame, the start of a switch asked for during it.
    void Update();
    void ProcessPendingSwitch();
    // Engine shutdown: the scenes go.
    void Destroy();
    // The cursor image the root names at start-up; not shown on this platform.
    void SetCursor(const Utils::String& imageName);
};

} // namespace Core

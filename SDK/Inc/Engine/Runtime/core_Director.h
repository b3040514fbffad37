#pragma once
// The scene director: runs the current scene and draws it through the main
// render system. Only what the render systems reach exists so far; scenes,
// windows and the frame's drawing arrive with the application runtime.
namespace Base {
struct EventArgs;
}

namespace Core {

class RenderSystem;

class Director
{
public:
    RenderSystem* m_pRenderSystem = nullptr; // the main render system (not owned); the first field

    // A render-context resize, after the user-interface camera followed it.
    // Forwarded to the current scene once scenes exist.
    void OnWindowResized(Base::EventArgs* event);
    // True while a scene is current: the main render system then leaves its
    // passes to the scene's own drawing.
    bool HasScene() const { return false; }
};

} // namespace Core

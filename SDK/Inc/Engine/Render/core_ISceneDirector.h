#pragma once
// What the render systems ask of the scene director, which the global pointer
// table holds: the render system that draws the screen, and word that this
// system's view was resized; and what the platform layer asks of it: the scene
// on screen. The director lives above the render system and implements it.
namespace Core {

class CScene;
class RenderSystem;

class ISceneDirector
{
public:
    // Null until the director is bound to a render system.
    virtual RenderSystem* GetMainRenderSystem() const = 0;
    // The main render system's view was resized; the user-interface camera
    // follows it already.
    virtual void OnWindowResized() = 0;
    // The incoming scene of a running switch, else the current scene; null
    // when there is none. No reference is added.
    virtual CScene* GetCurrentScene() const = 0;

protected:
    virtual ~ISceneDirector() = default;
};

} // namespace Core

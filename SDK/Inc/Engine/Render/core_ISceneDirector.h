#pragma once
// What the render systems ask of the scene director, which the global pointer
// table holds: the render system that draws the screen, and word that this
// system's view was resized. The director lives above the render system and
// implements it.
namespace Core {

class RenderSystem;

class ISceneDirector
{
public:
    // Null until the director is bound to a render system.
    virtual RenderSystem* GetMainRenderSystem() const = 0;
    // The main render system's view was resized; the user-interface camera
    // follows it already.
    virtual void OnWindowResized() = 0;

protected:
    virtual ~ISceneDirector() = default;
};

} // namespace Core

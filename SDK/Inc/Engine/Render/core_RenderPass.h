#pragma once
// One step of a render system's frame. Passes run in list order between the
// render system's begin and end; a scene reset drops the passes that are not
// persistent.
#include "Tier0/Utils/util_RefCount.h"

namespace Core {

class RenderSystem;

class RenderPass : public Utils::RefCount
{
public:
    virtual void Render(RenderSystem* system) {}
    // Told when the pass leaves a render system (scene reset or destruction).
    virtual void OnRemoved(RenderSystem* system) {}
    // False: a scene reset drops the pass.
    virtual bool IsPersistent() const { return false; }

protected:
    ~RenderPass() override = default;
};

// Clears colour, and depth where the frame can test against it (3D draws of
// the scene, an extra renderer, a frame listener or another pass), and draws
// the render system's 3D scene through the 3D pipeline. Survives scene resets.
class RenderPass_Default : public RenderPass
{
public:
    // With one reference for the caller.
    static RenderPass_Default* Create() { return new RenderPass_Default(); }

    void Render(RenderSystem* system) override;
    bool IsPersistent() const override { return true; }

protected:
    RenderPass_Default() = default;
    ~RenderPass_Default() override = default;
};

} // namespace Core

#pragma once
// What animation notifies do to a 2D particle system hanging on a skeleton
// tag. The 2D particle system implements it beside its entity base.
namespace Core {

class IParticleSystem2D
{
public:
    virtual ~IParticleSystem2D() = default;

    // Emits again from the start; live particles keep running.
    virtual void start() = 0;
    // Stops emitting; live particles run out.
    virtual void stop() = 0;
    // Emits again from the start with every live particle removed.
    virtual void resetSystem() = 0;
};

} // namespace Core

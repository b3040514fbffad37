#pragma once
// How a particle system is drawn: the system talks to its renderer only
// through these operations (configuration, attach and detach, notice of each
// emitted and expired particle, one update a frame after the simulation).
// The base does nothing for most of them.
#include "Component/cu_Component.h"

namespace Core {

class Node;
class Particle;
class ParticleSystem;

class ParticleRenderer : public CU::Component
{
public:
    virtual void setParticleSystem(ParticleSystem* system) { m_pSystem = system; }
    ParticleSystem* getParticleSystem() const { return m_pSystem; }
    virtual void setMaterial(const Utils::String&) {}
    virtual Utils::String getMaterial() const { return Utils::String(); }
    virtual void setTexture(const Utils::String&) {}
    virtual Utils::String getTexture() const { return Utils::String(); }
    virtual void setQuota(u32 count) = 0;
    virtual void attachToNode(Node*) {}
    virtual void detach() {}
    virtual void setSortEnabled(bool) {}
    virtual void setDefaultWidth(float) {}
    virtual void setDefaultHeight(float) {}
    virtual void setDefaultRotation(float) {}
    virtual void setLocalSpace(bool) {}
    virtual void onParticleEmitted(Particle*) {}
    virtual void onParticleExpired(Particle*) {}
    virtual void setTrailEnabled(bool) {}
    virtual bool getTrailEnabled() const { return false; }
    virtual void setTrailLength(float) {}
    virtual float getTrailLength() const { return 0.0f; }
    virtual void setTrailSubdivision(u32) {}
    virtual u32 getTrailSubdivision() const { return 0; }
    virtual void setTrailMaterial(const Utils::String&) {}
    virtual Utils::String getTrailMaterial() const { return Utils::String(); }
    virtual void setTrailTexture(const Utils::String&) {}
    virtual Utils::String getTrailTexture() const { return Utils::String(); }
    // onParticleExpired for every live particle of the system, in order.
    virtual void expireAll();
    virtual void setDistortionStrength(float) {}
    virtual float getDistortionStrength() const { return 0.0f; }
    // After each tick of the system.
    virtual void update() {}

    Utils::String m_Name;

protected:
    ParticleRenderer();
    ~ParticleRenderer() override = default;

    ParticleSystem* m_pSystem = nullptr; // not owned
};

} // namespace Core

#pragma once
// Changes a system's live particles every simulation step. The system runs
// update once a step for each enabled affector, which visits every live
// particle; new particles pass through initParticle.
#include "Component/cu_Component.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/math_Vector3.h"

namespace Core {

class Particle;
class ParticleSystem;

class ParticleAffector : public CU::Component
{
public:
    // False (name kept) when a sibling affector of the system has the name.
    bool setName(const Utils::String& name);
    const Utils::String& getName() const { return m_Name; }

    // Stores dt, then affectParticle for every live particle.
    virtual void update(float dt);
    virtual void initParticle(Particle*) {}
    virtual void reset() {}
    // Runs reset when the value changes.
    virtual void setEnabled(bool enabled);
    virtual void affectParticle(Particle* particle) = 0;
    bool isEnabled() const { return m_bEnabled; }

    ParticleSystem* getSystem() const { return m_pSystem; }
    void setSystem(ParticleSystem* system) { m_pSystem = system; }

    Utils::String m_Name;

protected:
    ParticleAffector();
    // Leaves its system (without release: nothing is left to release).
    ~ParticleAffector() override;

    // The x component of the system's world scale (1 without a system).
    float systemScale() const;
    // The system's world orientation applied to (position x scale), plus its
    // world position; the position scaled alone without a system.
    Math::Vector3 worldPosition(const Math::Vector3& position, float scale) const;
    // The system's world orientation (identity without a system).
    Math::Quaternion systemOrientation() const;
    // What update does, with the affector's own affectParticle called
    // directly: one virtual call a step instead of one a particle.
    template <class Affector> void affectAll(Affector* self, float dt);

    ParticleSystem* m_pSystem = nullptr; // not owned
    bool m_bEnabled = true;
    float m_fDt = 0.0f; // of the current step
};

// Replaces colour channels by the ramp's (opaque white); while it is enabled
// the system's move step leaves those channels alone.
class ParticleAffector_Color : public ParticleAffector
{
public:
    static ParticleAffector_Color* create();

    void initParticle(Particle* particle) override { affectParticle(particle); }
    void affectParticle(Particle* particle) override;

    // The ramp stays opaque white: the texture is not read.
    void setTexture(const Utils::String&) {}
    const Utils::String& getTexture() const { return m_Texture; }

    bool m_bUseRGB = true;
    bool m_bUseAlpha = true;

protected:
    ParticleAffector_Color();

private:
    Utils::String m_Texture;
};

// A constant acceleration (system space, scaled), a push across the motion
// and an angular acceleration.
class ParticleAffector_FixedAcceleration : public ParticleAffector
{
public:
    static ParticleAffector_FixedAcceleration* create();

    void update(float dt) override;
    void affectParticle(Particle* particle) override;

    Math::Vector3 m_vAcceleration{0.0f, 0.0f, 0.0f};
    float m_fRotationAcceleration = 0.0f; // radians per second squared
    float m_fOrthoAcceleration = 0.0f;

protected:
    ParticleAffector_FixedAcceleration();

private:
    Math::Vector3 m_vScaledAcceleration{0.0f, 0.0f, 0.0f};
    float m_fScaledOrtho = 0.0f;
};

// Slows particles inside a sphere.
class ParticleAffector_Resistance : public ParticleAffector
{
public:
    static ParticleAffector_Resistance* create();

    void update(float dt) override;
    void affectParticle(Particle* particle) override;

    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f};
    float m_fRadius = 10.0f;
    float m_fFactor = 1.0f;

protected:
    ParticleAffector_Resistance();

private:
    Math::Vector3 m_vWorldPosition{0.0f, 0.0f, 0.0f};
    float m_fSquaredRadius = 100.0f;
};

// Pulls particles toward a point, harder the closer they are; particles
// within the radius stop.
class ParticleAffector_Magnet : public ParticleAffector
{
public:
    static ParticleAffector_Magnet* create();

    void update(float dt) override;
    void affectParticle(Particle* particle) override;

    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f};
    float m_fRadius = 1.0f;
    float m_fForce = 0.0f;

protected:
    ParticleAffector_Magnet();

private:
    Math::Vector3 m_vWorldPosition{0.0f, 0.0f, 0.0f};
    float m_fScaledRadius = 1.0f;
    float m_fScaledForce = 0.0f;
};

// Swirls particle positions about a centre: one angular rate per axis of the
// vortex frame, slower with distance. Direction and speed are kept.
class ParticleAffector_Vortex : public ParticleAffector
{
public:
    static ParticleAffector_Vortex* create();

    void update(float dt) override;
    void affectParticle(Particle* particle) override;

    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f};
    Math::Quaternion m_qOrientation = Math::Quaternion::IDENTITY; // taken as given, not normalised
    Math::Vector3 m_vForce{0.0f, 0.0f, 0.0f}; // radians per second about x, y, z

protected:
    ParticleAffector_Vortex();

private:
    Math::Vector3 m_vWorldPosition{0.0f, 0.0f, 0.0f};
    Math::Quaternion m_qWorldOrientation = Math::Quaternion::IDENTITY;
    Math::Quaternion m_qInverseOrientation = Math::Quaternion::IDENTITY;
    Math::Vector3 m_vScaledForce{0.0f, 0.0f, 0.0f};
};

// Pushes particles along the Y axis of its frame with a force that falls off
// linearly with distance (ForceValue / Range a unit); the push is divided by
// each particle's mass, and particles of no mass are left alone.
class ParticleAffector_XForce : public ParticleAffector
{
public:
    static constexpr float MIN_MASS = 1e-6f;

    static ParticleAffector_XForce* create();

    void update(float dt) override;
    void affectParticle(Particle* particle) override;

    // Both recompute the falloff, whatever order they come in.
    void setForceValue(float force);
    void setRange(float range);
    float getForceValue() const { return m_fForceValue; }
    float getRange() const { return m_fRange; }
    // ForceValue / Range, 0 when Range <= 1e-6.
    float getFalloff() const { return m_fFalloff; }

    Math::Vector3 m_vPosition{0.0f, 0.0f, 0.0f};
    Math::Quaternion m_qOrientation = Math::Quaternion::IDENTITY;

protected:
    ParticleAffector_XForce();

private:
    void updateFalloff();

    float m_fForceValue = 0.0f;
    float m_fRange = 0.0f;
    float m_fFalloff = 0.0f;
    Math::Vector3 m_vWorldPosition{0.0f, 0.0f, 0.0f};
    Math::Vector3 m_vWorldUp{0.0f, 1.0f, 0.0f};
    float m_fScaledForce = 0.0f;
};

} // namespace Core

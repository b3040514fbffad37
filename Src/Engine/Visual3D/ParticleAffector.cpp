#include "Engine/Visual3D/core_ParticleAffector.h"

#include <algorithm>

#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

namespace {

// v / |v| when |v| > 1e-8, else v unchanged.
Math::Vector3 Normalised(const Math::Vector3& v)
{
    const float length = v.length();
    return length > 1e-8f ? v * (1.0f / length) : v;
}

// The particle moves with velocity v from now on.
void SetVelocity(Particle* particle, const Math::Vector3& v)
{
    const float speed = v.length();
    particle->m_fSpeed = speed;
    particle->m_vDirection = speed > 1e-8f ? v * (1.0f / speed) : v;
}

} // namespace

ParticleAffector::ParticleAffector()
{
    setClass(GetEngineClass<ParticleAffector>());
}

ParticleAffector::~ParticleAffector()
{
    // Already at no references: releasing again would delete twice.
    if (m_pSystem)
        m_pSystem->removeAffector(this, false);
}

bool ParticleAffector::setName(const Utils::String& name)
{
    if (m_pSystem) {
        for (u32 i = 0; i < m_pSystem->getAffectorCount(); ++i) {
            const ParticleAffector* const sibling = m_pSystem->getAffector(i);
            if (sibling != this && sibling->m_Name == name)
                return false;
        }
    }
    m_Name = name;
    return true;
}

void ParticleAffector::update(float dt)
{
    m_fDt = dt;
    if (!m_pSystem)
        return;
    for (Particle* const particle : m_pSystem->getActiveParticles())
        affectParticle(particle);
}

template <class Affector> void ParticleAffector::affectAll(Affector* self, float dt)
{
    m_fDt = dt;
    if (!m_pSystem)
        return;
    const ParticleSystem::ParticleList particles = m_pSystem->getActiveParticles();
    for (Particle* const* at = particles.begin(); at != particles.end(); ++at) {
        Particle::prefetchAhead(at, particles.end());
        self->Affector::affectParticle(*at);
    }
}

void ParticleAffector::setEnabled(bool enabled)
{
    if (enabled == m_bEnabled)
        return;
    m_bEnabled = enabled;
    reset();
}

float ParticleAffector::systemScale() const
{
    return m_pSystem ? m_pSystem->getWorldScale().x : 1.0f;
}

Math::Vector3 ParticleAffector::worldPosition(const Math::Vector3& position, float scale) const
{
    if (!m_pSystem)
        return position * scale;
    return m_pSystem->getWorldOrientation() * (position * scale) + m_pSystem->getWorldPosition();
}

Math::Quaternion ParticleAffector::systemOrientation() const
{
    return m_pSystem ? m_pSystem->getWorldOrientation() : Math::Quaternion::IDENTITY;
}

ParticleAffector_Color* ParticleAffector_Color::create()
{
    return new ParticleAffector_Color();
}

ParticleAffector_Color::ParticleAffector_Color() : m_Texture("core/white.tex")
{
    setClass(GetEngineClass<ParticleAffector_Color>());
}

void ParticleAffector_Color::affectParticle(Particle* particle)
{
    // The ramp is opaque white.
    if (m_bUseRGB) {
        particle->m_Colour.r = 1.0f;
        particle->m_Colour.g = 1.0f;
        particle->m_Colour.b = 1.0f;
    }
    if (m_bUseAlpha)
        particle->m_Colour.a = 1.0f;
}

ParticleAffector_FixedAcceleration* ParticleAffector_FixedAcceleration::create()
{
    return new ParticleAffector_FixedAcceleration();
}

ParticleAffector_FixedAcceleration::ParticleAffector_FixedAcceleration()
{
    setClass(GetEngineClass<ParticleAffector_FixedAcceleration>());
}

void ParticleAffector_FixedAcceleration::update(float dt)
{
    const float s = systemScale();
    m_vScaledAcceleration = m_vAcceleration * s;
    m_fScaledOrtho = m_fOrthoAcceleration * s;
    affectAll(this, dt);
}

void ParticleAffector_FixedAcceleration::affectParticle(Particle* particle)
{
    Math::Vector3 ortho = particle->m_vDirection.crossProduct(Math::Vector3(1.0f, 0.0f, 0.0f));
    if (ortho.squaredLength() < 1e-12f)
        ortho = particle->m_vDirection.crossProduct(Math::Vector3(0.0f, 1.0f, 0.0f));
    ortho = Normalised(ortho);
    const Math::Vector3 velocity = particle->m_vDirection * particle->m_fSpeed +
                                   (m_vScaledAcceleration + ortho * m_fScaledOrtho) * m_fDt;
    SetVelocity(particle, velocity);
    particle->m_fRotationSpeed += m_fRotationAcceleration * m_fDt;
}

ParticleAffector_Resistance* ParticleAffector_Resistance::create()
{
    return new ParticleAffector_Resistance();
}

ParticleAffector_Resistance::ParticleAffector_Resistance()
{
    setClass(GetEngineClass<ParticleAffector_Resistance>());
}

void ParticleAffector_Resistance::update(float dt)
{
    const float s = systemScale();
    m_vWorldPosition = worldPosition(m_vPosition, s);
    m_fSquaredRadius = m_fRadius * m_fRadius * s * s;
    affectAll(this, dt);
}

void ParticleAffector_Resistance::affectParticle(Particle* particle)
{
    if ((particle->m_vPosition - m_vWorldPosition).squaredLength() < m_fSquaredRadius)
        particle->m_fSpeed -= particle->m_fSpeed * m_fFactor * m_fDt;
}

ParticleAffector_Magnet* ParticleAffector_Magnet::create()
{
    return new ParticleAffector_Magnet();
}

ParticleAffector_Magnet::ParticleAffector_Magnet()
{
    setClass(GetEngineClass<ParticleAffector_Magnet>());
}

void ParticleAffector_Magnet::update(float dt)
{
    const float s = systemScale();
    m_vWorldPosition = worldPosition(m_vPosition, s);
    m_fScaledRadius = m_fRadius * s;
    m_fScaledForce = m_fForce * s;
    affectAll(this, dt);
}

void ParticleAffector_Magnet::affectParticle(Particle* particle)
{
    const Math::Vector3 toMagnet = m_vWorldPosition - particle->m_vPosition;
    const float distance = toMagnet.length();
    if (distance <= 0.0f)
        return;
    if (distance <= m_fScaledRadius) {
        particle->m_fSpeed = 0.0f;
        return;
    }
    const Math::Vector3 pull = Normalised(toMagnet) * (m_fScaledForce / (distance + 1.0f) * m_fDt);
    SetVelocity(particle, particle->m_vDirection * particle->m_fSpeed + pull);
}

ParticleAffector_Vortex* ParticleAffector_Vortex::create()
{
    return new ParticleAffector_Vortex();
}

ParticleAffector_Vortex::ParticleAffector_Vortex()
{
    setClass(GetEngineClass<ParticleAffector_Vortex>());
}

void ParticleAffector_Vortex::update(float dt)
{
    const float s = systemScale();
    m_vWorldPosition = worldPosition(m_vPosition, s);
    m_qWorldOrientation = systemOrientation() * m_qOrientation;
    m_qInverseOrientation = m_qWorldOrientation.inverse();
    m_vScaledForce = m_vForce * s;
    affectAll(this, dt);
}

void ParticleAffector_Vortex::affectParticle(Particle* particle)
{
    const Math::Vector3 local = m_qInverseOrientation * (particle->m_vPosition - m_vWorldPosition);
    const float k = m_fDt / (local.squaredLength() + 1.0f);
    const Math::Quaternion turn = Math::Quaternion(m_vScaledForce.z * k, Math::Vector3(0.0f, 0.0f, 1.0f)) *
                                  Math::Quaternion(m_vScaledForce.y * k, Math::Vector3(0.0f, 1.0f, 0.0f)) *
                                  Math::Quaternion(m_vScaledForce.x * k, Math::Vector3(1.0f, 0.0f, 0.0f));
    particle->m_vPosition = m_qWorldOrientation * (turn * local) + m_vWorldPosition;
}

ParticleAffector_XForce* ParticleAffector_XForce::create()
{
    return new ParticleAffector_XForce();
}

ParticleAffector_XForce::ParticleAffector_XForce()
{
    setClass(GetEngineClass<ParticleAffector_XForce>());
}

void ParticleAffector_XForce::setForceValue(float force)
{
    m_fForceValue = force;
    updateFalloff();
}

void ParticleAffector_XForce::setRange(float range)
{
    m_fRange = range;
    updateFalloff();
}

void ParticleAffector_XForce::updateFalloff()
{
    m_fFalloff = m_fRange > 1e-6f ? m_fForceValue / m_fRange : 0.0f;
}

void ParticleAffector_XForce::update(float dt)
{
    const float s = systemScale();
    m_vWorldPosition = worldPosition(m_vPosition, s);
    m_vWorldUp = (systemOrientation() * m_qOrientation).yAxis();
    m_fScaledForce = m_fForceValue * s;
    affectAll(this, dt);
}

void ParticleAffector_XForce::affectParticle(Particle* particle)
{
    // A mass of (nearly) nothing would make the push infinite and the particle NaN.
    if (!(particle->m_fMass > MIN_MASS))
        return;
    const float distance = (m_vWorldPosition - particle->m_vPosition).length();
    const float force = std::max(m_fScaledForce - m_fFalloff * distance, 0.0f);
    const Math::Vector3 push = m_vWorldUp * (force / particle->m_fMass * m_fDt);
    SetVelocity(particle, particle->m_vDirection * particle->m_fSpeed + push);
}

} // namespace Core

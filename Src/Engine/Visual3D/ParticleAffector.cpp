#include "Engine/Visual3D/core_ParticleAffector.h"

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
    particle->m_fSpeed = v.length();
    particle->m_vDirection = Normalised(v);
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
    ParticleAffector::update(dt);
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
    if (m_pSystem)
        m_vWorldPosition = m_pSystem->getWorldOrientation() * (m_vPosition * s) + m_pSystem->getWorldPosition();
    else
        m_vWorldPosition = m_vPosition * s;
    m_fSquaredRadius = m_fRadius * m_fRadius * s * s;
    ParticleAffector::update(dt);
}

void ParticleAffector_Resistance::affectParticle(Particle* particle)
{
    if ((particle->m_vPosition - m_vWorldPosition).squaredLength() < m_fSquaredRadius)
        particle->m_fSpeed -= particle->m_fSpeed * m_fFactor * m_fDt;
}

} // namespace Core

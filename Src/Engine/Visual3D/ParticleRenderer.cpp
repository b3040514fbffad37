#include "Engine/Visual3D/core_ParticleRenderer.h"

#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

ParticleRenderer::ParticleRenderer()
{
    setClass(GetEngineClass<ParticleRenderer>());
}

void ParticleRenderer::expireAll()
{
    if (!m_pSystem)
        return;
    for (Particle* const particle : m_pSystem->getActiveParticles())
        onParticleExpired(particle);
}

} // namespace Core

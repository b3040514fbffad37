#include "Engine/Visual3D/core_ParticleSystem.h"

#include <algorithm>
#include <new>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

// A backlog above this is dropped: a long stall costs one step.
const float MAX_BACKLOG = 1.0f;

} // namespace

ParticleSystem* ParticleSystem::create()
{
    return new ParticleSystem();
}

ParticleSystem::ParticleSystem()
{
    setClass(GetEngineClass<ParticleSystem>());
    m_LocalBox.setExtents(Math::Vector3(-5.0f, -5.0f, -5.0f), Math::Vector3(5.0f, 5.0f, 5.0f));
    enableTick();
}

ParticleSystem::~ParticleSystem()
{
    disableTick();
    const std::vector<ParticleEmitter*> emitters = m_Emitters;
    for (ParticleEmitter* const emitter : emitters)
        removeComponent(emitter, true);
    const std::vector<ParticleAffector*> affectors = m_Affectors;
    for (ParticleAffector* const affector : affectors)
        removeComponent(affector, true);
    if (ParticleRenderer* const renderer = m_pRenderer) {
        renderer->detach();
        removeComponent(renderer, true);
    }
    m_Active.clear();
    m_Free.clear();
    deletePool();
}

void ParticleSystem::deletePool()
{
    for (Particle* const particle : m_Pool)
        particle->~Particle();
    m_Pool.clear();
    ::operator delete(m_pPoolBlock, std::align_val_t(alignof(Particle)));
    m_pPoolBlock = nullptr;
}

void ParticleSystem::setQuota(u32 quota)
{
    if (quota > MAX_QUOTA) {
        // A stored count this large would take gigabytes for particles no group can draw.
        Utils::LogError("ParticleSystem: a quota of [%u] is more than [%u]; [%u] is used.", quota, MAX_QUOTA, MAX_QUOTA);
        quota = MAX_QUOTA;
    }
    if (quota != m_Pool.size())
        m_nQuota = quota;
}

void ParticleSystem::setLocalSpace(bool localSpace)
{
    m_bLocalSpace = localSpace;
    if (m_pRenderer)
        m_pRenderer->setLocalSpace(localSpace);
}

void ParticleSystem::setDistortionStrength(float strength)
{
    m_fDistortionStrength = strength;
    if (m_pRenderer)
        m_pRenderer->setDistortionStrength(strength);
}

void ParticleSystem::setRenderer(ParticleRenderer* renderer)
{
    if (renderer)
        addComponent(renderer);
}

void ParticleSystem::removeEmitter(ParticleEmitter* emitter, bool release)
{
    if (emitter)
        removeComponent(emitter, release);
}

void ParticleSystem::removeAffector(ParticleAffector* affector, bool release)
{
    if (affector)
        removeComponent(affector, release);
}

ParticleAffector_Color* ParticleSystem::findColourAffector() const
{
    for (ParticleAffector* const affector : m_Affectors) {
        if (!affector->isEnabled())
            continue;
        if (ParticleAffector_Color* const colour = dynamic_cast<ParticleAffector_Color*>(affector))
            return colour;
    }
    return nullptr;
}

void ParticleSystem::onComponentAdded(CU::Component* component)
{
    GeomEntity::onComponentAdded(component);
    if (ParticleAffector* const affector = dynamic_cast<ParticleAffector*>(component)) {
        affector->setSystem(this);
        m_Affectors.push_back(affector);
    } else if (ParticleEmitter* const emitter = dynamic_cast<ParticleEmitter*>(component)) {
        emitter->setSystem(this);
        m_Emitters.push_back(emitter);
    } else if (ParticleRenderer* const renderer = dynamic_cast<ParticleRenderer*>(component)) {
        if (m_pRenderer && m_pRenderer != renderer) {
            ParticleRenderer* const old = m_pRenderer;
            old->detach();
            removeComponent(old, true);
        }
        m_pRenderer = renderer;
        renderer->setParticleSystem(this);
        m_bRendererNeedsSetup = true;
        renderer->setLocalSpace(m_bLocalSpace);
        if (ParticleRenderer_Billboard* const billboards = dynamic_cast<ParticleRenderer_Billboard*>(renderer))
            billboards->getBillboardGroup()->setVisible(isVisible());
    }
}

void ParticleSystem::onComponentRemoved(CU::Component* component)
{
    if (ParticleAffector* const affector = dynamic_cast<ParticleAffector*>(component)) {
        const auto found = std::find(m_Affectors.begin(), m_Affectors.end(), affector);
        if (found != m_Affectors.end()) {
            m_Affectors.erase(found);
            affector->setSystem(nullptr);
        }
    } else if (ParticleEmitter* const emitter = dynamic_cast<ParticleEmitter*>(component)) {
        const auto found = std::find(m_Emitters.begin(), m_Emitters.end(), emitter);
        if (found != m_Emitters.end()) {
            m_Emitters.erase(found);
            emitter->setSystem(nullptr);
        }
    } else if (component == m_pRenderer) {
        m_pRenderer->setParticleSystem(nullptr);
        m_pRenderer = nullptr;
    }
    GeomEntity::onComponentRemoved(component);
}

void ParticleSystem::onAttached(Node* node)
{
    if (m_pRenderer)
        m_pRenderer->attachToNode(node);
    GeomEntity::onAttached(node);
}

void ParticleSystem::onDetached()
{
    if (m_pRenderer)
        m_pRenderer->detach();
    GeomEntity::onDetached();
}

void ParticleSystem::setVisible(bool visible)
{
    GeomEntity::setVisible(visible);
    if (ParticleRenderer_Billboard* const billboards = dynamic_cast<ParticleRenderer_Billboard*>(m_pRenderer))
        billboards->getBillboardGroup()->setVisible(visible);
}

void ParticleSystem::resetSystem()
{
    for (ParticleEmitter* const emitter : m_Emitters)
        emitter->restart();
    for (ParticleAffector* const affector : m_Affectors)
        affector->reset();
    if (m_pRenderer)
        m_pRenderer->expireAll();
    m_Free.append(m_Active.data(), m_Active.data() + m_Active.size());
    m_Active.clear();
    m_fAccumulator = 0.0f;
}

void ParticleSystem::resizePool(u32 quota)
{
    resetSystem();
    m_Active.clear();
    m_Free.clear();
    deletePool();
    if (quota == 0)
        return;
    // Every record is in one list or the other: neither list grows past the pool.
    m_Active.reserve(quota);
    m_Free.reserve(quota);
    // One block in emission order: the steps walk the records nearly in
    // address order, which keeps a large pool streaming through the cache.
    m_pPoolBlock = static_cast<Particle*>(
        ::operator new(sizeof(Particle) * size_t(quota), std::align_val_t(alignof(Particle))));
    m_Pool.reserve(quota);
    for (u32 i = 0; i < quota; ++i) {
        m_Pool.push_back(new (m_pPoolBlock + i) Particle(this));
        m_Free.push_back(m_Pool.back());
    }
}

void ParticleSystem::setupRenderer()
{
    const bool resized = m_Pool.size() != m_nQuota;
    if (resized) {
        resizePool(m_nQuota);
        if (m_pRenderer && !m_bRendererNeedsSetup)
            m_pRenderer->setQuota(m_nQuota);
    }
    if (m_pRenderer && m_bRendererNeedsSetup) {
        m_pRenderer->setDefaultWidth(m_DefaultSize[0]);
        m_pRenderer->setDefaultHeight(m_DefaultSize[1]);
        m_pRenderer->setDefaultRotation(m_DefaultSize[2]);
        m_pRenderer->setQuota(m_nQuota);
        m_pRenderer->attachToNode(getNode());
        m_pRenderer->setDistortionStrength(m_fDistortionStrength);
        m_pRenderer->setLocalSpace(m_bLocalSpace);
        m_bRendererNeedsSetup = false;
    }
}

void ParticleSystem::tick(float dt)
{
    if (!getNode())
        return;
    setupRenderer();

    // A step of 0 or less would never drain the accumulator.
    const float step = m_StepLength > 0.0f ? m_StepLength : DEFAULT_STEP_LENGTH;
    m_fAccumulator += dt;
    if (m_fAccumulator > MAX_BACKLOG)
        m_fAccumulator = step;
    while (m_fAccumulator >= step) {
        expire(step);
        affect(step);
        move(step);
        emit(step);
        m_fAccumulator -= step;
    }
    if (m_pRenderer)
        m_pRenderer->update();
}

void ParticleSystem::expire(float dt)
{
    // One pass: survivors close up in order, the expired join the free list in order.
    size_t kept = 0;
    for (size_t i = 0; i < m_Active.size(); ++i) {
        Particle::prefetchAhead(m_Active.data() + i, m_Active.data() + m_Active.size());
        Particle* const particle = m_Active[i];
        if (particle->m_fTimeToLive < dt) {
            if (m_pRenderer)
                m_pRenderer->onParticleExpired(particle);
            m_Free.push_back(particle);
        } else {
            particle->m_fTimeToLive -= dt;
            m_Active[kept++] = particle;
        }
    }
    m_Active.resize(kept);
}

void ParticleSystem::affect(float dt)
{
    for (ParticleAffector* const affector : m_Affectors) {
        if (affector->isEnabled())
            affector->update(dt);
    }
}

void ParticleSystem::move(float dt)
{
    const ParticleAffector_Color* const colour = findColourAffector();
    const bool keepRGB = colour && colour->m_bUseRGB;
    const bool keepAlpha = colour && colour->m_bUseAlpha;
    Particle* const* const end = m_Active.data() + m_Active.size();
    for (Particle* const* at = m_Active.data(); at != end; ++at) {
        Particle::prefetchAhead(at, end);
        Particle* const particle = *at;
        particle->m_vPosition += particle->m_vDirection * (particle->m_fSpeed * dt);
        particle->m_bOwnRotation = true;
        particle->m_fRotation += particle->m_fRotationSpeed * dt;
        const Math::ColourValue evolved = particle->m_Colour + particle->m_ColourDelta * dt;
        if (!keepRGB) {
            particle->m_Colour.r = evolved.r;
            particle->m_Colour.g = evolved.g;
            particle->m_Colour.b = evolved.b;
        }
        if (!keepAlpha)
            particle->m_Colour.a = evolved.a;
        particle->m_fWidth += particle->m_fWidthDelta * dt;
        particle->m_fHeight += particle->m_fHeightDelta * dt;
        particle->m_bOwnSize = true;
        particle->advanceTexture(dt);
    }
}

Particle* ParticleSystem::allocateParticle()
{
    if (m_Free.empty())
        return nullptr;
    m_Free.moveFrontTo(m_Active, 1);
    return m_Active.back();
}

void ParticleSystem::toWorldSpace(Particle* particle) const
{
    const Math::Quaternion& orientation = getWorldOrientation();
    const Math::Vector3& scale = getWorldScale();
    particle->m_vPosition = orientation * (particle->m_vPosition * scale) + getWorldPosition();
    particle->m_qOrientation = orientation * particle->m_qOrientation;
    particle->m_vDirection = orientation * particle->m_vDirection;
    const float s = scale.x;
    particle->m_fWidth *= s;
    particle->m_fHeight *= s;
    particle->m_fWidthDelta *= s;
    particle->m_fHeightDelta *= s;
    particle->m_fMass *= s;
    particle->m_fSpeed *= s;
    particle->m_bOwnSize = true;
}

void ParticleSystem::emit(float dt)
{
    u32 requested = 0;
    for (ParticleEmitter* const emitter : m_Emitters)
        requested += emitter->getEmissionCount(dt, false);
    const u32 free = u32(m_Free.size());
    // Every emitter's share shrinks by the same ratio when the pool runs short.
    const float ratio = requested > free ? float(free) / float(requested) : 1.0f;

    for (ParticleEmitter* const emitter : m_Emitters) {
        const u32 n = u32(float(emitter->getEmissionCount(dt, true)) * ratio);
        for (u32 k = 0; k < n; ++k) {
            Particle* const particle = allocateParticle();
            if (!particle)
                break;
            emitter->initParticle(particle);
            for (ParticleAffector* const affector : m_Affectors) {
                if (affector->isEnabled())
                    affector->initParticle(particle);
            }
            if (!m_bLocalSpace)
                toWorldSpace(particle);
            particle->m_vStartPosition = particle->m_vPosition;
            const float t = float(k) * dt / float(n);
            particle->m_vPosition += particle->m_vDirection * (particle->m_fSpeed * t);
            particle->m_fRotation += particle->m_fRotationSpeed * t;
            particle->m_bOwnRotation = true;
            if (m_pRenderer)
                m_pRenderer->onParticleEmitted(particle);
        }
    }
}

} // namespace Core

#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_BillboardGroupRenderable.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"

namespace Core {

ParticleRenderer_Billboard* ParticleRenderer_Billboard::create()
{
    return new ParticleRenderer_Billboard();
}

ParticleRenderer_Billboard::ParticleRenderer_Billboard()
{
    setClass(GetEngineClass<ParticleRenderer_Billboard>());
    m_pGroup = BillboardGroup::create(1);
    m_pGroup->setLocalSpace(false);
    m_pBillboardNode = Node::create(nullptr, Utils::String("BBG"));
    m_pBillboardNode->attachObject(m_pGroup); // the node takes over the group's reference
}

ParticleRenderer_Billboard::~ParticleRenderer_Billboard()
{
    detach();
    Utils::SafeRelease(m_pBillboardNode);
}

void ParticleRenderer_Billboard::setParticleSystem(ParticleSystem* system)
{
    ParticleRenderer::setParticleSystem(system);
    if (!system)
        return;
    setQuota(system->getQuota());
    if (system->getNode())
        attachToNode(system->getNode());
}

void ParticleRenderer_Billboard::setMaterial(const Utils::String& name)
{
    if (name != m_pGroup->getMaterialName())
        m_pGroup->setMaterial(name);
}

Utils::String ParticleRenderer_Billboard::getMaterial() const
{
    return m_pGroup->getMaterialName();
}

void ParticleRenderer_Billboard::setTexture(const Utils::String& fileName)
{
    m_pGroup->setTexture(fileName);
}

Utils::String ParticleRenderer_Billboard::getTexture() const
{
    return m_pGroup->getTextureName();
}

void ParticleRenderer_Billboard::setQuota(u32 count)
{
    m_pGroup->reservePool(count);
}

void ParticleRenderer_Billboard::attachToNode(Node* owner)
{
    if (!owner || m_pBillboardNode->getParentNode())
        return;
    m_pBillboardNode->AddRef(); // the owner's child list takes this one
    owner->addChild(m_pBillboardNode);
}

void ParticleRenderer_Billboard::detach()
{
    if (!m_pBillboardNode->getParentNode())
        return;
    m_pBillboardNode->detachFromParent();
    m_pBillboardNode->Release(); // the reference the parent held
}

void ParticleRenderer_Billboard::setSortEnabled(bool sort)
{
    m_pGroup->m_bSort = sort;
}

bool ParticleRenderer_Billboard::getSortEnabled() const
{
    return m_pGroup->m_bSort;
}

void ParticleRenderer_Billboard::setDefaultWidth(float width)
{
    m_pGroup->m_fDefaultWidth = width;
}

void ParticleRenderer_Billboard::setDefaultHeight(float height)
{
    m_pGroup->m_fDefaultHeight = height;
}

void ParticleRenderer_Billboard::setDefaultRotation(float rotation)
{
    m_pGroup->m_fDefaultRotation = rotation;
}

void ParticleRenderer_Billboard::setLocalSpace(bool localSpace)
{
    m_pGroup->setLocalSpace(localSpace);
}

void ParticleRenderer_Billboard::setDistortionStrength(float strength)
{
    m_pGroup->setDistortionStrength(strength);
}

float ParticleRenderer_Billboard::getDistortionStrength() const
{
    return m_pGroup->getDistortionStrength();
}

void ParticleRenderer_Billboard::setTileRowCount(u32 rows)
{
    m_pGroup->setTileRowCount(rows);
}

void ParticleRenderer_Billboard::setTileColCount(u32 cols)
{
    m_pGroup->setTileColCount(cols);
}

u32 ParticleRenderer_Billboard::getTileRowCount() const
{
    return m_pGroup->getTileRowCount();
}

u32 ParticleRenderer_Billboard::getTileColCount() const
{
    return m_pGroup->getTileColCount();
}

void ParticleRenderer_Billboard::update()
{
    if (!m_pSystem)
        return;
    const u32 live = m_pSystem->getActiveCount();
    const u32 shown = m_pGroup->getActiveCount();
    if (live > shown)
        m_pGroup->activateBillboards(live - shown);
    else if (live < shown)
        m_pGroup->deactivateBillboards(shown - live);

    const BillboardGroup::BillboardList& billboards = m_pGroup->getActiveBillboards();
    auto billboard = billboards.begin();
    for (const Particle* const particle : m_pSystem->getActiveParticles()) {
        if (billboard == billboards.end())
            break; // the group's pool hit its cap
        Billboard* const target = *billboard++;
        target->m_vPosition = particle->m_vPosition;
        target->setColor(particle->m_Colour);
        target->m_bOwnSize = particle->m_bOwnSize;
        if (particle->m_bOwnSize) {
            target->m_fWidth = particle->m_fWidth;
            target->m_fHeight = particle->m_fHeight;
        }
        target->m_bOwnRotation = particle->m_bOwnRotation;
        if (particle->m_bOwnRotation)
            target->m_fRotation = particle->m_fRotation;
        target->setTileIndex(particle->m_nTileIndex);
        target->m_fPhase = particle->m_fTexAniPos;
        target->m_fPhaseSpeed = 0.0f;
        target->m_bPhaseWrap = particle->m_bTexAniLooped;
    }
}

} // namespace Core

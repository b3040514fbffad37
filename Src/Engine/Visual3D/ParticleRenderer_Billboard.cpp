#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"

#include <algorithm>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_BillboardGroupRenderable.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Ribbon.h"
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
    setTrailEnabled(false);
    detach();
    Utils::SafeRelease(m_pBillboardNode);
}

void ParticleRenderer_Billboard::setParticleSystem(ParticleSystem* system)
{
    if (system != m_pSystem)
        m_pGroup->stopFeed();
    // Chains follow the old system's particle nodes, which that system deletes.
    if (m_pRibbon && system != m_pSystem) {
        for (u32 chain = 0; chain < m_pRibbon->getNumberOfChains(); ++chain)
            if (Node* const node = m_pRibbon->getTrackedNode(chain))
                m_pRibbon->removeNode(node);
    }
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
    if (m_pRibbon)
        m_pRibbon->setNumberOfChains(count); // a chain for every particle that can live
}

namespace {

void HangUnder(Node* owner, Node* child)
{
    if (!owner || child->getParentNode())
        return;
    child->AddRef(); // the owner's child list takes this one
    owner->addChild(child);
}

void TakeOff(Node* child)
{
    if (!child->getParentNode())
        return;
    child->detachFromParent();
    child->Release(); // the reference the parent held
}

} // namespace

void ParticleRenderer_Billboard::attachToNode(Node* owner)
{
    HangUnder(owner, m_pBillboardNode);
    if (m_pTrailNode)
        HangUnder(owner, m_pTrailNode);
}

void ParticleRenderer_Billboard::detach()
{
    TakeOff(m_pBillboardNode);
    if (m_pTrailNode)
        TakeOff(m_pTrailNode);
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

void ParticleRenderer_Billboard::setBillboardType(u32 type)
{
    m_pGroup->m_nBillboardType = type;
}

u32 ParticleRenderer_Billboard::getBillboardType() const
{
    return m_pGroup->m_nBillboardType;
}

void ParticleRenderer_Billboard::setBillboardOrigin(u32 origin)
{
    m_pGroup->setBillboardOrigin(origin);
}

u32 ParticleRenderer_Billboard::getBillboardOrigin() const
{
    return m_pGroup->getBillboardOrigin();
}

void ParticleRenderer_Billboard::setCommonDirection(const Math::Vector3& direction)
{
    m_pGroup->m_vCommonDirection = direction;
}

const Math::Vector3& ParticleRenderer_Billboard::getCommonDirection() const
{
    return m_pGroup->m_vCommonDirection;
}

void ParticleRenderer_Billboard::setUpDirection(const Math::Vector3& up)
{
    m_pGroup->m_vCommonUp = up;
}

const Math::Vector3& ParticleRenderer_Billboard::getUpDirection() const
{
    return m_pGroup->m_vCommonUp;
}

void ParticleRenderer_Billboard::setTrailEnabled(bool enabled)
{
    if (enabled == getTrailEnabled())
        return;
    if (!enabled) {
        TakeOff(m_pTrailNode);
        Utils::SafeRelease(m_pTrailNode); // the ribbon goes with its node
        m_pRibbon = nullptr;
        return;
    }
    m_pRibbon = Ribbon::create();
    m_pRibbon->setUseTexCoords(true);
    m_pTrailNode = Node::create(nullptr, Utils::String("RibbonTrail"));
    m_pTrailNode->attachObject(m_pRibbon); // the node takes over the ribbon's reference
    if (m_pSystem) {
        setQuota(m_pSystem->getQuota());
        if (m_pSystem->getNode())
            attachToNode(m_pSystem->getNode());
    }
}

void ParticleRenderer_Billboard::setTrailLength(float length)
{
    if (m_pRibbon)
        m_pRibbon->setTrailLength(length);
}

float ParticleRenderer_Billboard::getTrailLength() const
{
    return m_pRibbon ? m_pRibbon->getTrailLength() : 0.0f;
}

void ParticleRenderer_Billboard::setTrailSubdivision(u32 n)
{
    if (m_pRibbon && n <= 0xFFFFFFFFu - 2)
        m_pRibbon->setMaxElements(n + 2);
}

u32 ParticleRenderer_Billboard::getTrailSubdivision() const
{
    const u32 elements = m_pRibbon ? m_pRibbon->getMaxElements() : 0;
    return elements > 2 ? elements - 2 : 0;
}

void ParticleRenderer_Billboard::setTrailMaterial(const Utils::String& name)
{
    if (m_pRibbon)
        m_pRibbon->setMaterial(name);
}

Utils::String ParticleRenderer_Billboard::getTrailMaterial() const
{
    return m_pRibbon ? m_pRibbon->getMaterialName() : Utils::String();
}

void ParticleRenderer_Billboard::setTrailTexture(const Utils::String& fileName)
{
    if (m_pRibbon)
        m_pRibbon->setTexture(fileName);
}

Utils::String ParticleRenderer_Billboard::getTrailTexture() const
{
    return m_pRibbon ? m_pRibbon->getTextureName() : getTexture();
}

void ParticleRenderer_Billboard::setTrailSprite(bool faceCamera)
{
    if (m_pRibbon)
        m_pRibbon->setFaceCamera(faceCamera);
}

bool ParticleRenderer_Billboard::getTrailSprite() const
{
    return m_pRibbon ? m_pRibbon->getFaceCamera() : false;
}

Node* ParticleRenderer_Billboard::trackedNode(const Particle* particle) const
{
    Node* const node = particle->findNode();
    return node && m_pRibbon->getTrackedNode(particle->m_nTrailIndex) == node ? node : nullptr;
}

void ParticleRenderer_Billboard::onParticleEmitted(Particle* particle)
{
    if (!m_pRibbon)
        return;
    Node* const node = particle->getNode();
    node->setPosition(particle->m_vPosition);
    const u32 chain = m_pRibbon->findFreeChain();
    if (chain == Ribbon::NO_CHAIN)
        return; // more live particles than chains: this one goes without a trail
    particle->m_nTrailIndex = chain;
    // Start and end colour alike: the trail keeps the particle's colour.
    m_pRibbon->m_StartColours[chain] = particle->m_Colour;
    m_pRibbon->m_EndColours[chain] = particle->m_Colour;
    m_pRibbon->m_StartWidths[chain] = m_fTrailWidthStart;
    m_pRibbon->m_EndWidths[chain] = m_fTrailWidthEnd;
    m_pRibbon->m_TimesToLive[chain] = m_fTrailTTL;
    m_pRibbon->addNode(node);
}

void ParticleRenderer_Billboard::onParticleExpired(Particle* particle)
{
    if (!m_pRibbon)
        return;
    if (Node* const node = trackedNode(particle))
        m_pRibbon->removeNode(node);
}

void ParticleRenderer_Billboard::expireAll()
{
    // The live list empties next: what was last fed stays drawn.
    m_pGroup->stopFeed();
    ParticleRenderer::expireAll();
}

void ParticleRenderer_Billboard::update()
{
    if (!m_pSystem)
        return;
    m_pGroup->feedFrom(m_pSystem);
    if (!m_pRibbon)
        return;
    const ParticleSystem::ParticleList particles = m_pSystem->getActiveParticles();
    const bool moveTrailNodes = !m_pSystem->getLocalSpace();
    // Only particles with a billboard: fewer when the group's pool hit its cap.
    const size_t drawn = std::min(size_t(m_pGroup->getActiveCount()), particles.size());
    for (size_t i = 0; i < drawn; ++i) {
        const Particle* const particle = particles[i];
        // Particles from before the trails were switched on have no chain.
        Node* const node = trackedNode(particle);
        if (!node)
            continue;
        if (moveTrailNodes) {
            node->setPosition(particle->m_vPosition);
            node->setOrientation(particle->m_qOrientation);
        }
        m_pRibbon->m_StartColours[particle->m_nTrailIndex] = particle->m_Colour;
        m_pRibbon->m_EndColours[particle->m_nTrailIndex] = particle->m_Colour;
    }
}

} // namespace Core

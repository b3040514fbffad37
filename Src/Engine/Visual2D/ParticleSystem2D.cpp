#include "Engine/Visual2D/core_ParticleSystem2D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_Skeleton2DClasses.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/util_Random.h"

namespace Core {

namespace {

// base + variance x r, r drawn afresh in [-1, 1].
float Vary(float fBase, float fVariance)
{
    return fBase + fVariance * Utils::Random::RangeFloat(-1.0f, 1.0f);
}

float Clamp01(float f)
{
    return std::min(1.0f, std::max(0.0f, f));
}

Math::ColourValue VaryColour(const Math::ColourValue& base, const Math::ColourValue& variance)
{
    const float r = Clamp01(Vary(base.r, variance.r));
    const float g = Clamp01(Vary(base.g, variance.g));
    const float b = Clamp01(Vary(base.b, variance.b));
    const float a = Clamp01(Vary(base.a, variance.a));
    return Math::ColourValue(r, g, b, a);
}

// A change over a life; a particle born dead dies before its deltas are used.
float PerSecond(float fChange, float fLife)
{
    return fLife > 0.0f ? fChange / fLife : 0.0f;
}

Math::Vector2 XY(const Math::Vector3& v)
{
    return Math::Vector2(v.x, v.y);
}

} // namespace

ParticleSystem2D* ParticleSystem2D::create(u32 nQuota)
{
    ParticleSystem2D* const system = new ParticleSystem2D();
    system->setQuota(nQuota);
    return system;
}

ParticleSystem2D* ParticleSystem2D::create(u32 nQuota, const Utils::String& imageFile,
                                           const Utils::URect<int>& area)
{
    ParticleSystem2D* const system = create(nQuota);
    system->setImage(TextureAtlas::getInstance()->GetImage(imageFile, area));
    return system;
}

ParticleSystem2D* ParticleSystem2D::create(const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    CU::Component* const instance = loader->createInstance();
    loader->Release();
    ParticleSystem2D* const system = dynamic_cast<ParticleSystem2D*>(instance);
    if (!system && instance)
        instance->Release();
    return system;
}

bool ParticleSystem2D::setFileName(const Utils::String& fileName)
{
    if (fileName.empty())
        return false;
    if (fileName == getFileName())
        return true;
    Simple2D::setImage(nullptr, true);
    Entity::setFileName(fileName);
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return false;
    loader->buildInstance(this);
    loader->Release();
    return true;
}

ParticleSystem2D::ParticleSystem2D()
{
    setClass(GetEngineClass<ParticleSystem2D>());
    m_LocalBox.setExtents(-32.0f, -32.0f, 0.0f, 32.0f, 32.0f, 0.0f);
    enableTick();
}

ParticleSystem2D::~ParticleSystem2D() = default;

void ParticleSystem2D::onAttached(Node* node)
{
    Simple2D::onAttached(node);
    if (node && !m_bFollowNode)
        rebuildWorldModeMatrix(node);
}

const Math::Matrix4& ParticleSystem2D::getRenderMatrix() const
{
    Node* const node = getNode();
    if (node && m_bFollowNode)
        return node->getWorldMatrix();
    return m_WorldModeMatrix;
}

const Math::Matrix4* ParticleSystem2D::getWorldTransform() const
{
    return &getRenderMatrix();
}

void ParticleSystem2D::setImage(TextureAtlas::IMAGE* image)
{
    Simple2D::setImage(image, true);
    const Rd::Texture* const texture = getTexture();
    m_bPremultiplied = texture && texture->GetFlag() != 0;
    updateBlendFunc();
    applyImageToQuads();
}

void ParticleSystem2D::applyImageToQuads()
{
    const TextureAtlas::IMAGE* const image = getImage();
    if (!image)
        return;
    for (u32 q = 0; q < getQuota(); ++q)
        setQuadTexCoords(q, image->m_UV, image->m_bRotated, false, false);
}

void ParticleSystem2D::rebuildWorldModeMatrix(Node* node)
{
    // Position and scale only: the particles are not turned with the emitter.
    m_WorldModeMatrix.makeTransform(node->getDerivedPosition(), node->getDerivedScale(),
                                    Math::Quaternion::IDENTITY);
}

void ParticleSystem2D::start()
{
    m_bActive = true;
    m_fElapsed = 0.0f;
}

void ParticleSystem2D::stop()
{
    m_bActive = false;
    m_fElapsed = m_fDuration;
    m_fEmitCounter = 0.0f;
}

void ParticleSystem2D::resetSystem()
{
    m_bActive = true;
    m_fElapsed = 0.0f;
    for (u32 i = 0; i < m_nParticleCount; ++i)
        m_Particles[i].timeToLive = 0.0f;
    m_nParticleCount = 0;
}

void ParticleSystem2D::setQuota(u32 nQuota)
{
    if (nQuota == getQuota())
        return;
    // Fresh records: a shrunk vector would keep the old values of its slots.
    m_Particles.clear();
    m_Particles.resize(nQuota);
    m_Particles.shrink_to_fit();
    m_Quads.assign(nQuota, ParticleQuad2D());
    allocQuads(nQuota);
    applyImageToQuads();
    m_bActive = true;
    m_fElapsed = 0.0f;
    m_nParticleIndex = 0;
    m_nParticleCount = 0;
}

void ParticleSystem2D::tick(float dt)
{
    Node* const node = getNode();
    if (!node)
        return;
    if (!m_bFollowNode)
        rebuildWorldModeMatrix(node);

    if (m_bActive && m_fEmissionRate != 0.0f) {
        const float fRate = 1.0f / m_fEmissionRate;
        // With a full quota the counter keeps growing: slots freed later refill in a burst.
        m_fEmitCounter += dt;
        while (m_fEmitCounter > fRate && m_nParticleCount < getQuota()) {
            addParticle();
            m_fEmitCounter -= fRate;
        }
        m_fElapsed += dt;
        if (m_fDuration != -1.0f && m_fElapsed > m_fDuration)
            stop();
    }

    const Math::Vector2 currentPosition = m_bFollowNode ? Math::Vector2(0.0f, 0.0f) : XY(node->getDerivedPosition());
    m_pDevice = GetRenderDevice();
    m_nParticleIndex = 0;
    u32 i = 0;
    while (i < m_nParticleCount) {
        SParticle& particle = m_Particles[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0.0f) {
            updateParticle(particle, dt, currentPosition);
            ++i;
            continue;
        }
        // The last live particle takes the dead one's slot and is handled next.
        const u32 nLast = m_nParticleCount - 1;
        if (i != nLast)
            std::swap(m_Particles[i], m_Particles[nLast]);
        m_nParticleCount = nLast;
        if (m_nParticleCount == 0 && m_bAutoRemove)
            removeOwnerNode();
    }
}

void ParticleSystem2D::removeOwnerNode()
{
    Node* const node = getNode();
    // A node without a parent belongs to whoever made it: not ours to release.
    if (!node || !node->getParentNode())
        return;
    // Leaving the parent hands us the scene's reference; that one reference
    // goes at the end of the frame, so a node others still hold lives on.
    node->detachFromParent();
    DeferredRelease::getInstance()->Add(node);
}

inline void ParticleSystem2D::writeVertices(const ParticleQuad2D& quad, u32 nIndex)
{
    // The particle colour goes into the second vertex colour: the first one
    // keeps the entity colour, which tints every particle.
    const u32 nPacked = m_pDevice ? m_pDevice->ColourToPacked(quad.colour) : quad.colour.toPacked();
    Vertex* const vertices = &m_Vertices[size_t(nIndex) * 4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = quad.corners[i].x;
        vertices[i].y = quad.corners[i].y;
        vertices[i].z = 0.0f;
        vertices[i].vertexColour = nPacked;
    }
}

void ParticleSystem2D::addParticle()
{
    if (m_nParticleCount == getQuota())
        return;
    initParticle(m_Particles[m_nParticleCount]);
    ++m_nParticleCount;
}

void ParticleSystem2D::initParticle(SParticle& particle)
{
    Node* const node = getNode();
    const bool bWorldMode = !m_bFollowNode && node;

    const float fLife = std::max(0.0f, Vary(m_fLife, m_fLifeVar));
    particle.timeToLive = fLife;

    const float x = Vary(m_vSourcePosition.x, m_vPosVar.x);
    const float y = Vary(m_vSourcePosition.y, m_vPosVar.y);
    particle.position = Math::Vector2(x, y);

    const Math::ColourValue start = VaryColour(m_StartColour, m_StartColourVar);
    const Math::ColourValue end = VaryColour(m_EndColour, m_EndColourVar);
    particle.colour = start;
    particle.deltaColour = Math::ColourValue(PerSecond(end.r - start.r, fLife), PerSecond(end.g - start.g, fLife),
                                             PerSecond(end.b - start.b, fLife), PerSecond(end.a - start.a, fLife));

    particle.size = std::max(0.0f, Vary(m_fStartSize, m_fStartSizeVar));
    if (m_fEndSize == -1.0f)
        particle.deltaSize = 0.0f;
    else
        particle.deltaSize = PerSecond(std::max(0.0f, Vary(m_fEndSize, m_fEndSizeVar)) - particle.size, fLife);

    particle.rotation = Vary(m_fStartSpin, m_fStartSpinVar);
    particle.deltaRotation = PerSecond(Vary(m_fEndSpin, m_fEndSpinVar) - particle.rotation, fLife);

    particle.startPosition = bWorldMode ? XY(node->getDerivedPosition()) : Math::Vector2(0.0f, 0.0f);

    const float a = Math::degreesToRadians(Vary(m_fAngle, m_fAngleVar));
    if (isRadiusMode()) {
        const float fRadius = Vary(m_vGravity.x, m_vGravity.y);
        const float fEndRadius = Vary(m_fSpeed, m_fSpeedVar); // drawn even when unused
        const float fDeltaRadius = m_fSpeed == -1.0f ? 0.0f : PerSecond(fEndRadius - fRadius, fLife);
        particle.mode1 = Math::Vector2(a, Math::degreesToRadians(Vary(m_fTangentialAccel, m_fTangentialAccelVar)));
        particle.mode2 = Math::Vector2(fRadius, fDeltaRadius);
    } else {
        Math::Vector3 v(std::cos(a), std::sin(a), 0.0f);
        if (bWorldMode)
            v = node->getDerivedOrientation() * v;
        particle.mode1 = XY(v) * Vary(m_fSpeed, m_fSpeedVar);
        const float fRadial = Vary(m_fRadialAccel, m_fRadialAccelVar);
        const float fTangential = Vary(m_fTangentialAccel, m_fTangentialAccelVar);
        particle.mode2 = Math::Vector2(fRadial, fTangential);
    }
}

// Forced inline: every live particle runs it every tick, and the compiler's
// own judgement keeps it a call, which reloads the system's state each time.
__attribute__((always_inline)) inline void ParticleSystem2D::updateParticle(SParticle& particle, float dt,
                                                                          const Math::Vector2& currentPosition)
{
    if (isRadiusMode()) {
        particle.mode1.x += particle.mode1.y * dt;
        particle.mode2.x += particle.mode2.y * dt;
        const float fAngle = particle.mode1.x;
        const float fRadius = particle.mode2.x;
        particle.position = Math::Vector2(-std::cos(fAngle) * fRadius, -std::sin(fAngle) * fRadius);
    } else {
        Math::Vector2 radial = particle.position;
        radial.normalise(); // left as it is when too short to normalise
        const Math::Vector2 tangential(-radial.y, radial.x);
        const Math::Vector2 acceleration = radial * particle.mode2.x + tangential * particle.mode2.y + m_vGravity;
        particle.mode1 += acceleration * dt;
        particle.position += particle.mode1 * dt;
    }
    particle.colour += particle.deltaColour * dt;
    particle.size = std::max(0.0f, particle.size + particle.deltaSize * dt);
    particle.rotation += particle.deltaRotation * dt;

    const Math::Vector2 drawn =
        m_bFollowNode ? particle.position : particle.position - (currentPosition - particle.startPosition);
    // Built on the stack: written into the quad store first, every vertex
    // write would make the compiler read the quad back.
    ParticleQuad2D quad;
    WriteParticleQuadCorners(drawn, particle.size, particle.rotation, quad.corners);
    quad.colour = ParticleQuadColour(particle.colour, m_bPremultiplied);
    writeVertices(quad, m_nParticleIndex);
    m_Quads[m_nParticleIndex] = quad;
    ++m_nParticleIndex;
}

} // namespace Core

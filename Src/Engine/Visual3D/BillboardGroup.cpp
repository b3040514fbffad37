#include "Engine/Visual3D/core_BillboardGroup.h"

#include <algorithm>
#include <cstddef>

#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Visual3D/core_BillboardGroupRenderable.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Engine/Visual3D/core_Visual3DClasses.h"
#include "RenderDevice/rd_Texture.h"
#include "Tier0/Utils/util_Debug.h"
#include "Visual3DShared.h"

namespace Core {

const char* const BillboardGroup::DEFAULT_MATERIAL = "BillboardTest";
const char* const BillboardGroup::DEFAULT_TEXTURE = "core/white.tex";

namespace {

// Left, top, right, bottom per origin, in BillboardOrigin order.
const float ORIGIN_FACTORS[9][4] = {
    {0.0f, 0.0f, 1.0f, -1.0f},    {-0.5f, 0.0f, 0.5f, -1.0f},  {-1.0f, 0.0f, 0.0f, -1.0f},
    {0.0f, 0.5f, 1.0f, -0.5f},    {-0.5f, 0.5f, 0.5f, -0.5f},  {-1.0f, 0.5f, 0.0f, -0.5f},
    {0.0f, 1.0f, 1.0f, 0.0f},     {-0.5f, 1.0f, 0.5f, 0.0f},   {-1.0f, 1.0f, 0.0f, 0.0f},
};

const char* const EFFECT_NAME = "basewhite";
const char* const ALPHA_MASK = "u_alphamaskValue";

// The material presets: blend mode, queue and whether the alpha-test variant is used.
struct MaterialPreset
{
    const char* m_pName;
    u32 m_nBlendMode;
    u32 m_nQueue;
    bool m_bAlphaTest;
};
const MaterialPreset MATERIAL_PRESETS[] = {
    {"BillboardTest", Material::BLEND_ADD, Renderable::QUEUE_TRANSLUCENT, false},
    {"BillboardTestAlphaBlend", Material::BLEND_ALPHA, Renderable::QUEUE_TRANSLUCENT, false},
    {"BillboardTestColorBlend", Material::BLEND_MODULATE, Renderable::QUEUE_TRANSLUCENT, false},
    {"BillboardTestAlphaTest", Material::BLEND_ALPHA_TEST, Renderable::QUEUE_OPAQUE, true},
};

} // namespace

BillboardGroup* BillboardGroup::create(u32 poolSize)
{
    BillboardGroup* const group = new BillboardGroup();
    group->setMaterial(Utils::String(DEFAULT_MATERIAL));
    group->reservePool(poolSize);
    group->setTexture(Utils::String(DEFAULT_TEXTURE));
    return group;
}

BillboardGroup::BillboardGroup()
{
    setClass(GetEngineClass<BillboardGroup>());
    m_pRenderable = new BillboardGroupRenderable(this);
    m_Renderables.push_back(m_pRenderable);
    buildTileTable();
}

BillboardGroup::~BillboardGroup()
{
    m_Renderables.clear();
    delete m_pRenderable;
    m_Active.clear();
    m_Free.clear();
    for (Billboard* billboard : m_Pool)
        delete billboard;
}

Material* BillboardGroup::getMaterial() const
{
    return m_pRenderable->getMaterial();
}

void BillboardGroup::setMaterial(const Utils::String& name)
{
    Material* const material = getMaterial();
    material->SetName(name);
    for (const MaterialPreset& preset : MATERIAL_PRESETS) {
        if (name != preset.m_pName)
            continue;
        const bool bAlphaTestBound = (material->GetEffectFlags() & EFFECT_ALPHA_TEST) != 0;
        if (bAlphaTestBound != preset.m_bAlphaTest) {
            // Rebinding drops every parameter: the texture goes back on afterwards.
            Rd::Texture* const texture = material->GetDiffuseMap();
            if (texture)
                texture->AddRef();
            material->SetEffect(Utils::String(EFFECT_NAME), preset.m_bAlphaTest ? u32(EFFECT_ALPHA_TEST) : 0u);
            if (texture)
                material->SetDiffuseMap(texture);
        }
        if (preset.m_bAlphaTest) {
            MaterialParameter* const mask = material->GetParameter(ALPHA_MASK);
            if (mask && mask->GetKind() == MPK_FLOAT)
                static_cast<Parameter_UserDataFloat*>(mask)->m_Value = 0.3333f;
        }
        material->SetBlendMode(preset.m_nBlendMode);
        m_pRenderable->setQueueIndex(preset.m_nQueue);
        return;
    }
}

const Utils::String& BillboardGroup::getMaterialName() const
{
    return getMaterial()->GetName();
}

void BillboardGroup::setTexture(const Utils::String& fileName)
{
    getMaterial()->SetDiffuseMap(LoadTexture(fileName, true));
}

Utils::String BillboardGroup::getTextureName() const
{
    const Rd::Texture* const texture = getMaterial()->GetDiffuseMap();
    return texture ? texture->GetName() : Utils::String();
}

void BillboardGroup::reservePool(u32 n)
{
    if (m_Pool.size() >= n)
        return;
    growPool(n - u32(m_Pool.size()));
    m_pRenderable->setRebuild();
}

void BillboardGroup::growPool(u32 n)
{
    const u32 room = MAX_POOL_SIZE - u32(m_Pool.size());
    if (n > room) {
        // 16-bit indices reach four vertices of at most MAX_POOL_SIZE quads.
        if (!m_bCapLogged)
            Utils::LogError("BillboardGroup: the pool stops at [%u] billboards; [%u] more were asked for.",
                            MAX_POOL_SIZE, n);
        m_bCapLogged = true;
        n = room;
    }
    const size_t pool = m_Pool.size() + n;
    m_Pool.reserve(pool);
    m_Active.reserve(pool);
    m_Free.reserve(pool);
    m_SortKeys.reserve(pool);
    m_SortScratch.reserve(pool);
    m_FeedOrder.reserve(pool);
    m_FeedOrderScratch.reserve(pool);
    for (u32 i = 0; i < n; ++i) {
        Billboard* const billboard = new Billboard(this);
        m_Pool.push_back(billboard);
        m_Free.push_back(billboard);
    }
}

Billboard* BillboardGroup::addBillboard(const Math::Vector3& position)
{
    stopFeed();
    if (m_Free.empty()) {
        if (!m_bAutoExtend)
            return nullptr;
        // The pool triples; an empty pool takes one record.
        growPool(std::max(2u * u32(m_Pool.size()), 1u));
        if (m_Free.empty())
            return nullptr;
        m_pRenderable->setRebuild();
    }
    m_Free.moveFrontTo(m_Active, 1);
    Billboard* const billboard = m_Active.back();
    billboard->m_vPosition = position;
    return billboard;
}

void BillboardGroup::clearBillboards()
{
    stopFeed();
    m_Free.append(m_Active.data(), m_Active.data() + m_Active.size());
    m_Active.clear();
}

void BillboardGroup::activateBillboards(u32 n)
{
    stopFeed();
    m_Free.moveFrontTo(m_Active, n);
}

void BillboardGroup::deactivateBillboards(u32 n)
{
    stopFeed();
    const size_t count = std::min(size_t(n), m_Active.size());
    m_Free.append(m_Active.data(), m_Active.data() + count);
    m_Active.erase(m_Active.begin(), m_Active.begin() + std::ptrdiff_t(count));
}

void BillboardGroup::setBillboardOrigin(u32 origin)
{
    m_nOrigin = origin;
    const float* const factors = ORIGIN_FACTORS[origin <= BBO_BOTTOM_RIGHT ? origin : u32(BBO_CENTER)];
    std::copy(factors, factors + 4, m_OriginFactors);
}

void BillboardGroup::setTileRowCount(u32 rows)
{
    m_nTileRows = rows;
    buildTileTable();
}

void BillboardGroup::setTileColCount(u32 cols)
{
    m_nTileCols = cols;
    buildTileTable();
}

void BillboardGroup::buildTileTable()
{
    m_Tiles.clear();
    if (m_nTileRows == 0 || m_nTileCols == 0)
        return;
    // Sums of repeated steps, so neighbouring tiles share their edges exactly.
    const float du = 1.0f / float(m_nTileCols);
    const float dv = 1.0f / float(m_nTileRows);
    m_Tiles.reserve(size_t(m_nTileRows) * m_nTileCols);
    float vTop = 0.0f;
    for (u32 row = 0; row < m_nTileRows; ++row) {
        const float vBottom = vTop + dv;
        float uLeft = 0.0f;
        for (u32 col = 0; col < m_nTileCols; ++col) {
            const float uRight = uLeft + du;
            m_Tiles.push_back(TileRect{uLeft, vTop, uRight, vBottom});
            uLeft = uRight;
        }
        vTop = vBottom;
    }
}

void BillboardGroup::setLocalSpace(bool localSpace)
{
    if (localSpace == m_bLocalSpace)
        return;
    m_bLocalSpace = localSpace;
    updateWorldMatrix();
}

void BillboardGroup::setDistortionStrength(float strength)
{
    m_pRenderable->m_fDistortionStrength = strength;
}

float BillboardGroup::getDistortionStrength() const
{
    return m_pRenderable->m_fDistortionStrength;
}

void BillboardGroup::onAttached(Node* node)
{
    GeomEntity::onAttached(node);
    updateWorldMatrix();
}

void BillboardGroup::updateWorldMatrix()
{
    Node* const node = getNode();
    m_pRenderable->setWorldMatrix(m_bLocalSpace && node ? node->getWorldMatrix() : Math::Matrix4::IDENTITY);
}

void BillboardGroup::updateCamera()
{
    const Camera* const camera = ViewCamera();
    const Math::Vector3 eye = camera ? camera->getPosition() : Math::Vector3(0.0f, 0.0f, 0.0f);
    const Math::Quaternion turn = camera ? camera->getOrientation() : Math::Quaternion::IDENTITY;
    m_vCameraForward = turn * Math::Vector3(0.0f, 0.0f, -1.0f);
    m_vCameraUp = turn * Math::Vector3(0.0f, 1.0f, 0.0f);
    m_vCameraRight = turn * Math::Vector3(1.0f, 0.0f, 0.0f);
    m_vCameraPosition = eye;
    Node* const node = getNode();
    if (!m_bLocalSpace || !node)
        return;
    // Into the node's space, where the billboards' positions are.
    const Math::Quaternion toLocal = node->getDerivedOrientation().unitInverse();
    m_vCameraForward = toLocal * m_vCameraForward;
    m_vCameraUp = toLocal * m_vCameraUp;
    m_vCameraRight = toLocal * m_vCameraRight;
    m_vCameraPosition = toLocal * (eye - node->getDerivedPosition());
    const Math::Vector3& scale = node->getDerivedScale();
    // A flattened axis keeps its coordinate instead of dividing by zero.
    if (scale.x != 0.0f)
        m_vCameraPosition.x /= scale.x;
    if (scale.y != 0.0f)
        m_vCameraPosition.y /= scale.y;
    if (scale.z != 0.0f)
        m_vCameraPosition.z /= scale.z;
}

void BillboardGroup::sortActive()
{
    // Farthest first; equally far billboards keep their order through the
    // index in the key, so the sort needs no buffer of its own.
    const Math::Vector3 eye = m_vCameraPosition;
    m_SortKeys.clear();
    for (size_t i = 0; i < m_Active.size(); ++i)
        m_SortKeys.push_back(Math::SortKey{-eye.squaredDistance(m_Active[i]->m_vPosition), u32(i)});
    std::sort(m_SortKeys.begin(), m_SortKeys.end());
    m_SortScratch.assign(m_Active.begin(), m_Active.end());
    for (size_t i = 0; i < m_SortKeys.size(); ++i)
        m_Active[i] = m_SortScratch[m_SortKeys[i].m_nIndex];
}

void BillboardGroup::feedFrom(const ParticleSystem* system)
{
    if (!system) {
        stopFeed();
        return;
    }
    // The records keep the order the last draw sorted them into, as copies
    // made into that order would have; then the count follows the particles.
    applyFeedOrder();
    m_pFeed = nullptr;
    const u32 live = system->getActiveCount();
    const u32 shown = getActiveCount();
    if (live > shown)
        activateBillboards(live - shown);
    else if (live < shown)
        deactivateBillboards(shown - live);
    m_pFeed = system;
}

u32 BillboardGroup::feedCount() const
{
    return std::min(u32(m_Active.size()), m_pFeed->getActiveCount());
}

void BillboardGroup::applyFeedOrder()
{
    if (m_FeedOrder.empty())
        return;
    m_SortScratch.assign(m_Active.begin(), m_Active.end());
    for (size_t i = 0; i < m_FeedOrder.size(); ++i)
        m_Active[i] = m_SortScratch[m_FeedOrder[i]];
    m_FeedOrder.clear();
}

void BillboardGroup::stopFeed()
{
    if (!m_pFeed)
        return;
    const ParticleSystem::ParticleList particles = m_pFeed->getActiveParticles();
    const u32 count = feedCount();
    for (u32 i = 0; i < count; ++i) {
        const Particle& particle = *particles[i];
        Billboard& record = *m_Active[i];
        record.m_vPosition = particle.m_vPosition;
        record.setColor(particle.m_Colour);
        record.m_bOwnSize = particle.m_bOwnSize;
        if (particle.m_bOwnSize) {
            record.m_fWidth = particle.m_fWidth;
            record.m_fHeight = particle.m_fHeight;
        }
        record.m_bOwnRotation = particle.m_bOwnRotation;
        if (particle.m_bOwnRotation)
            record.m_fRotation = particle.m_fRotation;
        record.setTileIndex(particle.m_nTileIndex);
        record.m_fPhase = particle.m_fTexAniPos;
        record.m_fPhaseSpeed = 0.0f;
        record.m_bPhaseWrap = particle.m_bTexAniLooped;
    }
    applyFeedOrder();
    m_pFeed = nullptr;
}

void BillboardGroup::sortFeed()
{
    // As sortActive, over the particles in their current draw order.
    const u32 count = feedCount();
    if (m_FeedOrder.empty())
        for (u32 i = 0; i < count; ++i)
            m_FeedOrder.push_back(i);
    const ParticleSystem::ParticleList particles = m_pFeed->getActiveParticles();
    const Math::Vector3 eye = m_vCameraPosition;
    m_SortKeys.clear();
    for (u32 i = 0; i < count; ++i)
        m_SortKeys.push_back(Math::SortKey{-eye.squaredDistance(particles[m_FeedOrder[i]]->m_vPosition), i});
    std::sort(m_SortKeys.begin(), m_SortKeys.end());
    m_FeedOrderScratch.assign(m_FeedOrder.begin(), m_FeedOrder.end());
    for (u32 i = 0; i < count; ++i)
        m_FeedOrder[i] = m_FeedOrderScratch[m_SortKeys[i].m_nIndex];
}

void BillboardGroup::writeFed(u8* out) const
{
    m_pRenderable->writeParticlesTo(m_pFeed->getActiveParticles().begin(), m_Active.data(),
                                    m_FeedOrder.empty() ? nullptr : m_FeedOrder.data(), feedCount(), out);
}

void BillboardGroup::updateGeometry()
{
    updateCamera();
    if (m_bSort)
        m_pFeed ? sortFeed() : sortActive();
    updateWorldMatrix();
    m_pRenderable->beginUpdate();
    if (m_pFeed) {
        // Fed records have no phase speed: nothing to advance.
        if (u8* const cursor = m_pRenderable->takeCursor(feedCount()))
            writeFed(cursor);
    } else {
        const float dt = CurrentFrameTime();
        for (Billboard* billboard : m_Active) {
            billboard->advance(dt);
            m_pRenderable->writeBillboard(*billboard);
        }
    }
    m_pRenderable->endUpdate();
}

void BillboardGroup::writeVertices(void* out)
{
    updateCamera();
    m_pRenderable->prepareAxes();
    u8* cursor = static_cast<u8*>(out);
    if (m_pFeed) {
        writeFed(cursor);
        return;
    }
    for (const Billboard* billboard : m_Active) {
        m_pRenderable->writeBillboardTo(*billboard, cursor);
        cursor += BillboardGroupRenderable::BILLBOARD_BYTES;
    }
}

} // namespace Core

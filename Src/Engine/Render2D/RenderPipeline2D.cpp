#include "Engine/Render2D/core_RenderPipeline2D.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_Compounded2D.h"
#include "Engine/Render2D/core_IClipArea2D.h"
#include "Engine/Render2D/core_Mat2DPrefab.h"
#include "Engine/Render2D/core_Material2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Node.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderDevice/rd_Variable.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

namespace {

const u32 VERTEX_BYTES = sizeof(Simple2D::Vertex);
const u32 INDEX_COUNT = RenderPipeline2D::MAX_QUADS * RenderPipeline2D::INDICES_PER_QUAD;
const float MIN_VISIBLE_ALPHA = 1.0f / 255.0f;

// How many strides ahead of the entity drawn the stride prefetch asks.
const ptrdiff_t PREFETCH_STRIDES = 8;

// Strict overlap of a (left, bottom, right, top) rectangle and an entity's world rectangle.
bool Overlaps(const float view[4], const Utils::URect<float>& rect)
{
    // The entity rectangle is min x, min y, max x, max y.
    return view[2] > rect.left && view[0] < rect.right && view[3] > rect.top && view[1] < rect.bottom;
}

// The vertices carried by the matrix (row-major, column vectors), written
// whole. With SSE2 each position goes through as one vector, each lane
// summing its row's products in the scalar order, so the numbers are the same.
void TransformVertices(Simple2D::Vertex* target, const Simple2D::Vertex* source, u32 count, const Math::Matrix4& m)
{
#if defined(__SSE2__)
    static_assert(offsetof(Simple2D::Vertex, x) == 0 && offsetof(Simple2D::Vertex, u) == 16,
                  "a vertex is the position and lightness, then the rest");
    // The matrix's columns: lane r of column c is m[r][c].
    __m128 c0 = _mm_loadu_ps(m.m[0]), c1 = _mm_loadu_ps(m.m[1]), c2 = _mm_loadu_ps(m.m[2]), c3 = _mm_loadu_ps(m.m[3]);
    _MM_TRANSPOSE4_PS(c0, c1, c2, c3);
    for (u32 i = 0; i < count; ++i) {
        const float* const in = &source[i].x;
        float* const out = &target[i].x;
        const __m128 front = _mm_loadu_ps(in); // x y z lightness
        const __m128 back = _mm_loadu_ps(in + 4);
        const __m128 x = _mm_shuffle_ps(front, front, _MM_SHUFFLE(0, 0, 0, 0));
        const __m128 y = _mm_shuffle_ps(front, front, _MM_SHUFFLE(1, 1, 1, 1));
        const __m128 z = _mm_shuffle_ps(front, front, _MM_SHUFFLE(2, 2, 2, 2));
        const __m128 moved =
            _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, x), _mm_mul_ps(c1, y)), _mm_mul_ps(c2, z)), c3);
        // The lightness stays: moved x y z, then the source's fourth lane.
        const __m128 zl = _mm_shuffle_ps(moved, front, _MM_SHUFFLE(3, 3, 2, 2));
        _mm_storeu_ps(out, _mm_shuffle_ps(moved, zl, _MM_SHUFFLE(2, 0, 1, 0)));
        _mm_storeu_ps(out + 4, back);
    }
#else
    for (u32 i = 0; i < count; ++i) {
        Simple2D::Vertex vertex = source[i];
        const float x = vertex.x, y = vertex.y, z = vertex.z;
        vertex.x = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
        vertex.y = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
        vertex.z = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
        target[i] = vertex;
    }
#endif
}

// Whole quads, each a copy of fixed size that the compiler writes out in
// place: most entities are one quad, too small for a library call to pay.
void CopyQuads(Simple2D::Vertex* target, const Simple2D::Vertex* source, u32 vertexCount)
{
    const size_t QUAD_BYTES = 4 * sizeof(Simple2D::Vertex);
    for (u32 i = 0; i < vertexCount; i += 4)
        std::memcpy(target + i, source + i, QUAD_BYTES);
}

Mat2DPrefab* MakePrefab(const char* shaderFile, const char* name)
{
    Mat2DPrefab* prefab = Mat2DPrefab::Create(Utils::String(shaderFile));
    if (!prefab) {
        Utils::LogError("RenderPipeline2D: the 2D prefab %s (%s%s) cannot be made.", name,
                        Mat2DPrefab::SHADER_FOLDER, shaderFile);
        return nullptr;
    }
    if (!Mat2DPrefab::Register(Utils::String(name), prefab)) {
        prefab->Release();
        return nullptr;
    }
    return prefab;
}

} // namespace

RenderPipeline2D* RenderPipeline2D::getInstance()
{
    static RenderPipeline2D s_Pipeline;
    return &s_Pipeline;
}

RenderPipeline2D::RenderPipeline2D()
    : m_ViewProjection(Math::Matrix4::IDENTITY), m_Commands(MAX_COMMANDS), m_Vertices(MAX_VERTICES)
{
    m_NodeList.reserve(256);
    m_SortKeys.reserve(256);
    m_SortScratch.reserve(256);
}

RenderPipeline2D::~RenderPipeline2D()
{
    Shutdown();
}

void RenderPipeline2D::Initialize()
{
    Shutdown();
    __PTR_GLOBAL->pRenderPipeline2D = this;

    // Without "Normal" nothing 2D draws; the pipeline stays usable and draws nothing.
    m_pDefaultPrefab = MakePrefab("generic.shader", "Normal");
    m_pCurrentPrefab = m_pDefaultPrefab;
    if (m_pDefaultPrefab)
        m_pDefaultMaterial = Material2D::Create(Utils::String("Normal"));
    MakePrefab("grayscale.shader", "GrayScale");

    for (u32 i = 0; i < BATCH_STORES; ++i) {
        Rd::VertexStream* const store =
            NewInterleavedStream(VF_BATCH_2D, MAX_VERTICES * VERTEX_BYTES, Rd::USAGE_DYNAMIC);
        if (!store) {
            if (i == 0)
                Utils::LogError("RenderPipeline2D: the batch vertex buffer cannot be made.");
            break;
        }
        m_Stores[m_nStoreCount++] = store;
    }
    m_pStream = m_Stores[0];
    m_nNextStore = 0;

    m_pIndexBuffer = NewIndexBuffer();
    void* data = nullptr;
    if (!m_pIndexBuffer ||
        m_pIndexBuffer->Create(Rd::BUFFER_DESC(INDEX_COUNT * sizeof(u16), Rd::USAGE_STATIC, 1)) != RESULT_OK ||
        m_pIndexBuffer->Lock(0, 0, &data, Rd::LOCK_DISCARD) != RESULT_OK || !data) {
        Utils::SafeRelease(m_pIndexBuffer);
        Utils::LogError("RenderPipeline2D: the quad index buffer cannot be made.");
    } else {
        // Triangles (0, 1, 2) and (3, 2, 1) of every quad.
        u16* indices = static_cast<u16*>(data);
        for (u32 q = 0; q < MAX_QUADS; ++q) {
            const u16 base = u16(q * 4);
            u16* quad = indices + q * INDICES_PER_QUAD;
            quad[0] = base;
            quad[1] = u16(base + 1);
            quad[2] = u16(base + 2);
            quad[3] = u16(base + 3);
            quad[4] = u16(base + 2);
            quad[5] = u16(base + 1);
        }
        m_pIndexBuffer->Unlock();
    }
}

void RenderPipeline2D::Shutdown()
{
    for (auto& entry : m_Prefabs)
        entry.second->Release();
    m_Prefabs.clear();
    m_pCurrentPrefab = nullptr;
    m_pDefaultPrefab = nullptr;
    Utils::SafeRelease(m_pDefaultMaterial);
    for (u32 i = 0; i < m_nStoreCount; ++i)
        Utils::SafeRelease(m_Stores[i]);
    m_nStoreCount = 0;
    m_pStream = nullptr;
    Utils::SafeRelease(m_pIndexBuffer);
    m_pCamera = nullptr;
    m_ScissorStack.clear();
    m_NodeList.clear();
    m_nCommandCount = 0;
    m_nVertexCount = 0;
    m_pCurrentTexture = nullptr;
    m_bTextureKnown = false;
}

void RenderPipeline2D::Reset()
{
    Shutdown();
    Initialize();
}

Mat2DPrefab* RenderPipeline2D::GetPrefab(const Utils::String& name)
{
    const auto found = m_Prefabs.find(name);
    if (found != m_Prefabs.end())
        return found->second;
    if (name == "Embossed")
        return MakePrefab("embossed.shader", "Embossed");
    if (name == "Mask") {
        Mat2DPrefab* prefab = Mat2DPrefab::Create(Utils::String("mask.shader"));
        if (!prefab)
            return MakePrefab("mask.shader", "Mask"); // logs why
        prefab->AddParam(Utils::String("MaskMap"), "u_maskMap",
                         Parameter_UserDataTexture::Create(LoadTexture(Utils::String("core/white.tex"), true)), true);
        if (!Mat2DPrefab::Register(Utils::String("Mask"), prefab)) {
            prefab->Release();
            return nullptr;
        }
        return prefab;
    }
    if (name == "UVNoise") {
        Mat2DPrefab* prefab = Mat2DPrefab::Create(Utils::String("uvnoise.shader"));
        if (!prefab)
            return MakePrefab("uvnoise.shader", "UVNoise");
        Rd::Texture* noise = LoadTexture(Utils::String("core/perlin_noise.tex"), true);
        if (noise)
            noise->SetWrapMode(Rd::WRAP_REPEAT);
        prefab->AddParam(Utils::String("NoiseMap"), "u_noiseMap", Parameter_UserDataTexture::Create(noise), true);
        // The prefab's own clock stands still; each material ticks a copy.
        Parameter_UserDataTime* time = Parameter_UserDataTime::Create();
        time->disableTick();
        prefab->AddParam(Utils::String("Time"), "u_Time", time, false);
        prefab->AddParam(Utils::String("Param"), "u_Param",
                         Parameter_UserDataVector4::Create(Math::Vector4(0.1f, 0.1f, 0.035f, 0.035f)), true);
        if (!Mat2DPrefab::Register(Utils::String("UVNoise"), prefab)) {
            prefab->Release();
            return nullptr;
        }
        return prefab;
    }
    return nullptr;
}

bool RenderPipeline2D::AddPrefab(const Utils::String& name, Mat2DPrefab* prefab)
{
    if (!prefab || m_Prefabs.count(name))
        return false;
    m_Prefabs[name] = prefab;
    return true;
}

void RenderPipeline2D::BeginFrame()
{
    Rd::RenderDevice* device = GetRenderDevice();
    if (!device)
        return;
    Rd::RASTERIZER_DESC rasterizer;
    device->GetRasterizerState(&rasterizer);
    rasterizer.CullMode = Rd::CULL_NONE;
    device->SetRasterizerState(&rasterizer);

    device->GetBlendState(&m_Blend);
    m_Blend.BlendEnable[0] = true;
    m_Blend.SrcBlend = Rd::BLEND_SRC_ALPHA;
    m_Blend.DestBlend = Rd::BLEND_INV_SRC_ALPHA;
    device->SetBlendState(&m_Blend);

    Rd::DEPTH_STENCIL_DESC depth;
    device->GetDepthStencilState(&depth);
    depth.DepthEnable = false;
    depth.DepthWriteMask = 1;
    device->SetDepthStencilState(&depth);

    if (m_pCurrentPrefab)
        m_pCurrentPrefab->GetTechnique()->Apply();
    m_pCurrentTexture = nullptr;
    m_bTextureKnown = false;
    m_nCommandCount = 0;
    m_nVertexCount = 0;
    if (m_pIndexBuffer)
        device->SetIndexBuffer(m_pIndexBuffer, 0);
    if (m_pStream)
        device->SetVertexStream(m_pStream, 0);
}

bool RenderPipeline2D::Upload(const Simple2D::Vertex* vertices, u32 vertexCount)
{
    // Each upload of a frame writes the next store of a ring: a driver that
    // still has to draw from a store finishes those draws before the store is
    // written again (a software rasteriser renders the frame so far, which
    // then goes over the target once more), and a ring puts that off until
    // the ring comes round. The stores are written in place, never orphaned:
    // a software rasteriser clears every store it is handed afresh.
    if (m_nStoreCount == 0)
        return false;
    m_pStream = m_Stores[m_nNextStore];
    m_nNextStore = (m_nNextStore + 1) % m_nStoreCount;
    Rd::VertexBuffer* const buffer = m_pStream->getVertexBuffer(0);
    return buffer && buffer->Update(0, vertexCount * VERTEX_BYTES, vertices) == RESULT_OK;
}

void RenderPipeline2D::EndFrame()
{
    Flush();
}

void RenderPipeline2D::SetPrefab(Mat2DPrefab* prefab)
{
    if (!prefab || prefab == m_pCurrentPrefab)
        return;
    m_pCurrentPrefab = prefab;
    prefab->GetTechnique()->Apply();
    // The product of the two matrices goes with the world matrix, which
    // ApplyEntityState sets right after.
    if (Rd::Variable* viewProj = prefab->GetViewProjVariable())
        viewProj->SetMatrix4(m_ViewProjection);
    if (m_pStream)
        GetRenderDevice()->SetVertexStream(m_pStream, 0);
    m_bTextureKnown = false;
}

void RenderPipeline2D::SetBlend(u32 source, u32 destination)
{
    if (m_Blend.SrcBlend == source && m_Blend.DestBlend == destination)
        return;
    m_Blend.SrcBlend = source;
    m_Blend.DestBlend = destination;
    GetRenderDevice()->SetBlendState(&m_Blend);
}

void RenderPipeline2D::SetTexture(Rd::Texture* texture)
{
    if (m_bTextureKnown && texture == m_pCurrentTexture)
        return;
    m_pCurrentPrefab->GetDiffuseMapVariable()->SetTexture(texture);
    m_pCurrentTexture = texture;
    m_bTextureKnown = true;
}

void RenderPipeline2D::ApplyEntityState(Simple2D* entity, const Math::Matrix4* world)
{
    Material2D* material = entity->getMaterial();
    SetBlend(entity->getSrcBlend(), entity->getDstBlend());
    SetPrefab(material ? material->GetPrefab() : m_pDefaultPrefab);
    m_AppliedWorld = world ? *world : Math::Matrix4::IDENTITY;
    m_pAppliedWorld = world;
    if (Rd::Variable* worldVariable = m_pCurrentPrefab->GetWorldMatrixVariable())
        worldVariable->SetMatrix4(m_AppliedWorld);
    SetWorldViewProj();
    SetTexture(entity->getTexture());
    if (material)
        material->Apply();
}

void RenderPipeline2D::SetWorldViewProj()
{
    // Multiplied here once a state change, rather than by the shader once a vertex.
    if (Rd::Variable* combined = m_pCurrentPrefab->GetWorldViewProjVariable())
        combined->SetMatrix4(m_ViewProjection * m_AppliedWorld);
}

void RenderPipeline2D::SetCamera(Camera* camera, const Math::Vector2& viewSize)
{
    if (!camera)
        return;
    Flush();
    const Math::Vector3& position = camera->getPosition();
    // A zoomed orthographic camera sees the size times its zoom from its lower-left
    // corner; culling to the bare size would drop what it shows beyond.
    const float zoom =
        camera->getProjectionType() == ProjectionVolume::PT_PERSPECTIVE ? 1.0f : camera->getOrthoZoom();
    m_ViewRect[0] = position.x;
    m_ViewRect[1] = position.y;
    m_ViewRect[2] = position.x + viewSize.x * zoom;
    m_ViewRect[3] = position.y + viewSize.y * zoom;
    m_ViewProjection = camera->getProjectionMatrix() * camera->getViewMatrix();
    if (m_pCurrentPrefab) {
        if (Rd::Variable* viewProj = m_pCurrentPrefab->GetViewProjVariable())
            viewProj->SetMatrix4(m_ViewProjection);
        SetWorldViewProj();
    }
    m_pCamera = camera;
    camera->updateFrustum();
}

void RenderPipeline2D::DrawChildren(Node* node, u32 sortMode)
{
    if (!node || !node->isVisible())
        return;
    // A drawn entity may draw children of its own (game objects): each call
    // works on its own tail of the list.
    const size_t first = m_NodeList.size();
    CollectNodes(node);
    const size_t last = m_NodeList.size();
    if (last == first)
        return;
    SortNodes(first, sortMode);
    for (size_t i = first; i < last; ++i)
        DrawNode(m_NodeList[i]);
    m_NodeList.resize(first);
}

void RenderPipeline2D::CollectNodes(Node* node)
{
    if (!node->isVisible())
        return;
    switch (node->getDrawMode()) {
    case Node::DRAW_UNIT:
        m_NodeList.push_back(node);
        break;
    case Node::DRAW_NORMAL:
        if (node->getAttachedObject()) {
            m_NodeList.push_back(node);
            break;
        }
        for (Node* child : node->getChildNodes())
            CollectNodes(child);
        break;
    default:
        break;
    }
}

void RenderPipeline2D::SortNodes(size_t first, u32 sortMode)
{
    if (sortMode < SORT_Y_DESCENDING || sortMode > SORT_Z_ASCENDING)
        return;
    const size_t count = m_NodeList.size() - first;
    const bool useY = sortMode == SORT_Y_DESCENDING || sortMode == SORT_Y_ASCENDING;
    const bool descending = sortMode == SORT_Y_DESCENDING || sortMode == SORT_Z_DESCENDING;
    // Ties keep the collection order through the position in the key, so an
    // unstable sort is stable here and the frame allocates nothing once warm.
    // A node at a NaN position draws last in either direction.
    m_SortKeys.clear();
    for (size_t i = 0; i < count; ++i) {
        const Math::Vector3& position = m_NodeList[first + i]->getDerivedPosition();
        const float key = useY ? position.y : position.z;
        m_SortKeys.push_back(Math::SortKey{descending ? -key : key, u32(i)});
    }
    std::sort(m_SortKeys.begin(), m_SortKeys.end());
    m_SortScratch.assign(m_NodeList.begin() + std::ptrdiff_t(first), m_NodeList.end());
    for (size_t i = 0; i < count; ++i)
        m_NodeList[first + i] = m_SortScratch[m_SortKeys[i].m_nIndex];
}

void RenderPipeline2D::DrawNode(Node* node)
{
    if (!node->isVisible())
        return;
    Entity* attached = node->getAttachedObject();
    if (attached && attached->isVisible()) {
        Entity2D* entity = attached->asEntity2D();
        if (entity && PassesViewTest(entity))
            DrawEntity(entity);
    }
    for (Node* child : node->getChildNodes())
        if (child->isVisible())
            DrawNode(child);
}

bool RenderPipeline2D::PassesViewTest(Entity2D* entity)
{
    if (m_pCamera && m_pCamera->getProjectionType() == ProjectionVolume::PT_PERSPECTIVE)
        return m_pCamera->isVisible(entity->getWorldBoundingBox());
    return Overlaps(m_ViewRect, entity->getWorldRect());
}

void RenderPipeline2D::DrawEntity(Entity2D* entity)
{
    Submit(entity, false);
}

void RenderPipeline2D::DrawEntityInWorld(Entity2D* entity)
{
    Submit(entity, true);
}

void RenderPipeline2D::PrefetchByStride(const Entity2D* entity)
{
    // Entities made together (sprites of a layer, tiles, shots) lie on the
    // heap at a steady stride and are mostly drawn in that order. When two
    // submissions in a row step by the same stride, the entity that many
    // strides on is asked for: the lines a draw reads of it (the first, for
    // the virtual table, and from its colour to the end of a one-quad sprite).
    // A wrong guess costs a little bandwidth; a prefetch never faults.
    const uintptr_t address = reinterpret_cast<uintptr_t>(entity);
    const ptrdiff_t stride = ptrdiff_t(address - m_nLastSubmitted);
    m_nLastSubmitted = address;
    if (stride != m_nSubmitStride) {
        m_nSubmitStride = stride;
        return;
    }
    const uintptr_t ahead = address + uintptr_t(stride * PREFETCH_STRIDES);
    const uintptr_t colour = reinterpret_cast<uintptr_t>(&entity->getColor()) - address;
    __builtin_prefetch(reinterpret_cast<const void*>(ahead));
    for (uintptr_t line = colour; line < sizeof(Simple2D); line += 64)
        __builtin_prefetch(reinterpret_cast<const void*>(ahead + line));
}

void RenderPipeline2D::Submit(Entity2D* entity, bool intoWorld)
{
    if (!entity)
        return;
    PrefetchByStride(entity);
    if (entity->getColor().a <= MIN_VISIBLE_ALPHA)
        return;
    if (!entity->isSimple()) {
        if (Compounded2D* compound = dynamic_cast<Compounded2D*>(entity))
            compound->draw();
        return;
    }
    Simple2D* simple = static_cast<Simple2D*>(entity);
    const u32 vertexCount = simple->getVertexCount();
    if (vertexCount == 0)
        return;
    simple->prepareRender();
    if (!m_pDefaultPrefab || !m_pStream || !m_pIndexBuffer)
        return; // nothing to draw with
    // The batch draws through the quad index pattern: an entity that does not
    // deliver whole quads would shift every quad after it, so it draws alone.
    if (!simple->isBatchable() || vertexCount % 4 != 0) {
        DrawAlone(simple, vertexCount);
        return;
    }
    const bool worldSpace = simple->isWorldSpace();
    const Math::Matrix4* world = worldSpace || !intoWorld ? nullptr : simple->getWorldTransform();
    AppendToBatch(simple, vertexCount, worldSpace || intoWorld, world);
}

void RenderPipeline2D::DrawAlone(Simple2D* entity, u32 vertexCount)
{
    Flush();
    if (vertexCount > MAX_VERTICES) {
        // The batch buffer is all there is to draw from.
        Utils::LogError("RenderPipeline2D: an entity of %u vertices exceeds the %u a draw holds.", vertexCount,
                        u32(MAX_VERTICES));
        return;
    }
    ApplyEntityState(entity, entity->getWorldTransform());
    if (!Upload(entity->getVertices(), vertexCount))
        return;
    GetRenderDevice()->SetVertexStream(m_pStream, 0);
    GetRenderDevice()->DrawPrimitive(entity->getPrimitiveType(), 0, vertexCount);
    if (m_pDrawListener)
        m_pDrawListener({entity->getVertices(), entity->getPrimitiveType(), false, 0, vertexCount, m_pCurrentTexture,
                         m_pCurrentPrefab, m_pAppliedWorld},
                        m_pDrawListenerContext);
}

inline bool RenderPipeline2D::JoinsRun(const DrawCommand& state, const DrawCommand& last)
{
    // A prefab with parameters draws each entity with its own material values.
    // The blend pair is compared as one value: two compares the compiler
    // fuses into one wide read of a state it first writes out field by
    // field, a store-forwarding stall on every sprite.
    const u32 blendDifference = (last.m_nSrcBlend ^ state.m_nSrcBlend) | (last.m_nDstBlend ^ state.m_nDstBlend);
    return state.m_bWorldSpace && state.m_pPrefab && !state.m_pPrefab->HasParams() && last.m_bWorldSpace &&
           last.m_pTexture == state.m_pTexture && last.m_pPrefab == state.m_pPrefab && blendDifference == 0;
}

void RenderPipeline2D::AppendToBatch(Simple2D* entity, u32 vertexCount, bool worldSpace, const Math::Matrix4* world)
{
    // The pipeline is the one whose default material entities fall back to:
    // reading it here spares every sprite the call through the instance.
    Material2D* const custom = entity->getCustomMaterial();
    Material2D* const material = custom ? custom : m_pDefaultMaterial;
    const DrawCommand state = {entity,
                               0,
                               worldSpace,
                               entity->getTexture(),
                               material ? material->GetPrefab() : m_pDefaultPrefab,
                               entity->getSrcBlend(),
                               entity->getDstBlend()};
    // The common sprite (and part of a compound): room left in the batch
    // and the command table, and the same state as the run before it.
    if (vertexCount <= u32(MAX_VERTICES) - m_nVertexCount && m_nCommandCount > 0 && m_nCommandCount < MAX_COMMANDS) {
        DrawCommand& last = m_Commands[m_nCommandCount - 1];
        if (JoinsRun(state, last)) {
            Simple2D::Vertex* const target = m_Vertices.data() + m_nVertexCount;
            if (world)
                TransformVertices(target, entity->getVertices(), vertexCount, *world);
            else
                CopyQuads(target, entity->getVertices(), vertexCount);
            m_nVertexCount += vertexCount;
            last.m_nIndexCount += (vertexCount / 4) * INDICES_PER_QUAD;
            return;
        }
    }
    AppendParts(state, vertexCount, world);
}

void RenderPipeline2D::AppendParts(const DrawCommand& state, u32 vertexCount, const Math::Matrix4* world)
{
    // A full batch or a full command table is drawn before anything more is
    // copied: a flush empties both, so vertices copied ahead of it would be
    // lost while their command stayed. An entity larger than the room left
    // continues in the next batch.
    const Simple2D::Vertex* const vertices = state.m_pEntity->getVertices();
    u32 copied = 0;
    while (copied < vertexCount) {
        if (m_nVertexCount == MAX_VERTICES || m_nCommandCount == MAX_COMMANDS) {
            Flush();
            // More follows: the driver starts on this batch while the next
            // one is filled (the next upload writes another store of the ring).
            // Measured on llvmpipe against the same frames without it: with
            // the rasteriser's own threads, leaving it out costs about a tenth
            // at 10,000 and 20,000 sprites; rasterising on this thread, it
            // costs about 2 % at 10,000 and saves about 4 % at 20,000.
            GetRenderDevice()->SubmitDraws();
        }
        const u32 part = std::min(vertexCount - copied, u32(MAX_VERTICES) - m_nVertexCount);
        Simple2D::Vertex* const target = m_Vertices.data() + m_nVertexCount;
        if (world)
            TransformVertices(target, vertices + copied, part, *world);
        else
            CopyQuads(target, vertices + copied, part);
        m_nVertexCount += part;
        const u32 indices = (part / 4) * INDICES_PER_QUAD;
        if (m_nCommandCount > 0 && JoinsRun(state, m_Commands[m_nCommandCount - 1])) {
            m_Commands[m_nCommandCount - 1].m_nIndexCount += indices;
        } else {
            m_Commands[m_nCommandCount] = state;
            m_Commands[m_nCommandCount++].m_nIndexCount = indices;
        }
        copied += part;
    }
}

void RenderPipeline2D::DrawRun(u32 firstIndex, u32 indexCount)
{
    if (indexCount == 0)
        return;
    GetRenderDevice()->DrawIndexedPrimitive(Rd::PT_TRIANGLES, firstIndex, indexCount);
    if (m_pDrawListener)
        m_pDrawListener({m_Vertices.data(), Rd::PT_TRIANGLES, true, firstIndex, indexCount, m_pCurrentTexture,
                         m_pCurrentPrefab, m_pAppliedWorld},
                        m_pDrawListenerContext);
}

void RenderPipeline2D::SetDrawListener(DrawListener listener, void* context)
{
    m_pDrawListener = listener;
    m_pDrawListenerContext = context;
}

void RenderPipeline2D::Flush()
{
    if (m_nCommandCount == 0) {
        m_nVertexCount = 0;
        return;
    }
    if (!Upload(m_Vertices.data(), m_nVertexCount)) {
        m_nCommandCount = 0;
        m_nVertexCount = 0;
        return;
    }
    GetRenderDevice()->SetVertexStream(m_pStream, 0);

    u32 first = 0;
    u32 run = 0;
    for (u32 i = 0; i < m_nCommandCount; ++i) {
        const DrawCommand& command = m_Commands[i];
        Simple2D* entity = command.m_pEntity;
        const u32 count = command.m_nIndexCount;
        if (command.m_bWorldSpace) {
            const bool matches = run > 0 && m_bTextureKnown && command.m_pTexture == m_pCurrentTexture &&
                                 command.m_nSrcBlend == m_Blend.SrcBlend && command.m_nDstBlend == m_Blend.DestBlend &&
                                 command.m_pPrefab == m_pCurrentPrefab && !command.m_pPrefab->HasParams();
            if (matches) {
                run += count;
                continue;
            }
            DrawRun(first, run);
            first += run;
            ApplyEntityState(entity, nullptr);
            run = count;
        } else {
            DrawRun(first, run);
            first += run;
            ApplyEntityState(entity, entity->getWorldTransform());
            DrawRun(first, count);
            first += count;
            run = 0;
        }
    }
    DrawRun(first, run);
    m_nCommandCount = 0;
    m_nVertexCount = 0;
}

void RenderPipeline2D::DrawControl(Node* node)
{
    DrawControlTree(node, m_ViewRect);
}

void RenderPipeline2D::DrawControlTree(Node* node, const float clip[4])
{
    if (!node || !node->isVisible())
        return;
    float inner[4] = {clip[0], clip[1], clip[2], clip[3]};
    bool pushed = false;
    const IClipArea2D* const area = node->isControl() ? dynamic_cast<const IClipArea2D*>(node) : nullptr;
    if (area) {
        const Utils::URect<float> screen = area->GetClipArea();
        if (IClipArea2D::IsCulledBy(Utils::URect<float>(clip[0], clip[1], clip[2], clip[3]), screen))
            return;
        if (area->IsClipping()) {
            Flush();
            // A nested clip replaces the outer rectangle; it is not intersected.
            inner[0] = screen.left;
            inner[1] = screen.top;
            inner[2] = screen.right;
            inner[3] = screen.bottom;
            Rd::RenderDevice* device = GetRenderDevice();
            Rd::RenderDevice::SCISSOR_STATE saved;
            device->GetScissor(&saved);
            m_ScissorStack.push_back(saved);
            Utils::Dim<int> viewSize(int(m_ViewRect[2] - m_ViewRect[0]), int(m_ViewRect[3] - m_ViewRect[1]));
            RenderSystem* system = __PTR_GLOBAL->pCurrentRenderSystem;
            if (system && system->GetViewSettings())
                viewSize = system->GetViewSettings()->GetSize();
            const Utils::URect<float> normalised = area->GetScissorArea(viewSize);
            const Rd::RenderDevice::SCISSOR_STATE scissor(true, normalised.left, normalised.top, normalised.right,
                                                          normalised.bottom);
            device->SetScissor(&scissor);
            pushed = true;
        }
    }
    Entity* attached = node->getAttachedObject();
    if (attached && attached->isVisible()) {
        Entity2D* entity = attached->asEntity2D();
        if (entity && Overlaps(inner, entity->getWorldRect()))
            DrawEntity(entity);
    }
    for (Node* child : node->getChildNodes())
        DrawControlTree(child, inner);
    if (pushed) {
        Flush();
        GetRenderDevice()->SetScissor(&m_ScissorStack.back());
        m_ScissorStack.pop_back();
    }
}

} // namespace Core

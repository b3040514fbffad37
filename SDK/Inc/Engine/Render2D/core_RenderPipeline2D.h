#pragma once
// The one path by which 2D content reaches the render device. Entities are
// collected from node trees, ordered, culled against the view and packed into
// one shared batch of quads drawn with an indexed call per run of entities
// that share texture, blend pair and a parameterless prefab. Clipping
// controls push scissor records. Also the registry of 2D material prefabs.
//
// Quads are written into a CPU batch of 8,000 vertices; each flush writes the
// vertices used into the front of one vertex store of the same size, in place.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Scene/Tweens/core_Resetable.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_RenderState.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Math/math_SortKey.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_String.h"

namespace Rd {
class IndexBuffer;
class Texture;
class VertexStream;
} // namespace Rd

namespace Core {

class Camera;
class Entity2D;
class Mat2DPrefab;
class Material2D;
class Node;

class RenderPipeline2D : public Resetable
{
public:
    enum : u32
    {
        MAX_VERTICES = 8000,                   // 256,000 bytes of batch
        MAX_QUADS = 2000,                      // 12,000 indices
        MAX_COMMANDS = 2000,
        INDICES_PER_QUAD = 6,
        BATCH_STORES = 8,                      // vertex buffers the uploads of a frame go round
    };

    enum SortMode : u32
    {
        SORT_NONE = 0,
        SORT_Y_DESCENDING = 1,
        SORT_Y_ASCENDING = 2,
        SORT_Z_DESCENDING = 3,
        SORT_Z_ASCENDING = 4,
    };

    // Consecutive world-space entities drawn with the same state share one
    // command, so the flush meets each run once; the state is the first one's.
    struct DrawCommand
    {
        Simple2D* m_pEntity;    // not owned: the (first) entity
        u32 m_nIndexCount;      // six a quad
        bool m_bWorldSpace;     // its vertices are in world space: it may run with its neighbours
        Rd::Texture* m_pTexture; // what it draws with
        Mat2DPrefab* m_pPrefab;
        u32 m_nSrcBlend, m_nDstBlend;
    };

    // A draw the pipeline has just handed the device, as a tool that records
    // a frame's draws sees it (the stage benchmark draws them again by hand).
    struct DrawRecord
    {
        const Simple2D::Vertex* m_pVertices; // what the vertex store holds, from its first vertex
        u32 m_nPrimitiveType;                // Rd::PT_*; the batch draws Rd::PT_TRIANGLES
        bool m_bIndexed;                     // through the quad indices (the batch), else the vertices in order
        u32 m_nFirst, m_nCount;              // indices (indexed) or vertices drawn
        Rd::Texture* m_pTexture;
        Mat2DPrefab* m_pPrefab;              // the shader it draws with
        const Math::Matrix4* m_pWorld;       // carries the vertices into world space; null when they are there
    };
    typedef void (*DrawListener)(const DrawRecord& record, void* context);

    static RenderPipeline2D* getInstance();

    // Prefabs "Normal" and "GrayScale", the default material and the GPU
    // buffers; publishes the pipeline in the global table.
    void Initialize();
    void Shutdown();
    void Reset() override;

    void BeginFrame();
    void EndFrame();
    void Flush();

    // Null changes nothing. Otherwise flushes and takes the camera's matrices
    // and the view rectangle (camera x, y) .. (x + size.x, y + size.y), the size
    // times the zoom of an orthographic camera.
    void SetCamera(Camera* camera, const Math::Vector2& viewSize);
    // Collects the drawing units below the node, orders them by the sort mode
    // (stable; a unit at a NaN position last) and draws them.
    void DrawChildren(Node* node, u32 sortMode);
    // Batchable entities of whole quads join the batch; any other entity is
    // drawn at once with its own primitive type.
    void DrawEntity(Entity2D* entity);
    // The same, except that a batchable entity in local space joins the batch
    // with its vertices carried into world space by its world matrix, so that
    // it runs with its neighbours instead of drawing alone (the parts of a
    // compound entity, such as the bones of a skeleton).
    void DrawEntityInWorld(Entity2D* entity);
    // A user-interface tree, clipped to the view and to clipping controls
    // (the control nodes that implement IClipArea2D).
    void DrawControl(Node* node);

    // Told of every draw until replaced; null (the default) tells no one.
    void SetDrawListener(DrawListener listener, void* context);

    Mat2DPrefab* GetPrefab(const Utils::String& name);
    // Takes one reference of the prefab when the name is free.
    bool AddPrefab(const Utils::String& name, Mat2DPrefab* prefab);

    Mat2DPrefab* GetDefaultPrefab() const { return m_pDefaultPrefab; }
    Material2D* GetDefaultMaterial() const { return m_pDefaultMaterial; }
    const Math::Matrix4& GetViewProjection() const { return m_ViewProjection; }
    Camera* GetCamera() const { return m_pCamera; }
    // Left, bottom, right, top.
    const float* GetViewRect() const { return m_ViewRect; }
    u32 GetPendingVertexCount() const { return m_nVertexCount; }
    u32 GetPendingCommandCount() const { return m_nCommandCount; }

private:
    RenderPipeline2D();
    ~RenderPipeline2D() override;
    RenderPipeline2D(const RenderPipeline2D&) = delete;
    RenderPipeline2D& operator=(const RenderPipeline2D&) = delete;

    void CollectNodes(Node* node);
    void SortNodes(size_t first, u32 sortMode);
    void DrawNode(Node* node);
    bool PassesViewTest(Entity2D* entity);
    void DrawControlTree(Node* node, const float clip[4]);
    // DrawEntity and DrawEntityInWorld.
    void Submit(Entity2D* entity, bool intoWorld);
    void PrefetchByStride(const Entity2D* entity);
    void DrawAlone(Simple2D* entity, u32 vertexCount);
    // world: the matrix that carries the vertices into world space, or null
    // when they are there already (or stay local).
    void AppendToBatch(Simple2D* entity, u32 vertexCount, bool worldSpace, const Math::Matrix4* world);
    // Any entity, in as many batches as it takes; AppendToBatch keeps the
    // common sprite off this path.
    void AppendParts(const DrawCommand& state, u32 vertexCount, const Math::Matrix4* world);
    // The entity's state continues the last command's run.
    static bool JoinsRun(const DrawCommand& state, const DrawCommand& last);

    // Writes the vertices into the front of the vertex store; false when the device refuses.
    bool Upload(const Simple2D::Vertex* vertices, u32 vertexCount);

    void SetPrefab(Mat2DPrefab* prefab);
    void SetBlend(u32 source, u32 destination);
    void SetTexture(Rd::Texture* texture);
    // Blend, prefab, world matrix, texture and material of the entity.
    void ApplyEntityState(Simple2D* entity, const Math::Matrix4* world);
    // The current prefab's "u_worldViewProjTM", when it has one: the
    // view-projection times the world matrix applied last.
    void SetWorldViewProj();
    void DrawRun(u32 firstIndex, u32 indexCount);

    std::map<Utils::String, Mat2DPrefab*> m_Prefabs;  // one reference each
    Mat2DPrefab* m_pCurrentPrefab = nullptr;
    Mat2DPrefab* m_pDefaultPrefab = nullptr;
    Material2D* m_pDefaultMaterial = nullptr;          // one reference
    Math::Matrix4 m_ViewProjection;
    Camera* m_pCamera = nullptr;
    Rd::VertexStream* m_Stores[BATCH_STORES] = {};    // one reference each; the first m_nStoreCount made
    u32 m_nStoreCount = 0;
    u32 m_nNextStore = 0;                              // the store the next upload writes
    Rd::VertexStream* m_pStream = nullptr;             // the store written last
    Rd::IndexBuffer* m_pIndexBuffer = nullptr;         // one reference
    Rd::BLEND_DESC m_Blend;
    float m_ViewRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};    // left, bottom, right, top
    std::deque<Rd::RenderDevice::SCISSOR_STATE> m_ScissorStack;
    std::vector<Node*> m_NodeList;                     // drawing units of the DrawChildren calls under way
    std::vector<Math::SortKey> m_SortKeys;             // reused: key, collection position
    std::vector<Node*> m_SortScratch;
    u32 m_nCommandCount = 0;
    std::vector<DrawCommand> m_Commands;               // MAX_COMMANDS
    u32 m_nVertexCount = 0;
    std::vector<Simple2D::Vertex> m_Vertices;          // MAX_VERTICES: the batch
    Rd::Texture* m_pCurrentTexture = nullptr;
    bool m_bTextureKnown = false;                      // false forces the next texture to be set
    const Math::Matrix4* m_pAppliedWorld = nullptr;    // the world matrix of the state applied last; null: identity
    Math::Matrix4 m_AppliedWorld = Math::Matrix4::IDENTITY; // its value then, kept past the entity's life
    DrawListener m_pDrawListener = nullptr;
    void* m_pDrawListenerContext = nullptr;
    uintptr_t m_nLastSubmitted = 0;                    // the address of the entity submitted last
    ptrdiff_t m_nSubmitStride = 0;                     // from the one before it to that one
};

} // namespace Core

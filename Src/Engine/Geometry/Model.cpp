#include "Engine/Geometry/core_Model.h"

#include <algorithm>
#include <cmath>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_Track.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Geometry/core_GeometryClasses.h"
#include "Engine/Geometry/core_Mesh.h"
#include "Engine/Geometry/core_SkeletonAnimation.h"
#include "Engine/Geometry/core_SubMesh.h"
#include "Engine/Render/core_EffectFlags.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneManager.h"
#include "Engine/Scene/core_TickableObject.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

const char* const Model::ERROR_MATERIAL = "core/error_material.mat";

namespace {

bool CpuSkinningForced()
{
    return Configs::get(Configs::CONFIG_SKINNING) != 0;
}

} // namespace

// Blends node transforms from one pose to another before a pending skeleton
// animation runs. Nothing captures poses or starts a blend yet, so it ticks idle.
class Model::AnimTransition : public TickableObject
{
public:
    explicit AnimTransition(Model* model) : m_pModel(model) { enableTick(); }
    void tick(float fFrameTime) override
    {
        if (!m_bActive)
            return;
        m_fElapsed = std::min(m_fElapsed + fFrameTime, m_fDuration);
        m_pModel->m_pCurrentSkeletonAnim = nullptr;
        m_pModel->m_bNeedsUpdate = true;
        if (m_fElapsed >= m_fDuration)
            m_bActive = false;
    }

private:
    Model* m_pModel;
    float m_fElapsed = 0.0f;
    float m_fDuration = 0.0f;
    bool m_bActive = false;
};

Model* Model::create()
{
    return new Model();
}

Model* Model::create(const Utils::String& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(fileName);
    if (!loader)
        return nullptr;
    CU::Component* const created = loader->createInstance();
    loader->Release();
    Model* const model = dynamic_cast<Model*>(created);
    if (!model && created)
        created->Release();
    return model;
}

Model::Model()
{
    setClass(GetEngineClass<Model>());
    m_pRootNode = Node::create(nullptr, Utils::String());
}

Model::~Model()
{
    // Animations are children: they go with the object, after this body, and
    // must not reach back into a model that is gone.
    for (Component* child : getChildren())
        if (SkeletonAnimation* animation = dynamic_cast<SkeletonAnimation*>(child))
            animation->detachModel();
    clear();
    Utils::SafeRelease(m_pRootNode);
    delete m_pTransition;
    m_Bindings.clear();
    Utils::SafeRelease(m_pAnimationData);
}

void Model::clear()
{
    Utils::SafeRelease(m_pGeometry);
    m_pRootNode->removeAllChildren();
    m_Nodes.clear();
    m_Bindings.clear(); // they point at the nodes just released
    for (BBInfo& billboard : m_Billboards)
        billboard.m_pNode = nullptr;
    m_Renderables.clear();
    for (auto& entry : m_Dummies) {
        Node* dummy = entry.second.m_pDummyNode;
        if (dummy->getParentNode()) {
            dummy->detachFromParent();
            dummy->Release(); // the owner's child-list reference
        }
        dummy->Release();
    }
    m_Dummies.clear();
    for (Mesh* mesh : m_Meshes)
        delete mesh;
    m_Meshes.clear();
}

u32 Model::setGeometry(Geometry* geometry, const MaterialLists* materials)
{
    if (!geometry)
        return RESULT_FAIL;
    clear();
    m_pGeometry = geometry;
    m_Nodes.assign(geometry->GetFrameCount(), nullptr);
    m_Meshes.assign(geometry->GetMeshCount(), nullptr);
    m_LocalBox.setNull();

    const u32 rootFrame = geometry->FindRootFrame();
    if (rootFrame == Geometry::NONE) {
        Utils::LogError("Geometry [%s] has no root frame; the model is empty.", geometry->GetName().c_str());
    } else {
        m_pRootNode->setName(geometry->GetFrame(rootFrame).m_Name);
        createFrames(rootFrame, materials);
    }

    const bool bForceCpu = CpuSkinningForced();
    for (u32 m = 0; m < u32(m_Meshes.size()); ++m) {
        Mesh* mesh = m_Meshes[m];
        // A mesh no frame lists has no node to hang on: it is not drawn.
        if (!mesh)
            continue;
        // A frame transform that is not finite (damaged content) leaves the box out.
        const Math::Matrix4& frameWorld = mesh->GetFrameNode()->getWorldMatrix();
        bool bFinite = true;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                bFinite = bFinite && std::isfinite(frameWorld.m[r][c]);
        if (bFinite) {
            Math::AABB box = mesh->GetBoundingBox();
            box.transformAffine(frameWorld);
            m_LocalBox.merge(box);
        } else {
            Utils::LogError("Mesh [%s] hangs on a frame whose transform is not finite.", mesh->GetName().c_str());
        }
        if (geometry->BuildBoneOffsets(m)) {
            const Geometry::MeshData& data = geometry->GetMesh(m);
            mesh->SetupSkinning(ChooseSkinningMode(data.m_nBones, data.m_nInfluences, bForceCpu), data,
                                geometry->GetBufferData(data.m_nBuffer), &m_Nodes);
        }
    }
    bindTracks();
    m_bNeedsUpdate = true;
    notifyMoved();
    m_pRootNode->markTransformDirty();
    return RESULT_OK;
}

void Model::setAnimationData(AnimationData* data)
{
    if (!data)
        return;
    Utils::SafeRelease(m_pAnimationData);
    m_pAnimationData = data;
    bindTracks();
}

void Model::bindTracks()
{
    m_Bindings.clear();
    if (!m_pAnimationData)
        return;
    for (Node* node : m_Nodes)
        if (node)
            if (Track* track = m_pAnimationData->getTrack(node->getName()))
                m_Bindings.push_back({track, node});
}

void Model::createAnimTransition()
{
    if (!m_pTransition)
        m_pTransition = new AnimTransition(this);
}

void Model::addBillboard(const BBDef& definition)
{
    Node* const node = definition.m_NodeName.empty() ? nullptr : getModelNode(definition.m_NodeName);
    m_Billboards.push_back({definition.m_MaterialName, definition.m_vOffset, definition.m_fSize, definition.m_Colour, node});
}

void Model::onSkeletonAnimationApplied(SkeletonAnimation* animation)
{
    m_pCurrentSkeletonAnim = animation;
    m_bNeedsUpdate = true;
}

void Model::sampleAnimation(float fTime)
{
    for (const Binding& binding : m_Bindings) {
        Math::Vector3 position;
        Math::Quaternion orientation;
        Math::Vector3 scale;
        if (binding.m_pTrack->getPositionAt(position, fTime))
            binding.m_pNode->setPosition(position);
        if (binding.m_pTrack->getOrientationAt(orientation, fTime))
            binding.m_pNode->setOrientation(orientation);
        if (binding.m_pTrack->getScaleAt(scale, fTime))
            binding.m_pNode->setScale(scale);
    }
}

void Model::onChildAdded(CU::Component* child)
{
    GeomEntity::onChildAdded(child);
    if (SkeletonAnimation* animation = dynamic_cast<SkeletonAnimation*>(child))
        registerAnimation(animation);
}

void Model::onChildRemoved(CU::Component* child)
{
    if (SkeletonAnimation* animation = dynamic_cast<SkeletonAnimation*>(child)) {
        if (animation == m_pCurrentSkeletonAnim)
            m_pCurrentSkeletonAnim = nullptr;
        unregisterAnimation(animation);
    }
    GeomEntity::onChildRemoved(child);
}

void Model::onAnimationStarted(Animation* animation)
{
    GeomEntity::onAnimationStarted(animation);
    if (!animation || animation->getTypeName() != SkeletonAnimation::TYPE_NAME || !m_pCurrentSkeletonAnim)
        return;
    SkeletonAnimation* const previous = m_pCurrentSkeletonAnim;
    SkeletonAnimation* const started = static_cast<SkeletonAnimation*>(animation);
    m_pCurrentSkeletonAnim = started;
    if (previous != started)
        stopAnimation(previous);
}

void Model::onAnimationStopped(Animation* animation)
{
    GeomEntity::onAnimationStopped(animation);
    if (animation && animation == m_pCurrentSkeletonAnim) {
        m_pCurrentSkeletonAnim = nullptr;
        m_bNeedsUpdate = false;
    }
}

void Model::createFrames(u32 rootFrame, const MaterialLists* materials)
{
    // Walked with a stack of its own (sibling chains can be as long as the
    // file), first children before next siblings; a frame is visited once.
    struct Step
    {
        u32 m_nFrame;
        Node* m_pParent; // null: the model's root node itself
    };
    std::vector<bool> visited(m_Nodes.size(), false);
    std::vector<Step> pending;
    pending.push_back({rootFrame, nullptr});
    while (!pending.empty()) {
        const Step step = pending.back();
        pending.pop_back();
        if (!ENGINE_ASSERT_TEXT(step.m_nFrame != Geometry::NONE, "iFrame != (cUINT32)-1") ||
            step.m_nFrame >= m_Nodes.size() || visited[step.m_nFrame])
            continue;
        visited[step.m_nFrame] = true;
        const Geometry::Frame& frame = m_pGeometry->GetFrame(step.m_nFrame);
        Node* node = m_pRootNode;
        if (step.m_pParent)
            node = frame.m_bNewNode ? Node::create(step.m_pParent, frame.m_Name)
                                    : step.m_pParent->createChild(frame.m_Name);
        node->setPosition(frame.m_vPosition);
        node->setOrientation(frame.m_qOrientation);
        node->setScale(frame.m_vScale);
        m_Nodes[step.m_nFrame] = node;
        createMeshes(step.m_nFrame, node, materials);
        // Siblings of the root frame have no parent node: they hang under the root node.
        if (frame.m_nNextSibling != Geometry::NONE)
            pending.push_back({frame.m_nNextSibling, node->getParentNode() ? node->getParentNode() : m_pRootNode});
        if (frame.m_nFirstChild != Geometry::NONE)
            pending.push_back({frame.m_nFirstChild, node});
    }
}

Material* Model::loadMaterial(const MaterialLists* materials, u32 mesh, u32 subset, u32 flags) const
{
    Material* material = nullptr;
    if (materials && mesh < materials->size() && subset < (*materials)[mesh].size()) {
        const Utils::String& name = (*materials)[mesh][subset];
        material = Material::Load(name, flags);
        if (!material)
            Utils::LogError("Material [%s] cannot be loaded; the error material stands in.", name.c_str());
    }
    if (!material)
        material = Material::Load(Utils::String(ERROR_MATERIAL), flags);
    if (!material) {
        // Without the error material file, its effect still marks the subset.
        material = Material::Create();
        material->SetEffect(Utils::String(RenderPipeline::ERROR_EFFECT), flags);
        material->SetName(Utils::String(ERROR_MATERIAL));
    }
    return material;
}

void Model::createMeshes(u32 frame, Node* node, const MaterialLists* materials)
{
    const bool bForceCpu = CpuSkinningForced();
    for (const u32 m : m_pGeometry->GetFrame(frame).m_MeshIndices) {
        if (m >= m_Meshes.size() || m_Meshes[m]) {
            Utils::LogError("Mesh [%u] is listed by more than one frame; only the first one has it.", m);
            continue;
        }
        const Geometry::MeshData& data = m_pGeometry->GetMesh(m);
        Geometry::BufferData& buffer = m_pGeometry->GetBufferData(data.m_nBuffer);
        // A mesh whose owner frame is unknown gets no bone offsets and is drawn rigid.
        const bool bSkinned = m_pGeometry->BuildBoneOffsets(m);
        const u32 mode = bSkinned ? ChooseSkinningMode(data.m_nBones, data.m_nInfluences, bForceCpu) : SKINNING_NONE;
        Mesh* mesh = mode == SKINNING_CPU ? new Mesh(buffer.CreateSkinnedVertexStream(), buffer.GetIndexBuffer(), true)
                                          : new Mesh(buffer.GetVertexStream(), buffer.GetIndexBuffer(), false);
        const Math::Vector3& lo = data.m_vBoxMin;
        const Math::Vector3& hi = data.m_vBoxMax;
        const bool bFiniteBox = std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(lo.z) &&
                                std::isfinite(hi.x) && std::isfinite(hi.y) && std::isfinite(hi.z);
        if (bFiniteBox && lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z) {
            mesh->SetBoundingBox(Math::AABB(lo, hi));
        } else {
            Utils::LogError("Mesh [%s] has a box that is not finite or has its minimum above its maximum.",
                            data.m_Name.c_str());
            mesh->SetBoundingBox(Math::AABB(Math::AABB::BOX_NULL));
        }

        const u32 flags = mode == SKINNING_GPU ? u32(EFFECT_GPU_SKIN) : 0u;
        const u32 subsets = u32(data.m_Subsets.size());
        for (u32 k = 0; k < subsets; ++k)
            mesh->AddMaterial(loadMaterial(materials, m, k, flags));
        const u32 indexSize = buffer.GetIndexSize();
        for (u32 k = 0; k < subsets; ++k) {
            const Geometry::Subset& subset = m_pGeometry->GetSubset(data.m_Subsets[k]);
            SubMeshDesc desc;
            desc.m_bIndexed = true;
            desc.m_nVertexCount = buffer.m_nVertices;
            desc.m_nFirstIndex = subset.m_nFirstIndex;
            desc.m_nIndexSize = indexSize;
            desc.m_nIndexCount = subset.m_nIndexCount;
            desc.m_nPrimitiveType = 3;
            desc.m_bTranslucent = mesh->GetMaterial(k)->IsTranslucent();
            desc.m_nMaterialIndex = k;
            desc.m_pWorldMatrix = &mesh->GetWorldTM();
            mesh->AddSubMesh(desc);
        }
        mesh->SetName(data.m_Name);
        mesh->SetFrameNode(node);
        m_Meshes[m] = mesh;
        // Without buffers (no render device) there is nothing to draw.
        if (!mesh->GetVertexStream() || !buffer.GetIndexBuffer())
            continue;
        for (SubMesh* subMesh : mesh->GetSubMeshes())
            m_Renderables.push_back(subMesh);
    }
}

Node* Model::getModelNode(const Utils::String& name) const
{
    for (Node* node : m_Nodes)
        if (node && node->getName() == name)
            return node;
    return nullptr;
}

bool Model::addDummy(const Utils::String& dummyName, const Utils::String& modelNodeName)
{
    if (m_Dummies.count(dummyName))
        return false;
    Node* modelNode = getModelNode(modelNodeName);
    if (!modelNode)
        return false;
    SDummyData& dummy = m_Dummies[dummyName];
    dummy.m_pModelNode = modelNode;
    dummy.m_pDummyNode = Node::create(nullptr, dummyName + "_dummy");
    if (Node* owner = getNode()) {
        dummy.m_pDummyNode->AddRef();
        owner->addChild(dummy.m_pDummyNode);
    }
    m_bDummiesDirty = true;
    return true;
}

void Model::setDummyFile(const Utils::String& dummyName, const Utils::String& fileName)
{
    const auto it = m_Dummies.find(dummyName);
    if (it != m_Dummies.end())
        it->second.m_FileName = fileName;
}

Node* Model::getDummyNode(const Utils::String& dummyName) const
{
    const auto it = m_Dummies.find(dummyName);
    return it != m_Dummies.end() ? it->second.m_pDummyNode : nullptr;
}

const Utils::String* Model::getDummyFile(const Utils::String& dummyName) const
{
    const auto it = m_Dummies.find(dummyName);
    return it != m_Dummies.end() ? &it->second.m_FileName : nullptr;
}

void Model::notifyMoved()
{
    GeomEntity::notifyMoved();
    m_bMoved = true;
}

void Model::onAttached(Node* node)
{
    if (node != getNode())
        GeomEntity::onAttached(node);
    for (auto& entry : m_Dummies) {
        Node* dummy = entry.second.m_pDummyNode;
        if (!node || dummy->getParentNode() == node)
            continue;
        if (dummy->getParentNode()) {
            dummy->detachFromParent();
            dummy->Release();
        }
        dummy->AddRef();
        node->addChild(dummy);
    }
}

void Model::onDetached()
{
    for (auto& entry : m_Dummies) {
        Node* dummy = entry.second.m_pDummyNode;
        if (dummy->getParentNode() && dummy->getParentNode() == getNode()) {
            dummy->detachFromParent();
            dummy->Release();
        }
    }
    GeomEntity::onDetached();
}

void Model::prepareRender()
{
    const Math::Matrix4& world = getWorldMatrix();
    if (m_bNeedsUpdate) {
        if (m_pCurrentSkeletonAnim)
            m_pCurrentSkeletonAnim->applyToModel();
        m_pRootNode->markTransformDirty();
        // The palettes read the bones' matrices in bone order: they are built first, in storage order.
        NodeStore::Get().UpdateWorldMatrices(m_pRootNode->getStoreSlot(), m_FrameOrder);
        for (Mesh* mesh : m_Meshes) {
            if (!mesh)
                continue;
            mesh->UpdateSkinning();
            if (m_bMoved || mesh->GetSkinningMode() == SKINNING_NONE)
                mesh->UpdateWorldTM(world);
        }
        m_bDummiesDirty = true;
        m_bNeedsUpdate = false;
        m_bMoved = false;
    } else if (m_bMoved) {
        for (Mesh* mesh : m_Meshes)
            if (mesh)
                mesh->UpdateWorldTM(world);
        m_bMoved = false;
    }
    if (m_bDummiesDirty)
        updateDummies();
    if (!m_Billboards.empty())
        submitBillboards(world);
}

void Model::submitBillboards(const Math::Matrix4& world)
{
    RenderSystem* const system = RenderSystem::GetCurrent();
    SceneManager* const scene = system ? system->GetSceneManager() : nullptr;
    if (!scene)
        return;
    for (const BBInfo& billboard : m_Billboards) {
        const Math::Vector3 local =
            billboard.m_pNode ? billboard.m_pNode->getWorldMatrix() * billboard.m_vOffset : billboard.m_vOffset;
        scene->addBillboard(billboard.m_MaterialName, world * local, billboard.m_Colour, billboard.m_fSize);
    }
}

void Model::updateDummies()
{
    for (auto& entry : m_Dummies) {
        Node* source = entry.second.m_pModelNode;
        Node* dummy = entry.second.m_pDummyNode;
        dummy->setPosition(source->getDerivedPosition());
        dummy->setOrientation(source->getDerivedOrientation());
        dummy->setScale(source->getDerivedScale());
    }
    m_bDummiesDirty = false;
}

} // namespace Core

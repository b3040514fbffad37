#pragma once
// The 3D model entity ("Core.Model"): a geometry entity built from one
// geometry. It mirrors the geometry's frames as nodes of a private tree (not
// part of the scene graph), makes one mesh per geometry mesh and one sub-mesh
// per subset (its renderables), skins meshes with bones on the GPU when the
// shaders can hold them and on the CPU otherwise, and carries named dummies:
// nodes under the owner that follow a model node. The skinning and node work
// happens in the prepare-render step, so only drawn models pay for it.
#include <map>
#include <vector>

#include "Engine/Geometry/core_GeomEntity.h"
#include "Engine/Scene/core_NodeStore.h"
#include "Tier0/Math/math_ColourValue.h"

namespace Core {

class AnimationData;
class Geometry;
class Material;
class Mesh;
class SkeletonAnimation;
class Track;

class Model : public GeomEntity
{
public:
    // Per mesh, per subset: the material file names.
    typedef std::vector<std::vector<Utils::String>> MaterialLists;

    static const char* const ERROR_MATERIAL; // "core/error_material.mat"

    // One billboard as a model file gives it.
    struct BBDef
    {
        Utils::String m_MaterialName;                   // the scene's billboard group that draws it
        Utils::String m_NodeName;                       // the model node it follows; empty: the model
        Math::Vector3 m_vOffset = Math::Vector3::ZERO;  // from that node
        float m_fSize = 1.0f;
        Math::ColourValue m_Colour = Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f);
    };

    // A new empty model, one reference.
    static Model* create();
    // The model the file's loader builds (one reference), or null when no
    // loader could be had for the file.
    static Model* create(const Utils::String& fileName);

    // 31 for a null geometry (nothing changes); otherwise builds the model and
    // answers 0. Takes over the caller's reference to the geometry. Material
    // lists may be shorter than the meshes and subsets: the rest get the error
    // material.
    u32 setGeometry(Geometry* geometry, const MaterialLists* materials = nullptr);
    Geometry* getGeometry() const { return m_pGeometry; }

    // The first model node (frame order) of that name, or null.
    Node* getModelNode(const Utils::String& name) const;
    Node* getRootNode() const { return m_pRootNode; }
    u32 getMeshCount() const { return u32(m_Meshes.size()); }
    // Null for a geometry mesh no frame lists, or past the end.
    Mesh* getMesh(u32 index) const { return index < m_Meshes.size() ? m_Meshes[index] : nullptr; }

    // False on a dummy name already used or an unknown model node; otherwise a
    // node named dummy name + "_dummy" that follows the model node.
    bool addDummy(const Utils::String& dummyName, const Utils::String& modelNodeName);
    void setDummyFile(const Utils::String& dummyName, const Utils::String& fileName);
    Node* getDummyNode(const Utils::String& dummyName) const;
    const Utils::String* getDummyFile(const Utils::String& dummyName) const;

    // Takes over the caller's reference (null is ignored; the previous data is
    // released) and pairs every model node with the track of its name.
    void setAnimationData(AnimationData* data);
    AnimationData* getAnimationData() const { return m_pAnimationData; }
    // Model nodes that have a track of the animation data.
    u32 getAnimationBindingCount() const { return u32(m_Bindings.size()); }
    // The skeleton animation that ran last; null when none or once it stopped.
    SkeletonAnimation* getCurrentSkeletonAnimation() const { return m_pCurrentSkeletonAnim; }
    // Makes the ticker that blends between skeleton animations, once. Nothing
    // starts a blend yet, so it stays idle.
    void createAnimTransition();
    bool hasAnimTransition() const { return m_pTransition != nullptr; }

    // Appends a billboard submitted to the scene's billboard group of its
    // material every time the model is drawn.
    void addBillboard(const BBDef& definition);
    u32 getBillboardCount() const { return u32(m_Billboards.size()); }

    // For skeleton animations: one ran (it becomes current), and the sampling
    // of the tracks at a time into the bound nodes.
    void onSkeletonAnimationApplied(SkeletonAnimation* animation);
    void sampleAnimation(float fTime);

    // The model's nodes changed (an animation moved them): skin and place the
    // meshes again in the next prepare-render step.
    void setNeedsUpdate() { m_bNeedsUpdate = true; }

    void notifyMoved() override;
    void prepareRender() override;
    void onAttached(Node* node) override;
    void onDetached() override;

protected:
    Model();
    ~Model() override;

    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;
    void onAnimationStarted(Animation* animation) override;
    void onAnimationStopped(Animation* animation) override;

private:
    class AnimTransition;

    struct BBInfo
    {
        Utils::String m_MaterialName;
        Math::Vector3 m_vOffset;
        float m_fSize;
        Math::ColourValue m_Colour;
        Node* m_pNode; // a model node, or null: the model as a whole
    };
    struct Binding
    {
        Track* m_pTrack; // owned by the animation data
        Node* m_pNode;   // a model node
    };

    struct SDummyData
    {
        Node* m_pModelNode = nullptr; // followed; part of the model's tree
        Node* m_pDummyNode = nullptr; // one reference held
        Utils::String m_FileName;
    };

    void clear();
    void createFrames(u32 rootFrame, const MaterialLists* materials);
    void createMeshes(u32 frame, Node* node, const MaterialLists* materials);
    Material* loadMaterial(const MaterialLists* materials, u32 mesh, u32 subset, u32 flags) const;
    void updateDummies();
    void bindTracks();
    void submitBillboards(const Math::Matrix4& world);

    Geometry* m_pGeometry = nullptr; // one reference
    Node* m_pRootNode = nullptr;     // owned; the frame nodes hang below it
    std::vector<Node*> m_Nodes;      // by frame index; null for frames the walk never reached
    NodeStore::StorageOrder m_FrameOrder; // the frame nodes in storage order, kept between frames
    std::vector<Mesh*> m_Meshes;     // by mesh index, owned; null for meshes no frame lists
    std::map<Utils::String, SDummyData> m_Dummies;
    std::vector<BBInfo> m_Billboards;
    AnimationData* m_pAnimationData = nullptr; // one reference
    std::vector<Binding> m_Bindings;           // frame order
    SkeletonAnimation* m_pCurrentSkeletonAnim = nullptr; // not owned
    AnimTransition* m_pTransition = nullptr;   // owned
    bool m_bNeedsUpdate = true;
    bool m_bMoved = true;
    bool m_bDummiesDirty = false;
};

} // namespace Core

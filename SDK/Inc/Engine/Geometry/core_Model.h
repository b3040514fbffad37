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

namespace Core {

class Geometry;
class Material;
class Mesh;

class Model : public GeomEntity
{
public:
    // Per mesh, per subset: the material file names.
    typedef std::vector<std::vector<Utils::String>> MaterialLists;

    static const char* const ERROR_MATERIAL; // "core/error_material.mat"

    // A new empty model, one reference.
    static Model* create();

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

private:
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

    Geometry* m_pGeometry = nullptr; // one reference
    Node* m_pRootNode = nullptr;     // owned; the frame nodes hang below it
    std::vector<Node*> m_Nodes;      // by frame index; null for frames the walk never reached
    std::vector<Mesh*> m_Meshes;     // by mesh index, owned; null for meshes no frame lists
    std::map<Utils::String, SDummyData> m_Dummies;
    bool m_bNeedsUpdate = true;
    bool m_bMoved = true;
    bool m_bDummiesDirty = false;
};

} // namespace Core

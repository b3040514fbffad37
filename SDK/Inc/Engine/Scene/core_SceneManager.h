#pragma once
// A 3D scene: the root node of a node tree, the main camera, a second tree for
// billboard groups, an ambient colour, the physics settings a level file
// carries and the lights found in the tree. Every render system owns one; its
// default pass asks the scene to queue its renderables, takes the ambient
// colour and the first light, and draws.
//
// Nodes added to the scene as children go under the root node: the scene's
// own child list never holds nodes (see canAddChild).
#include <map>
#include <vector>

#include "Component/cu_Object.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class BillboardGroup;
class Camera;
class LightEntity;
class cTerrainModule;

class SceneManager : public CU::Object
{
public:
    // Something drawn after the scene by the default render pass.
    class ExtraRenderer
    {
    public:
        virtual ~ExtraRenderer() = default;
        virtual void draw(Camera* camera) = 0;

        bool m_bEnabled = true; // the render pass skips it while clear
    };

    typedef std::map<Utils::String, BillboardGroup*> BillboardGroups; // by material name
    typedef std::vector<LightEntity*> LightList;
    typedef std::vector<ExtraRenderer*> ExtraRenderers;

    // An empty scene with one reference: "RootNode", a perspective "CAMERA" and
    // "BBG", all parentless at the origin.
    static SceneManager* create();
    // The scene a level file builds through the loader registry; a usable empty
    // scene when the file cannot be loaded or holds no scene. Never null.
    static SceneManager* createFromFile(const Utils::String& fileName);

    // Empties the billboard groups, removes and releases every component and
    // replaces the root and billboard trees with fresh empty ones. The camera,
    // the terrain module, the ambient colour and the physics settings stay.
    virtual void clear();

    // Hands the visible entities of the root tree (then, with billboards on,
    // of the billboard tree, after emptying every group) to the queue, then
    // updates the terrain module. Once per frame, from the default render pass.
    void queueRenderables(const Node::RenderQueue& queue);
    // Refills the light list: a depth-first walk from the root, children in
    // name order, skipping hidden nodes with their subtrees; every visible
    // attached light is appended.
    void collectLights();
    // A billboard of the material's group (created on first use under the
    // billboard root) at the position, size × size, in the colour. Nothing
    // while billboards are off or when the group's pool is exhausted.
    void addBillboard(const Utils::String& materialName, const Math::Vector3& position,
                      const Math::ColourValue& colour, float fSize);

    Node* getRootNode() const { return m_pRootNode; }
    Camera* getCamera() const { return m_pCamera; }
    Node* getBillboardRoot() const { return m_pBillboardRoot; }
    const BillboardGroups& getBillboardGroups() const { return m_BillboardGroups; }
    const LightList& getLights() const { return m_Lights; }
    cTerrainModule* getTerrainModule() const { return m_pTerrain; }

    // Not owned: the caller keeps them alive while they are listed.
    void addExtraRenderer(ExtraRenderer* renderer);
    void removeExtraRenderer(ExtraRenderer* renderer);
    const ExtraRenderers& getExtraRenderers() const { return m_ExtraRenderers; }

    bool getBillboardsOn() const { return m_bBillboardsOn; }
    void setBillboardsOn(bool bOn) { m_bBillboardsOn = bOn; }
    const Math::ColourValue& getAmbientColour() const { return m_AmbientColour; }
    void setAmbientColour(const Math::ColourValue& colour) { m_AmbientColour = colour; }
    bool getUsePhysics() const { return m_bUsePhysics; }
    void setUsePhysics(bool bUse) { m_bUsePhysics = bUse; }
    float getPhysicsScale() const { return m_fPhysicsScale; }
    void setPhysicsScale(float fScale) { m_fPhysicsScale = fScale; }
    const Math::Vector2& getGravity() const { return m_vGravity; }
    void setGravity(const Math::Vector2& gravity) { m_vGravity = gravity; }

protected:
    SceneManager();
    // Removes and releases every component, then releases the camera, the
    // root node, the billboard root and the terrain module.
    ~SceneManager() override;

    // A node goes to the root node instead (which takes over the caller's
    // reference) and the answer is false; the root node itself and other
    // kinds of children are accepted.
    bool canAddChild(CU::Component* child) override;
    // A node is removed from the root node instead (with the caller's release
    // flag) and the answer is false.
    bool canRemoveChild(CU::Component* child, bool bRelease) override;

private:
    void createTrees();
    void collectLights(Node* node);
    bool isSceneNode(const CU::Component* component) const;

    Node* m_pRootNode = nullptr;                // one reference
    LightList m_Lights;                         // refilled by collectLights; not owned
    ExtraRenderers m_ExtraRenderers;            // not owned
    Camera* m_pCamera = nullptr;                // one reference
    BillboardGroups m_BillboardGroups;          // owned by their nodes under the billboard root
    // The group the last billboard went to: runs of one material skip the map.
    BillboardGroups::value_type* m_pLastBillboardGroup = nullptr;
    Node* m_pBillboardRoot = nullptr;           // one reference
    // Both trees in storage order, kept between frames: the queue walk builds
    // their matrices in that order before its own walk reads them.
    NodeStore::StorageOrder m_RootOrder;
    NodeStore::StorageOrder m_BillboardOrder;
    bool m_bBillboardsOn = true;
    cTerrainModule* m_pTerrain = nullptr;       // one reference
    Math::ColourValue m_AmbientColour;          // (0.3, 0.3, 0.3, 1)
    bool m_bUsePhysics = false;
    float m_fPhysicsScale = 1.0f;
    Math::Vector2 m_vGravity;                   // (0, -9.8)
};

} // namespace Core

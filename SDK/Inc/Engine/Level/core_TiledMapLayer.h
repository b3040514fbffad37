#pragma once
// One layer of a tiled map: a root node under which the layer's content hangs,
// a parallax ratio by which the root follows the camera, and the sort mode the
// 2D pipeline draws its content with. Nodes added to a layer as children go to
// its root node. The map that lists a layer is its owner (not counted).
#include "Component/cu_Object.h"
#include "Engine/Scene/core_NodeStore.h"
#include "Tier0/Math/math_Vector2.h"

namespace Core {

class Node;
class TiledMap;

class TiledMapLayer : public CU::Object
{
public:
    static constexpr u32 NO_INDEX = 0xFFFFFFFF;

    enum Kind : u32
    {
        KIND_ORTHO = 0,
        KIND_ISO = 1,
        KIND_CUSTOM = 2
    };

    u32 getKind() const { return m_nKind; }
    const Utils::String& getName() const { return m_Name; }
    // The root node keeps its own name.
    void setName(const Utils::String& name) { m_Name = name; }
    Node* getRootNode() const { return m_pRootNode; }
    u32 getSortMode() const { return m_nSortMode; }
    const Math::Vector2& getParallaxRatio() const { return m_ParallaxRatio; }
    void setParallaxRatio(const Math::Vector2& ratio) { m_ParallaxRatio = ratio; }
    TiledMap* getOwnerMap() const { return m_pOwnerMap; }
    void setOwnerMap(TiledMap* map) { m_pOwnerMap = map; }

    // Position in the owner's list; NO_INDEX without owner or when not listed
    // (the map's default layer).
    u32 GetIndex() const;
    // With an owner: the layer's index value (an unnamed u32 user value, made
    // on first need) becomes GetIndex(). Without one: nothing.
    void UpdateIndexValue();
    // The stored index value, NO_INDEX when there is none.
    u32 GetIndexValue() const;

    virtual void SetSortMode(u32 nMode);
    // Moves the root node by delta times the parallax ratio (x and y).
    virtual void Scroll(const Math::Vector2& delta);
    // Brings the world matrix of every node under the root up to date in one
    // walk through the node store, when the root is visible: the map calls it
    // between the scroll, which puts the whole layer out of date, and the
    // draw, whose reads then find each matrix built.
    void UpdateWorldMatrices();
    // Draws the layer; nothing in the base class.
    virtual void Submit();
    virtual void AttachNode(Node* node);
    // Takes the node out of the root node; with release drops one reference.
    virtual void DetachNode(Node* node, bool bRelease);

protected:
    TiledMapLayer(u32 nKind, const Utils::String& name);
    // Leaves the owner's list first.
    ~TiledMapLayer() override;

    // Nodes go to the root node instead; the layer lists other children itself.
    bool canAddChild(CU::Component* child) override;
    bool canRemoveChild(CU::Component* child, bool bRelease) override;

    // Draws the root node's content through the engine's 2D pipeline.
    void drawRootNode() const;

private:
    u32 m_nKind;
    Utils::String m_Name;
    Node* m_pRootNode = nullptr;   // one reference
    u32 m_nSortMode = 0;           // RenderPipeline2D::SortMode
    Math::Vector2 m_ParallaxRatio; // (0, 0): fixed in the world
    TiledMap* m_pOwnerMap = nullptr;
    NodeStore::StorageOrder m_WorldOrder; // the root's subtree in storage order, kept between frames
};

} // namespace Core

#pragma once
// A level of the 2D game: a root node, an orthographic camera of its own and
// an ordered list of layers, drawn first to last, then the built-in default
// layer "##Default". Each render scrolls every layer by the camera's movement
// times the layer's parallax ratio.
//
// The list holds one reference of each layer; a layer's root node hangs under
// the map's root node on a reference of the root's own.
#include <vector>

#include "Component/cu_Object.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"

namespace Base {
class EventListener;
}

namespace Core {

class Camera;
class Node;
class TiledMapLayer;

class TiledMap : public CU::Object
{
public:
    typedef std::vector<TiledMapLayer*> LayerList;

    static constexpr u32 APPEND = 0xFFFFFFFF;
    static constexpr u32 DEFAULT_SYSTEM_UNIT = 64;

    // A new empty map (one reference).
    static TiledMap* Create();
    // The map a level file makes (one reference), the scale applied to its root
    // node unless it is (1, 1, 1). A file that gives no loader, or whose loader
    // gives no map, gives a new empty map (the scale not applied).
    static TiledMap* Load(const Utils::String& fileName, const Math::Vector3& scale);

    // Inserts at index (appends for APPEND or past the end), taking over the
    // caller's reference, and hangs the layer's root node under the map's.
    // A null layer, one already listed or one owned by another map is refused
    // (false, logged; the caller keeps its reference).
    bool AddLayer(TiledMapLayer* layer, u32 nIndex);
    // Unlists the layer, takes its root node from the map's root node and
    // clears its owner. The list's reference goes to the caller (false when
    // the layer was not listed).
    bool RemoveLayer(TiledMapLayer* layer);

    // Scrolls every layer, brings its world matrices up to date and submits
    // it, then the default layer likewise. Nothing while the root node is
    // hidden: the camera's movement meanwhile is applied on the first visible
    // frame.
    void Render();
    // No per-frame work of its own.
    void Update(float fFrameTime);

    Node* getRootNode() const { return m_pRootNode; }
    Camera* getCamera() const { return m_pCamera; }
    TiledMapLayer* getDefaultLayer() const { return m_pDefaultLayer; }
    const LayerList& getLayers() const { return m_Layers; }
    u32 getLayerCount() const { return u32(m_Layers.size()); }
    TiledMapLayer* getLayer(u32 nIndex) const { return nIndex < m_Layers.size() ? m_Layers[nIndex] : nullptr; }
    // List position, APPEND when not listed.
    u32 findLayer(const TiledMapLayer* layer) const;

    // Hears the input events of its scene that nothing else handled; not
    // owned, none by default. The game sets it and clears it before it goes.
    Base::EventListener* getEventTarget() const { return m_pEventTarget; }
    void setEventTarget(Base::EventListener* target) { m_pEventTarget = target; }

    bool getUsePhysics() const { return m_bUsePhysics; }
    void setUsePhysics(bool bUse) { m_bUsePhysics = bUse; }
    u32 getSystemUnit() const { return m_nSystemUnit; }
    void setSystemUnit(u32 nUnit) { m_nSystemUnit = nUnit; }
    const Math::Vector2& getGravity() const { return m_Gravity; }
    void setGravity(const Math::Vector2& gravity) { m_Gravity = gravity; }

protected:
    TiledMap();
    ~TiledMap() override;

    // Sets the physics device's unit scale (1 / system unit; a unit of 0 is
    // refused and leaves the scale) and initialises the node tree.
    void onInitialize() override;
    // Layers added as children are listed (at their stored index when it is
    // still within the list); other children pass untouched.
    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    void refreshIndexValues();
    // Lists the layer at the index, with one reference of the list's own.
    void insertLayer(TiledMapLayer* layer, u32 nIndex);
    void attachRootNode(TiledMapLayer* layer);
    void detachRootNode(TiledMapLayer* layer);

    Node* m_pRootNode = nullptr;             // one reference
    TiledMapLayer* m_pDefaultLayer = nullptr; // one reference
    LayerList m_Layers;                      // one reference each
    Camera* m_pCamera = nullptr;             // one reference; not in the node tree
    Math::Vector3 m_LastCameraPosition;      // seen by the previous visible render
    bool m_bUsePhysics = false;              // "UsePhys"
    u32 m_nSystemUnit = DEFAULT_SYSTEM_UNIT; // "SysUnit": world units per physics unit
    Math::Vector2 m_Gravity;                 // "Gravity"
    Base::EventListener* m_pEventTarget = nullptr; // not owned
};

} // namespace Core

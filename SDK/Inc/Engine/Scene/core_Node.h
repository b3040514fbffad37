#pragma once
// The scene-graph node: a name its parent files it under, children kept in a
// contiguous list ordered by name, at most one attached entity, a layer, a 2D draw mode, a
// visibility flag and a local transform. The world (derived) transform and the
// world matrix are computed lazily: writers of the local transform only mark
// the subtree dirty (the walk stops at nodes already dirty), readers bring a
// node up to date on demand, parents first. The transforms, the dirty flags,
// a copy of the visible flag and the tree's shape live in the node's slot of
// NodeStore, so marking, updating and walks that pass through most nodes read
// contiguous arrays, not the nodes.
//
// Children are owned through the object's child list (one reference each) and
// the attached entity through its component list; the name-ordered list only
// indexes them (binary search by name, plain walks every frame).
#include <type_traits>
#include <vector>

#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/core_NodeStore.h"
#include "Engine/Scene/Tweens/core_VisibilityProtocal.h"
#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_Matrix4.h"

namespace Core {

class Entity;
class NameSet;
class NodeLink;

class Node : public Animatable, public VisibilityProtocal
{
public:
    // Children by name in ascending byte order. Same-named siblings are all
    // filed, in the order they were added; getChild finds the first.
    typedef std::vector<Node*> ChildList;

    // Receives each visible entity of a render walk with its node's layer: a
    // plain function and its context, made from any callable that outlives
    // the walk (a lambda at the call site), so the walk neither allocates nor
    // goes through std::function.
    class RenderQueue
    {
    public:
        template <class Callable, class = typename std::enable_if<
                                      !std::is_same<typename std::decay<Callable>::type, RenderQueue>::value>::type>
        RenderQueue(Callable&& callable)
            : m_pContext(const_cast<void*>(static_cast<const void*>(&callable))),
              m_pfnCall([](void* pContext, Entity* entity, u32 nLayer) {
                  (*static_cast<typename std::remove_reference<Callable>::type*>(pContext))(entity, nLayer);
              })
        {
        }
        void operator()(Entity* entity, u32 nLayer) const { m_pfnCall(m_pContext, entity, nLayer); }

    private:
        void* m_pContext;
        void (*m_pfnCall)(void* pContext, Entity* entity, u32 nLayer);
    };

    enum TransformSpace : u32
    {
        TS_LOCAL = 0,  // about the node's own axes
        TS_PARENT = 1, // about the parent's axes
        TS_WORLD = 2   // about the world axes
    };

    enum DrawMode : u8
    {
        DRAW_NORMAL = 0,
        DRAW_BONE = 1, // a 2D skeleton bone: the skeleton draws the subtree (other values act alike)
        DRAW_UNIT = 2  // the 2D pipeline takes the subtree as one drawing unit
    };

    // A node holding one reference: owned by the parent's child list when there
    // is a parent, by the caller otherwise.
    static Node* create(Node* parent, const Utils::String& name, const Math::Vector3& position = Math::Vector3::ZERO,
                        const Math::Quaternion& orientation = Math::Quaternion::IDENTITY,
                        const Math::Vector3& scale = Math::Vector3::UNIT_SCALE);

    const Utils::String& getName() const { return m_Name; }
    // False (logging "Node( %s ) already exist!") when a sibling or the name
    // set already uses the name; nothing is changed then.
    virtual bool setName(const Utils::String& name);
    u32 getLayer() const { return m_nLayer; }
    // Children keep their layers.
    virtual void setLayer(u32 nLayer);

    // The low byte of the kind word; see DrawMode.
    u8 getDrawMode() const { return u8(m_nKind & 0xFF); }
    void setDrawMode(u8 nDrawMode) { m_nKind = u16((m_nKind & 0xFF00) | nDrawMode); }
    // User-interface controls set the kind word to 0x200 plus their kind number.
    u16 getKind() const { return m_nKind; }
    void setKind(u16 nKind)
    {
        m_nKind = nKind;
        Store().SetControl(m_nSlot, isControl());
    }
    bool isControl() const { return (m_nKind >> 8) == 2; }

    // The window's named-control set this node is filed in (not owned), or null.
    NameSet* getNameSet() const { return m_pNameSet; }
    void setNameSet(NameSet* nameSet) { m_pNameSet = nameSet; }

    using CU::Object::addChild;
    using CU::Object::removeChild;
    using CU::Object::removeAllChildren;

    Node* getParentNode() const { return m_pParentNode; }
    // The child list takes over the caller's reference; null is ignored.
    void addChild(Node* child);
    // The child of that name unchanged when there is one; otherwise a new child
    // with this node's layer.
    Node* createChild(const Utils::String& name, const Math::Vector3& position = Math::Vector3::ZERO,
                      const Math::Quaternion& orientation = Math::Quaternion::IDENTITY,
                      const Math::Vector3& scale = Math::Vector3::UNIT_SCALE);
    // The first child filed under the name (direct children only), or null.
    Node* getChild(const Utils::String& name) const;
    // Detaches the child of that name without releasing it: the caller takes
    // over the reference it gets back. Null when there is no such child.
    Node* removeChild(const Utils::String& name);
    // Removes and releases every child node.
    void removeAllChildren();
    // Leaves the parent (the reference goes to the caller).
    void detachFromParent();
    // The child nodes in name order.
    const ChildList& getChildNodes() const { return m_Children; }

    Entity* getAttachedObject() const { return m_pAttached; }
    // Adds the entity as a component, which makes it the attached object (the
    // previous one is released). Null is ignored.
    virtual void attachObject(Entity* entity);
    // Takes the attached object out without releasing it; answers it.
    Entity* detachObject();
    void destroyAttachedObject();

    const Math::Vector3& getPosition() const { return Store().Local(m_nSlot).position; }
    const Math::Quaternion& getOrientation() const { return Store().Local(m_nSlot).orientation; }
    const Math::Vector3& getScale() const { return Store().Local(m_nSlot).scale; }
    // Inline: a move is one store and, for a leaf with nothing attached, one flag.
    void setPosition(const Math::Vector3& position)
    {
        Store().Local(m_nSlot).position = position;
        markTransformDirty();
    }
    void setOrientation(const Math::Quaternion& orientation)
    {
        Store().Local(m_nSlot).orientation = orientation;
        markTransformDirty();
    }
    void setScale(const Math::Vector3& scale)
    {
        Store().Local(m_nSlot).scale = scale;
        markTransformDirty();
    }
    // Turns by q in the given space (not normalised); another space value
    // leaves the orientation but still marks the node.
    void rotate(const Math::Quaternion& q, u32 nSpace);

    // The transform the node was created or loaded with.
    const Math::Vector3& getInitialPosition() const { return m_vInitialPosition; }
    const Math::Quaternion& getInitialOrientation() const { return m_qInitialOrientation; }
    const Math::Vector3& getInitialScale() const { return m_vInitialScale; }
    void setInitialPosition(const Math::Vector3& position) { m_vInitialPosition = position; }
    void setInitialOrientation(const Math::Quaternion& orientation) { m_qInitialOrientation = orientation; }
    void setInitialScale(const Math::Vector3& scale) { m_vInitialScale = scale; }
    void saveInitialTransform();

    const Math::Vector3& getDerivedPosition() { return Store().Derived(m_nSlot).position; }
    const Math::Quaternion& getDerivedOrientation() { return Store().Derived(m_nSlot).orientation; }
    const Math::Vector3& getDerivedScale() { return Store().Derived(m_nSlot).scale; }
    const Math::Matrix4& getWorldMatrix() { return Store().WorldMatrix(m_nSlot); }
    // Brings the derived transform up to date (parents first) when dirty.
    void updateDerivedTransform() { Store().UpdateDerived(m_nSlot); }
    // Marks this node and its subtree out of date and tells each attached
    // entity; returns at once when the node is already marked.
    void markTransformDirty() { Store().MarkDirty(m_nSlot); }
    bool isTransformDirty() const { return Store().IsTransformDirty(m_nSlot); }
    bool isMatrixDirty() const { return Store().IsMatrixDirty(m_nSlot); }
    // The node's slot in NodeStore, for walks over the slots.
    NodeStore::Slot getStoreSlot() const { return m_nSlot; }

    // Stores the flag (and its copy in the node's slot); children are not touched.
    void setVisible(bool bVisible) override;

    // The world boxes of every attached entity of the subtree, hidden ones too.
    Math::AABB getSubtreeBounds();
    // Hands each visible entity of the visible part of the subtree to the
    // queue with its node's layer, in name order.
    void queueRenderables(const RenderQueue& queue);

protected:
    Node(Node* parent, const Utils::String& name, const Math::Vector3& position, const Math::Quaternion& orientation,
         const Math::Vector3& scale);
    // Releases the attached object, leaves the parent, releases the children.
    ~Node() override;

    void onComponentAdded(CU::Component* component) override;
    void onComponentRemoved(CU::Component* component) override;
    void onChildAdded(CU::Component* child) override;
    void onChildRemoved(CU::Component* child) override;

private:
    friend class NodeLink;

    // Takes a child out of the child list (no release) and out of this node's
    // name set when the set files that child; false when the list refused.
    bool detachChildNode(Node* child);
    // Files the child in the list by its name.
    void fileChild(Node* child);
    // Drops the list entry that files the child and the child's parent link.
    void unfileChild(Node* child);
    // Erases a list entry and its place in the slot's child range.
    void eraseEntry(ChildList::iterator entry);
    // The list entry that files this child, or end().
    ChildList::iterator findEntry(const Node* child);
    // The first child filed under the name, or where one would be filed.
    ChildList::const_iterator lowerBound(const Utils::String& name) const;
    void collectBounds(Math::AABB& bounds);
    static NodeStore& Store() { return NodeStore::Get(); }

    Utils::String m_Name;                   // key in the parent's child list
    NodeStore::Slot m_nSlot;                // transforms, flags, tree shape: see NodeStore
    u16 m_nKind = 0;                        // low byte: draw mode; high byte 2: a control
    u32 m_nLayer = 0;                       // handed to the 3D pipeline with each queued entity
    NameSet* m_pNameSet = nullptr;          // a window's named-control set, not owned
    Node* m_pParentNode = nullptr;          // same object as the child-list parent
    ChildList m_Children;                   // the node children by name; not owning
    Entity* m_pAttached = nullptr;          // the one entity component
    Math::Vector3 m_vInitialPosition;       // as created or loaded
    Math::Quaternion m_qInitialOrientation;
    Math::Vector3 m_vInitialScale;
    NodeLink* m_pLinks = nullptr;           // weak links to this node, emptied when it dies
};

} // namespace Core

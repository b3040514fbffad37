#include "Engine/Scene/core_Node.h"

#include <algorithm>

#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_NameSet.h"
#include "Engine/Scene/core_NodeLink.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

Node* Node::create(Node* parent, const Utils::String& name, const Math::Vector3& position,
                   const Math::Quaternion& orientation, const Math::Vector3& scale)
{
    return new Node(parent, name, position, orientation, scale);
}

Node::Node(Node* parent, const Utils::String& name, const Math::Vector3& position, const Math::Quaternion& orientation,
           const Math::Vector3& scale)
    : m_Name(name), m_nSlot(Store().Acquire(this, NodeStore::Transform{position, orientation, scale})),
      m_vInitialPosition(position), m_qInitialOrientation(orientation), m_vInitialScale(scale)
{
    setClass(GetEngineClass<Node>());
    if (parent)
        parent->CU::Object::addChild(this);
}

Node::~Node()
{
    // Handed to the end-of-frame release and gone before it: nothing is left to release.
    if (DeferredRelease::IsAlive())
        DeferredRelease::getInstance()->Forget(this);
    NodeLink::ClearAll(m_pLinks);
    destroyAttachedObject();
    if (Node* parent = m_pParentNode) {
        // Only reached when the parent's list held no reference of its own, or refused.
        if (!parent->detachChildNode(this))
            parent->unfileChild(this);
    }
    removeChildrenByClass(GetEngineClassId<Node>(), true, true);
    Store().Release(m_nSlot);
}

// ---- tree ----------------------------------------------------------------

void Node::addChild(Node* child)
{
    if (child)
        CU::Object::addChild(child);
}

Node* Node::createChild(const Utils::String& name, const Math::Vector3& position, const Math::Quaternion& orientation,
                        const Math::Vector3& scale)
{
    if (Node* existing = getChild(name))
        return existing;
    Node* child = new Node(this, name, position, orientation, scale);
    child->setLayer(m_nLayer);
    return child;
}

Node::ChildList::const_iterator Node::lowerBound(const Utils::String& name) const
{
    return std::lower_bound(m_Children.begin(), m_Children.end(), name,
                            [](const Node* child, const Utils::String& key) { return child->m_Name < key; });
}

Node* Node::getChild(const Utils::String& name) const
{
    // The first of the same-named siblings is the one filed first.
    const ChildList::const_iterator it = lowerBound(name);
    return it != m_Children.end() && (*it)->m_Name == name ? *it : nullptr;
}

Node* Node::removeChild(const Utils::String& name)
{
    Node* child = getChild(name);
    if (!child || !detachChildNode(child))
        return nullptr;
    return child;
}

void Node::removeAllChildren()
{
    removeChildrenByClass(GetEngineClassId<Node>(), true, true);
}

void Node::detachFromParent()
{
    // By identity, not by name: a same-named sibling stays where it is.
    if (m_pParentNode)
        m_pParentNode->detachChildNode(this);
}

bool Node::detachChildNode(Node* child)
{
    if (m_pNameSet)
        m_pNameSet->Remove(child->m_Name, child);
    return CU::Object::removeChild(child, false);
}

Node::ChildList::iterator Node::findEntry(const Node* child)
{
    ChildList::iterator it = m_Children.begin() + (lowerBound(child->m_Name) - m_Children.cbegin());
    for (; it != m_Children.end() && (*it)->m_Name == child->m_Name; ++it) {
        if (*it == child)
            return it;
    }
    return m_Children.end();
}

void Node::fileChild(Node* child)
{
    // After any same-named sibling, which getChild keeps finding first.
    const ChildList::iterator it =
        std::upper_bound(m_Children.begin(), m_Children.end(), child->m_Name,
                         [](const Utils::String& key, const Node* sibling) { return key < sibling->m_Name; });
    // The slot's child range keeps the same order as the list.
    Store().InsertChild(m_nSlot, u32(it - m_Children.begin()), child->m_nSlot);
    m_Children.insert(it, child);
}

void Node::eraseEntry(ChildList::iterator entry)
{
    Store().RemoveChild(m_nSlot, u32(entry - m_Children.begin()));
    m_Children.erase(entry);
}

void Node::unfileChild(Node* child)
{
    const ChildList::iterator it = findEntry(child);
    if (it != m_Children.end())
        eraseEntry(it);
    if (child->m_pParentNode == this)
        child->m_pParentNode = nullptr;
}

void Node::onChildAdded(CU::Component* child)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node)
        return;
    fileChild(node);
    node->m_pParentNode = this;
    node->markTransformDirty();
}

void Node::onChildRemoved(CU::Component* child)
{
    if (Node* const node = dynamic_cast<Node*>(child))
        unfileChild(node);
}

bool Node::setName(const Utils::String& name)
{
    if (name == m_Name)
        return true;
    if (m_pParentNode) {
        // Every check before any change, so a refused name leaves the set and the map as they were.
        const bool bFiledInSet = m_pNameSet && m_pNameSet->Find(m_Name) == this;
        if ((m_pNameSet && (!bFiledInSet || !m_pNameSet->CanRename(m_Name, name))) ||
            m_pParentNode->getChild(name) != nullptr) {
            Utils::Log("Node( %s ) already exist!", name.c_str());
            return false;
        }
        if (m_pNameSet)
            m_pNameSet->Rename(m_Name, name);
        const ChildList::iterator entry = m_pParentNode->findEntry(this);
        if (entry != m_pParentNode->m_Children.end())
            m_pParentNode->eraseEntry(entry);
        m_Name = name;
        m_pParentNode->fileChild(this);
        return true;
    }
    m_Name = name;
    return true;
}

void Node::setVisible(bool bVisible)
{
    VisibilityProtocal::setVisible(bVisible);
    Store().SetVisible(m_nSlot, bVisible);
}

void Node::setLayer(u32 nLayer)
{
    m_nLayer = nLayer;
}

// ---- attached object -------------------------------------------------------

void Node::attachObject(Entity* entity)
{
    if (entity)
        addComponent(entity);
}

Entity* Node::detachObject()
{
    Entity* const entity = m_pAttached;
    if (!entity || !removeComponent(entity, false))
        return nullptr;
    return entity;
}

void Node::destroyAttachedObject()
{
    if (m_pAttached)
        removeComponent(m_pAttached, true);
}

void Node::onComponentAdded(CU::Component* component)
{
    Entity* const entity = dynamic_cast<Entity*>(component);
    if (!entity)
        return;
    if (m_pAttached && m_pAttached != entity)
        removeComponent(m_pAttached, true);
    m_pAttached = entity;
    Store().SetEntity(m_nSlot, entity);
    entity->onAttached(this);
}

void Node::onComponentRemoved(CU::Component* component)
{
    // Only the attached object itself detaches it.
    if (!m_pAttached || component != m_pAttached)
        return;
    Entity* const entity = m_pAttached;
    m_pAttached = nullptr;
    Store().SetEntity(m_nSlot, nullptr);
    entity->onDetached();
}

// ---- transform -------------------------------------------------------------

void Node::rotate(const Math::Quaternion& q, u32 nSpace)
{
    Math::Quaternion& orientation = Store().Local(m_nSlot).orientation;
    switch (nSpace) {
    case TS_LOCAL:
        orientation = orientation * q;
        break;
    case TS_PARENT:
        orientation = q * orientation;
        break;
    case TS_WORLD: {
        const Math::Quaternion& derived = getDerivedOrientation();
        orientation = orientation * derived.inverse() * q * derived;
        break;
    }
    default:
        break;
    }
    markTransformDirty();
}

void Node::saveInitialTransform()
{
    const NodeStore::Transform& local = Store().Local(m_nSlot);
    m_vInitialPosition = local.position;
    m_qInitialOrientation = local.orientation;
    m_vInitialScale = local.scale;
}

// ---- queries ---------------------------------------------------------------

Math::AABB Node::getSubtreeBounds()
{
    Math::AABB bounds(Math::AABB::BOX_NULL);
    collectBounds(bounds);
    return bounds;
}

void Node::collectBounds(Math::AABB& bounds)
{
    if (m_pAttached)
        bounds.merge(m_pAttached->getWorldBoundingBox());
    // By index: a callee that files a new child cannot leave the walk on a stale element.
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->collectBounds(bounds);
}

void Node::queueRenderables(const RenderQueue& queue)
{
    if (!isVisible())
        return;
    if (m_pAttached && m_pAttached->isVisible())
        queue(m_pAttached, m_nLayer);
    // By index: a callee that files a new child cannot leave the walk on a stale element.
    for (size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->queueRenderables(queue);
}

} // namespace Core

#include "Engine/Scene/core_Entity.h"

#include "Component/cu_ObjectLoader.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneClasses.h"

namespace Core {

Entity::Entity()
{
    setClass(GetEngineClass<Entity>());
}

Entity::~Entity()
{
    // Leaving now, while this is still an entity: the node's removal hook calls back into it.
    if (m_pNode && m_pNode->getAttachedObject() == this)
        m_pNode->detachObject();
}

void Entity::onLoadedFrom(CU::IObjectLoader* loader)
{
    if (loader)
        m_FileName = loader->getFileName();
}

void Entity::notifyMoved()
{
    m_bWorldBoxDirty = true;
}

void Entity::prepareRender()
{
}

void Entity::onAttached(Node* node)
{
    if (node == m_pNode)
        return;
    m_pNode = node;
    notifyMoved();
}

void Entity::onDetached()
{
    m_pNode = nullptr;
    notifyMoved();
}

const Math::AABB& Entity::getWorldBoundingBox()
{
    if (m_bWorldBoxDirty) {
        m_WorldBox = getBoundingBox();
        if (m_pNode)
            m_WorldBox.transformAffine(m_pNode->getWorldMatrix());
        m_bWorldBoxDirty = false;
    }
    return m_WorldBox;
}

const Math::Matrix4& Entity::getWorldMatrix() const
{
    return m_pNode ? m_pNode->getWorldMatrix() : Math::Matrix4::IDENTITY;
}

const Math::Vector3& Entity::getWorldPosition() const
{
    return m_pNode ? m_pNode->getDerivedPosition() : Math::Vector3::ZERO;
}

const Math::Quaternion& Entity::getWorldOrientation() const
{
    return m_pNode ? m_pNode->getDerivedOrientation() : Math::Quaternion::IDENTITY;
}

const Math::Vector3& Entity::getWorldScale() const
{
    return m_pNode ? m_pNode->getDerivedScale() : Math::Vector3::UNIT_SCALE;
}

namespace {

Utils::URect<float> RectOf(const Math::AABB& box)
{
    const Math::Vector3& min = box.getMinimum();
    const Math::Vector3& max = box.getMaximum();
    return Utils::URect<float>(min.x, min.y, max.x, max.y);
}

} // namespace

Utils::URect<float> Entity::getWorldRect()
{
    return RectOf(getWorldBoundingBox());
}

Utils::URect<float> Entity::getLocalRect()
{
    return RectOf(getBoundingBox());
}

Entity2D::Entity2D()
{
    setClass(GetEngineClass<Entity2D>());
}

} // namespace Core

#include "Engine/Scene/core_Entity.h"

#include "Component/cu_ObjectLoader.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_SceneClasses.h"
#include "Tier0/Utils/util_SlabHeap.h"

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

// Under the address sanitizer entities keep to the general heap, where it
// catches a use after free or an overrun.
#if defined(__SANITIZE_ADDRESS__)
#define ENTITY_GENERAL_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENTITY_GENERAL_HEAP 1
#endif
#endif

void* Entity::operator new(size_t bytes)
{
#ifdef ENTITY_GENERAL_HEAP
    return ::operator new(bytes);
#else
    return Utils::SlabHeap::Allocate(bytes);
#endif
}

void* Entity::operator new(size_t bytes, std::align_val_t alignment)
{
#ifndef ENTITY_GENERAL_HEAP
    if (size_t(alignment) <= Utils::SlabHeap::LINE_BYTES)
        return Utils::SlabHeap::Allocate(bytes);
#endif
    return ::operator new(bytes, alignment);
}

void Entity::operator delete(void* block, size_t bytes) noexcept
{
#ifdef ENTITY_GENERAL_HEAP
    (void)bytes; // the sized global delete needs -fsized-deallocation under clang
    ::operator delete(block);
#else
    Utils::SlabHeap::Free(block, bytes);
#endif
}

void Entity::operator delete(void* block, size_t bytes, std::align_val_t alignment) noexcept
{
#ifndef ENTITY_GENERAL_HEAP
    if (size_t(alignment) <= Utils::SlabHeap::LINE_BYTES) {
        Utils::SlabHeap::Free(block, bytes);
        return;
    }
#endif
    ::operator delete(block, alignment);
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

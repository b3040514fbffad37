#pragma once
// Base of the visible things that hang on scene nodes (sprites, text labels,
// particle systems, skeletons, models, lights). An entity knows the node it is
// attached to, answers a local bounding box (each subclass) and caches its world
// bounding box, which every move of the node or of an ancestor marks out of date.
#include "Engine/Scene/core_Animatable.h"
#include "Engine/Scene/Tweens/core_VisibilityProtocal.h"
#include "Tier0/Math/math_AxisAlignedBox.h"
#include "Tier0/Math/math_Matrix4.h"
#include "Tier0/Utils/util_Rect.h"

#include <cstddef>
#include <new>

namespace Core {

class Entity2D;
class LightEntity;
class Node;

class Entity : public Animatable, public VisibilityProtocal
{
public:
    // Keeps the name of the file the entity was loaded from.
    void onLoadedFrom(CU::IObjectLoader* loader) override;

    // The local box.
    virtual const Math::AABB& getBoundingBox() = 0;
    // The owner (or an ancestor) moved: the world box is out of date.
    virtual void notifyMoved();
    // Called by the render pipelines right before they submit the entity.
    virtual void prepareRender();
    // The entity became the attached object of the node.
    virtual void onAttached(Node* node);
    virtual void onDetached();
    // The entity as a light, or null: the per-frame light collection asks
    // every visible entity and must not pay a dynamic_cast for it.
    virtual LightEntity* asLightEntity() { return nullptr; }
    // The entity as a 2D entity, or null, for the same reason: the 2D walks
    // ask every entity they reach.
    virtual Entity2D* asEntity2D() { return nullptr; }

    // The local box transformed by the owner's world matrix (the local box
    // without an owner), recomputed when out of date.
    const Math::AABB& getWorldBoundingBox();
    // The owner's world values; without an owner the identity matrix, the
    // origin, the identity rotation and unit scale.
    const Math::Matrix4& getWorldMatrix() const;
    const Math::Vector3& getWorldPosition() const;
    const Math::Quaternion& getWorldOrientation() const;
    const Math::Vector3& getWorldScale() const;
    // Minimum x, minimum y, maximum x, maximum y of the world box (left, top,
    // right, bottom); the game's hit tests use it.
    Utils::URect<float> getWorldRect();
    // The same of the local box.
    Utils::URect<float> getLocalRect();

    Node* getNode() const { return m_pNode; }
    const Utils::String& getFileName() const { return m_FileName; }
    void setFileName(const Utils::String& fileName) { m_FileName = fileName; }
    bool isWorldBoxDirty() const { return m_bWorldBoxDirty; }

    // Entities come from the slab heap: those made together lie side by side,
    // and the walks of every frame read them in order.
    static void* operator new(size_t bytes);
    static void* operator new(size_t bytes, std::align_val_t alignment);
    static void operator delete(void* block, size_t bytes) noexcept;
    static void operator delete(void* block, size_t bytes, std::align_val_t alignment) noexcept;

protected:
    Entity();
    // Leaves the owner first (no release).
    ~Entity() override;

private:
    Utils::String m_FileName;   // content file the entity came from
    Node* m_pNode = nullptr;    // the node it is attached to, not owned
    Math::AABB m_WorldBox;      // cached world box
    bool m_bWorldBoxDirty = true;
};

} // namespace Core

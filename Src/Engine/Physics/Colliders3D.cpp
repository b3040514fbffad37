// The 3D colliders. The 2D device makes the box and sphere bodies without
// collision geometry; the geometry-data and triangle-mesh colliders make none.
#include <cmath>

#include "Engine/Physics/core_ColliderBox.h"
#include "Engine/Physics/core_ColliderGeomData.h"
#include "Engine/Physics/core_ColliderSphere.h"
#include "Engine/Physics/core_ColliderTriMesh.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "PhysicsPlacement.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

// ---- box ----------------------------------------------------------------------

ColliderBox* ColliderBox::Create()
{
    return new ColliderBox();
}

ColliderBox::ColliderBox() : m_vCenter(0.5f, 0.5f, 0.5f), m_vExtent(1.0f, 1.0f, 1.0f)
{
    setClass(GetEngineClass<ColliderBox>());
}

Math::AABB ColliderBox::GetAABB() const
{
    Math::Vector3 extent = m_vExtent;
    if (extent.x < 0.0f || extent.y < 0.0f || extent.z < 0.0f) {
        Utils::LogError("Physics: box collider extent (%g, %g, %g) is negative; its size is used",
                        double(extent.x), double(extent.y), double(extent.z));
        extent = Math::Vector3(std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z));
    }
    Math::AABB box;
    box.setExtents(-extent * m_vCenter, extent * (Math::Vector3::UNIT_SCALE - m_vCenter));
    return box;
}

Phys::RigidBody2D* ColliderBox::CreateBody(float fMass)
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return nullptr;
    const Math::AABB box = GetAABB();
    Phys::BoxShape shape;
    shape.m_Center = m_vCenter;
    shape.m_HalfSize = (box.getMaximum() * placement.vScale - box.getMinimum() * placement.vScale) * 0.5f;
    return ConfigureBody(placement.pDevice->CreateBody(&shape, placement.vWorldPosition * placement.fUnitScale,
                                                       placement.qWorldOrientation, fMass));
}

// ---- sphere -------------------------------------------------------------------

ColliderSphere* ColliderSphere::Create()
{
    return new ColliderSphere();
}

ColliderSphere::ColliderSphere() : m_vCenter(0.5f, 0.5f, 0.5f)
{
    setClass(GetEngineClass<ColliderSphere>());
}

Phys::RigidBody2D* ColliderSphere::CreateBody(float fMass)
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return nullptr;
    Phys::SphereShape shape;
    shape.m_Center = m_vCenter;
    shape.m_fRadius = m_fRadius;
    return ConfigureBody(placement.pDevice->CreateBody(&shape, placement.vLocalPosition * placement.fUnitScale,
                                                       placement.qLocalOrientation, fMass));
}

// ---- geometry data and triangle mesh --------------------------------------------

ColliderGeomData* ColliderGeomData::Create()
{
    return new ColliderGeomData();
}

ColliderGeomData::ColliderGeomData()
{
    setClass(GetEngineClass<ColliderGeomData>());
}

ColliderTriMesh* ColliderTriMesh::Create()
{
    return new ColliderTriMesh();
}

ColliderTriMesh::ColliderTriMesh()
{
    setClass(GetEngineClass<ColliderTriMesh>());
}

} // namespace Core

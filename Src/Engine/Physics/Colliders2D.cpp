// The 2D colliders: box, circle, edge chain and polygon. The box and the edge
// chain sit at the owner's local position times k (unit scale times the
// owner's world scale), the circle at its world position times k, the polygon
// at its local position times the unit scale alone.
#include <algorithm>

#include "Engine/Physics/core_ColliderBox2D.h"
#include "Engine/Physics/core_ColliderCircle.h"
#include "Engine/Physics/core_ColliderEdge.h"
#include "Engine/Physics/core_ColliderPolygon.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Engine/Physics/core_PhysicsClasses.h"
#include "PhysicsPlacement.h"

namespace Core {

namespace {

// Each point times the scale, component by component.
Math::PointArray ScaledPoints(const Math::PointArray& points, const Math::Vector3& scale)
{
    Math::PointArray scaled;
    scaled.reserve(points.getCount());
    for (size_t i = 0; i < points.getCount(); ++i)
        scaled.addPoint(points.data()[i] * scale);
    return scaled;
}

} // namespace

Collider2D::Collider2D()
{
    setClass(GetEngineClass<Collider2D>());
}

// ---- box ----------------------------------------------------------------------

ColliderBox2D* ColliderBox2D::Create()
{
    return new ColliderBox2D();
}

ColliderBox2D::ColliderBox2D() : m_Center(0.5f, 0.5f), m_Size(0.0f, 0.0f)
{
    setClass(GetEngineClass<ColliderBox2D>());
}

PhysicsRect ColliderBox2D::GetRect()
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return PhysicsRect::FromAnchor(m_Center, m_Size);
    return PhysicsRect::FromAnchor(m_Center, m_Size, placement.vScale);
}

Phys::RigidBody2D* ColliderBox2D::CreateBody(float fMass)
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return nullptr;
    const PhysicsRect box = PhysicsRect::FromAnchor(m_Center, m_Size, placement.vScale);
    const Phys::Box2DShape shape(box.left, box.bottom, box.right, box.top);
    return ConfigureBody(CreateBodyOfUsage(*placement.pDevice, shape, getUsage(),
                                           placement.vLocalPosition * placement.vScale, placement.qLocalOrientation,
                                           fMass));
}

// ---- circle -------------------------------------------------------------------

ColliderCircle* ColliderCircle::Create()
{
    return new ColliderCircle();
}

ColliderCircle::ColliderCircle() : m_Center(0.5f, 0.5f)
{
    setClass(GetEngineClass<ColliderCircle>());
}

Phys::RigidBody2D* ColliderCircle::CreateBody(float fMass)
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return nullptr;
    const float fRadius = m_fRadius * std::max(placement.vScale.x, placement.vScale.y);
    const Phys::CircleShape shape(fRadius, m_Center.x, m_Center.y);
    return ConfigureBody(CreateBodyOfUsage(*placement.pDevice, shape, getUsage(),
                                           placement.vWorldPosition * placement.vScale, placement.qWorldOrientation,
                                           fMass));
}

// ---- edge chain ---------------------------------------------------------------

ColliderEdge* ColliderEdge::Create()
{
    return new ColliderEdge();
}

ColliderEdge::ColliderEdge()
{
    setClass(GetEngineClass<ColliderEdge>());
}

Phys::RigidBody2D* ColliderEdge::CreateBody(float fMass)
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return nullptr;
    const Phys::EdgeShape shape(ScaledPoints(m_Points, placement.vScale));
    return ConfigureBody(placement.pDevice->CreateBody(&shape, placement.vLocalPosition * placement.vScale,
                                                       placement.qLocalOrientation, fMass));
}

// ---- polygon ------------------------------------------------------------------

ColliderPolygon* ColliderPolygon::Create()
{
    return new ColliderPolygon();
}

ColliderPolygon::ColliderPolygon()
{
    setClass(GetEngineClass<ColliderPolygon>());
}

Phys::RigidBody2D* ColliderPolygon::CreateBody(float fMass)
{
    PhysicsPlacement placement;
    if (!placement.Take(*this))
        return nullptr;
    const Phys::PolygonShape shape(ScaledPoints(m_Points, placement.vScale));
    return ConfigureBody(placement.pDevice->CreateBody(&shape, placement.vLocalPosition * placement.fUnitScale,
                                                       placement.qLocalOrientation, fMass));
}

} // namespace Core

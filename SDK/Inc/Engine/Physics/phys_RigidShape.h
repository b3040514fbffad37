#pragma once
// Shape records handed to PhysicsDevice::CreateBody: short-lived values the
// caller builds for one call. Kinds 0 and 1 are 3D shapes that the 2D device
// turns into bodies without collision geometry.
#include "Tier0/Math/math_PointArray.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_Types.h"

namespace Phys {

enum ShapeKind : u32
{
    SHAPE_BOX = 0,
    SHAPE_SPHERE = 1,
    SHAPE_BOX2D = 6,
    SHAPE_CIRCLE = 7,
    SHAPE_EDGE = 8,
    SHAPE_POLYGON = 9,
};

class RigidShape
{
public:
    explicit RigidShape(u32 nKind) : m_nKind(nKind) {}
    virtual ~RigidShape() = default;

    u32 m_nKind; // ShapeKind
};

class BoxShape : public RigidShape
{
public:
    BoxShape() : RigidShape(SHAPE_BOX), m_Center(0.5f, 0.5f, 0.5f), m_HalfSize(0.5f, 0.5f, 0.5f) {}

    Math::Vector3 m_Center;   // where the origin sits in the box, fractions of its size
    Math::Vector3 m_HalfSize;
};

class SphereShape : public RigidShape
{
public:
    SphereShape() : RigidShape(SHAPE_SPHERE), m_Center(0.5f, 0.5f, 0.5f), m_fRadius(1.0f) {}

    Math::Vector3 m_Center; // fractions, as for the box
    float m_fRadius;
};

class Box2DShape : public RigidShape
{
public:
    Box2DShape() : RigidShape(SHAPE_BOX2D), m_fLeft(-0.5f), m_fBottom(-0.5f), m_fRight(0.5f), m_fTop(0.5f) {}
    Box2DShape(float fLeft, float fBottom, float fRight, float fTop)
        : RigidShape(SHAPE_BOX2D), m_fLeft(fLeft), m_fBottom(fBottom), m_fRight(fRight), m_fTop(fTop)
    {
    }

    // Edges in physics units, relative to the body origin.
    float m_fLeft;
    float m_fBottom;
    float m_fRight;
    float m_fTop;
};

class CircleShape : public RigidShape
{
public:
    CircleShape() : RigidShape(SHAPE_CIRCLE), m_fRadius(1.0f), m_fCenterX(0.5f), m_fCenterY(0.5f) {}
    CircleShape(float fRadius, float fCenterX, float fCenterY)
        : RigidShape(SHAPE_CIRCLE), m_fRadius(fRadius), m_fCenterX(fCenterX), m_fCenterY(fCenterY)
    {
    }

    float m_fRadius;  // physics units
    float m_fCenterX; // where the origin sits across the circle's box, fraction (0.5 = centre)
    float m_fCenterY;
};

// An open chain of edges through the points (the last is not joined to the first).
class EdgeShape : public RigidShape
{
public:
    EdgeShape() : RigidShape(SHAPE_EDGE) {}
    explicit EdgeShape(const Math::PointArray& points) : RigidShape(SHAPE_EDGE), m_Points(points) {}

    Math::PointArray m_Points; // physics units, relative to the body origin
};

// A convex polygon of 3 to 8 points (the library takes their convex hull).
class PolygonShape : public RigidShape
{
public:
    PolygonShape() : RigidShape(SHAPE_POLYGON) {}
    explicit PolygonShape(const Math::PointArray& points) : RigidShape(SHAPE_POLYGON), m_Points(points) {}

    Math::PointArray m_Points; // physics units, relative to the body origin
};

} // namespace Phys

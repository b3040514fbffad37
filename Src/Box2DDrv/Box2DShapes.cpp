#include "Box2DShapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Box2DConvert.h"
#include "Engine/Physics/phys_RigidShape.h"
#include "Tier0/Utils/util_Debug.h"

namespace Box2d {

namespace {

// Points closer than this are one point to the library's polygon builder.
constexpr float WELD_DISTANCE = 0.5f * b2_linearSlop;

float Cross(const b2Vec2& o, const b2Vec2& a, const b2Vec2& b)
{
    return b2Cross(a - o, b - o);
}

std::vector<b2Vec2> WeldPoints(const b2Vec2* pPoints, size_t nCount)
{
    std::vector<b2Vec2> unique;
    for (size_t i = 0; i < nCount; ++i) {
        const bool bNear = std::any_of(unique.begin(), unique.end(), [&](const b2Vec2& u) {
            return b2DistanceSquared(pPoints[i], u) < WELD_DISTANCE * WELD_DISTANCE;
        });
        if (!bNear)
            unique.push_back(pPoints[i]);
    }
    return unique;
}

// Counter-clockwise hull without collinear points (monotone chain).
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> points)
{
    if (points.size() < 3)
        return points;
    std::sort(points.begin(), points.end(),
              [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<b2Vec2> hull(2 * points.size());
    size_t k = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    for (size_t i = points.size() - 1, nLower = k + 1; i-- > 0;) {
        while (k >= nLower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// The library divides by the area; an outline thinner than float precision can
// measure at its size is no polygon.
bool EnclosesArea(const std::vector<b2Vec2>& hull)
{
    if (hull.size() < 3)
        return false;
    float fTwiceArea = 0.0f;
    float fReach = 1.0f;
    for (size_t i = 1; i + 1 < hull.size(); ++i)
        fTwiceArea += Cross(hull[0], hull[i], hull[i + 1]);
    for (const b2Vec2& p : hull)
        fReach = std::max(fReach, b2DistanceSquared(hull[0], p));
    return 0.5f * fTwiceArea > 16.0f * b2_epsilon * fReach;
}

void AddFixture(b2Body& body, const b2Shape& shape, float fDensity)
{
    b2FixtureDef def = MakeFixtureDef();
    def.shape = &shape;
    def.density = UsableDensity(body, shape, fDensity);
    body.CreateFixture(&def);
}

void AddBox(b2Body& body, const Phys::Box2DShape& box, float fMass)
{
    const b2Vec2 corners[4] = {b2Vec2(box.m_fLeft, box.m_fBottom), b2Vec2(box.m_fRight, box.m_fBottom),
                               b2Vec2(box.m_fRight, box.m_fTop), b2Vec2(box.m_fLeft, box.m_fTop)};
    b2PolygonShape polygon;
    if (MakePolygon(corners, 4, polygon))
        AddFixture(body, polygon, fMass > 0.0f ? DensityForMass(polygon, fMass) : 1.0f);
}

void AddCircle(b2Body& body, const Phys::CircleShape& circle, float fMass)
{
    const float fRadius = circle.m_fRadius;
    const b2Vec2 centre((0.5f - circle.m_fCenterX) * fRadius, (0.5f - circle.m_fCenterY) * fRadius);
    if (!(InRange(fRadius) && fRadius > 0.0f) || !InRange(centre)) {
        Utils::LogError("Physics: circle of radius %g refused (needs a radius above 0 and a centre in range)",
                        double(fRadius));
        return;
    }
    b2CircleShape shape;
    shape.m_radius = fRadius;
    shape.m_p = centre;
    AddFixture(body, shape, fMass > 0.0f ? DensityForMass(shape, fMass) : 0.0f);
}

// One edge per pair of neighbouring points; the chain stays open.
void AddEdgeChain(b2Body& body, const Math::PointArray& points)
{
    const size_t nCount = points.getCount();
    for (size_t i = 0; i + 1 < nCount; ++i) {
        const b2Vec2 v1 = ToB2(points.data()[i]);
        const b2Vec2 v2 = ToB2(points.data()[i + 1]);
        if (!InRange(v1) || !InRange(v2) || b2DistanceSquared(v1, v2) < WELD_DISTANCE * WELD_DISTANCE) {
            Utils::LogError("Physics: edge %zu of a chain refused (its ends are one point or out of range)", i);
            continue;
        }
        b2EdgeShape edge;
        edge.SetTwoSided(v1, v2);
        AddFixture(body, edge, 0.0f);
    }
}

void AddPolygon(b2Body& body, const Math::PointArray& points, float fMass)
{
    std::vector<b2Vec2> outline;
    outline.reserve(points.getCount());
    for (size_t i = 0; i < points.getCount(); ++i)
        outline.push_back(ToB2(points.data()[i]));
    b2PolygonShape polygon;
    if (MakePolygon(outline.data(), outline.size(), polygon))
        AddFixture(body, polygon, fMass > 0.0f ? DensityForMass(polygon, fMass) : 0.0f);
}

} // namespace

b2FixtureDef MakeFixtureDef()
{
    b2FixtureDef def;
    def.friction = 0.2f;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = 0x0001;
    def.filter.maskBits = 0xFFFF;
    def.filter.groupIndex = 0;
    return def;
}

bool MakePolygon(const b2Vec2* pPoints, size_t nCount, b2PolygonShape& polygon)
{
    if (nCount < 3 || nCount > b2_maxPolygonVertices) {
        Utils::LogError("Physics: polygon of %zu points refused (a polygon takes 3 to %d points)", nCount,
                        b2_maxPolygonVertices);
        return false;
    }
    if (!std::all_of(pPoints, pPoints + nCount, [](const b2Vec2& p) { return InRange(p); })) {
        Utils::LogError("Physics: polygon refused (a point is out of range)");
        return false;
    }
    const std::vector<b2Vec2> hull = ConvexHull(WeldPoints(pPoints, nCount));
    if (!EnclosesArea(hull)) {
        Utils::LogError("Physics: polygon refused (its points enclose no area)");
        return false;
    }
    polygon.Set(hull.data(), int32(hull.size()));
    return true;
}

float DensityForMass(const b2Shape& shape, float fMass)
{
    b2MassData unit;
    shape.ComputeMass(&unit, 1.0f);
    return unit.mass > 0.0f ? fMass / unit.mass : 0.0f;
}

// The record behind a shape kind; null (logged) when the kind names another record.
template <class T> const T* ShapeAs(const Phys::RigidShape& shape)
{
    const T* const pShape = dynamic_cast<const T*>(&shape);
    if (!pShape)
        Utils::LogError("Physics: shape of kind %u refused (its record is of another kind)", shape.m_nKind);
    return pShape;
}

float UsableDensity(const b2Body& body, const b2Shape& shape, float fDensity)
{
    if (body.GetType() != b2_dynamicBody || !(fDensity > 0.0f))
        return fDensity;
    b2MassData data;
    shape.ComputeMass(&data, fDensity);
    const float fAtCentre = data.I - data.mass * b2Dot(data.center, data.center);
    // Far above float rounding of the inertia about the origin.
    if (std::isnormal(data.mass) && std::isnormal(data.I) && fAtCentre > 1e-4f * data.I)
        return fDensity;
    Utils::LogError("Physics: shape too small for its distance from the body origin; it carries no mass");
    return 0.0f;
}

void AddShapeFixtures(b2Body& body, const Phys::RigidShape& shape, float fMass)
{
    switch (shape.m_nKind) {
    case Phys::SHAPE_BOX2D:
        if (const Phys::Box2DShape* pBox = ShapeAs<Phys::Box2DShape>(shape))
            AddBox(body, *pBox, fMass);
        break;
    case Phys::SHAPE_CIRCLE:
        if (const Phys::CircleShape* pCircle = ShapeAs<Phys::CircleShape>(shape))
            AddCircle(body, *pCircle, fMass);
        break;
    case Phys::SHAPE_EDGE:
        if (const Phys::EdgeShape* pEdges = ShapeAs<Phys::EdgeShape>(shape))
            AddEdgeChain(body, pEdges->m_Points);
        break;
    case Phys::SHAPE_POLYGON:
        if (const Phys::PolygonShape* pPolygon = ShapeAs<Phys::PolygonShape>(shape))
            AddPolygon(body, pPolygon->m_Points, fMass);
        break;
    default:
        // The 3D shapes have no 2D collision geometry.
        break;
    }
}

} // namespace Box2d

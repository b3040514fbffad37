#pragma once
// Fixtures of driver bodies, built from the device's shape records. Outlines the
// library would stop the program on are refused here with a logged message.
#include <cstddef>

#include <box2d/box2d.h>

namespace Phys {
class RigidShape;
}

namespace Box2d {

// Skin of polygons and edges (the library's polygon radius, 0.01).
constexpr float SKIN_RADIUS = b2_polygonRadius;

// What every fixture of the driver starts from: friction 0.2, restitution 0,
// density 0, not a sensor, category 1, mask 0xFFFF, group 0, no user data.
b2FixtureDef MakeFixtureDef();

// The convex polygon of the points, as the library's polygon builder would make
// it; false (logged) for fewer than 3 or more than 8 points, points that are not
// finite numbers, or an outline that encloses no area.
bool MakePolygon(const b2Vec2* pPoints, size_t nCount, b2PolygonShape& polygon);

// Density that gives the shape the mass; 0 when the shape has no area.
float DensityForMass(const b2Shape& shape, float fMass);

// The density a fixture of a dynamic body may take. The library takes the
// centre's share out of the inertia about the body origin and stops the program
// when rounding leaves nothing, as it does for a small shape far from the
// origin: such a shape carries no mass (logged).
float UsableDensity(const b2Body& body, const b2Shape& shape, float fDensity);

// Adds the fixtures of a shape record to a body. Box, circle and polygon make
// one fixture, an edge chain one per edge, the 3D shapes none.
void AddShapeFixtures(b2Body& body, const Phys::RigidShape& shape, float fMass);

} // namespace Box2d

// The ring and ellipsoid emitters' start positions and orientations, and the
// magnet, vortex and directed-force affectors, driven directly (no system:
// unit scale, the system's origin) and through a system where the mass guard
// matters.
#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_Particle.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/util_Random.h"

using namespace Core;
using Math::Vector3;

namespace {

const float DEG = Math::DEG_TO_RAD;

TEST(ParticleShapes3DTest, ARingPlacesParticlesOnItsEllipseWithinItsThickness)
{
    Utils::Random::Seed(11);
    ParticleEmitter_Ring* const ring = ParticleEmitter_Ring::create();
    ring->setBoxWidth(2.0f);  // x half extent 1
    ring->setBoxDepth(4.0f);  // y half extent 2
    ring->setBoxHeight(1.0f); // z within ±0.5
    ring->setPosition(Vector3(10.0f, 0.0f, 0.0f));
    Particle particle(nullptr);
    float highestZ = 0.0f;
    for (int i = 0; i < 200; ++i) {
        ring->initParticle(&particle);
        const Vector3 p = particle.m_vPosition - Vector3(10.0f, 0.0f, 0.0f);
        EXPECT_NEAR(p.x * p.x + p.y * p.y / 4.0f, 1.0f, 1e-4f) << i;
        EXPECT_LE(std::fabs(p.z), 0.5f + 1e-6f);
        highestZ = std::max(highestZ, std::fabs(p.z));
        EXPECT_EQ(particle.m_qOrientation, Math::Quaternion::IDENTITY) << "no orientation without GenOrientation";
    }
    EXPECT_GT(highestZ, 0.3f);
    ring->Release();
}

TEST(ParticleShapes3DTest, ARingKeepsToItsAngleRangeAndCanTurnParticlesOutward)
{
    Utils::Random::Seed(12);
    ParticleEmitter_Ring* const ring = ParticleEmitter_Ring::create();
    ring->setBoxHeight(0.0f);
    ring->m_fAngleRangeStart = 0.0f;
    ring->m_fAngleRangeEnd = 90.0f * DEG; // the first quadrant only
    ring->m_fInnerSizeX = ring->m_fInnerSizeY = 0.5f;
    ring->m_bGenOrientation = true;
    Particle particle(nullptr);
    for (int i = 0; i < 100; ++i) {
        ring->initParticle(&particle);
        const Vector3 p = particle.m_vPosition;
        EXPECT_GE(p.x, -1e-6f);
        EXPECT_GE(p.y, -1e-6f);
        EXPECT_LE(p.x, 0.5f + 1e-6f); // half extents of the unit box
        EXPECT_LE(p.y, 0.5f + 1e-6f);
        // Y axis out of the ring, Z the emitter's Z, X their cross product.
        Vector3 x, y, z;
        particle.m_qOrientation.toAxes(x, y, z);
        const Vector3 outward = Vector3(p.x, p.y, 0.0f) * (1.0f / p.length());
        EXPECT_NEAR(y.dotProduct(outward), 1.0f, 1e-4f);
        EXPECT_NEAR(z.z, 1.0f, 1e-4f);
        EXPECT_NEAR(x.dotProduct(outward.crossProduct(Vector3(0.0f, 0.0f, 1.0f))), 1.0f, 1e-4f);
    }
    ring->Release();
}

TEST(ParticleShapes3DTest, AnEllipsoidPlacesParticlesOnItsShellAndAngleRanges)
{
    Utils::Random::Seed(13);
    ParticleEmitter_Ellipsoid* const ellipsoid = ParticleEmitter_Ellipsoid::create();
    ellipsoid->setBoxWidth(2.0f);  // x half extent 1
    ellipsoid->setBoxDepth(4.0f);  // y half extent 2
    ellipsoid->setBoxHeight(6.0f); // z half extent 3
    ellipsoid->m_fBetaAngleRangeEnd = 90.0f * DEG; // the upper half
    Particle particle(nullptr);
    for (int i = 0; i < 200; ++i) {
        ellipsoid->initParticle(&particle);
        const Vector3 p = particle.m_vPosition;
        EXPECT_NEAR(p.x * p.x + p.y * p.y / 4.0f + p.z * p.z / 9.0f, 1.0f, 1e-4f) << i;
        EXPECT_GE(p.z, -1e-5f);
    }

    // Inner size 0 on every axis fills the ellipsoid.
    ellipsoid->m_fInnerSizeX = ellipsoid->m_fInnerSizeY = ellipsoid->m_fInnerSizeZ = 0.0f;
    bool inside = false;
    for (int i = 0; i < 50; ++i) {
        ellipsoid->initParticle(&particle);
        const Vector3 p = particle.m_vPosition;
        const float r = p.x * p.x + p.y * p.y / 4.0f + p.z * p.z / 9.0f;
        EXPECT_LE(r, 1.0f + 1e-4f);
        inside = inside || r < 0.5f;
    }
    EXPECT_TRUE(inside);
    ellipsoid->Release();
}

TEST(ParticleShapes3DTest, ShapeEmittersFollowTheirOrientation)
{
    Utils::Random::Seed(14);
    ParticleEmitter_Ring* const ring = ParticleEmitter_Ring::create();
    ring->setBoxHeight(0.0f);
    ring->setBoxWidth(2.0f);
    ring->setBoxDepth(2.0f);
    ring->setOrientation(Math::Quaternion(90.0f * DEG, Vector3(1.0f, 0.0f, 0.0f))); // local Y is world Z
    Particle particle(nullptr);
    for (int i = 0; i < 50; ++i) {
        ring->initParticle(&particle);
        EXPECT_NEAR(particle.m_vPosition.y, 0.0f, 1e-5f) << "the ring lies in the world X-Z plane";
        EXPECT_NEAR(particle.m_vPosition.length(), 1.0f, 1e-4f);
    }
    ring->Release();
}

// A particle moving with the given velocity from the given position.
struct MovingParticle : Particle
{
    MovingParticle(const Vector3& position, const Vector3& direction, float speed, float mass = 1.0f)
        : Particle(nullptr)
    {
        m_vPosition = position;
        m_vDirection = direction;
        m_fSpeed = speed;
        m_fMass = mass;
    }
};

void ExpectVelocity(const Particle& particle, const Vector3& expected)
{
    const Vector3 v = particle.m_vDirection * particle.m_fSpeed;
    EXPECT_NEAR(v.x, expected.x, 1e-5f);
    EXPECT_NEAR(v.y, expected.y, 1e-5f);
    EXPECT_NEAR(v.z, expected.z, 1e-5f);
}

TEST(ParticleForces3DTest, AMagnetStopsParticlesWithinItsRadiusAndPullsTheRest)
{
    ParticleAffector_Magnet* const magnet = ParticleAffector_Magnet::create();
    magnet->m_vPosition = Vector3(3.0f, 0.0f, 0.0f);
    magnet->m_fRadius = 1.0f;
    magnet->m_fForce = 8.0f;
    magnet->update(0.5f); // no system: caches at unit scale, stores dt

    struct Case
    {
        const char* what;
        Vector3 position;
        float speed;
        Vector3 expectedVelocity;
    };
    const Case cases[] = {
        // 8 / (3 + 1) x 0.5 toward the magnet.
        {"outside the radius", Vector3(0.0f, 0.0f, 0.0f), 0.0f, Vector3(1.0f, 0.0f, 0.0f)},
        {"inside: stopped whatever the force", Vector3(2.5f, 0.0f, 0.0f), 5.0f, Vector3(0.0f, 0.0f, 0.0f)},
        {"at the centre: untouched", Vector3(3.0f, 0.0f, 0.0f), 2.0f, Vector3(0.0f, 2.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MovingParticle particle(c.position, Vector3(0.0f, 1.0f, 0.0f), c.speed);
        magnet->affectParticle(&particle);
        ExpectVelocity(particle, c.expectedVelocity);
    }
    magnet->Release();
}

TEST(ParticleForces3DTest, AVortexTurnsPositionsAboutItsAxesSlowerFarOut)
{
    ParticleAffector_Vortex* const vortex = ParticleAffector_Vortex::create();
    vortex->m_vPosition = Vector3(1.0f, 0.0f, 0.0f);
    vortex->m_vForce = Vector3(0.0f, 0.0f, Math::PI); // about z
    vortex->update(1.0f);

    struct Case
    {
        Vector3 position, expected;
    };
    const Case cases[] = {
        {Vector3(2.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)},   // |l| 1: pi / 2 a second
        {Vector3(1.0f, 0.0f, 5.0f), Vector3(1.0f, 0.0f, 5.0f)},   // on the axis: stays
        {Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},   // the centre
        {Vector3(1.0f, -3.0f, 0.0f), Vector3(1.0f + 3.0f * std::sin(Math::PI / 10.0f), -3.0f * std::cos(Math::PI / 10.0f), 0.0f)},
    };
    for (const Case& c : cases) {
        MovingParticle particle(c.position, Vector3(0.0f, 1.0f, 0.0f), 2.0f);
        vortex->affectParticle(&particle);
        EXPECT_NEAR(particle.m_vPosition.x, c.expected.x, 1e-5f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(particle.m_vPosition.y, c.expected.y, 1e-5f) << c.position.x << "," << c.position.y;
        EXPECT_NEAR(particle.m_vPosition.z, c.expected.z, 1e-5f);
        EXPECT_FLOAT_EQ(particle.m_fSpeed, 2.0f) << "speed untouched";
        EXPECT_NEAR(particle.m_vDirection.y, 1.0f, 1e-6f) << "direction untouched";
    }

    // Turned a quarter about x, the vortex's z axis is the world's -y.
    vortex->m_vPosition = Vector3(0.0f, 0.0f, 0.0f);
    vortex->m_qOrientation = Math::Quaternion(Math::HALF_PI, Vector3(1.0f, 0.0f, 0.0f));
    vortex->update(1.0f);
    MovingParticle particle(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.0f);
    vortex->affectParticle(&particle);
    EXPECT_NEAR(particle.m_vPosition.x, 0.0f, 1e-5f);
    EXPECT_NEAR(particle.m_vPosition.y, 0.0f, 1e-5f);
    EXPECT_NEAR(std::fabs(particle.m_vPosition.z), 1.0f, 1e-5f);
    vortex->Release();
}

TEST(ParticleForces3DTest, AForceFallsOffWithDistanceAndIsDividedByMass)
{
    ParticleAffector_XForce* const force = ParticleAffector_XForce::create();
    // Either order of the two values gives the same falloff.
    force->setRange(4.0f);
    force->setForceValue(4.0f);
    EXPECT_FLOAT_EQ(force->getFalloff(), 1.0f);
    force->setForceValue(8.0f);
    force->setRange(2.0f);
    EXPECT_FLOAT_EQ(force->getFalloff(), 4.0f);
    force->setRange(1e-7f);
    EXPECT_FLOAT_EQ(force->getFalloff(), 0.0f) << "no range: full force everywhere";

    struct Case
    {
        const char* what;
        float forceValue, range, distance, mass;
        float expectedUpSpeed; // after 0.5 s from rest
    };
    const Case cases[] = {
        {"range 0: full force far away", 4.0f, 0.0f, 100.0f, 2.0f, 1.0f},
        {"halfway through the range", 4.0f, 4.0f, 2.0f, 1.0f, 1.0f},
        {"past the range: nothing", 4.0f, 4.0f, 6.0f, 1.0f, 0.0f},
        {"no mass: skipped", 4.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {"a trace of mass: skipped", 4.0f, 0.0f, 1.0f, 1e-7f, 0.0f},
        {"negative mass: skipped", 4.0f, 0.0f, 1.0f, -1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        force->setForceValue(c.forceValue);
        force->setRange(c.range);
        force->update(0.5f);
        MovingParticle particle(Vector3(c.distance, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 0.0f, c.mass);
        force->affectParticle(&particle);
        ExpectVelocity(particle, Vector3(0.0f, c.expectedUpSpeed, 0.0f));
        EXPECT_TRUE(std::isfinite(particle.m_vDirection.x) && std::isfinite(particle.m_fSpeed));
    }
    force->Release();
}

TEST(ParticleForces3DTest, MasslessParticlesStayFiniteInARunningSystem)
{
    Utils::Random::Seed(15);
    Node* const node = Node::create(nullptr, Utils::String("Effect"));
    ParticleSystem* const system = ParticleSystem::create();
    node->attachObject(system);
    system->m_StepLength = 0.1f;
    ParticleEmitter_Point* const emitter = ParticleEmitter_Point::create();
    emitter->m_fEmissionRate = 20.0f;
    emitter->m_fTTL = 100.0f;
    emitter->m_fMass = 0.0f;
    emitter->m_fMassVariance = 1e-6f; // some a hair below zero, some above
    system->addComponent(emitter);
    ParticleAffector_XForce* const force = ParticleAffector_XForce::create();
    force->setForceValue(50.0f);
    system->addComponent(force);
    for (int frame = 0; frame < 10; ++frame)
        system->tick(0.1f);
    ASSERT_GT(system->getActiveCount(), 0u);
    for (const Particle* particle : system->getActiveParticles()) {
        EXPECT_TRUE(std::isfinite(particle->m_fSpeed));
        EXPECT_TRUE(std::isfinite(particle->m_vPosition.y));
        EXPECT_FLOAT_EQ(particle->m_fSpeed, 1.0f) << "the force skipped it";
    }
    node->Release();
}

TEST(ParticleForces3DTest, AffectorsTakeTheSystemsPlaceAndScale)
{
    Node* const node = Node::create(nullptr, Utils::String("Effect"));
    node->setPosition(Vector3(0.0f, 10.0f, 0.0f));
    node->setScale(Vector3(2.0f, 2.0f, 2.0f));
    ParticleSystem* const system = ParticleSystem::create();
    node->attachObject(system);
    ParticleAffector_Magnet* const magnet = ParticleAffector_Magnet::create();
    magnet->m_vPosition = Vector3(1.0f, 0.0f, 0.0f); // world (2, 10, 0)
    magnet->m_fRadius = 1.0f;                        // 2 in the world
    system->addComponent(magnet);
    magnet->update(0.1f);
    MovingParticle near(Vector3(0.5f, 10.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 3.0f);
    MovingParticle far(Vector3(-0.5f, 10.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 3.0f);
    magnet->affectParticle(&near);
    magnet->affectParticle(&far);
    EXPECT_FLOAT_EQ(near.m_fSpeed, 0.0f);
    EXPECT_FLOAT_EQ(far.m_fSpeed, 3.0f); // force 0
    node->Release();
}

} // namespace

// LINK: Engine
// Twenty 3D particle systems of 500 particles each (a point emitter of 500 a
// second with a life about one second keeps every pool full, so particles die
// and are replaced every step), each with a fixed-acceleration affector and a
// billboard renderer, ticked at 60 frames a second in their 0.01 s steps; every
// frame also writes each system's billboard vertices as a draw would. After
// 120 warm frames both sides are timed in interleaved blocks of frames: the
// time of one frame of all twenty systems and the allocations a warm frame
// makes. The floor is the same simulation written by hand on flat arrays (the
// same fixed steps, random draws, evolution, acceleration and world transform)
// writing the same vertices straight from the particles. The GL upload belongs to the render
// device and is not timed here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual3D/core_BillboardGroup.h"
#include "Engine/Visual3D/core_ParticleAffector.h"
#include "Engine/Visual3D/core_ParticleEmitter.h"
#include "Engine/Visual3D/core_ParticleRenderer_Billboard.h"
#include "Engine/Visual3D/core_ParticleSystem.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/math_Quaternion.h"
#include "Tier0/Math/util_Random.h"

namespace {

const int kSystems = 20;
const u32 kQuota = 500;
const float kRate = 500.0f;
const float kStep = 0.01f;
const float kFrame = 1.0f / 60.0f;
const int kWarmFrames = 120;
const int kRounds = 60;
const u32 kBillboardBytes = 112; // four vertices of 28 bytes

// The emitter's settings, shared by both sides.
const float kTTL = 1.0f, kTTLVar = 0.1f;
const float kYawVar = 20.0f * Math::DEG_TO_RAD, kPitchVar = 20.0f * Math::DEG_TO_RAD;
const float kWidth = 0.2f, kWidthVar = 0.05f, kHeight = 0.2f, kHeightVar = 0.05f;
const float kEndWidth = 0.05f, kEndHeight = 0.05f;
const float kRotation = 0.0f, kRotationVar = Math::PI;
const float kSpeed = 2.0f, kSpeedVar = 0.5f;
const float kRotationSpeed = 1.0f, kRotationSpeedVar = 0.5f;
const Math::ColourValue kColourStart(1.0f, 0.8f, 0.2f, 1.0f), kColourEnd(1.0f, 0.4f, 0.1f, 1.0f);
const Math::ColourValue kEndColourStart(0.3f, 0.0f, 0.0f, 0.0f), kEndColourEnd(0.1f, 0.0f, 0.0f, 0.0f);
const float kTexAniSpeed = 1.5f;
const Math::Vector3 kGravity(0.0f, -3.0f, 0.0f);
const float kOrtho = 0.5f;

Math::Vector3 SystemPosition(int i)
{
    return Math::Vector3(float(i % 5) * 4.0f, 0.0f, -10.0f - float(i / 5) * 4.0f);
}

Math::Quaternion SystemOrientation(int i)
{
    return Math::Quaternion(0.1f * float(i), Math::Vector3(0.0f, 1.0f, 0.0f));
}

// ---- engine -----------------------------------------------------------------

struct EngineEffects
{
    std::vector<Core::Node*> nodes;
    std::vector<Core::ParticleSystem*> systems;
    std::vector<Core::BillboardGroup*> groups;
    std::vector<u8> vertices = std::vector<u8>(size_t(kSystems) * kQuota * kBillboardBytes);

    EngineEffects()
    {
        for (int i = 0; i < kSystems; ++i) {
            Core::Node* const node = Core::Node::create(nullptr, "effect", SystemPosition(i), SystemOrientation(i));
            Core::ParticleSystem* const system = Core::ParticleSystem::create();
            node->attachObject(system);
            system->m_StepLength = kStep;
            system->setQuota(kQuota);

            Core::ParticleEmitter_Point* const emitter = Core::ParticleEmitter_Point::create();
            emitter->m_fEmissionRate = kRate;
            emitter->m_fDurationTime = 1e9f;
            emitter->m_fTTL = kTTL;
            emitter->m_fTTLVariance = kTTLVar;
            emitter->m_fYawVariance = kYawVar;
            emitter->m_fPitchVariance = kPitchVar;
            emitter->m_fWidth = kWidth;
            emitter->m_fWidthVariance = kWidthVar;
            emitter->m_fHeight = kHeight;
            emitter->m_fHeightVariance = kHeightVar;
            emitter->m_fEndWidth = kEndWidth;
            emitter->m_fEndHeight = kEndHeight;
            emitter->m_fRotation = kRotation;
            emitter->m_fRotationVariance = kRotationVar;
            emitter->m_fSpeed = kSpeed;
            emitter->m_fSpeedVariance = kSpeedVar;
            emitter->m_fRotationSpeed = kRotationSpeed;
            emitter->m_fRotationSpeedVariance = kRotationSpeedVar;
            emitter->m_ColourRangeStart = kColourStart;
            emitter->m_ColourRangeEnd = kColourEnd;
            emitter->m_EndColourRangeStart = kEndColourStart;
            emitter->m_EndColourRangeEnd = kEndColourEnd;
            emitter->m_fTexAniSpeed = kTexAniSpeed;
            emitter->restart();
            system->addComponent(emitter);

            Core::ParticleAffector_FixedAcceleration* const gravity = Core::ParticleAffector_FixedAcceleration::create();
            gravity->m_vAcceleration = kGravity;
            gravity->m_fOrthoAcceleration = kOrtho;
            system->addComponent(gravity);

            Core::ParticleRenderer_Billboard* const renderer = Core::ParticleRenderer_Billboard::create();
            system->setRenderer(renderer);
            nodes.push_back(node);
            systems.push_back(system);
            groups.push_back(renderer->getBillboardGroup());
        }
    }
    ~EngineEffects()
    {
        for (Core::Node* node : nodes)
            node->Release();
    }

    void frame()
    {
        for (int i = 0; i < kSystems; ++i) {
            systems[i]->tick(kFrame);
            groups[i]->writeVertices(vertices.data() + size_t(i) * kQuota * kBillboardBytes);
        }
    }

    u32 liveCount() const
    {
        u32 live = 0;
        for (const Core::ParticleSystem* system : systems)
            live += system->getActiveCount();
        return live;
    }
};

// ---- floor ------------------------------------------------------------------

struct HandParticle
{
    Math::Vector3 position, direction;
    Math::ColourValue colour, colourDelta;
    float speed, rotation, rotationSpeed, width, height, widthDelta, heightDelta, timeToLive, texAniPos;
};

float Vary(float value, float variance)
{
    return value + Utils::Random::RangeFloat(-variance, variance);
}

float AtLeastZero(float value)
{
    return value > 0.0f ? value : 0.0f;
}

struct HandSystem
{
    std::vector<HandParticle> particles = std::vector<HandParticle>(kQuota);
    u32 count = 0;
    float accumulator = 0.0f;
    float carried = 0.0f;
    Math::Vector3 worldPosition;
    Math::Quaternion worldOrientation;

    // Every value drawn in the emitter's order; the ones the effect does not
    // use are drawn too, so both sides make the same particles.
    void emitOne(HandParticle& p)
    {
        const float yaw = Utils::Random::RangeFloat(-kYawVar, kYawVar);
        const float pitch = Utils::Random::RangeFloat(-kPitchVar, kPitchVar);
        const Math::Quaternion spread = Math::Quaternion(pitch, Math::Vector3(1.0f, 0.0f, 0.0f)) *
                                        Math::Quaternion(yaw, Math::Vector3(0.0f, 0.0f, 1.0f));
        const Math::Vector3 direction = spread * Math::Vector3(0.0f, 1.0f, 0.0f);
        p.width = AtLeastZero(Vary(kWidth, kWidthVar));
        p.height = AtLeastZero(Vary(kHeight, kHeightVar));
        p.rotation = AtLeastZero(Vary(kRotation, kRotationVar));
        const float u = Utils::Random::Unit();
        p.colour = kColourStart + (kColourEnd - kColourStart) * u;
        p.speed = AtLeastZero(Vary(kSpeed, kSpeedVar));
        p.rotationSpeed = Vary(kRotationSpeed, kRotationSpeedVar);
        p.timeToLive = AtLeastZero(Vary(kTTL, kTTLVar));
        Utils::Random::RangeUInt(0, 0); // tile
        const float k = p.timeToLive > 0.0f ? 1.0f / p.timeToLive : 0.0f;
        p.widthDelta = k * (AtLeastZero(Vary(kEndWidth, 0.0f)) - p.width);
        p.heightDelta = k * (AtLeastZero(Vary(kEndHeight, 0.0f)) - p.height);
        const float v = Utils::Random::Unit();
        p.colourDelta = (kEndColourStart + (kEndColourEnd - kEndColourStart) * v - p.colour) * k;
        for (int physical = 0; physical < 5; ++physical) // mass, bounce, surface, density, friction
            Vary(1.0f, 0.0f);
        p.texAniPos = std::fmod(Vary(0.0f, 0.0f), 1.0f);
        Vary(kTexAniSpeed, 0.0f);
        // Into world space.
        p.position = worldPosition;
        p.direction = worldOrientation * direction;
    }

    void step(float dt)
    {
        // Expire, keeping emission order.
        u32 kept = 0;
        for (u32 i = 0; i < count; ++i) {
            HandParticle& p = particles[i];
            if (p.timeToLive < dt)
                continue;
            p.timeToLive -= dt;
            if (kept != i)
                particles[kept] = p;
            ++kept;
        }
        count = kept;
        // Accelerate.
        for (u32 i = 0; i < count; ++i) {
            HandParticle& p = particles[i];
            Math::Vector3 ortho = p.direction.crossProduct(Math::Vector3(1.0f, 0.0f, 0.0f));
            if (ortho.squaredLength() < 1e-12f)
                ortho = p.direction.crossProduct(Math::Vector3(0.0f, 1.0f, 0.0f));
            ortho.normalise();
            const Math::Vector3 velocity = p.direction * p.speed + (kGravity + ortho * kOrtho) * dt;
            p.speed = velocity.length();
            if (p.speed > 1e-8f)
                p.direction = velocity * (1.0f / p.speed);
        }
        // Move and evolve.
        for (u32 i = 0; i < count; ++i) {
            HandParticle& p = particles[i];
            p.position += p.direction * (p.speed * dt);
            p.rotation += p.rotationSpeed * dt;
            p.colour += p.colourDelta * dt;
            p.width += p.widthDelta * dt;
            p.height += p.heightDelta * dt;
            p.texAniPos = std::fmod(p.texAniPos + kTexAniSpeed * dt, 1.0f);
        }
        // Emit.
        const float wanted = dt * kRate + carried;
        const float whole = std::trunc(wanted);
        carried = wanted - whole;
        const u32 n = std::min(u32(whole), kQuota - count);
        for (u32 k = 0; k < n; ++k) {
            HandParticle& p = particles[count++];
            emitOne(p);
            const float t = float(k) * dt / float(n);
            p.position += p.direction * (p.speed * t);
            p.rotation += p.rotationSpeed * t;
        }
    }

    void tick(float dt)
    {
        accumulator += dt;
        if (accumulator > 1.0f)
            accumulator = kStep;
        while (accumulator >= kStep) {
            step(kStep);
            accumulator -= kStep;
        }
    }

    // Camera-facing quads (the camera looks down -z from the origin), each
    // turned by its rotation, with (u, v, phase) and the packed colour.
    void writeVertices(u8* out) const
    {
        struct Vertex
        {
            float x, y, z, u, v, phase;
            u32 colour;
        };
        const Math::Vector3 right(1.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
        const Math::Vector3 normal = up.crossProduct(right);
        for (u32 i = 0; i < count; ++i) {
            const HandParticle& p = particles[i];
            const Math::Vector3 x = right * (0.5f * p.width), y = up * (0.5f * p.height);
            Math::Vector3 corners[4] = {x + y, x - y, -x - y, -x + y}; // right-top, right-bottom, left-bottom, left-top
            if (p.rotation < -1e-6f || p.rotation > 1e-6f) {
                const Math::Quaternion turn(p.rotation, normal);
                for (Math::Vector3& corner : corners)
                    corner = turn * corner;
            }
            const u32 colour = p.colour.toPacked();
            const float uv[4][2] = {{1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}};
            for (int c = 0; c < 4; ++c) {
                const Math::Vector3 at = p.position + corners[c];
                const Vertex vertex = {at.x, at.y, at.z, uv[c][0], uv[c][1], p.texAniPos, colour};
                std::memcpy(out, &vertex, sizeof(vertex));
                out += sizeof(vertex);
            }
        }
    }
};

struct HandEffects
{
    std::vector<HandSystem> systems = std::vector<HandSystem>(kSystems);
    std::vector<u8> vertices = std::vector<u8>(size_t(kSystems) * kQuota * kBillboardBytes);

    HandEffects()
    {
        for (int i = 0; i < kSystems; ++i) {
            systems[i].worldPosition = SystemPosition(i);
            systems[i].worldOrientation = SystemOrientation(i);
        }
    }

    void frame()
    {
        for (int i = 0; i < kSystems; ++i) {
            systems[i].tick(kFrame);
            systems[i].writeVertices(vertices.data() + size_t(i) * kQuota * kBillboardBytes);
        }
    }

    u32 liveCount() const
    {
        u32 live = 0;
        for (const HandSystem& system : systems)
            live += system.count;
        return live;
    }
};

// Both sides in interleaved blocks of frames, each from its own seed.
void BM_ParticleSystems3D(benchmark::State& state)
{
    Utils::Random::Seed(1);
    EngineEffects engineEffects;
    HandEffects handEffects;
    const Bench::PairSide engine([&](int) {
        engineEffects.frame();
        benchmark::DoNotOptimize(engineEffects.vertices.data());
        benchmark::ClobberMemory();
    });
    const Bench::PairSide floor([&](int) {
        handEffects.frame();
        benchmark::DoNotOptimize(handEffects.vertices.data());
        benchmark::ClobberMemory();
    });
    Bench::PairOptions options;
    options.warmFrames = kWarmFrames;
    options.blockFrames = 10;
    options.allocationCount = Bench::AllocationCount;
    Bench::RunPair(state, "particles3d_frame", engine, floor, options);
    state.counters["live"] = engineEffects.liveCount();
    state.counters["hand_live"] = handEffects.liveCount();
}

BENCHMARK(BM_ParticleSystems3D)->Iterations(Bench::Rounds(kRounds))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(argc, argv);
}

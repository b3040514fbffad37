// LINK: Engine
// One 2D particle system with a quota of 1,000 kept full (a 1 s life, 2,000
// emitted a second, so particles die and are replaced every frame), ticked at
// 60 frames a second after 600 warm frames: the time of one frame (emission,
// ageing, movement, swap-remove and the quads the pipeline draws) and the
// allocations it makes. The floor is the same simulation written by hand on a
// flat array of particle values with the same random draws, writing the same
// 32-byte vertices (positions and packed colour) the pipeline draws; the two
// are timed in interleaved blocks of frames. Drawing itself
// belongs to the 2D pipeline and is not timed here.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/util_Random.h"

namespace {

const u32 kQuota = 1000;
const float kRate = 2000.0f;
const float kLife = 1.0f;
const float kFrame = 1.0f / 60.0f;
const int kWarmFrames = 600;

void Configure(Core::ParticleSystem2D* system)
{
    system->setEmissionRate(kRate);
    system->setLife(kLife);
    system->setLifeVar(0.25f);
    system->setAngle(90.0f);
    system->setAngleVar(30.0f);
    system->setSpeed(120.0f);
    system->setSpeedVar(20.0f);
    system->setGravity(Math::Vector2(0.0f, -50.0f));
    system->setRadialAccel(10.0f);
    system->setTangentialAccel(5.0f);
    system->setStartSize(16.0f);
    system->setStartSizeVar(4.0f);
    system->setEndSize(4.0f);
    system->setStartColor(Math::ColourValue(1.0f, 0.6f, 0.2f, 1.0f));
    system->setStartColorVar(Math::ColourValue(0.1f, 0.1f, 0.1f, 0.0f));
    system->setEndColor(Math::ColourValue(0.3f, 0.0f, 0.0f, 0.0f));
    system->setStartSpin(0.0f);
    system->setEndSpin(180.0f);
}

// ---- floor ------------------------------------------------------------------

struct Particle
{
    Math::Vector2 position, startPosition, velocity;
    Math::ColourValue colour, deltaColour;
    float size, deltaSize, rotation, deltaRotation, timeToLive, radialAccel, tangentialAccel;
};

float Vary(float fBase, float fVariance)
{
    return fBase + fVariance * Utils::Random::RangeFloat(-1.0f, 1.0f);
}

float Clamp01(float f)
{
    return std::min(1.0f, std::max(0.0f, f));
}

Math::ColourValue VaryColour(const Math::ColourValue& base, const Math::ColourValue& variance)
{
    const float r = Clamp01(Vary(base.r, variance.r));
    const float g = Clamp01(Vary(base.g, variance.g));
    const float b = Clamp01(Vary(base.b, variance.b));
    const float a = Clamp01(Vary(base.a, variance.a));
    return Math::ColourValue(r, g, b, a);
}

void Emit(Particle& p, const Math::Vector2& emitter)
{
    const float fLife = std::max(0.0f, Vary(kLife, 0.25f));
    p.timeToLive = fLife;
    const float x = Vary(0.0f, 0.0f);
    const float y = Vary(0.0f, 0.0f);
    p.position = Math::Vector2(x, y);
    const Math::ColourValue start =
        VaryColour(Math::ColourValue(1.0f, 0.6f, 0.2f, 1.0f), Math::ColourValue(0.1f, 0.1f, 0.1f, 0.0f));
    const Math::ColourValue end =
        VaryColour(Math::ColourValue(0.3f, 0.0f, 0.0f, 0.0f), Math::ColourValue(0.0f, 0.0f, 0.0f, 0.0f));
    const float fInv = fLife > 0.0f ? 1.0f / fLife : 0.0f;
    p.colour = start;
    p.deltaColour = (end - start) * fInv;
    p.size = std::max(0.0f, Vary(16.0f, 4.0f));
    p.deltaSize = (std::max(0.0f, Vary(4.0f, 0.0f)) - p.size) * fInv;
    p.rotation = Vary(0.0f, 0.0f);
    p.deltaRotation = (Vary(180.0f, 0.0f) - p.rotation) * fInv;
    p.startPosition = emitter;
    const float a = Math::degreesToRadians(Vary(90.0f, 30.0f));
    p.velocity = Math::Vector2(std::cos(a), std::sin(a)) * Vary(120.0f, 20.0f);
    p.radialAccel = Vary(10.0f, 0.0f);
    p.tangentialAccel = Vary(5.0f, 0.0f);
}

struct HandParticles
{
    std::vector<Particle> particles = std::vector<Particle>(kQuota);
    // What the pipeline draws: four 32-byte vertices a particle, whose texture
    // coordinates and entity colour are set once.
    std::vector<Core::Simple2D::Vertex> vertices = std::vector<Core::Simple2D::Vertex>(kQuota * 4);
    u32 nCount = 0;
    float fCounter = 0.0f;
    const Math::Vector2 emitter{400.0f, 300.0f};
    const Math::Vector2 gravity{0.0f, -50.0f};

    void tick(float dt)
    {
        const float fRate = 1.0f / kRate;
        fCounter += dt;
        while (fCounter > fRate && nCount < kQuota) {
            Emit(particles[nCount++], emitter);
            fCounter -= fRate;
        }
        u32 i = 0;
        while (i < nCount) {
            Particle& p = particles[i];
            p.timeToLive -= dt;
            if (p.timeToLive <= 0.0f) {
                p = particles[--nCount];
                continue;
            }
            Math::Vector2 radial = p.position;
            radial.normalise();
            const Math::Vector2 tangential(-radial.y, radial.x);
            p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity) * dt;
            p.position += p.velocity * dt;
            p.colour += p.deltaColour * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
            const Math::Vector2 drawn = p.position - (emitter - p.startPosition);
            const float fHalf = p.size * 0.5f;
            const float r = -Math::degreesToRadians(p.rotation);
            const float c = std::cos(r), s = std::sin(r);
            const float dx[4] = {-fHalf, fHalf, -fHalf, fHalf}, dy[4] = {-fHalf, -fHalf, fHalf, fHalf};
            const u32 packed = p.colour.toPacked();
            Core::Simple2D::Vertex* const v = &vertices[size_t(i) * 4];
            for (int k = 0; k < 4; ++k) {
                v[k].x = drawn.x + dx[k] * c - dy[k] * s;
                v[k].y = drawn.y + dx[k] * s + dy[k] * c;
                v[k].z = 0.0f;
                v[k].vertexColour = packed;
            }
            ++i;
        }
    }
};

// Both sides in interleaved blocks of frames, each from its own seed.
void BM_ParticleSystem2D(benchmark::State& state)
{
    Utils::Random::Seed(1);
    Core::Node* const node = Core::Node::create(nullptr, "emitter", Math::Vector3(400.0f, 300.0f, 0.0f));
    Core::ParticleSystem2D* const system = Core::ParticleSystem2D::create(kQuota);
    node->attachObject(system);
    Configure(system);
    HandParticles hand;
    const Bench::PairSide engine([&](int) {
        system->tick(kFrame);
        benchmark::DoNotOptimize(system->getQuads());
        benchmark::ClobberMemory();
    });
    const Bench::PairSide floor([&](int) {
        hand.tick(kFrame);
        benchmark::DoNotOptimize(hand.vertices.data());
        benchmark::ClobberMemory();
    });
    Bench::PairOptions options;
    options.warmFrames = kWarmFrames;
    options.blockFrames = 20;
    options.allocationCount = Bench::AllocationCount;
    Bench::RunPair(state, "particles2d_frame", engine, floor, options);
    state.counters["live"] = system->getParticleCount();
    state.counters["hand_live"] = hand.nCount;
    node->Release();
}

BENCHMARK(BM_ParticleSystem2D)->Iterations(Bench::Rounds(200))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(argc, argv);
}

// LINK: Engine GLRenderDeviceES TestSupport
// Two 2D effects ticked and drawn on a 1136 x 640 headless surface, glFinish
// ending every frame, each pair timed in interleaved blocks of frames after
// 600 warm frames a side (InterleavedPair.h):
//  - one 2D particle system with a quota of 1,000 kept full (2,000 emitted a
//    second, a 1 s life) drawn through the 2D pipeline as one batch, beside a
//    hand-written simulation on a flat array writing the same vertices and
//    drawing them with one GLES2 upload and one indexed draw;
//  - 50 skeletons of 20 bones in a chain, a looping keyframe animation each,
//    every bone carrying an 8 x 8 part of one atlas, drawn through the 2D
//    pipeline, beside a hand-written pose (each bone's keyframes sampled, the
//    chain walked, corners written in world space) drawn with one upload and
//    one draw.
// Prints the ratios, the time a frame, the allocations a frame once warm and
// the draw calls a frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Engine2DScene.h"
#include "Floor2D.h"
#include "CountingAllocator.h"
#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Animation/core_Track.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/Visual2D/core_Bone2D.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "Engine/Visual2D/core_Ske2DAnim.h"
#include "Engine/Visual2D/core_Skeleton2D.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Math/math_Math.h"
#include "Tier0/Math/util_Random.h"

namespace {

const int WIDTH = 1136;
const int HEIGHT = 640;
const int ATLAS = 64;
const float FRAME = 1.0f / 60.0f;
const int WARM_FRAMES = 600;
const u32 QUOTA = 1000;
const float RATE = 2000.0f;
const float LIFE = 1.0f;
const int SKELETONS = 50;
const int BONES = 20;
const float BONE_LENGTH = 6.0f;
const float SWING_DEGREES = 8.0f; // each bone turns 0 -> 8 -> 0 degrees over 2 s

// The surface, the pipeline, a pixel camera, the atlas, and the floor's GL objects.
struct Scene : Bench::Pipeline2DScene
{
    Scene() : Bench::Pipeline2DScene(WIDTH, HEIGHT, ATLAS)
    {
        if (headless->IsReady())
            BuildFloor(atlasPixels);
    }

    void BuildFloor(const std::vector<u32>& pixels)
    {
        // The 2D pipeline's shader, written by hand: texture x entity colour x vertex colour.
        program = Bench::BuildFloor2DProgram(true);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        const std::vector<u16> indices = Bench::QuadIndices(Core::RenderPipeline2D::MAX_QUADS);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        texture = Bench::CreateFloorAtlas(pixels, ATLAS);
    }

    // One hand-written frame: the vertices uploaded and drawn with one call.
    void DrawFloor(const Core::Simple2D::Vertex* vertices, u32 quads)
    {
        const float sx = 2.0f / float(WIDTH), sy = 2.0f / float(HEIGHT);
        const float viewProj[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        Bench::SetFloor2DState();
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "u_viewProj"), 1, GL_FALSE, viewProj);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(quads * 4 * 32), vertices, GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        for (GLuint a = 0; a < 4; ++a)
            glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)16);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)24);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)28);
        glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, nullptr);
        glFinish();
    }

    void BeginEngineFrame()
    {
        device->BeginFrame();
        device->Clear(Rd::CLEAR_COLOUR);
        pipeline->BeginFrame();
        pipeline->SetCamera(camera, Math::Vector2(float(WIDTH), float(HEIGHT)));
    }

    void EndEngineFrame()
    {
        pipeline->EndFrame();
        glFinish();
    }

    GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

const int ROUNDS = 40;

Bench::PairOptions PairOptions()
{
    Bench::PairOptions options;
    options.warmFrames = WARM_FRAMES;
    options.allocationCount = Bench::AllocationCount;
    options.driverAllocationCount = Bench::DriverAllocationCount;
    return options;
}

// ---- particles ----------------------------------------------------------------

void ConfigureParticles(Core::ParticleSystem2D* system)
{
    system->setEmissionRate(RATE);
    system->setLife(LIFE);
    system->setLifeVar(0.25f);
    system->setAngle(90.0f);
    system->setAngleVar(30.0f);
    system->setSpeed(120.0f);
    system->setSpeedVar(20.0f);
    system->setGravity(Math::Vector2(0.0f, -50.0f));
    system->setStartSize(16.0f);
    system->setStartSizeVar(4.0f);
    system->setEndSize(4.0f);
    system->setStartColor(Math::ColourValue(1.0f, 0.6f, 0.2f, 1.0f));
    system->setEndColor(Math::ColourValue(0.3f, 0.0f, 0.0f, 0.0f));
    system->setEndSpin(180.0f);
}

struct HandParticle
{
    Math::Vector2 position, velocity;
    Math::ColourValue colour, deltaColour;
    float size, deltaSize, rotation, deltaRotation, timeToLive;
};

float Vary(float fBase, float fVariance)
{
    return fBase + fVariance * Utils::Random::RangeFloat(-1.0f, 1.0f);
}

// The same simulation written by hand, straight into the vertices it draws.
struct HandParticles
{
    std::vector<HandParticle> particles = std::vector<HandParticle>(QUOTA);
    std::vector<Core::Simple2D::Vertex> vertices = std::vector<Core::Simple2D::Vertex>(QUOTA * 4);
    u32 count = 0;
    float counter = 0.0f;
    const Math::Vector2 emitter{568.0f, 200.0f};

    void emit(HandParticle& p)
    {
        const float life = std::max(0.0f, Vary(LIFE, 0.25f));
        const float inv = life > 0.0f ? 1.0f / life : 0.0f;
        p.timeToLive = life;
        p.position = Math::Vector2(0.0f, 0.0f);
        const Math::ColourValue start(1.0f, 0.6f, 0.2f, 1.0f), end(0.3f, 0.0f, 0.0f, 0.0f);
        p.colour = start;
        p.deltaColour = (end - start) * inv;
        p.size = std::max(0.0f, Vary(16.0f, 4.0f));
        p.deltaSize = (4.0f - p.size) * inv;
        p.rotation = 0.0f;
        p.deltaRotation = 180.0f * inv;
        const float a = Math::degreesToRadians(Vary(90.0f, 30.0f));
        p.velocity = Math::Vector2(std::cos(a), std::sin(a)) * Vary(120.0f, 20.0f);
    }

    void tick(float dt)
    {
        const float rate = 1.0f / RATE;
        counter += dt;
        while (counter > rate && count < QUOTA) {
            emit(particles[count++]);
            counter -= rate;
        }
        const Math::Vector2 gravity(0.0f, -50.0f);
        u32 i = 0;
        while (i < count) {
            HandParticle& p = particles[i];
            p.timeToLive -= dt;
            if (p.timeToLive <= 0.0f) {
                p = particles[--count];
                continue;
            }
            p.velocity += gravity * dt;
            p.position += p.velocity * dt;
            p.colour += p.deltaColour * dt;
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            p.rotation += p.deltaRotation * dt;
            const float half = p.size * 0.5f, r = -Math::degreesToRadians(p.rotation);
            const float c = std::cos(r), s = std::sin(r);
            const float dx[4] = {-half, half, -half, half}, dy[4] = {-half, -half, half, half};
            const u32 packed = p.colour.toPacked();
            Core::Simple2D::Vertex* v = &vertices[size_t(i) * 4];
            for (int k = 0; k < 4; ++k) {
                v[k].x = emitter.x + p.position.x + dx[k] * c - dy[k] * s;
                v[k].y = emitter.y + p.position.y + dx[k] * s + dy[k] * c;
                v[k].z = 0.0f;
                v[k].lightness = 0.0f;
                v[k].u = (k & 1) ? 1.0f : 0.0f;
                v[k].v = (k & 2) ? 0.0f : 1.0f;
                v[k].colour = 0xFFFFFFFFu;
                v[k].vertexColour = packed;
            }
            ++i;
        }
    }
};

void BM_ParticlesDrawn(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    Utils::Random::Seed(1);
    Core::Node* const node = Core::Node::create(nullptr, "emitter", Math::Vector3(568.0f, 200.0f, 0.0f));
    Core::ParticleSystem2D* const system = Core::ParticleSystem2D::create(QUOTA);
    system->setImage(Core::TextureAtlas::getInstance()->CreateImage(scene.atlas, Utils::URect<int>()));
    node->attachObject(system);
    ConfigureParticles(system);
    HandParticles hand;
    const Bench::PairSide engine([&](int) {
        system->tick(FRAME);
        scene.BeginEngineFrame();
        scene.pipeline->DrawEntity(system);
        scene.EndEngineFrame();
    });
    const Bench::PairSide floor([&](int) {
        hand.tick(FRAME);
        scene.DrawFloor(hand.vertices.data(), hand.count);
    }, nullptr, GLRd::ForgetGLBindings);
    Bench::RunPair(state, "particles2d_drawn_frame", engine, floor, PairOptions());
    state.counters["live"] = system->getParticleCount();
    state.counters["hand_live"] = hand.count;
    Bench::SetCount("draw calls per frame (particles, engine)", scene.device->GetDrawCallCount());
    node->Release();
}

// ---- skeletons --------------------------------------------------------------------

// An 8 x 8 part of the atlas along its bone.
class Part : public Core::Simple2D
{
public:
    Part(Rd::Texture* atlas, int index)
    {
        allocQuads(1);
        setImage(Core::TextureAtlas::getInstance()->CreateImage(atlas, Utils::URect<int>()), true);
        const float cell = 8.0f / float(ATLAS);
        const float u = float(index % 8) * cell, v = float((index / 8) % 8) * cell;
        const float uv[4] = {u, v, u + cell, v + cell};
        setQuadTexCoords(0, uv, false, false, false);
        updateBlendFunc();
        const float xs[4] = {0, 8, 0, 8}, ys[4] = {0, 0, 8, 8};
        for (int i = 0; i < 4; ++i)
            m_Vertices[i].x = xs[i], m_Vertices[i].y = ys[i];
        m_LocalBox.setExtents(0, 0, 0, 8, 8, 0);
    }
};

Utils::String BoneName(int i)
{
    char name[8];
    std::snprintf(name, sizeof(name), "b%02d", i);
    return Utils::String(name);
}

Math::Vector3 SkeletonPlace(int s)
{
    return Math::Vector3(60.0f + float(s % 10) * 105.0f, 80.0f + float(s / 10) * 110.0f, 0.0f);
}

Core::Skeleton2D* MakeSkeleton(Rd::Texture* atlas)
{
    Core::Skeleton2D* const skeleton = Core::Skeleton2D::create(Core::Skeleton2D::CREATE_EMPTY);
    Core::Skeleton2D::BoneMap bones;
    Core::Skeleton2D::ParentMap parents;
    Core::AnimationData* const data = new Core::AnimationData(Utils::String(), nullptr, 0);
    for (int i = 0; i < BONES; ++i) {
        const Utils::String name = BoneName(i);
        bones[name] = Core::Bone2D::create(name, BONE_LENGTH);
        parents[name] = i == 0 ? Utils::String() : BoneName(i - 1);
        Core::Track* const track = Core::Track::create();
        track->addPositionKey(Core::SPositionKey(0.0f, Math::Vector3(i == 0 ? 0.0f : BONE_LENGTH, 0.0f, 0.0f)));
        const float turn = Math::degreesToRadians(SWING_DEGREES);
        track->addOrientationKey(Core::SOrientationKey(0.0f, Math::Quaternion::IDENTITY));
        track->addOrientationKey(Core::SOrientationKey(1.0f, Math::Quaternion(turn, Math::Vector3::UNIT_Z)));
        track->addOrientationKey(Core::SOrientationKey(2.0f, Math::Quaternion::IDENTITY));
        data->addTrack(name, track);
    }
    skeleton->buildBones(bones, parents, data);
    data->Release();
    for (int i = 0; i < BONES; ++i)
        skeleton->setAttachment(BoneName(i), 0, new Part(atlas, i));
    Core::Ske2DAnim* const swing = Core::Ske2DAnim::create(skeleton, 0.0f, 2.0f);
    swing->setName("swing");
    swing->setLoop(true);
    skeleton->addAnimation(swing);
    skeleton->updateBoundingBox();
    skeleton->playAnimation(swing, 0.0f);
    return skeleton;
}

// One bone's turn as keyframes: times in seconds and angles in radians.
struct BoneCurve
{
    static const int KEYS = 3;
    float times[KEYS];
    float angles[KEYS];

    // The angle at time t, linear between the keys around it (a turn about z
    // interpolated as the engine's orientation keys are).
    float Sample(float t) const
    {
        if (t <= times[0])
            return angles[0];
        for (int k = 1; k < KEYS; ++k)
            if (t < times[k]) {
                const float f = (t - times[k - 1]) / (times[k] - times[k - 1]);
                return angles[k - 1] + (angles[k] - angles[k - 1]) * f;
            }
        return angles[KEYS - 1];
    }
};

// The same pose by hand: each bone's curve sampled, the chain walked, each
// part's corners written in world space, one upload and one draw.
struct HandSkeletons
{
    std::vector<Core::Simple2D::Vertex> vertices = std::vector<Core::Simple2D::Vertex>(size_t(SKELETONS) * BONES * 4);
    std::vector<BoneCurve> curves = std::vector<BoneCurve>(size_t(SKELETONS) * BONES); // each skeleton its own
    float time = 0.0f;

    HandSkeletons()
    {
        const float turn = Math::degreesToRadians(SWING_DEGREES);
        for (BoneCurve& curve : curves)
            curve = BoneCurve{{0.0f, 1.0f, 2.0f}, {0.0f, turn, 0.0f}};
    }

    void Pose()
    {
        const float cell = 8.0f / float(ATLAS);
        time = std::fmod(time + FRAME, 2.0f);
        Core::Simple2D::Vertex* v = vertices.data();
        const BoneCurve* curve = curves.data();
        for (int s = 0; s < SKELETONS; ++s) {
            const Math::Vector3 place = SkeletonPlace(s);
            float x = place.x, y = place.y, angle = 0.0f;
            for (int b = 0; b < BONES; ++b, v += 4, ++curve) {
                if (b > 0) {
                    x += std::cos(angle) * BONE_LENGTH;
                    y += std::sin(angle) * BONE_LENGTH;
                }
                angle += curve->Sample(time);
                const float c = std::cos(angle), sn = std::sin(angle);
                const float u = float(b % 8) * cell, t = float((b / 8) % 8) * cell;
                const float px[4] = {0, 8, 0, 8}, py[4] = {-4, -4, 4, 4};
                const float us[4] = {u, u + cell, u, u + cell}, vs[4] = {t + cell, t + cell, t, t};
                for (int k = 0; k < 4; ++k)
                    v[k] = {x + px[k] * c - py[k] * sn, y + px[k] * sn + py[k] * c, 0.0f, 0.0f, us[k], vs[k],
                            0xFFFFFFFFu, 0xFFFFFFFFu};
            }
        }
    }
};

void BM_SkeletonsDrawn(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    Core::Node* const root = Core::Node::create(nullptr, "scene");
    std::vector<Core::Skeleton2D*> skeletons;
    for (int s = 0; s < SKELETONS; ++s) {
        Core::Skeleton2D* const skeleton = MakeSkeleton(scene.atlas);
        root->createChild(BoneName(s), SkeletonPlace(s))->attachObject(skeleton);
        skeletons.push_back(skeleton);
    }
    HandSkeletons hand;
    const Bench::PairSide engine([&](int) {
        Core::AnimationMgr::getInstance()->Update(FRAME);
        Core::TickableMgr::getInstance()->Update(FRAME);
        scene.BeginEngineFrame();
        for (Core::Skeleton2D* skeleton : skeletons)
            scene.pipeline->DrawEntity(skeleton);
        scene.EndEngineFrame();
    });
    const Bench::PairSide floor([&](int) {
        hand.Pose();
        scene.DrawFloor(hand.vertices.data(), u32(SKELETONS * BONES));
    }, nullptr, GLRd::ForgetGLBindings);
    Bench::RunPair(state, "skeletons2d_drawn_frame", engine, floor, PairOptions());
    Bench::SetCount("draw calls per frame (skeletons, engine)", scene.device->GetDrawCallCount());
    root->Release();
}

BENCHMARK(BM_ParticlesDrawn)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SkeletonsDrawn)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = Bench::RunWithRatios(argc, argv);
    // GPU objects go before the device does.
    Core::RenderPipeline2D::getInstance()->Shutdown();
    return result;
}

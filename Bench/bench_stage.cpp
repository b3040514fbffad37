// LINK: Vozurur GLRenderDeviceES TestSupport
// The game's own frame on its first stage: the program started headless over
// the build's packed archives (a first launch, so the customs scene opens the
// first stage at once: "map/stage1-1.tmap", chapter 0, built by
// Vozurur::AMode::buildLevel under the heads-up display "game"), the hero
// played by script through the input device's keys (Core::iOSInput::ChangeKey,
// as the keyboard changes them): walking back and forth over the stage's first
// stretch, swinging every half second, standing to swing at a monster in
// reach, jumping every 2.5 s and over whatever stops it, healed between
// blocks so the play never ends. The engine side is the program's frame
// (Aux::Application::Update: audio, input, triggers, the scene's map and
// windows, the physics step, cutscenes, animations, actors, the 2D pipeline's
// batches, the end of the frame) on a fixed 1/60 s step; beside it the floor:
// the quads that frame's 2D batches drew (the same vertices, textures, blend
// pairs, cameras, scissors and draw ranges, recorded from the pipeline's
// draws in an untimed frame after each engine block) drawn by a hand-written
// GLES2 batch: one upload, one indexed draw a run. glFinish ends every frame
// on both sides; the pair is timed in interleaved blocks (InterleavedPair.h).
// Then the same frame run phase by phase with a clock around each phase
// gives the split of the engine side's time, and the counting allocator the
// engine frames' allocations (the frame's thread; libraries' own threads apart).
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Floor2D.h"
#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Actor/core_DeferredRelease.h"
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/core_PhysObjMgr.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render/core_RenderToTexture2D.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_AnimationMgr.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/core_TickableMgr.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "LibAux/App/aux_AppAnimator.h"
#include "LibAux/App/aux_Application.h"
#include "LibAux/App/aux_ApplicationLoop.h"
#include "NetDevice/nd_NetDrv.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Math/util_Random.h"
#include "Vozurur/Creatures/voz_Player.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_LibVozurur.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Windows/voz_WindowBinding.h"

namespace {

const char* const STAGE_MAP = "map/stage1-1.tmap";
const f64 FRAME_SECONDS = 1.0 / 60.0;
const int PATIENCE = 1800; // frames the start may take to reach the stage (30 s of play)
const int SETTLE_FRAMES = 120; // the stage's opening hold and the hero's landing
// Then 10 s of the scripted play before any timing, so what the stage does
// once (a sound's or an effect's first load, a shader variant's first use)
// is done: the timed frames are those of a warm stage.
const int WARM_PLAY_FRAMES = 600;
const int SMOKE_WARM_PLAY_FRAMES = 30; // a smoke run (SmokeRun.h) only shows the play goes on

// The scripted play, back and forth over the stage's first stretch: from the
// start (x 64) past the plank with the key (x 384) and the archer (x 576) to
// the edge of the mud (x 960), where the walker beyond it comes into view.
const float TURN_RIGHT_AT = 940.0f; // walking right, turn back here
const float TURN_LEFT_AT = 200.0f;  // walking left, turn back here
const float REACH = 48.0f;          // a monster this close ahead (and level with the hero) is fought
const int FIGHT_FRAMES = 180;       // standing to fight one lasts at most this long
const int SWING_FRAMES = 30;        // a swing every half second: pressed 2 frames, let go the rest
const int JUMP_EVERY = 150;         // a jump every 2.5 s
const int STUCK_FRAMES = 30;        // this long without moving 4 units: jump
const int JUMP_FRAMES = 20;         // the jump key held this long

using Vertex = Core::Simple2D::Vertex;
static_assert(sizeof(Vertex) == 32, "the 2D vertex the floor uploads");

// ---- the clock --------------------------------------------------------------------

// The engine's time source while the benchmark runs: one fixed step a frame,
// whichever way the frame is run (whole or phase by phase).
f64 g_fStageTime = 0.0;
f64 StageTime()
{
    return g_fStageTime;
}

// ---- the floor's record of a frame --------------------------------------------------

// One draw of the recorded frame, with the GL state it was drawn with.
struct FloorDraw
{
    GLenum mode;
    bool indexed;     // quads through the quad indices, else the vertices in order
    u32 first;        // first vertex, from the segment's base
    u32 count;        // indices (indexed) or vertices
    u32 segment;      // first vertex of the segment the draw reads (16-bit indices reach 65,536)
    u32 camera;       // index into the recorded view-projections
    u32 program;      // FLOOR_PLAIN or FLOOR_GREY
    GLuint texture;
    bool blend;
    GLint blendFactors[4]; // source and destination, colour then alpha
    bool scissor;
    GLint scissorBox[4];
};

struct FloorFrame
{
    std::vector<Vertex> vertices; // in world space
    std::vector<FloorDraw> draws;
    std::vector<std::array<float, 16>> cameras; // column-major view-projections
    std::vector<GLuint> textures;               // distinct, in first use
    u32 otherMaterials = 0;                     // draws of a material the floor draws plain
    GLfloat clearColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    u32 quads = 0;

    void Clear()
    {
        vertices.clear();
        draws.clear();
        cameras.clear();
        textures.clear();
        otherMaterials = 0;
        quads = 0;
    }
};

const u32 SEGMENT_VERTICES = 65536;

// The floor's shaders: the 2D quad's, and its grey twin (the "GrayScale"
// material, which the display's disabled pad buttons wear). Other materials
// are drawn plain and counted.
enum FloorProgram : u32
{
    FLOOR_PLAIN = 0,
    FLOOR_GREY = 1,
    FLOOR_PROGRAMS = 2
};

GLenum GLMode(u32 primitiveType)
{
    switch (primitiveType) {
    case Rd::PT_POINTS:
        return GL_POINTS;
    case Rd::PT_LINES:
        return GL_LINES;
    case Rd::PT_LINE_STRIP:
        return GL_LINE_STRIP;
    case Rd::PT_TRIANGLE_STRIP:
        return GL_TRIANGLE_STRIP;
    case Rd::PT_TRIANGLE_FAN:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Told of each draw of the recorded frame just after the device made it, so
// the GL state read back is the state it was drawn with.
void RecordDraw(const Core::RenderPipeline2D::DrawRecord& record, void* context)
{
    FloorFrame& frame = *static_cast<FloorFrame*>(context);
    const u32 firstVertex = record.m_bIndexed ? record.m_nFirst / 6 * 4 : record.m_nFirst;
    const u32 vertexCount = record.m_bIndexed ? record.m_nCount / 6 * 4 : record.m_nCount;
    // Each draw lies in one segment; a draw of its own starts on a whole quad.
    while (frame.vertices.size() % 4 != 0)
        frame.vertices.push_back(frame.vertices.back());
    u32 segment = frame.draws.empty() ? 0 : frame.draws.back().segment;
    if (frame.vertices.size() + vertexCount - segment > SEGMENT_VERTICES)
        segment = u32(frame.vertices.size());

    FloorDraw draw = {};
    draw.mode = GLMode(record.m_nPrimitiveType);
    draw.indexed = record.m_bIndexed;
    draw.first = u32(frame.vertices.size()) - segment;
    draw.count = record.m_bIndexed ? vertexCount / 4 * 6 : vertexCount;
    draw.segment = segment;
    if (record.m_bIndexed)
        frame.quads += vertexCount / 4;

    const Vertex* const source = record.m_pVertices + firstVertex;
    for (u32 i = 0; i < vertexCount; ++i) {
        Vertex vertex = source[i];
        if (const Math::Matrix4* const world = record.m_pWorld) {
            const Math::Matrix4& m = *world;
            const float x = vertex.x, y = vertex.y, z = vertex.z;
            vertex.x = m[0][0] * x + m[0][1] * y + m[0][2] * z + m[0][3];
            vertex.y = m[1][0] * x + m[1][1] * y + m[1][2] * z + m[1][3];
            vertex.z = m[2][0] * x + m[2][1] * y + m[2][2] * z + m[2][3];
        }
        frame.vertices.push_back(vertex);
    }

    Core::RenderPipeline2D* const pipeline = Core::RenderPipeline2D::getInstance();
    const Math::Matrix4& viewProj = pipeline->GetViewProjection();
    std::array<float, 16> camera;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            camera[size_t(column * 4 + row)] = viewProj[row][column];
    if (frame.cameras.empty() || frame.cameras.back() != camera)
        frame.cameras.push_back(camera);
    draw.camera = u32(frame.cameras.size() - 1);
    draw.program = record.m_pPrefab == pipeline->GetPrefab(Utils::String("GrayScale")) ? FLOOR_GREY : FLOOR_PLAIN;
    if (record.m_pPrefab != pipeline->GetDefaultPrefab() && draw.program == FLOOR_PLAIN)
        ++frame.otherMaterials;

    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    draw.texture = GLuint(texture);
    if (std::find(frame.textures.begin(), frame.textures.end(), draw.texture) == frame.textures.end())
        frame.textures.push_back(draw.texture);
    draw.blend = glIsEnabled(GL_BLEND) == GL_TRUE;
    glGetIntegerv(GL_BLEND_SRC_RGB, &draw.blendFactors[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &draw.blendFactors[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &draw.blendFactors[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &draw.blendFactors[3]);
    draw.scissor = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    glGetIntegerv(GL_SCISSOR_BOX, draw.scissorBox);
    frame.draws.push_back(draw);
}

// ---- the GL state the engine's device believes it left ----------------------------

// What the floor changes and puts back, so the device's caches of its own
// state stay true (it skips calls that would set what it set last).
struct DeviceGLState
{
    GLboolean blend, depth, cull, stencil, scissor;
    GLint blendFactors[4];
    GLint scissorBox[4];
    GLint activeTexture, unitZeroTexture; // the floor samples unit 0
    GLint arrayBuffer, elementBuffer;
    GLfloat clearColour[4];

    void Save()
    {
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendFactors[0]);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendFactors[1]);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFactors[2]);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFactors[3]);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &unitZeroTexture);
        glActiveTexture(GLenum(activeTexture));
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    }

    static void Set(GLenum capability, GLboolean enable)
    {
        if (enable)
            glEnable(capability);
        else
            glDisable(capability);
    }

    void Restore() const
    {
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_CULL_FACE, cull);
        Set(GL_STENCIL_TEST, stencil);
        Set(GL_SCISSOR_TEST, scissor);
        glBlendFuncSeparate(GLenum(blendFactors[0]), GLenum(blendFactors[1]), GLenum(blendFactors[2]),
                            GLenum(blendFactors[3]));
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, GLuint(unitZeroTexture));
        glActiveTexture(GLenum(activeTexture));
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(arrayBuffer));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(elementBuffer));
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        // Program, attribute arrays and the device's record of its bindings.
        GLRd::ForgetGLBindings();
    }
};

// ---- the frame's phases -------------------------------------------------------------

enum Phase
{
    PHASE_PLATFORM,  // network driver, clock, audio, input
    PHASE_PHYSICS,   // the physics step and bodies to nodes
    PHASE_LOGIC,     // triggers, the scene's and windows' updates, cutscenes, animations, tickables, actors, the frame's end
    PHASE_WALKS,     // the map's update, its layers' and the windows' walks into the batch
    PHASE_SUBMIT,    // the render system's begin and end, the 2D pipeline's flushes (uploads and draw calls)
    PHASE_GL_FINISH, // waiting for the GL driver to finish the frame
    PHASE_COUNT
};

const char* const PHASE_NAMES[PHASE_COUNT] = {
    "network, clock, audio and input",
    "physics (step, bodies to nodes)",
    "actors and game logic (triggers, scene and window updates, cutscenes, animations, actors, end of frame)",
    "scene and map walks (map update, layer and window walks, quads copied into the batch)",
    "batch submission (render system begin and end, the 2D pipeline's uploads and draw calls)",
    "waiting for the GL driver (glFinish)",
};

using Clock = std::chrono::steady_clock;

// Adds the time since the last mark to the phase.
struct PhaseClock
{
    double* seconds;
    Clock::time_point last = Clock::now();

    void Mark(Phase phase)
    {
        const Clock::time_point now = Clock::now();
        seconds[phase] += std::chrono::duration<double>(now - last).count();
        last = now;
    }
};

// ---- the stage ---------------------------------------------------------------------

// The program started headless, its first stage entered, the hero played.
class Stage
{
public:
    Stage() { ok = Start(); }

    // The program ends as a user ends it: the game saves into the scratch folder.
    void Finish()
    {
        if (!m_pLoop)
            return;
        Core::RenderPipeline2D::getInstance()->SetDrawListener(nullptr, nullptr);
        if (m_bOwnClock)
            Core::Clock::getInstance()->SetTimeSource(m_pPreviousTimeSource);
        for (const u32 key : {u32(Vozurur::Player::KEY_LEFT), u32(Vozurur::Player::KEY_RIGHT),
                              u32(Vozurur::Player::KEY_ATTACK), u32(Vozurur::Player::KEY_JUMP)})
            Core::iOSInput::getInstance()->ChangeKey(key, false);
        m_pLoop->Finish();
        m_pLoop.reset();
        Aux::SetupApplication(nullptr, std::vector<Utils::String>());
        TestSupport::RemoveTree(m_Bundle);
        TestSupport::RemoveTree(m_Documents);
    }

    // One frame of the program: the script's keys, a fixed step, the frame.
    void EngineFrame()
    {
        Play();
        g_fStageTime += FRAME_SECONDS;
        Aux::Application::getInstance()->Update();
        glFinish();
    }

    // One engine frame whose draws the floor records, outside any timing.
    void RecordFloorFrame()
    {
        floor.Clear();
        Core::RenderPipeline2D* const pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->SetDrawListener(&RecordDraw, &floor);
        EngineFrame();
        pipeline->SetDrawListener(nullptr, nullptr);
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &floor.framebuffer);
        glGetIntegerv(GL_VIEWPORT, floor.viewport);
        glGetFloatv(GL_COLOR_CLEAR_VALUE, floor.clearColour);
    }

    // The same frame as EngineFrame, phase by phase (Aux::Application::Update,
    // Core::Root::Update, Core::Director::Update and Render, Core::Root::EndFrame
    // in their order), each phase's time added to seconds[phase].
    void PhasedFrame(double seconds[PHASE_COUNT])
    {
        Play();
        g_fStageTime += FRAME_SECONDS;
        Core::Root* const root = Core::Root::getInstance();
        Core::Director* const director = Core::Director::getInstance();
        Core::CScene* const scene = director->GetCurrentScene();
        Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        Core::FuiManager* const windows = scene ? scene->GetWindowManager() : nullptr;
        Core::RenderSystem* const system = Aux::Application::getInstance()->GetMainRenderSystem();
        Core::RenderPipeline2D* const pipeline = Core::RenderPipeline2D::getInstance();
        PhaseClock clock{seconds};

        if (root->pNetDriver)
            root->pNetDriver->Update();
        Core::Clock::getInstance()->GetTimeValues(&root->fTimeSinceStart, &root->fAbsoluteTime, &root->fFrameTime);
        // Core::Root::Update's stand-in for a stalled or stopped clock.
        if (root->fFrameTime >= 0.1f || root->fFrameTime <= 0.001f)
            root->fFrameTime = 0.025f;
        root->fFrameTime *= root->fTimeScale;
        const float dt = root->fFrameTime;
        if (root->pAudioDevice)
            root->pAudioDevice->Update();
        if (root->bInputEnabled && root->pInputDevice && !director->HasTransition())
            Core::iOSInput::getInstance()->Update();
        clock.Mark(PHASE_PLATFORM);

        Core::TriggerMgr::getInstance()->Update(dt);
        clock.Mark(PHASE_LOGIC);
        if (map)
            map->Update(dt);
        clock.Mark(PHASE_WALKS);
        if (scene) {
            scene->OnUpdate(dt);
            windows->NotifyUpdate(dt);
        }
        clock.Mark(PHASE_LOGIC);
        Phys::PhysicsDevice* const physics = Core::GetEnginePhysicsDevice();
        if (scene && physics && physics->m_bRunning) {
            physics->Update(dt);
            Core::PhysObjMgr::getInstance()->Update();
        }
        clock.Mark(PHASE_PHYSICS);
        if (scene) {
            scene->OnLateUpdate(dt);
            windows->NotifyLateUpdate(dt);
            windows->Update(dt);
        }
        Core::CutScene::UpdateRunningSequences();
        Core::AnimationMgr::getInstance()->Update(dt);
        Core::TickableMgr::getInstance()->Update(dt);
        Core::ActorMgr::getInstance()->Update(dt);
        Core::RenderToTexture2D::RenderAll();
        clock.Mark(PHASE_LOGIC);

        system->BeginRender();
        system->Render();
        Core::__PTR_GLOBAL->pUICamera = director->GetUICamera();
        pipeline->BeginFrame();
        const Math::Vector2 logical(float(scene ? scene->GetLogicalWidth() : 0),
                                    float(scene ? scene->GetLogicalHeight() : 0));
        if (map)
            pipeline->SetCamera(map->getCamera(), logical);
        clock.Mark(PHASE_SUBMIT);
        if (map)
            map->Render();
        if (scene)
            scene->OnDraw();
        clock.Mark(PHASE_WALKS);
        pipeline->SetCamera(director->GetUICamera(), logical);
        clock.Mark(PHASE_SUBMIT);
        if (windows)
            windows->Draw();
        clock.Mark(PHASE_WALKS);
        pipeline->EndFrame();
        system->EndRender();
        clock.Mark(PHASE_SUBMIT);

        Core::ActorMgr::getInstance()->DispatchMessages();
        Core::DeferredRelease::getInstance()->Flush();
        Core::HandlersMgr::getInstance()->Dispatch();
        director->ProcessPendingSwitch();
        clock.Mark(PHASE_LOGIC);
        glFinish();
        clock.Mark(PHASE_GL_FINISH);
    }

    // Still on the stage: the hero there, the display on top, no failed or cleared window.
    bool Playing() const
    {
        const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
        const Core::FuiWindow* const top = scene ? scene->GetTopWindow() : nullptr;
        return Vozurur::AMode::getInstance()->m_pPlayer == m_pHero && top &&
               std::string(top->getName().c_str()) == "game";
    }

    // Full health before each block, so the play never ends in the hero's death.
    void Heal() const { Vozurur::HeroData::getInstance()->restoreHP(); }

    float HeroX() const { return m_pHeroNode ? m_pHeroNode->getPosition().x : 0.0f; }

    void ReportPlay() const
    {
        Bench::SetCount("scripted play: frames", played);
        Bench::SetCount("scripted play: turns", turns);
        Bench::SetCount("scripted play: swings", swings);
        Bench::SetCount("scripted play: jumps", jumps);
        Bench::SetCount("scripted play: frames stood swinging at a monster", fightFrames);
        Bench::SetCount("scripted play: jumps to get over what stopped the hero", unsticks);
        Bench::SetCount("scripted play: hit points lost in timed blocks (healed before each)", hitPointsLost);
        Bench::SetCount("scripted play: monsters alive", Vozurur::AMode::getInstance()->m_nLivingMonsters);
        Bench::SetCount("engine frames of the pair, warm ones too", pairFrames);
        Bench::SetCount("engine frames of the pair that allocated", allocatingFrames);
        Bench::SetCount("allocations of other threads during the pair's engine frames, per frame",
                        pairFrames ? double(otherThreadAllocations) / pairFrames : 0.0);
    }

    bool ok = false;
    std::string why; // when not ok
    FloorFrame floor;
    int played = 0;       // frames of the script so far
    int swings = 0;       // attack presses
    int jumps = 0;        // jumps of the script
    int unsticks = 0;     // jumps made to get over what stopped the hero
    int fightFrames = 0;  // frames stood swinging at a monster
    int turns = 0;        // times the hero turned back
    u32 hitPointsLost = 0; // over the timed play, healed back before each block
    int pairFrames = 0;       // engine frames of the pair, warm ones too
    int allocatingFrames = 0; // of those, the frames that allocated
    unsigned long long otherThreadAllocations = 0; // made meanwhile by libraries' own threads

private:
    bool Start()
    {
        // A first launch over the build's archives, offline, without sound hardware.
        setenv("ALSOFT_DRIVERS", "null", 0);
        setenv("ENGINE_NETWORK_REACHABLE", "0", 1);
        m_Bundle = TestSupport::MakeTempFolder("bench-stage-bundle");
        m_Documents = TestSupport::MakeTempFolder("bench-stage-docs");
        setenv("ENGINE_BUNDLE_DIR", m_Bundle.c_str(), 1);
        setenv("ENGINE_DOCUMENTS_DIR", m_Documents.c_str(), 1);
        if (!LinkContent())
            return false;

        Aux::SetupApplication(new LibVozurur(), std::vector<Utils::String>());
        Aux::ShellOptions options;
        options.bHeadless = true;
        m_pLoop.reset(new Aux::ApplicationLoop(options));
        if (m_pLoop->Launch() != Aux::ApplicationLoop::STATUS_OK) {
            why = "the program did not start headless";
            return false;
        }
        if (!FramesUntil([] { return SceneName() == LibVozurur::TITLE_SCENE; })) {
            why = "the title never came up";
            return false;
        }
        // Where the title's intro leads on a first launch: the first stage of the first chapter.
        Vozurur::LevelTable* const levels = Vozurur::LevelTable::getInstance();
        levels->m_nChapter = 0;
        levels->m_nStage = 0;
        if (std::string(levels->chooseMapFile(0, 0).c_str()) != STAGE_MAP) {
            why = std::string("the first stage is not ") + STAGE_MAP;
            return false;
        }
        Utils::Random::Seed(20240611);
        Vozurur::OpenScene("customs");
        if (!FramesUntil([] { return SceneName() == "customs" && Vozurur::AMode::getInstance()->m_pPlayer; })) {
            why = "the first stage was never built";
            return false;
        }
        m_pHero = Vozurur::AMode::getInstance()->m_pPlayer;
        m_pHeroNode = dynamic_cast<Core::Node*>(m_pHero->getOwner());
        const Core::TiledMap* const map = Core::Director::getInstance()->GetCurrentScene()->GetTiledMap();
        m_pObjects = map && map->getLayerCount() > 1 ? map->getLayer(1)->getRootNode() : nullptr;
        for (int i = 0; i < SETTLE_FRAMES; ++i)
            m_pLoop->RunOnce();
        if (!m_pHeroNode || !Playing()) {
            why = "the stage is not being played";
            return false;
        }
        // From here the benchmark steps the clock, one fixed step a frame.
        g_fStageTime = Aux::AppAnimator::FixedStepTime();
        m_pPreviousTimeSource = Core::Clock::getInstance()->SetTimeSource(&StageTime);
        m_bOwnClock = true;
        for (int i = 0; i < (Bench::SmokeRun() ? SMOKE_WARM_PLAY_FRAMES : WARM_PLAY_FRAMES); ++i) {
            Heal();
            EngineFrame();
        }
        if (!Playing()) {
            why = "the stage was left during the warm play";
            return false;
        }
        return true;
    }

    // Every file of the build's content folder in the scratch bundle folder.
    bool LinkContent()
    {
        const std::string content = Bench::ContentFolder();
        DIR* const folder = opendir(content.c_str());
        if (!folder) {
            why = "no packed content at " + content;
            return false;
        }
        while (const dirent* entry = readdir(folder)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            if (symlink((content + "/" + name).c_str(), (m_Bundle + "/" + name).c_str()) != 0)
                why = "cannot link " + name;
        }
        closedir(folder);
        return why.empty();
    }

    template <class Done> bool FramesUntil(Done done)
    {
        for (int i = 0; i < PATIENCE && !done(); ++i)
            if (!m_pLoop->RunOnce())
                return false;
        return done();
    }

    static std::string SceneName()
    {
        const Core::CScene* const scene = Core::Director::getInstance()->GetCurrentScene();
        return scene ? std::string(scene->GetName().c_str()) : std::string();
    }

    // The script's keys for the next frame, as the keyboard would change them.
    void Play()
    {
        Core::iOSInput* const input = Core::iOSInput::getInstance();
        const float x = HeroX();
        if (m_bRight ? x >= TURN_RIGHT_AT : x <= TURN_LEFT_AT) {
            m_bRight = !m_bRight;
            ++turns;
            m_fStuckFrom = x;
            m_nStuckSince = played;
        }
        // A monster in reach ahead: stand and swing at it for a while, then walk on.
        const bool bAhead = MonsterAhead(x);
        const bool bFight = bAhead && m_nFighting < FIGHT_FRAMES;
        m_nFighting = bAhead ? std::min(m_nFighting + 1, FIGHT_FRAMES) : 0;
        input->ChangeKey(Vozurur::Player::KEY_RIGHT, m_bRight && !bFight);
        input->ChangeKey(Vozurur::Player::KEY_LEFT, !m_bRight && !bFight);
        if (bFight) {
            fightFrames += 1;
            m_fStuckFrom = x;
            m_nStuckSince = played;
        }

        const bool bSwing = played % SWING_FRAMES < 2;
        if (bSwing && played % SWING_FRAMES == 0)
            ++swings;
        input->ChangeKey(Vozurur::Player::KEY_ATTACK, bSwing);

        if (std::abs(x - m_fStuckFrom) >= 4.0f) {
            m_fStuckFrom = x;
            m_nStuckSince = played;
        } else if (played - m_nStuckSince >= STUCK_FRAMES && m_nJumpUntil <= played) {
            m_nJumpUntil = played + JUMP_FRAMES;
            m_nStuckSince = played;
            ++unsticks;
        }
        if (played % JUMP_EVERY == JUMP_EVERY - 1 && m_nJumpUntil <= played) {
            m_nJumpUntil = played + JUMP_FRAMES;
            ++jumps;
        }
        input->ChangeKey(Vozurur::Player::KEY_JUMP, played < m_nJumpUntil);
        ++played;
    }

    // A monster ("M-" objects of the object layer) within reach in the
    // direction the hero walks, about level with it.
    bool MonsterAhead(float x) const
    {
        if (!m_pObjects)
            return false;
        const float y = m_pHeroNode->getPosition().y;
        for (const Core::Node* const child : m_pObjects->getChildNodes()) {
            const Utils::String& name = child->getName();
            if (name.size() < 2 || name[0] != 'M' || name[1] != '-')
                continue;
            const Math::Vector3& at = child->getPosition();
            const float ahead = m_bRight ? at.x - x : x - at.x;
            if (ahead >= 0.0f && ahead <= REACH && std::abs(at.y - y) < REACH)
                return true;
        }
        return false;
    }

    std::unique_ptr<Aux::ApplicationLoop> m_pLoop;
    Core::Clock::TimeSource m_pPreviousTimeSource = nullptr;
    bool m_bOwnClock = false; // the benchmark's time source is the clock's
    std::string m_Bundle, m_Documents;
    Vozurur::Player* m_pHero = nullptr;
    Core::Node* m_pHeroNode = nullptr;
    Core::Node* m_pObjects = nullptr; // the object layer's root
    int m_nFighting = 0;              // frames stood at the monster ahead
    bool m_bRight = true;
    float m_fStuckFrom = 0.0f;
    int m_nStuckSince = 0;
    int m_nJumpUntil = 0;
};

// Started by the first benchmark that runs.
std::unique_ptr<Stage>& StageSlot()
{
    static std::unique_ptr<Stage> s_pStage;
    return s_pStage;
}

Stage& GetStage()
{
    std::unique_ptr<Stage>& slot = StageSlot();
    if (!slot)
        slot.reset(new Stage());
    return *slot;
}

// ---- the hand-written floor ------------------------------------------------------------

class HandBatch
{
public:
    void Build()
    {
        if (m_Programs[FLOOR_PLAIN])
            return;
        for (u32 i = 0; i < FLOOR_PROGRAMS; ++i) {
            m_Programs[i] = Bench::BuildFloor2DProgram(true, i == FLOOR_GREY);
            m_ViewProjLocations[i] = glGetUniformLocation(m_Programs[i], "u_viewProj");
        }
        glGenBuffers(1, &m_Vbo);
        glGenBuffers(1, &m_Ibo);
        // The quad pattern over a whole segment.
        const std::vector<u16> indices = Bench::QuadIndices(SEGMENT_VERTICES / 4);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
    }

    // The recorded frame drawn again: the state each draw had, set only when it changes.
    void Frame(const FloorFrame& frame) const
    {
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(frame.framebuffer));
        glViewport(frame.viewport[0], frame.viewport[1], frame.viewport[2], frame.viewport[3]);
        Bench::SetFloor2DState();
        glClearColor(frame.clearColour[0], frame.clearColour[1], frame.clearColour[2], frame.clearColour[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE0);
        glBindBuffer(GL_ARRAY_BUFFER, m_Vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(frame.vertices.size() * sizeof(Vertex)), frame.vertices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Ibo);
        for (GLuint attribute = 0; attribute < 4; ++attribute)
            glEnableVertexAttribArray(attribute);

        u32 segment = ~0u, program = ~0u;
        u32 cameras[FLOOR_PROGRAMS] = {~0u, ~0u}; // what each program's view-projection holds
        GLuint texture = ~0u;
        int blend = -1, scissor = -1;
        GLint factors[4] = {-1, -1, -1, -1};
        GLint box[4] = {-1, -1, -1, -1};
        for (const FloorDraw& draw : frame.draws) {
            if (draw.segment != segment) {
                segment = draw.segment;
                const size_t base = size_t(segment) * sizeof(Vertex);
                glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)(base));
                glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)(base + 16));
                glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)(base + 24));
                glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)(base + 28));
            }
            if (draw.program != program) {
                program = draw.program;
                glUseProgram(m_Programs[program]);
            }
            if (draw.camera != cameras[program]) {
                cameras[program] = draw.camera;
                glUniformMatrix4fv(m_ViewProjLocations[program], 1, GL_FALSE, frame.cameras[draw.camera].data());
            }
            if (draw.texture != texture) {
                texture = draw.texture;
                glBindTexture(GL_TEXTURE_2D, texture);
            }
            if (int(draw.blend) != blend) {
                blend = int(draw.blend);
                DeviceGLState::Set(GL_BLEND, draw.blend);
            }
            if (!std::equal(factors, factors + 4, draw.blendFactors)) {
                std::copy(draw.blendFactors, draw.blendFactors + 4, factors);
                glBlendFuncSeparate(GLenum(factors[0]), GLenum(factors[1]), GLenum(factors[2]), GLenum(factors[3]));
            }
            if (int(draw.scissor) != scissor) {
                scissor = int(draw.scissor);
                DeviceGLState::Set(GL_SCISSOR_TEST, draw.scissor);
            }
            if (draw.scissor && !std::equal(box, box + 4, draw.scissorBox)) {
                std::copy(draw.scissorBox, draw.scissorBox + 4, box);
                glScissor(box[0], box[1], box[2], box[3]);
            }
            if (draw.indexed)
                glDrawElements(GL_TRIANGLES, GLsizei(draw.count), GL_UNSIGNED_SHORT,
                               (const void*)(size_t(draw.first) / 4 * 6 * sizeof(u16)));
            else
                glDrawArrays(draw.mode, GLint(draw.first), GLsizei(draw.count));
        }
        glFinish();
    }

private:
    GLuint m_Programs[FLOOR_PROGRAMS] = {0, 0};
    GLint m_ViewProjLocations[FLOOR_PROGRAMS] = {-1, -1};
    GLuint m_Vbo = 0, m_Ibo = 0;
};

HandBatch& GetHandBatch()
{
    static HandBatch s_Batch;
    return s_Batch;
}

// Once, untimed: the floor's picture of a recorded frame against the picture
// the engine drew in that frame, as the share of pixels within 8 of 255 in
// every channel. The floor draws with the plain 2D shader (no lightness, no
// material of its own), so a frame with such effects differs a little.
double FloorLikeness(Stage& stage, const HandBatch& hand)
{
    stage.RecordFloorFrame();
    const GLint* const viewport = stage.floor.viewport;
    const size_t bytes = size_t(viewport[2]) * size_t(viewport[3]) * 4;
    std::vector<u8> engine(bytes), floor(bytes);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, engine.data());
    DeviceGLState saved;
    saved.Save();
    hand.Frame(stage.floor);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, floor.data());
    saved.Restore();
    size_t alike = 0;
    for (size_t i = 0; i < bytes; i += 4) {
        bool close = true;
        for (size_t c = 0; c < 3; ++c)
            close = close && std::abs(int(engine[i + c]) - int(floor[i + c])) <= 8;
        alike += close ? 1 : 0;
    }
    return bytes ? 100.0 * double(alike) / double(bytes / 4) : 0.0;
}

// ---- the benchmarks ---------------------------------------------------------------

const int ROUNDS = 30;
const int SPLIT_FRAMES = 240;
// The floor draws without the lightness and materials of the engine's
// shaders, a few pixels apart; below this it draws something else.
const double FLOOR_LIKENESS_AT_LEAST = 90.0;

bool StageReady(benchmark::State& state)
{
    Stage& stage = GetStage();
    if (!stage.ok)
        state.SkipWithError(("no stage: " + stage.why).c_str());
    else if (!stage.Playing())
        state.SkipWithError("the stage is no longer being played");
    return stage.ok && stage.Playing();
}

void BM_StageVsHandBatch(benchmark::State& state)
{
    if (!StageReady(state))
        return;
    Stage& stage = GetStage();
    HandBatch& hand = GetHandBatch();
    hand.Build();
    static const double s_fLikeness = FloorLikeness(stage, hand);
    Bench::SetCount("floor picture: pixels as the engine drew them, per cent", s_fLikeness);
    if (s_fLikeness < FLOOR_LIKENESS_AT_LEAST) {
        // The floor would time other work than the engine's frame.
        state.SkipWithError(("the floor's picture is not the engine's: " + std::to_string(s_fLikeness) +
                             " per cent of the pixels alike")
                                .c_str());
        return;
    }
    DeviceGLState saved;
    // Which frames allocate tells a steady cost from events (a spawn, a hit, a
    // death). The counter learns where the drivers' code lies first, so their
    // own allocations are not taken for the frame's.
    // The frame runs on this thread; the libraries' own threads (SDL's device
    // polling, the music streamer) are counted apart.
    Bench::SetFrameThread();
    Bench::AllocationCount();
    // BENCH_TRACE_ALLOCATIONS=1 prints the call stack of every allocation an
    // engine frame of the pair makes (CountingAllocator.h).
    static const bool s_bTrace = std::getenv("BENCH_TRACE_ALLOCATIONS") != nullptr;
    const Bench::PairSide engine = {[&stage](int) {
                                        const unsigned long long before = Bench::g_nAllocations.load();
                                        const unsigned long long otherBefore =
                                            Bench::g_nOtherThreadAllocations.load();
                                        Bench::TraceAllocations(s_bTrace);
                                        stage.EngineFrame();
                                        Bench::TraceAllocations(false);
                                        stage.allocatingFrames += Bench::g_nAllocations.load() != before ? 1 : 0;
                                        stage.otherThreadAllocations +=
                                            Bench::g_nOtherThreadAllocations.load() - otherBefore;
                                        ++stage.pairFrames;
                                    },
                                    [&stage] { stage.Heal(); },
                                    [&stage] {
                                        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
                                        stage.hitPointsLost += hero->m_nMaxHP - hero->m_nCurrentHP;
                                        stage.RecordFloorFrame();
                                    }};
    const Bench::PairSide floor = {[&stage, &hand](int) { hand.Frame(stage.floor); }, [&saved] { saved.Save(); },
                                   [&saved] { saved.Restore(); }};
    Bench::PairOptions options;
    options.allocationCount = Bench::AllocationCount;
    options.driverAllocationCount = Bench::DriverAllocationCount;
    Bench::RunPair(state, "stage frame / hand GLES2 batch of its quads", engine, floor, options);
    stage.ReportPlay();
    if (!stage.Playing())
        state.SkipWithError("the play ended during the run (hero lost or stage left)");
    const FloorFrame& last = stage.floor;
    state.counters["quads"] = last.quads;
    state.counters["draws"] = double(last.draws.size());
    Bench::SetCount("quads drawn a frame (last recorded frame)", last.quads);
    Bench::SetCount("draw calls a frame (last recorded frame)", double(last.draws.size()));
    Bench::SetCount("textures a frame (last recorded frame)", double(last.textures.size()));
    Bench::SetCount("cameras a frame (last recorded frame)", double(last.cameras.size()));
    Bench::SetCount("draws of a material the floor draws plain (last recorded frame)", last.otherMaterials);
}

// Every phased frame's times, over all runs and repetitions.
std::vector<std::array<double, PHASE_COUNT>>& PhasedFrames()
{
    static std::vector<std::array<double, PHASE_COUNT>> s_Frames;
    return s_Frames;
}

void BM_StageFramePhases(benchmark::State& state)
{
    if (!StageReady(state))
        return;
    Stage& stage = GetStage();
    std::vector<std::array<double, PHASE_COUNT>>& frames = PhasedFrames();
    frames.reserve(frames.size() + size_t(state.max_iterations));
    stage.Heal();
    for (auto _ : state) {
        std::array<double, PHASE_COUNT> seconds = {};
        stage.PhasedFrame(seconds.data());
        frames.push_back(seconds);
    }
    std::vector<double> values(frames.size());
    for (int phase = 0; phase < PHASE_COUNT; ++phase) {
        for (size_t i = 0; i < frames.size(); ++i)
            values[i] = frames[i][size_t(phase)] * 1e3;
        const double median = Bench::Median(values);
        Bench::SetCount(std::string("stage frame ms, ") + PHASE_NAMES[phase] + " (median)", median);
        state.counters[std::string("phase") + std::to_string(phase) + "_ms"] = median;
    }
    for (size_t i = 0; i < frames.size(); ++i) {
        values[i] = 0.0;
        for (int phase = 0; phase < PHASE_COUNT; ++phase)
            values[i] += frames[i][size_t(phase)] * 1e3;
    }
    const double whole = Bench::Median(values);
    for (size_t i = 0; i < frames.size(); ++i)
        values[i] -= frames[i][PHASE_GL_FINISH] * 1e3;
    Bench::SetCount("stage frame ms, all phases (median)", whole);
    Bench::SetCount("stage frame ms, engine CPU phases without glFinish (median)", Bench::Median(values));
    stage.ReportPlay();
    if (!stage.Playing())
        state.SkipWithError("the play ended during the run (hero lost or stage left)");
}

BENCHMARK(BM_StageVsHandBatch)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFramePhases)->Iterations(Bench::Rounds(SPLIT_FRAMES))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int result = Bench::RunWithRatios(argc, argv);
    if (StageSlot())
        StageSlot()->Finish();
    return result;
}

// LINK: Engine GLRenderDeviceES TestSupport Engine::SDL2 Engine::EGL
// 2,000, 10,000 and 20,000 moving 8 x 8 sprites of one atlas on a 1136 x 640
// headless surface: drawn through the 2D pipeline (entities refreshed, copied
// into the shared batch, runs drawn) beside a careful hand-written GLES2 batch
// (the same vertices written into one array, one buffer upload, one indexed
// draw, reading both of the vertex's colours as the pipeline's shader does)
// and beside SDL2's own renderer (its "opengles2" driver with batching, one
// SDL_RenderCopyF a sprite, on the offscreen video driver's EGL context, into
// the target SDL makes by default, as a user's program gets it). The bits of
// each side's target, as GL reports them, print after the table.
// glFinish ends every frame on every side. The pipeline and the hand batch
// draw with the same state (sampling, blend, vertex layout, the same fragment
// shader; the pipeline's vertex shader adds its lightness term) and differ in
// one thing: the pipeline hands every full batch to the driver at once
// (SubmitDraws, a flush: on llvmpipe each ends a binned scene, which costs a
// pass over the target and keeps the bins small), the floors only at the end
// of the frame. Each pair is timed in interleaved blocks of frames
// (InterleavedPair.h), more frames a block the fewer sprites.
// The counting allocator prints the pipeline's allocations per frame, also
// with buffer mapping off (staging).
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Engine2DScene.h"
#include "Floor2D.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "GLRenderDeviceES/gl_BufferMapping.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace {

const int WIDTH = 1136;
const int HEIGHT = 640;
const int ATLAS = 64;

// One 8 x 8 sprite of the atlas, placed in world coordinates. Sprites of one
// atlas share its picture record, as pictures of an atlas file do.
class Sprite : public Core::Simple2D
{
public:
    Sprite(Core::TextureAtlas::IMAGE* atlas, int index)
    {
        allocQuads(1);
        setImage(atlas, false);
        const float cell = 8.0f / float(ATLAS);
        const float u = float(index % 8) * cell, v = float((index / 8) % 8) * cell;
        const float uv[4] = {u, v, u + cell, v + cell};
        setQuadTexCoords(0, uv, false, false, false);
        updateBlendFunc();
        m_LocalBox.setExtents(0, 0, 0, float(WIDTH), float(HEIGHT), 0);
    }
    void MoveTo(float x, float y)
    {
        Vertex* v = getVertices();
        v[0].x = x, v[0].y = y;
        v[1].x = x + 8, v[1].y = y;
        v[2].x = x, v[2].y = y + 8;
        v[3].x = x + 8, v[3].y = y + 8;
    }
    bool isWorldSpace() const override { return true; }
};

// Where sprite i is in frame f: a slow drift over the whole view.
inline void Place(int i, int frame, float& x, float& y)
{
    x = float((i * 37 + frame) % (WIDTH - 8));
    y = float((i * 53 + frame * 2) % (HEIGHT - 8));
}

struct Scene : Bench::Pipeline2DScene
{
    Scene() : Bench::Pipeline2DScene(WIDTH, HEIGHT, ATLAS)
    {
        if (!headless->IsReady())
            return;
        atlasImage = Core::TextureAtlas::getInstance()->CreateImage(atlas, Utils::URect<int>());
        BuildFloor(atlasPixels);
    }

    void BuildFloor(const std::vector<u32>& pixels)
    {
        // The vertex colour times the entity colour, as the pipeline's shader
        // reads them: the sides fetch and shade the same vertices.
        program = Bench::BuildFloor2DProgram(true);
        viewProjLocation = glGetUniformLocation(program, "u_viewProj");
        const float sx = 2.0f / float(WIDTH), sy = 2.0f / float(HEIGHT);
        const float matrix[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
        std::copy(matrix, matrix + 16, viewProj);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        // Static quad indices for 2,000 quads, drawn in chunks from offset vertices.
        const std::vector<u16> indices = Bench::QuadIndices(Core::RenderPipeline2D::MAX_QUADS);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(), GL_STATIC_DRAW);
        texture = Bench::CreateFloorAtlas(pixels, ATLAS);
    }

    void MakeSprites(int count)
    {
        if (int(sprites.size()) == count)
            return;
        for (Sprite* sprite : sprites)
            sprite->Release();
        sprites.clear();
        for (int i = 0; i < count; ++i)
            sprites.push_back(new Sprite(atlasImage, i));
        floorVertices.assign(size_t(count) * 4, Core::Simple2D::Vertex{});
    }

    Core::TextureAtlas::IMAGE* atlasImage = nullptr; // the sprites' shared picture
    std::vector<Sprite*> sprites;
    GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
    GLint viewProjLocation = -1;
    float viewProj[16] = {};
    std::vector<Core::Simple2D::Vertex> floorVertices;
};

// The bits of the target bound in the current context, as GL reports them.
std::string TargetBits()
{
    const GLenum queries[] = {GL_RED_BITS,   GL_GREEN_BITS, GL_BLUE_BITS,
                              GL_ALPHA_BITS, GL_DEPTH_BITS, GL_STENCIL_BITS};
    const char* const names[] = {"r", "g", "b", "a", "d", "s"};
    std::string bits;
    for (size_t i = 0; i < 6; ++i) {
        GLint value = 0;
        glGetIntegerv(queries[i], &value);
        bits += (i ? " " : "") + std::string(names[i]) + std::to_string(value);
    }
    return bits;
}

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void PipelineFrame(Scene& scene, int frame)
{
    for (size_t i = 0; i < scene.sprites.size(); ++i) {
        float x, y;
        Place(int(i), frame, x, y);
        scene.sprites[i]->MoveTo(x, y);
    }
    scene.device->BeginFrame();
    scene.device->Clear(Rd::CLEAR_COLOUR);
    scene.pipeline->BeginFrame();
    scene.pipeline->SetCamera(scene.camera, Math::Vector2(float(WIDTH), float(HEIGHT)));
    for (Sprite* sprite : scene.sprites)
        scene.pipeline->DrawEntity(sprite);
    scene.pipeline->EndFrame();
    glFinish();
}

void HandFrame(Scene& scene, int frame)
{
    const int count = int(scene.sprites.size());
    const float cell = 8.0f / float(ATLAS);
    Core::Simple2D::Vertex* v = scene.floorVertices.data();
    for (int i = 0; i < count; ++i, v += 4) {
        float x, y;
        Place(i, frame, x, y);
        const float u = float(i % 8) * cell, t = float((i / 8) % 8) * cell;
        v[0] = {x, y, 0, 0, u, t + cell, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[1] = {x + 8, y, 0, 0, u + cell, t + cell, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[2] = {x, y + 8, 0, 0, u, t, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[3] = {x + 8, y + 8, 0, 0, u + cell, t, 0xFFFFFFFFu, 0xFFFFFFFFu};
    }
    Bench::SetFloor2DState();
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(scene.program);
    glUniformMatrix4fv(scene.viewProjLocation, 1, GL_FALSE, scene.viewProj);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, scene.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scene.floorVertices.size() * 32), scene.floorVertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.ibo);
    for (GLuint attribute = 0; attribute < 4; ++attribute)
        glEnableVertexAttribArray(attribute);
    // 16-bit indices reach 2,000 quads: larger runs draw from an offset base vertex.
    for (int first = 0; first < count; first += int(Core::RenderPipeline2D::MAX_QUADS)) {
        const int quads = std::min(count - first, int(Core::RenderPipeline2D::MAX_QUADS));
        const size_t base = size_t(first) * 4 * 32;
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)(base));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)(base + 16));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)(base + 24));
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)(base + 28));
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
}

// ---- SDL2's renderer ---------------------------------------------------------------

// SDL's window, renderer and atlas texture on its own EGL context; made on
// first use. The headless device's context is current outside SDL's frames.
struct SdlSide
{
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_GLContext context = nullptr;
    std::string why; // empty when ready
    bool tried = false;
    std::string target; // the bits of the window's target

    // The thread's EGL binding before SDL's context was made current.
    EGLDisplay savedDisplay = EGL_NO_DISPLAY;
    EGLSurface savedDraw = EGL_NO_SURFACE, savedRead = EGL_NO_SURFACE;
    EGLContext savedContext = EGL_NO_CONTEXT;

    void SaveCurrent()
    {
        savedDisplay = eglGetCurrentDisplay();
        savedDraw = eglGetCurrentSurface(EGL_DRAW);
        savedRead = eglGetCurrentSurface(EGL_READ);
        savedContext = eglGetCurrentContext();
    }
    void RestoreCurrent() const
    {
        if (savedDisplay != EGL_NO_DISPLAY)
            eglMakeCurrent(savedDisplay, savedDraw, savedRead, savedContext);
    }
    // SDL only tracks its own binding, so it is dropped first to make SDL bind again.
    void MakeSdlCurrent()
    {
        SaveCurrent();
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, context);
    }

    bool Ready()
    {
        if (tried)
            return why.empty();
        tried = true;
        SaveCurrent();
        // The floor is SDL's renderer on this driver's EGL context, whatever
        // driver the caller's environment names (a test's "dummy" has no GL).
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            why = std::string("SDL_Init: ") + SDL_GetError();
        } else if (!(window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_OPENGL))) {
            why = std::string("SDL_CreateWindow: ") + SDL_GetError();
        } else if (!(renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED))) {
            why = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        } else {
            SDL_RendererInfo info;
            SDL_GetRendererInfo(renderer, &info);
            context = SDL_GL_GetCurrentContext();
            if (std::string(info.name) != "opengles2" || !context)
                why = std::string("SDL chose the renderer ") + info.name;
            else
                target = TargetBits();
        }
        if (why.empty()) {
            std::vector<u32> pixels(ATLAS * ATLAS);
            for (int i = 0; i < ATLAS * ATLAS; ++i)
                pixels[i] = 0xFF000000u | u32(i * 2654435761u);
            texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, ATLAS, ATLAS);
            if (!texture || SDL_UpdateTexture(texture, nullptr, pixels.data(), ATLAS * 4) != 0)
                why = std::string("SDL texture: ") + SDL_GetError();
            else
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        RestoreCurrent();
        return why.empty();
    }

    void Frame(int count, int frame)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (int i = 0; i < count; ++i) {
            float x, y;
            Place(i, frame, x, y);
            const SDL_Rect source = {(i % 8) * 8, ((i / 8) % 8) * 8, 8, 8};
            const SDL_FRect target = {x, y, 8.0f, 8.0f};
            SDL_RenderCopyF(renderer, texture, &source, &target);
        }
        SDL_RenderFlush(renderer);
        glFinish();
    }
};

SdlSide& GetSdl()
{
    static SdlSide sdl;
    return sdl;
}

// ---- the pairs --------------------------------------------------------------------

const int ROUNDS = 30;

Bench::PairSide PipelineSide(Scene& scene)
{
    return {[&scene](int frame) { PipelineFrame(scene, frame); }};
}

// The device keeps what it bound from frame to frame: tell it GL was used behind it.
Bench::PairSide HandSide(Scene& scene)
{
    return {[&scene](int frame) { HandFrame(scene, frame); }, nullptr, GLRd::ForgetGLBindings};
}

// Blocks of about the same time at every size (8 frames of 20,000 sprites): a
// block of 8 small frames lasts a few milliseconds, shorter than the GL
// driver's threads take to settle, and its ratio swings with them.
Bench::PairOptions CountingOptions(int sprites)
{
    Bench::PairOptions options;
    options.blockFrames = 8 * std::max(1, 20000 / std::max(1, sprites));
    options.allocationCount = Bench::AllocationCount;
    options.driverAllocationCount = Bench::DriverAllocationCount;
    return options;
}

void BM_PipelineVsHandBatch(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    scene.MakeSprites(int(state.range(0)));
    Bench::RunPair(state, "2D pipeline / hand GLES2 batch " + std::to_string(state.range(0)) + " sprites",
                   PipelineSide(scene), HandSide(scene), CountingOptions(int(state.range(0))));
    state.counters["draw_calls"] = scene.device->GetDrawCallCount();
}

void BM_PipelineVsSdlRenderer(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    SdlSide& sdl = GetSdl();
    if (!sdl.Ready()) {
        state.SkipWithError(("SDL2 renderer unavailable: " + sdl.why).c_str());
        return;
    }
    const int count = int(state.range(0));
    scene.MakeSprites(count);
    const Bench::PairSide sdlSide = {[&sdl, count](int frame) { sdl.Frame(count, frame); },
                                     [&sdl] { sdl.MakeSdlCurrent(); }, [&sdl] { sdl.RestoreCurrent(); }};
    Bench::RunPair(state, "2D pipeline / SDL2 renderer " + std::to_string(count) + " sprites", PipelineSide(scene),
                   sdlSide, CountingOptions(count));
}

// The pipeline's frames with buffer mapping off, as on a context without the
// mapping extension. Only their allocations are reported.
void BM_Pipeline2DStaged(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    scene.MakeSprites(int(state.range(0)));
    GLRd::SetForceStagingBuffers(true);
    int frame = 0;
    PipelineFrame(scene, frame++);
    const unsigned long long before = Bench::AllocationCount();
    for (auto _ : state)
        PipelineFrame(scene, frame++);
    const double allocations =
        double(Bench::AllocationCount() - before) / double(std::max<int64_t>(1, state.iterations()));
    GLRd::SetForceStagingBuffers(false);
    state.counters["allocs_per_frame"] = allocations;
    Bench::SetCount("allocations per frame (2D pipeline through staging, " + std::to_string(state.range(0)) +
                        " sprites)",
                    allocations);
}

BENCHMARK(BM_PipelineVsHandBatch)->Arg(2000)->Arg(10000)->Arg(20000)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PipelineVsSdlRenderer)->Arg(2000)->Arg(10000)->Arg(20000)->Iterations(Bench::Rounds(ROUNDS))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pipeline2DStaged)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(Bench::MinSeconds(0.2));

} // namespace

int main(int argc, char** argv)
{
    const int result = Bench::RunWithRatios(argc, argv);
    Scene& scene = GetScene();
    if (scene.ok) {
        scene.headless->GetView()->restoreColorBuffer();
        std::printf("target engine: %s\n", TargetBits().c_str());
    }
    const SdlSide& sdl = GetSdl();
    if (sdl.tried && sdl.why.empty())
        std::printf("target SDL2: %s\n", sdl.target.c_str());
    // GPU objects go before the device does.
    Core::RenderPipeline2D::getInstance()->Shutdown();
    return result;
}

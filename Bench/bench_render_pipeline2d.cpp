// LINK: Engine GLRenderDeviceES TestSupport Engine::SDL2 Engine::EGL
// 2,000, 10,000 and 20,000 moving 8 x 8 sprites of one atlas on a 1136 x 640
// headless surface: drawn through the 2D pipeline (entities refreshed, copied
// into the shared batch, runs drawn) beside a careful hand-written GLES2 batch
// (the same vertices written into one array, one buffer upload, one indexed
// draw) and beside SDL2's own renderer (its "opengles2" driver with batching,
// one SDL_RenderCopyF a sprite, on the offscreen video driver's EGL context).
// glFinish ends every frame on every side; each side draws one frame before
// timing. A counting operator new prints the pipeline's heap allocations per
// frame, also with buffer mapping off (the staging path).
#include <EGL/egl.h>
#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <ostream>
#include <string>
#include <vector>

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
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

namespace {

const int WIDTH = 1136;
const int HEIGHT = 640;
const int ATLAS = 64;

// One 8 x 8 sprite of the atlas, placed in world coordinates.
class Sprite : public Core::Simple2D
{
public:
    Sprite(Rd::Texture* atlas, int index)
    {
        allocQuads(1);
        setImage(Core::TextureAtlas::getInstance()->CreateImage(atlas, Utils::URect<int>()), true);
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
        if (headless->IsReady())
            BuildFloor(atlasPixels);
    }

    void BuildFloor(const std::vector<u32>& pixels)
    {
        program = Bench::BuildFloor2DProgram(false);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        const std::vector<u16> indices = Bench::QuadIndices(Core::RenderPipeline2D::MAX_QUADS);
        floorIndices = indices;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS, ATLAS, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // Sampled as the device samples the atlas: a power-of-two texture made from
        // memory gets mipmaps, and the nearest level is picked per pixel.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }

    void MakeSprites(int count)
    {
        if (int(sprites.size()) == count)
            return;
        for (Sprite* sprite : sprites)
            sprite->Release();
        sprites.clear();
        for (int i = 0; i < count; ++i)
            sprites.push_back(new Sprite(atlas, i));
        floorVertices.assign(size_t(count) * 4, Core::Simple2D::Vertex{});
    }

    std::vector<Sprite*> sprites;
    GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
    std::vector<u16> floorIndices;
    std::vector<Core::Simple2D::Vertex> floorVertices;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

// Heap allocations per timed frame of the pipeline, by benchmark name.
std::map<std::string, double> g_Allocations;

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

void RunPipeline(benchmark::State& state, bool staging, const char* name)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    scene.MakeSprites(int(state.range(0)));
    GLRd::SetForceStagingBuffers(staging);
    int frame = 0;
    PipelineFrame(scene, frame++);
    const unsigned long long before = Bench::AllocationCount();
    for (auto _ : state)
        PipelineFrame(scene, frame++);
    const double allocations =
        double(Bench::AllocationCount() - before) / double(std::max<int64_t>(1, state.iterations()));
    GLRd::SetForceStagingBuffers(false);
    state.counters["draw_calls"] = scene.device->GetDrawCallCount();
    state.counters["allocs_per_frame"] = allocations;
    g_Allocations[std::string(name) + " " + std::to_string(state.range(0)) + " sprites"] = allocations;
}

void BM_Pipeline2D(benchmark::State& state)
{
    RunPipeline(state, false, "pipeline");
}

// The same frames with buffer mapping off: the batch goes through staging.
void BM_Pipeline2DStaged(benchmark::State& state)
{
    RunPipeline(state, true, "pipeline through staging");
}

struct HandBatch
{
    int count = 0;
    float viewProj[16] = {};
    GLint viewProjLocation = -1;
};

void HandFrame(Scene& scene, const HandBatch& batch, int frame)
{
    const float cell = 8.0f / float(ATLAS);
    Core::Simple2D::Vertex* v = scene.floorVertices.data();
    for (int i = 0; i < batch.count; ++i, v += 4) {
        float x, y;
        Place(i, frame, x, y);
        const float u = float(i % 8) * cell, t = float((i / 8) % 8) * cell;
        v[0] = {x, y, 0, 0, u, t + cell, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[1] = {x + 8, y, 0, 0, u + cell, t + cell, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[2] = {x, y + 8, 0, 0, u, t, 0xFFFFFFFFu, 0xFFFFFFFFu};
        v[3] = {x + 8, y + 8, 0, 0, u + cell, t, 0xFFFFFFFFu, 0xFFFFFFFFu};
    }
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(scene.program);
    glUniformMatrix4fv(batch.viewProjLocation, 1, GL_FALSE, batch.viewProj);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, scene.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(scene.floorVertices.size() * 32), scene.floorVertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // 16-bit indices reach 2,000 quads: larger runs draw from an offset base vertex.
    for (int first = 0; first < batch.count; first += int(Core::RenderPipeline2D::MAX_QUADS)) {
        const int quads = std::min(batch.count - first, int(Core::RenderPipeline2D::MAX_QUADS));
        const size_t base = size_t(first) * 4 * 32;
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)(base));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)(base + 16));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)(base + 24));
        glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
    }
    glFinish();
}

void BM_HandBatch(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL");
        return;
    }
    scene.MakeSprites(int(state.range(0)));
    HandBatch batch;
    batch.count = int(state.range(0));
    // Static quad indices for 2,000 quads repeated: draw in chunks of the index buffer.
    glUseProgram(scene.program);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scene.floorIndices.size() * 2), scene.floorIndices.data(),
                 GL_STATIC_DRAW);
    const float sx = 2.0f / float(WIDTH), sy = 2.0f / float(HEIGHT);
    const float viewProj[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    std::copy(viewProj, viewProj + 16, batch.viewProj);
    batch.viewProjLocation = glGetUniformLocation(scene.program, "u_viewProj");
    int frame = 0;
    HandFrame(scene, batch, frame++);
    for (auto _ : state)
        HandFrame(scene, batch, frame++);
    // The device keeps what it bound from frame to frame: tell it GL was used behind it.
    GLRd::ForgetGLBindings();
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
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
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

void BM_SdlRenderer(benchmark::State& state)
{
    SdlSide& sdl = GetSdl();
    if (!sdl.Ready()) {
        state.SkipWithError(("SDL2 renderer unavailable: " + sdl.why).c_str());
        return;
    }
    const int count = int(state.range(0));
    sdl.MakeSdlCurrent();
    int frame = 0;
    sdl.Frame(count, frame++);
    for (auto _ : state)
        sdl.Frame(count, frame++);
    sdl.RestoreCurrent();
}

BENCHMARK(BM_Pipeline2D)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_HandBatch)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_SdlRenderer)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_Pipeline2DStaged)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(1);

// Prints each pair's ratio from each side's fastest repetition.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            double& best = m_Best[run.run_name.function_name][run.run_name.args];
            const double time = run.GetAdjustedRealTime();
            if (best == 0.0 || time < best)
                best = time;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        GetOutputStream().flush();
        for (const auto& entry : m_Best["BM_Pipeline2D"]) {
            const char* sprites = entry.first.c_str();
            const double engine = entry.second;
            const double floor = m_Best["BM_HandBatch"][entry.first];
            const double sdl = m_Best["BM_SdlRenderer"][entry.first];
            if (engine <= 0.0)
                continue;
            std::printf("pipeline frame %s sprites (fastest) = %.3f ms\n", sprites, engine);
            if (floor > 0.0) {
                std::printf("hand batch frame %s sprites (fastest) = %.3f ms\n", sprites, floor);
                std::printf("ratio 2D pipeline / hand GLES2 batch %s sprites = %.3f\n", sprites, engine / floor);
            }
            if (sdl > 0.0) {
                std::printf("SDL2 renderer frame %s sprites (fastest) = %.3f ms\n", sprites, sdl);
                std::printf("ratio 2D pipeline / SDL2 renderer %s sprites = %.3f\n", sprites, engine / sdl);
            }
        }
        for (const auto& entry : g_Allocations)
            std::printf("allocations per frame (%s) = %g\n", entry.first.c_str(), entry.second);
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::map<std::string, double>> m_Best;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // GPU objects go before the device does.
    Core::RenderPipeline2D::getInstance()->Shutdown();
    return 0;
}

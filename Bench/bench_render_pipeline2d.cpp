// LINK: Engine GLRenderDeviceES TestSupport
// 2,000, 10,000 and 20,000 moving 8 x 8 sprites of one atlas on a 1136 x 640
// headless surface: drawn through the 2D pipeline (entities refreshed, copied
// into the shared batch, runs drawn) beside a careful hand-written GLES2 batch
// (the same vertices written into one array, one buffer upload, one indexed
// draw). glFinish ends every frame on both sides.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/RenderSystem/core_RenderResources.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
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

std::string ContentArchive()
{
    char path[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    std::string exe(path, length > 0 ? size_t(length) : 0);
    exe = exe.substr(0, exe.rfind('/'));
    return exe + "/../content/shaders.lpk";
}

struct Scene
{
    Scene()
    {
        setenv("ENGINE_BUNDLE_DIR", TestSupport::MakeTempFolder("bench-bundle").c_str(), 1);
        setenv("ENGINE_DOCUMENTS_DIR", TestSupport::MakeTempFolder("bench-docs").c_str(), 1);
        GLRd::HEADLESS_DEVICE_DESC desc;
        desc.m_nWidth = WIDTH;
        desc.m_nHeight = HEIGHT;
        headless = new GLRd::HeadlessDevice(desc);
        device = headless->GetDevice();
        if (!headless->IsReady())
            return;
        Core::Root::getInstance()->pRenderDevice = device;
        Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(ContentArchive())));
        pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->Initialize();
        std::vector<u32> pixels(ATLAS * ATLAS);
        for (int i = 0; i < ATLAS * ATLAS; ++i)
            pixels[i] = 0xFF000000u | u32(i * 2654435761u);
        // Nearest sampling on both sides: llvmpipe's filter cost would swamp the batching.
        device->SetDefaultTextureFilter(Rd::FILTER_NEAREST_NEAREST_NEAREST, 0);
        atlas = Core::NewTexture();
        atlas->CreateFromMemory(pixels.data(), ATLAS, ATLAS, 4, 0);
        camera = Core::Camera::create(0, nullptr, Utils::String("camera"), Math::Vector3(0, 0, 10));
        camera->setAspectRatio(float(WIDTH) / float(HEIGHT));
        camera->setOrthoHeight(float(HEIGHT));
        camera->setNearPlane(0.1f);
        camera->setFarPlane(100.0f);
        ok = pipeline->GetDefaultPrefab() != nullptr;
        BuildFloor(pixels);
    }

    void BuildFloor(const std::vector<u32>& pixels)
    {
        const char* vs = "attribute vec4 a_position; attribute vec2 a_texcoord0; attribute vec4 a_color0;\n"
                         "uniform mat4 u_viewProj; varying vec2 v_uv; varying vec4 v_color;\n"
                         "void main() { v_uv = a_texcoord0; v_color = a_color0;\n"
                         " gl_Position = u_viewProj * vec4(a_position.xyz, 1.0); }\n";
        const char* fs = "precision mediump float; uniform sampler2D u_map; varying vec2 v_uv; varying vec4 v_color;\n"
                         "void main() { gl_FragColor = texture2D(u_map, v_uv) * v_color; }\n";
        auto compile = [](GLenum kind, const char* source) {
            const GLuint shader = glCreateShader(kind);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            return shader;
        };
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, vs));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, fs));
        glBindAttribLocation(program, 0, "a_position");
        glBindAttribLocation(program, 1, "a_texcoord0");
        glBindAttribLocation(program, 2, "a_color0");
        glLinkProgram(program);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        std::vector<u16> indices;
        for (u32 q = 0; q < Core::RenderPipeline2D::MAX_QUADS; ++q)
            for (const u32 k : {0u, 1u, 2u, 3u, 2u, 1u})
                indices.push_back(u16(q * 4 + k));
        floorIndices = indices;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, ATLAS, ATLAS, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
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

    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline2D* pipeline = nullptr;
    Core::Camera* camera = nullptr;
    Rd::Texture* atlas = nullptr;
    std::vector<Sprite*> sprites;
    bool ok = false;
    GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
    std::vector<u16> floorIndices;
    std::vector<Core::Simple2D::Vertex> floorVertices;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void BM_Pipeline2D(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL or no 2D shaders");
        return;
    }
    scene.MakeSprites(int(state.range(0)));
    int frame = 0;
    u32 calls = 0;
    for (auto _ : state) {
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
        calls = scene.device->GetDrawCallCount();
        glFinish();
        ++frame;
    }
    state.counters["draw_calls"] = calls;
}

void BM_HandBatch(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL");
        return;
    }
    scene.MakeSprites(int(state.range(0)));
    const int count = int(state.range(0));
    // Static quad indices for 2,000 quads repeated: draw in chunks of the index buffer.
    glUseProgram(scene.program);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, scene.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(scene.floorIndices.size() * 2), scene.floorIndices.data(),
                 GL_STATIC_DRAW);
    const float sx = 2.0f / float(WIDTH), sy = 2.0f / float(HEIGHT);
    const float viewProj[16] = {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
    int frame = 0;
    const float cell = 8.0f / float(ATLAS);
    for (auto _ : state) {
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
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(scene.program);
        glUniformMatrix4fv(glGetUniformLocation(scene.program, "u_viewProj"), 1, GL_FALSE, viewProj);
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
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)0);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)16);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)24);
        // 16-bit indices reach 2,000 quads: larger runs draw from an offset base vertex.
        for (int first = 0; first < count; first += int(Core::RenderPipeline2D::MAX_QUADS)) {
            const int quads = std::min(count - first, int(Core::RenderPipeline2D::MAX_QUADS));
            const size_t base = size_t(first) * 4 * 32;
            glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 32, (const void*)(base));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 32, (const void*)(base + 16));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, 32, (const void*)(base + 24));
            glDrawElements(GL_TRIANGLES, quads * 6, GL_UNSIGNED_SHORT, nullptr);
        }
        glFinish();
        ++frame;
    }
}

BENCHMARK(BM_Pipeline2D)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);
BENCHMARK(BM_HandBatch)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(3);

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
        for (const auto& entry : m_Best["BM_Pipeline2D"]) {
            const double engine = entry.second;
            const double floor = m_Best["BM_HandBatch"][entry.first];
            if (engine <= 0.0 || floor <= 0.0)
                continue;
            std::printf("pipeline frame %s sprites (fastest) = %.3f ms\n", entry.first.c_str(), engine);
            std::printf("hand batch frame %s sprites (fastest) = %.3f ms\n", entry.first.c_str(), floor);
            std::printf("ratio 2D pipeline / hand GLES2 batch %s sprites = %.3f\n", entry.first.c_str(),
                        engine / floor);
        }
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

// LINK: GLRenderDeviceES TestSupport
// A frame of 1,000 draws with the same state: the engine side sets every state,
// applies the technique and sets the stream before each draw through the render
// device (whose caches filter the repeats); the floor is a careful hand-written
// GL renderer that sets the state once a frame and then only draws. The two
// are timed in interleaved blocks of frames; both report GL calls per frame.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>

#include "BenchRatio.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"

namespace {

const int DRAWS = 1000;

const char* const EFFECT =
    "<effect><technique name=\"Colour\">"
    "<vertex><source>attribute vec4 a_color0; attribute vec3 a_position; varying vec4 v_colour;"
    " void main() { v_colour = a_color0; gl_Position = vec4(a_position, 1.0); }</source></vertex>"
    "<pixel><source>varying vec4 v_colour; void main() { gl_FragColor = v_colour; }</source></pixel>"
    "</technique></effect>";

struct Vertex
{
    float x, y, z;
    unsigned colour;
};

const Vertex TRIANGLE[3] = {{-0.5f, -0.5f, 0.0f, 0xFF0000FFu}, {0.5f, -0.5f, 0.0f, 0xFF0000FFu},
                            {0.0f, 0.5f, 0.0f, 0xFF0000FFu}};

// One headless device with the effect and a triangle stream, for the whole program.
struct Scene
{
    Scene()
    {
        // Removed at exit; the scene itself is kept to the end.
        static const TestSupport::TempFolder s_Bundle("bench-bundle");
        static const TestSupport::TempFolder s_Documents("bench-docs");
        setenv("ENGINE_BUNDLE_DIR", s_Bundle.path().c_str(), 1);
        setenv("ENGINE_DOCUMENTS_DIR", s_Documents.path().c_str(), 1);
        GLRd::HEADLESS_DEVICE_DESC desc;
        desc.m_nWidth = 64;
        desc.m_nHeight = 64;
        headless = new GLRd::HeadlessDevice(desc);
        device = headless->GetDevice();
        TestSupport::MountTestFiles(std::map<std::string, std::string>{{"bench.fx", EFFECT}});
        effect = static_cast<Rd::GpuEffect*>(device->GetResourceManager()->CreateResource(Rd::RESOURCE_GPU_EFFECT));
        effect->LoadFromFile("bench.fx", nullptr);
        technique = effect->GetTechnique("Colour");

        Rd::VertexBuffer* buffer =
            static_cast<Rd::VertexBuffer*>(device->GetResourceManager()->CreateResource(Rd::RESOURCE_VERTEX_BUFFER));
        buffer->Create(Rd::BUFFER_DESC(sizeof(TRIANGLE), Rd::USAGE_STATIC));
        buffer->Update(0, 0, TRIANGLE);
        Rd::InputLayout* layout = device->CreateInputLayout();
        layout->AddElement(0, 0, Rd::InputLayout::ET_FLOAT3, Rd::InputLayout::ST_POSITION, 0);
        layout->AddElement(0, 12, Rd::InputLayout::ET_COLOUR, Rd::InputLayout::ST_COLOUR, 0);
        layout->Build();
        stream = device->CreateVertexStream({buffer}, layout);

        glGenBuffers(1, &rawBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, rawBuffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(TRIANGLE), TRIANGLE, GL_STATIC_DRAW);
        technique->Apply();
        glGetIntegerv(GL_CURRENT_PROGRAM, &rawProgram);

        blend.BlendEnable[0] = true;
        blend.SrcBlend = Rd::BLEND_SRC_ALPHA;
        blend.DestBlend = Rd::BLEND_INV_SRC_ALPHA;
        depth.DepthEnable = false;
        raster.CullMode = Rd::CULL_NONE;
    }

    bool ready() const { return headless->IsReady() && technique != nullptr; }

    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Rd::GpuEffect* effect = nullptr;
    Rd::Technique* technique = nullptr;
    Rd::VertexStream* stream = nullptr;
    GLuint rawBuffer = 0;
    GLint rawProgram = 0;
    Rd::BLEND_DESC blend;
    Rd::DEPTH_STENCIL_DESC depth;
    Rd::RASTERIZER_DESC raster;
};

Scene& GetScene()
{
    static Scene* scene = new Scene(); // kept to the end: the device outlives the benchmarks
    return *scene;
}

u64 DeviceFrame(Scene& scene)
{
    Rd::RenderDevice* const device = scene.device;
    device->BeginFrame();
    for (int i = 0; i < DRAWS; ++i) {
        device->SetBlendState(&scene.blend);
        device->SetDepthStencilState(&scene.depth);
        device->SetRasterizerState(&scene.raster);
        scene.technique->Apply();
        device->SetVertexStream(scene.stream);
        device->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3);
    }
    return DRAWS;
}

// The floor's state, set once a frame.
void RawFrameState(const Scene& scene)
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(GLuint(scene.rawProgram));
    glBindBuffer(GL_ARRAY_BUFFER, scene.rawBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(12));
}

const u64 RAW_STATE_CALLS = 14;

u64 RawFrame(const Scene& scene)
{
    RawFrameState(scene);
    for (int i = 0; i < DRAWS; ++i)
        glDrawArrays(GL_TRIANGLES, 0, 3);
    return RAW_STATE_CALLS + DRAWS;
}

// GL calls of one steady frame of each side, counted untimed.
void CountCalls(Scene& scene)
{
    u64 deviceCalls = 0;
    {
        GLRd::ForgetGLBindings(); // the raw side may have drawn last: the device binds its own again
        DeviceFrame(scene);
        glFinish();
        const GLRd::GLCallCounting counting;
        const u64 before = GLRd::GetGLCallCount();
        DeviceFrame(scene);
        deviceCalls = GLRd::GetGLCallCount() - before;
        glFinish();
    }
    const u64 rawCalls = RawFrame(scene);
    glFinish();
    GLRd::ForgetGLBindings();
    Bench::SetCount("device gl calls per frame", double(deviceCalls));
    Bench::SetCount("device gl calls per draw", double(deviceCalls) / DRAWS);
    Bench::SetCount("raw gl calls per frame", double(rawCalls));
}

void BM_DeviceDraws(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ready()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const Bench::PairSide device([&scene](int) {
        DeviceFrame(scene);
        glFinish();
    });
    // The device's caches no longer match what GL has bound after the raw side.
    const Bench::PairSide raw([&scene](int) {
        RawFrame(scene);
        glFinish();
    }, nullptr, GLRd::ForgetGLBindings);
    Bench::RunPair(state, "render device / raw GL", device, raw);
    CountCalls(scene);
}
BENCHMARK(BM_DeviceDraws)->Iterations(Bench::Rounds(200))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(argc, argv);
}

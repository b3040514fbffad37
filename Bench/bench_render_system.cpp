// LINK: Engine GLRenderDeviceES TestSupport
// A frame of 500 small quads with 500 materials over 20 effect variants: drawn
// through the render system (begin, default pass, the 3D pipeline's queues,
// material parameters bound by uniform name, end) beside the same draws sent
// through the render device by hand: the variants' programs applied in the same
// grouping, and the same uniforms set straight on the device variables, timed
// in interleaved blocks. The pair shows what the material system's bookkeeping
// costs beside the GL work; both sides' GL calls a frame are counted.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "Engine/Render/core_EffectInstance.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render/core_RenderData.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Runtime/core_Root.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Variable.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

const int MATERIALS = 500;
const int VARIANTS = 20;

const char* const LIBRARY =
    "<lib><effect name=\"bench\"><technique name=\"lighting\">"
    "<p name=\"u_viewProj\" usage=\"0\" type=\"6\" shared=\"1\"/>"
    "<p name=\"u_world\" usage=\"1\" type=\"6\"/>"
    "<p name=\"u_diffuseColor\" usage=\"80\" type=\"4\"/>"
    "<p name=\"u_gain\" usage=\"80\" type=\"0\"/>"
    "</technique></effect></lib>";

// Each define changes the program a little, so every variant is its own program.
const char* const EFFECT =
    "<effect><technique name=\"lighting\">"
    "<vertex><source>attribute vec3 a_position; uniform mat4 u_viewProj; uniform mat4 u_world;\n"
    "void main() { gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0)); }</source>"
    "<variables><u_viewProj/><u_world/></variables></vertex>"
    "<pixel><source>uniform vec4 u_diffuseColor; uniform float u_gain;\n"
    "void main() { vec4 c = u_diffuseColor * u_gain;\n"
    "#ifdef DEFINE_ALPHA_TEST\n c.r *= 0.9;\n#endif\n"
    "#ifdef DEFINE_LIGHTING_MAP\n c.g *= 0.9;\n#endif\n"
    "#ifdef DEFINE_SPECULAR\n c.b *= 0.9;\n#endif\n"
    "#ifdef DEFINE_TEXTURE_MODIFIER\n c.a *= 0.9;\n#endif\n"
    "#ifdef DEFINE_ENV_PROJ\n c.rgb *= 0.8;\n#endif\n"
    " gl_FragColor = c; }</source>"
    "<variables><u_diffuseColor/><u_gain/></variables></pixel>"
    "</technique></effect>";

// Distinct words that normalisation keeps apart.
u32 VariantFlags(int index)
{
    const u32 bits[5] = {0x1, 0x2, 0x40, 0x80, 0x100};
    u32 flags = 0;
    for (int bit = 0; bit < 5; ++bit)
        if (index & (1 << bit))
            flags |= bits[bit];
    return flags;
}

// Queues the frame's data when the default pass starts the scene.
class Queuer : public Core::RenderSystem::FrameListener
{
public:
    void FrameStarted() override
    {
        Core::RenderPipeline* pipeline = Core::RenderPipeline::getInstance();
        for (Core::RenderData& datum : *m_pData)
            pipeline->QueueRenderData(&datum, Core::RenderPipeline::QUEUE_OPAQUE);
    }
    void FrameEnded() override {}

    std::vector<Core::RenderData>* m_pData = nullptr;
};

struct Frame
{
    Frame()
    {
        setenv("ENGINE_BUNDLE_DIR", TestSupport::MakeTempFolder("bench-bundle").c_str(), 1);
        setenv("ENGINE_DOCUMENTS_DIR", TestSupport::MakeTempFolder("bench-docs").c_str(), 1);
        GLRd::HEADLESS_DEVICE_DESC desc;
        desc.m_nWidth = 64;
        desc.m_nHeight = 64;
        headless = new GLRd::HeadlessDevice(desc);
        device = headless->GetDevice();
        if (!headless->IsReady())
            return;
        Core::Root::getInstance()->pRenderDevice = device;
        Core::Root::getInstance()->pFileSystem = Vfs::FileSystem::getInstance(); // the shader library's
        TestSupport::MountTestFiles(std::map<std::string, std::string>{
            {"shaders/es_shaderlib.xml", LIBRARY}, {"shaders/es_bench.shader", EFFECT}});
        pipeline = Core::RenderPipeline::getInstance();
        pipeline->Initialize();

        const float quad[12] = {-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0};
        Rd::VertexBuffer* buffer =
            static_cast<Rd::VertexBuffer*>(device->GetResourceManager()->CreateResource(Rd::RESOURCE_VERTEX_BUFFER));
        buffer->Create(Rd::BUFFER_DESC(sizeof(quad), Rd::USAGE_STATIC));
        buffer->Update(0, 0, quad);
        Rd::InputLayout* layout = device->CreateInputLayout();
        layout->AddElement(0, 0, Rd::InputLayout::ET_FLOAT3, Rd::InputLayout::ST_POSITION, 0);
        layout->Build();
        stream = device->CreateVertexStream({buffer}, layout);

        worlds.resize(MATERIALS);
        data.resize(MATERIALS);
        for (int i = 0; i < MATERIALS; ++i) {
            Core::Material* material = Core::Material::Create();
            material->SetEffect(Utils::String("bench"), VariantFlags(i % VARIANTS));
            material->setColor(Math::ColourValue(float(i % 7) / 7.0f, float(i % 5) / 5.0f, 0.5f, 1.0f));
            static_cast<Core::Parameter_UserDataFloat*>(material->GetParameter("u_gain"))->m_Value = 1.0f;
            materials.push_back(material);
            // A quad of 2 x 2 pixels somewhere on the 64 x 64 surface (one unit a pixel).
            worlds[i] = Math::Matrix4::IDENTITY;
            worlds[i][0][3] = float(i % 31) * 2.0f + 1.0f; // the view's origin is its lower left corner
            worlds[i][1][3] = float((i / 31) % 31) * 2.0f + 1.0f;
            Core::RenderData& datum = data[i];
            datum.m_pVertexStream = stream;
            datum.m_nVertexCount = 4;
            datum.m_nPrimitiveType = Rd::PT_TRIANGLE_STRIP;
            datum.m_pMaterial = material;
            datum.m_pWorldMatrix = &worlds[i];
        }

        Rd::RenderContext* context = headless->GetContext();
        context->AddRef();
        system = Core::RenderSystem::Create();
        system->SetRenderContext(context);
        system->InitDefault();
        queuer.m_pData = &data;
        system->AddFrameListener(&queuer);
        camera = Core::Camera::create(Core::ProjectionVolume::PT_ORTHOGRAPHIC, nullptr, Utils::String("bench"),
                                      Math::Vector3(0.0f, 0.0f, 10.0f));
        system->SetCamera(camera);
        system->BeginRender();
        system->Render();
        system->EndRender();
        enginePixels = LitPixels();
        viewProj = camera->getProjectionMatrix() * camera->getViewMatrix();

        // The floor's own lists: the draws grouped by variant as the pipeline groups them.
        for (int variant = 0; variant < VARIANTS; ++variant) {
            Group group;
            const Core::EffectInstance* instance =
                pipeline->getInstance(pipeline->GetEffectSlot(Utils::String("bench"), VariantFlags(variant)));
            group.technique = instance->GetTechnique("lighting")->m_pTechnique;
            group.viewProj = group.technique->GetVariable("u_viewProj");
            group.world = group.technique->GetVariable("u_world");
            group.colour = group.technique->GetVariable("u_diffuseColor");
            group.gain = group.technique->GetVariable("u_gain");
            for (int i = variant; i < MATERIALS; i += VARIANTS)
                group.draws.push_back(i);
            groups.push_back(group);
        }
        ready = true;
    }

    struct Group
    {
        Rd::Technique* technique;
        Rd::Variable* viewProj;
        Rd::Variable* world;
        Rd::Variable* colour;
        Rd::Variable* gain;
        std::vector<int> draws;
    };

    int LitPixels() const
    {
        const std::vector<u8> pixels = headless->ReadPixels();
        int lit = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            lit += (pixels[i] | pixels[i + 1] | pixels[i + 2]) != 0;
        return lit;
    }

    bool ready = false;
    Core::Camera* camera = nullptr;
    Math::Matrix4 viewProj;
    int enginePixels = 0;
    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline* pipeline = nullptr;
    Rd::VertexStream* stream = nullptr;
    std::vector<Core::Material*> materials;
    std::vector<Math::Matrix4> worlds;
    std::vector<Core::RenderData> data;
    Core::RenderSystem* system = nullptr;
    Queuer queuer;
    std::vector<Group> groups;
};

Frame& GetFrame()
{
    static Frame* frame = new Frame(); // kept to the end: the device outlives the benchmarks
    return *frame;
}

void EngineFrame(Frame& frame)
{
    frame.system->BeginRender();
    frame.system->Render();
    frame.system->EndRender();
    glFinish();
}

// The floor: the same programs, uniforms and draws through the device, set by hand.
void HandSetFrame(Frame& frame)
{
    Rd::RenderDevice* device = frame.device;
    Rd::RenderContext* context = frame.headless->GetContext();
    const Math::ColourValue clear(0.0f, 0.0f, 0.0f, 1.0f);
    Rd::BLEND_DESC blend;
    Rd::DEPTH_STENCIL_DESC depth;
    context->ApplyViewport();
    device->BeginFrame();
    device->SetClearColor(clear);
    device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
    device->SetBlendState(&blend);
    device->SetDepthStencilState(&depth);
    for (const Frame::Group& group : frame.groups) {
        group.technique->Apply();
        group.viewProj->SetMatrix4(frame.viewProj);
        for (const int i : group.draws) {
            group.world->SetMatrix4(frame.worlds[i]);
            group.colour->SetColour(frame.materials[i]->getColor());
            group.gain->SetFloat(1.0f);
            device->SetVertexStream(frame.stream);
            device->DrawPrimitive(Rd::PT_TRIANGLE_STRIP, 0, 4);
        }
    }
    device->EndFrame();
    context->Present();
    glFinish();
}

// GL calls of one steady frame, counted untimed.
template <class Draw> double CountGLCalls(Draw&& draw)
{
    const GLRd::GLCallCounting counting;
    const u64 before = GLRd::GetGLCallCount();
    draw();
    return double(GLRd::GetGLCallCount() - before);
}

void BM_RenderSystemFrame(benchmark::State& state)
{
    Frame& frame = GetFrame();
    if (!frame.ready) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Bench::RunPair(state, "render system frame / hand-set device frame", {[&frame](int) { EngineFrame(frame); }},
                   {[&frame](int) { HandSetFrame(frame); }});
    const double engineCalls = CountGLCalls([&frame] { EngineFrame(frame); });
    const double floorCalls = CountGLCalls([&frame] { HandSetFrame(frame); });
    // Both sides must paint the same pixels for the pair to be fair.
    const int floorPixels = frame.LitPixels();
    state.counters["gl_calls"] = engineCalls;
    state.counters["hand_gl_calls"] = floorCalls;
    Bench::SetCount("render system gl calls per frame", engineCalls);
    Bench::SetCount("hand-set gl calls per frame", floorCalls);
    Bench::SetCount("render system lit pixels", frame.enginePixels);
    Bench::SetCount("hand-set lit pixels", floorPixels);
}

BENCHMARK(BM_RenderSystemFrame)->Iterations(Bench::Rounds(200))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return Bench::RunWithRatios(argc, argv);
}

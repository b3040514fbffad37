// Models over geometries drawn through the 3D pipeline's queues on the headless
// device: translucent pieces after opaque ones and far to near, the same
// picture from GPU and CPU skinning, and the model's build with its faults.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "Component/cu_FileHandler.h"
#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/Geometry/core_Mesh.h"
#include "Engine/Geometry/core_Model.h"
#include "Engine/Geometry/core_SubMesh.h"
#include "Engine/Render/core_Renderable.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Scene/core_Node.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_Texture.h"
#include "RenderFixture.h"
#include "TestSupport/GeofWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

using namespace RenderTest;

namespace {

// "skin" colours a pixel by its normal; its GPU-skin variant blends positions
// and normals by three bone rows a bone. "tinted" paints u_diffuseColor.
std::map<std::string, std::string> ModelFiles()
{
    const std::string skinParams = TransformParams() + Param("u_bones", 6, 3);
    const std::string library =
        "<lib>\n" + LibraryEffect("skin", LibraryTechnique("lighting", skinParams)) +
        LibraryEffect("tinted",
                      LibraryTechnique("lighting", TransformParams() + Param("u_diffuseColor", 80, 4)) +
                          LibraryTechnique("textured", TransformParams() + Param("u_diffuseMap", 80, 5))) +
        LibraryEffect("error", LibraryTechnique("lighting", TransformParams())) + "</lib>\n";
    const std::string skin = Effect(
        "  <technique name=\"lighting\">\n"
        "   <vertex><source>attribute vec3 a_position; attribute vec3 a_normal;\n"
        "    uniform mat4 u_viewProj; uniform mat4 u_world; varying vec4 v_colour;\n"
        "#ifdef DEFINE_GPU_SKIN\n"
        "    attribute vec4 a_blendIndices; attribute vec4 a_blendWeights; uniform vec4 u_bones[MAX_GPU_BONES * 3];\n"
        "#endif\n"
        "    void main() {\n"
        "     vec3 p = a_position; vec3 n = a_normal;\n"
        "#ifdef DEFINE_GPU_SKIN\n"
        "     p = vec3(0.0); n = vec3(0.0);\n"
        "     vec4 hp = vec4(a_position, 1.0); vec4 hn = vec4(a_normal, 0.0);\n"
        "     for (int j = 0; j &lt; 4; ++j) {\n"
        "      int b = int(a_blendIndices[j]) * 3; float w = a_blendWeights[j];\n"
        "      p += w * vec3(dot(u_bones[b], hp), dot(u_bones[b + 1], hp), dot(u_bones[b + 2], hp));\n"
        "      n += w * vec3(dot(u_bones[b], hn), dot(u_bones[b + 1], hn), dot(u_bones[b + 2], hn));\n"
        "     }\n"
        "#endif\n"
        "     v_colour = vec4(abs(n), 1.0); gl_Position = u_viewProj * (u_world * vec4(p, 1.0)); }</source>\n"
        "   <variables><u_viewProj/><u_world/><u_bones/></variables></vertex>\n"
        "   <pixel><source>precision mediump float; varying vec4 v_colour; void main() { gl_FragColor = v_colour; }"
        "</source></pixel>\n"
        "  </technique>\n");
    // The texture technique only gives glass materials a diffuse map, which sets their blend factors.
    const std::string tinted = Effect(
        Technique("lighting", "uniform vec4 u_diffuseColor;", "gl_FragColor = u_diffuseColor;", "<u_diffuseColor/>") +
        Technique("textured", "uniform sampler2D u_diffuseMap;", "gl_FragColor = texture2D(u_diffuseMap, v_uv);",
                  "<u_diffuseMap IsSampler=\"1\"/>"));
    return {{"shaders/es_shaderlib.xml", library},
            {"shaders/es_skin.shader", skin},
            {"shaders/es_tinted.shader", tinted},
            {"shaders/es_error.shader", ErrorEffect()},
            {"models/skin.skinmat", "skin"}};
}

// Test materials bound to "skin", two-sided; the flag word from the model goes
// to the effect as the engine's material loader passes it.
class TestMaterialLoader : public CU::IObjectLoader
{
public:
    TestMaterialLoader() : CU::IObjectLoader(Utils::String("TestMaterial")) {}
    bool read(Vfs::DataStream&) override { return true; }
    void setLoadParam(u32 param) override { m_nFlags = param; }
    CU::Component* createInstance() override
    {
        Core::Material* material = Core::Material::Create();
        material->SetEffect(Utils::String("skin"), m_nFlags);
        material->SetTwoSided(true);
        return material;
    }
    u32 m_nFlags = 0;
};

class TestMaterialHandler : public CU::IFileHandler
{
public:
    CU::IObjectLoader* createLoader() override { return new TestMaterialLoader(); }
};

const int SIZE = 32;
const size_t CENTRE = (SIZE / 2) * SIZE + SIZE / 2;

// A skinned model drawn in its bind pose, posed on the GPU, posed on the CPU.
struct SkinnedPictures
{
    std::vector<u32> bind, gpu, cpu;
};

class ModelTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        // A surface large enough to compare skinned pictures on.
        StartDevice(SIZE, SIZE);
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_Handlers.Add("skinmat", &m_MaterialHandler);
        LoadLibrary(ModelFiles());
        m_pPipeline->SetCullModes(Rd::CULL_NONE, Rd::CULL_BACK);
        Core::Configs::reset();
    }

    void TearDown() override
    {
        Core::Configs::reset();
        Core::InputLayoutCache::getInstance()->Clear();
        RenderFixture::TearDown();
    }

    static Core::Geometry* Load(const TestSupport::GeofFile& file)
    {
        const std::vector<unsigned char> bytes = TestSupport::WriteGeof(file);
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("models/skin.geo", copy, u32(bytes.size()));
        Core::Geometry* geometry = new Core::Geometry("models/skin.geo", nullptr, Base::RESOURCE_EXCLUSIVE);
        EXPECT_EQ(0u, geometry->load(*stream));
        delete stream;
        return geometry;
    }

    void BeginFrame()
    {
        m_pDevice->BeginFrame();
        m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
    }

    // Queues the entities through the pipeline, draws and reads every pixel back.
    std::vector<u32> DrawEntities(std::initializer_list<Core::Entity*> entities)
    {
        BeginFrame();
        for (Core::Entity* entity : entities)
            m_pPipeline->Queue(entity, 0);
        m_pPipeline->Render();
        m_pPipeline->ClearQueues();
        m_pHeadless->GetContext()->Present();
        std::vector<u32> pixels;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                pixels.push_back(m_pHeadless->ReadPixel(x, y));
        return pixels;
    }

    // The sample skinned model drawn in its bind pose and posed, skinned on
    // the GPU (its materials' flags checked), then posed and skinned on the
    // CPU; with the material lists, or with the fallback material for every
    // part when there are none.
    SkinnedPictures DrawSkinnedModel(const Core::Model::MaterialLists* materials, u32 gpuFlags);

    TestMaterialHandler m_MaterialHandler;
    TestSupport::ScopedFileHandlers m_Handlers;
};

// ---- queues and passes ------------------------------------------------------

// A full-surface quad at a depth, as any geometry entity's renderable.
class QuadPiece : public Core::Renderable
{
public:
    QuadPiece(Rd::VertexStream* quad, Core::Material* material, float z)
    {
        m_World = Math::Matrix4::IDENTITY;
        m_World.m[2][3] = z;
        m_nQueueIndex = material->IsTranslucent() ? QUEUE_TRANSLUCENT : QUEUE_OPAQUE;
        m_RenderData.m_pVertexStream = quad;
        m_RenderData.m_nVertexCount = 4;
        m_RenderData.m_nPrimitiveType = Rd::PT_TRIANGLE_STRIP;
        m_RenderData.m_pMaterial = material;
        m_RenderData.m_pWorldMatrix = &m_World;
    }
    Math::Matrix4 m_World;
};

class Pieces : public Core::GeomEntity
{
public:
    static Pieces* create() { return new Pieces(); }
    void add(Core::Renderable* piece) { m_Renderables.push_back(piece); }
    void prepareRender() override { ++m_nPrepared; }
    int m_nPrepared = 0;
};

TEST_F(ModelTest, TranslucentPiecesDrawAfterOpaqueOnesFarToNear)
{
    Rd::Texture* white = static_cast<Rd::Texture*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE));
    const unsigned char pixel[4] = {255, 255, 255, 255};
    ASSERT_EQ(0u, white->CreateFromMemory(pixel, 1, 1, 4, 0));
    auto tinted = [&](float r, float g, float b, float a, bool glass) {
        Core::Material* material = Core::Material::Create();
        material->SetEffect(Utils::String("tinted"), 0);
        material->setColor(Math::ColourValue(r, g, b, a));
        if (glass) {
            material->SetBlendMode(Core::Material::BLEND_ALPHA);
            white->AddRef();
            material->SetDiffuseMap(white); // straight alpha: source over
        }
        return Utils::RefPtr<Core::Material>(material);
    };
    Utils::RefPtr<Core::Material> blue = tinted(0, 0, 1, 1, false);
    Utils::RefPtr<Core::Material> red = tinted(1, 0, 0, 0.5f, true);
    Utils::RefPtr<Core::Material> green = tinted(0, 1, 0, 0.5f, true);
    white->Release();

    // The opaque quad lies behind both; the translucent ones are filed before
    // it and in the order opposite to their distances from the eye.
    struct Case
    {
        float redZ, greenZ;
        int r, g, b; // red under green when red is farther
    } cases[] = {{0.6f, 0.2f, 64, 128, 64}, {-0.1f, 0.7f, 128, 64, 64}};
    for (const Case& c : cases) {
        QuadPiece base(Quad(), blue.get(), 0.9f), redPiece(Quad(), red.get(), c.redZ),
            greenPiece(Quad(), green.get(), c.greenZ);
        Utils::RefPtr<Pieces> entity(Pieces::create());
        const bool redFarther = std::fabs(c.redZ) > std::fabs(c.greenZ);
        entity->add(redFarther ? &greenPiece : &redPiece);
        entity->add(redFarther ? &redPiece : &greenPiece);
        entity->add(&base);
        const std::vector<u32> pixels = DrawEntities({entity.get()});
        EXPECT_EQ(1, entity->m_nPrepared);
        // Alpha blends too; only the colour tells the order.
        EXPECT_TRUE(Near(pixels[CENTRE] | 0xFF000000u, c.r, c.g, c.b, 255, 3))
            << Rgba(pixels[CENTRE]) << " red z " << c.redZ;
    }

    // A hidden entity, or one that is no geometry entity, files nothing.
    QuadPiece base(Quad(), blue.get(), 0.0f);
    Utils::RefPtr<Pieces> hidden(Pieces::create());
    hidden->add(&base);
    hidden->setVisible(false);
    EXPECT_TRUE(Near(DrawEntities({hidden.get(), nullptr})[CENTRE], 0, 0, 0, 255));
    EXPECT_EQ(0, hidden->m_nPrepared);
}

// Red and green pieces as in the case above among invisible ones at random
// depths, one in ten (at least one) at a NaN depth. The sort stays defined
// (the sanitizers watch it): the pieces at finite depths draw far to near,
// equal distances in the order they were filed, and red stays under green;
// NaN depths count as the farthest. Each translucent piece draws a vertex
// count of its own (a strip whose extra vertices repeat the last corner), so
// the GL call list tells the drawing order.
TEST_F(ModelTest, TranslucentPiecesAtNaNDepthsLeaveTheOthersInOrder)
{
    Rd::Texture* white = static_cast<Rd::Texture*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE));
    const unsigned char pixel[4] = {255, 255, 255, 255};
    ASSERT_EQ(0u, white->CreateFromMemory(pixel, 1, 1, 4, 0));
    auto glass = [&](float r, float g, float b, float a) {
        Core::Material* material = Core::Material::Create();
        material->SetEffect(Utils::String("tinted"), 0);
        material->setColor(Math::ColourValue(r, g, b, a));
        material->SetBlendMode(Core::Material::BLEND_ALPHA);
        white->AddRef();
        material->SetDiffuseMap(white);
        return Utils::RefPtr<Core::Material>(material);
    };
    Utils::RefPtr<Core::Material> blue(Core::Material::Create());
    blue->SetEffect(Utils::String("tinted"), 0);
    blue->setColor(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    Utils::RefPtr<Core::Material> red = glass(1, 0, 0, 0.5f);
    Utils::RefPtr<Core::Material> green = glass(0, 1, 0, 0.5f);
    Utils::RefPtr<Core::Material> clear = glass(1, 1, 1, 0.0f);
    white->Release();

    // The full-surface quad, then its last corner repeated.
    const u32 MAX_PIECES = 1002;
    std::vector<float> strip = {-1, -1, 0, 0, 0, 1, -1, 0, 1, 0, -1, 1, 0, 0, 1, 1, 1, 0, 1, 1};
    for (u32 i = 0; i < MAX_PIECES; ++i)
        strip.insert(strip.end(), {1, 1, 0, 1, 1});
    Rd::VertexBuffer* const buffer =
        static_cast<Rd::VertexBuffer*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_VERTEX_BUFFER));
    ASSERT_EQ(0u, buffer->Create(Rd::BUFFER_DESC(u32(strip.size() * sizeof(float)), Rd::USAGE_STATIC)));
    buffer->Update(0, 0, strip.data());
    Rd::InputLayout* const layout = m_pDevice->CreateInputLayout();
    layout->AddElement(0, 0, Rd::InputLayout::ET_FLOAT3, Rd::InputLayout::ST_POSITION, 0);
    layout->AddElement(0, 12, Rd::InputLayout::ET_FLOAT2, Rd::InputLayout::ST_TEXCOORD, 0);
    layout->Build();
    Utils::RefPtr<Rd::VertexStream> stream(m_pDevice->CreateVertexStream({buffer}, layout));

    std::mt19937 random(44);
    for (const u32 size : {2u, 17u, 1000u}) {
        SCOPED_TRACE(size);
        QuadPiece base(Quad(), blue.get(), 0.9f);
        // Filed in this order: piece i draws 5 + i vertices.
        std::vector<std::unique_ptr<QuadPiece>> pieces;
        std::vector<float> depths;
        const u32 nanCount = std::max(1u, size / 10);
        for (u32 i = 0; i < size; ++i)
            depths.push_back(i < nanCount ? std::nanf("") : float(int(random() % 20) - 10) / 20.0f);
        std::shuffle(depths.begin(), depths.end(), random);
        depths.insert(depths.begin() + size / 2, 0.6f); // red
        depths.insert(depths.begin(), 0.2f);            // green, filed first
        for (size_t i = 0; i < depths.size(); ++i) {
            const bool bGreen = i == 0, bRed = i == size / 2 + 1;
            pieces.emplace_back(new QuadPiece(stream.get(), (bGreen ? green : bRed ? red : clear).get(), depths[i]));
            pieces.back()->getRenderData()->m_nVertexCount = 5 + u32(i);
        }
        Utils::RefPtr<Pieces> entity(Pieces::create());
        for (const auto& piece : pieces)
            entity->add(piece.get());
        entity->add(&base);

        // The eye stands at the origin: NaN first, then by distance, ties as filed.
        std::vector<i64> expected;
        std::vector<std::pair<float, size_t>> finite;
        for (size_t i = 0; i < depths.size(); ++i) {
            if (std::isnan(depths[i]))
                expected.push_back(5 + i64(i));
            else
                finite.emplace_back(depths[i] * depths[i], i);
        }
        std::stable_sort(finite.begin(), finite.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& entry : finite)
            expected.push_back(5 + i64(entry.second));

        GLRd::GLCallTrace trace;
        const std::vector<u32> pixels = DrawEntities({entity.get()});
        std::vector<i64> drawn;
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace.calls()[i] == "glDrawArrays" && trace.arguments(i)[2] >= 5)
                drawn.push_back(trace.arguments(i)[2]);
        EXPECT_EQ(expected, drawn);
        EXPECT_TRUE(Near(pixels[CENTRE] | 0xFF000000u, 64, 128, 64, 255, 3)) << Rgba(pixels[CENTRE]);
    }
}

// ---- models -----------------------------------------------------------------

SkinnedPictures ModelTest::DrawSkinnedModel(const Core::Model::MaterialLists* materials, u32 gpuFlags)
{
    SkinnedPictures pictures;
    Utils::RefPtr<Core::Node> owner(Core::Node::create(nullptr, Utils::String("owner"), Math::Vector3::ZERO,
                                                       Math::Quaternion::IDENTITY, Math::Vector3(1.2f, 1.2f, 0.5f)));
    auto makeModel = [&]() {
        Core::Model* model = Core::Model::create();
        EXPECT_EQ(0u, model->setGeometry(Load(TestSupport::SampleSkinnedGeof()), materials));
        return Utils::RefPtr<Core::Model>(model);
    };
    auto pose = [](Core::Model& model) {
        Core::Node* bone = model.getModelNode(Utils::String("bone1"));
        EXPECT_NE(nullptr, bone);
        bone->setOrientation(Math::Quaternion(0.6f, Math::Vector3(0.6f, 0.8f, 0.0f)));
        bone->setPosition(Math::Vector3(0.3f, 1.0f, 0.0f));
        model.setNeedsUpdate();
    };

    Utils::RefPtr<Core::Model> gpuModel = makeModel();
    EXPECT_EQ(1u, gpuModel->getMeshCount());
    Core::Mesh* gpuMesh = gpuModel->getMesh(0);
    EXPECT_EQ(u32(Core::SKINNING_GPU), gpuMesh->GetSkinningMode());
    EXPECT_EQ(gpuFlags, gpuMesh->GetMaterial(0)->GetEffectFlags());
    EXPECT_EQ(2u, gpuMesh->GetSubMeshes()[0]->renderData().m_nBoneCount);
    owner->attachObject(gpuModel.get());
    gpuModel->AddRef();
    pictures.bind = DrawEntities({gpuModel.get()});
    pose(*gpuModel);
    pictures.gpu = DrawEntities({gpuModel.get()});
    owner->detachObject();
    gpuModel->Release();

    Core::Configs::set(Core::Configs::CONFIG_SKINNING, 1);
    Utils::RefPtr<Core::Model> cpuModel = makeModel();
    Core::Mesh* cpuMesh = cpuModel->getMesh(0);
    EXPECT_EQ(u32(Core::SKINNING_CPU), cpuMesh->GetSkinningMode());
    EXPECT_EQ(0u, cpuMesh->GetMaterial(0)->GetEffectFlags());
    EXPECT_EQ(0u, cpuMesh->GetSubMeshes()[0]->renderData().m_nBoneCount);
    owner->attachObject(cpuModel.get());
    cpuModel->AddRef();
    pose(*cpuModel);
    pictures.cpu = DrawEntities({cpuModel.get()});
    owner->detachObject();
    cpuModel->Release();
    Core::Configs::reset();
    return pictures;
}

// Both skinnings pose the model alike, and the pose shows.
void ExpectTheSamePosedPicture(const SkinnedPictures& pictures)
{
    ASSERT_EQ(pictures.gpu.size(), pictures.cpu.size());
    int covered = 0, differsFromBind = 0;
    for (size_t i = 0; i < pictures.gpu.size(); ++i) {
        const u32 gpu = pictures.gpu[i], cpu = pictures.cpu[i];
        for (int c = 0; c < 4; ++c) {
            const int a = int((gpu >> (8 * c)) & 0xFF), b = int((cpu >> (8 * c)) & 0xFF);
            ASSERT_LE(std::abs(a - b), 1) << "sample " << i << std::hex << ": gpu " << gpu << ", cpu " << cpu;
        }
        covered += (cpu & 0xFFFFFF) != 0 ? 1 : 0;
        differsFromBind += cpu != pictures.bind[i] ? 1 : 0;
    }
    EXPECT_GT(covered, int(pictures.gpu.size()) / 16);
    EXPECT_GT(differsFromBind, 16);
}

TEST_F(ModelTest, GpuAndCpuSkinnedModelsDrawTheSamePicture)
{
    const Core::Model::MaterialLists materials = {{Utils::String("models/skin.skinmat")}};
    ExpectTheSamePosedPicture(DrawSkinnedModel(&materials, 0x200));
}

// The shipped fallback material ("core/error_material.mat": the "unlit"
// effect in flat magenta) on a skinned model without material lists: its
// GPU-skin variant poses the model as the CPU path does.
TEST_F(ModelTest, TheShippedFallbackMaterialPosesGpuSkinnedModels)
{
    Vfs::FileSystem* const files = Vfs::FileSystem::getInstance();
    files->UnmountAll();
    m_pPipeline->Shutdown();
    for (const char* archive : {"core.lpk", "shaders.lpk"}) {
        const std::string path = std::string(ENGINE_CONTENT_DIR) + "/" + archive;
        ASSERT_EQ(0u, files->Mount(new Vfs::LpkPackage(Utils::String(path.c_str())))) << path;
    }
    m_pPipeline->Initialize();
    m_Handlers.AddEngineHandlers();
    // Its white texture is a raw image in a texture file; the codecs stay registered for the process.
    ImageLib::RegisterStandardCodecs();

    const SkinnedPictures pictures = DrawSkinnedModel(nullptr, 0x200);
    ExpectTheSamePosedPicture(pictures);
    for (const u32 pixel : pictures.cpu)
        EXPECT_TRUE((pixel & 0xFFFFFF) == 0 || (pixel & 0xFFFFFF) == 0xFF00FF) << std::hex << pixel;
}

TEST_F(ModelTest, TheNodeTreeMirrorsTheFramesAndMaterialsFallBack)
{
    TestSupport::GeofFile file = TestSupport::SampleSkinnedGeof();
    file.meshes[0].subsets = {0, 1};
    file.subsets = {{0, 3}, {3, 3}};
    Utils::RefPtr<Core::Model> model(Core::Model::create());
    EXPECT_EQ(31u, model->setGeometry(nullptr));

    // The list names a missing file for subset 0 and is one short for subset 1.
    const Core::Model::MaterialLists materials = {{Utils::String("models/missing.skinmat")}};
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, model->setGeometry(Load(file), &materials));
    EXPECT_TRUE(log.has("Material [models/missing.skinmat] cannot be loaded; the error material stands in."));
    EXPECT_EQ("root", model->getRootNode()->getName());
    Core::Node* bone = model->getModelNode(Utils::String("bone1"));
    ASSERT_NE(nullptr, bone);
    EXPECT_EQ(model->getRootNode(), bone->getParentNode());
    EXPECT_FLOAT_EQ(1.0f, bone->getPosition().y);
    Core::Mesh* mesh = model->getMesh(0);
    ASSERT_NE(nullptr, mesh);
    ASSERT_EQ(2u, mesh->GetMaterialCount());
    for (u32 k = 0; k < 2; ++k) {
        EXPECT_EQ(Core::Model::ERROR_MATERIAL, mesh->GetMaterial(k)->GetName());
        const int slot = mesh->GetMaterial(k)->GetEffectSlot();
        ASSERT_GE(slot, 0);
        EXPECT_EQ("error", m_pPipeline->getInstance(slot)->m_Name);
    }
    ASSERT_EQ(2u, model->GetRenderableCount());
    const Core::RenderData& second = mesh->GetSubMeshes()[1]->renderData();
    EXPECT_EQ(6u, second.m_nIndexOffset); // 3 indices of 2 bytes
    EXPECT_EQ(3u, second.m_nIndexCount);
    EXPECT_EQ(&mesh->GetWorldTM(), second.m_pWorldMatrix);

    // Dummies follow a model node; names clash or must name a node.
    EXPECT_TRUE(model->addDummy(Utils::String("hand"), Utils::String("bone1")));
    EXPECT_FALSE(model->addDummy(Utils::String("hand"), Utils::String("root")));
    EXPECT_FALSE(model->addDummy(Utils::String("foot"), Utils::String("nowhere")));
    Core::Node* dummy = model->getDummyNode(Utils::String("hand"));
    ASSERT_NE(nullptr, dummy);
    EXPECT_EQ("hand_dummy", dummy->getName());
    Utils::RefPtr<Core::Node> owner(Core::Node::create(nullptr, Utils::String("owner")));
    owner->attachObject(model.get());
    model->AddRef();
    EXPECT_EQ(owner.get(), dummy->getParentNode());
    model->prepareRender();
    EXPECT_FLOAT_EQ(1.0f, dummy->getPosition().y);
    owner->detachObject();
    model->Release();
    EXPECT_EQ(nullptr, dummy->getParentNode());
}

TEST_F(ModelTest, MeshesBeyondTheGpuLimitsOrWithoutAnOwnerAreGuarded)
{
    // 33 bones, or 8 influences: the CPU skins; the palette is never cut.
    for (const auto& shape : {std::make_pair(33u, 4u), std::make_pair(3u, 8u)}) {
        Utils::RefPtr<Core::Model> model(Core::Model::create());
        ASSERT_EQ(0u, model->setGeometry(Load(TestSupport::SkinnedGridGeof(3, 3, shape.first, shape.second))));
        Core::Mesh* mesh = model->getMesh(0);
        ASSERT_NE(nullptr, mesh);
        EXPECT_EQ(u32(Core::SKINNING_CPU), mesh->GetSkinningMode());
        EXPECT_EQ(shape.first, u32(mesh->GetPalette().size()));
        EXPECT_EQ(0u, mesh->GetMaterial(0)->GetEffectFlags());
        for (Core::SubMesh* subMesh : mesh->GetSubMeshes())
            EXPECT_EQ(0u, subMesh->renderData().m_nBoneCount);
        model->prepareRender();
    }

    // A mesh no frame lists has no owner frame: no bone offsets, no mesh, nothing drawn.
    TestSupport::GeofFile orphan = TestSupport::SampleSkinnedGeof();
    orphan.frames[0].meshes.clear();
    Core::Geometry* geometry = Load(orphan);
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    Utils::RefPtr<Core::Model> model(Core::Model::create());
    ASSERT_EQ(0u, model->setGeometry(geometry));
    EXPECT_EQ(nullptr, model->getMesh(0));
    EXPECT_EQ(0u, model->GetRenderableCount());
    EXPECT_FALSE(geometry->BuildBoneOffsets(0));
    model->prepareRender();
    EXPECT_TRUE(DrawEntities({model.get()})[CENTRE] == 0xFF000000u);
}

} // namespace

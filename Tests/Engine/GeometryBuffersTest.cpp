// The GPU side of geometries on the headless device: shared streams and index
// buffers made once, CPU-skinning streams over the shared buffers, and the same
// picture from the GPU and the CPU skinning paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Engine/Geometry/core_CpuSkinning.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Variable.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/GeofWriter.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector4.h"

namespace {

using Core::Geometry;

const int SIZE = 32;

// "Rigid" draws the stream's positions as they are; "Skinned" blends them on
// the GPU by three rows per bone. Both colour a pixel by its normal.
const char* const SKIN_EFFECT =
    "<effect>\n"
    " <technique name=\"Rigid\">\n"
    "  <vertex><source>attribute vec3 a_position; attribute vec3 a_normal; varying vec4 v_colour;\n"
    "   void main() { v_colour = vec4(abs(a_normal), 1.0); gl_Position = vec4(a_position.xy * 0.6, 0.0, 1.0); }"
    "</source></vertex>\n"
    "  <pixel><source>precision mediump float; varying vec4 v_colour; void main() { gl_FragColor = v_colour; }"
    "</source></pixel>\n"
    " </technique>\n"
    " <technique name=\"Skinned\">\n"
    "  <vertex><source>attribute vec3 a_position; attribute vec3 a_normal; attribute vec4 a_blendIndices;\n"
    "   attribute vec4 a_blendWeights; uniform vec4 u_boneRows[6]; varying vec4 v_colour;\n"
    "   void main() {\n"
    "    vec3 p = vec3(0.0); vec3 n = vec3(0.0);\n"
    "    vec4 hp = vec4(a_position, 1.0); vec4 hn = vec4(a_normal, 0.0);\n"
    "    for (int j = 0; j &lt; 4; ++j) {\n"
    "     int b = int(a_blendIndices[j]) * 3; float w = a_blendWeights[j];\n"
    "     p += w * vec3(dot(u_boneRows[b], hp), dot(u_boneRows[b + 1], hp), dot(u_boneRows[b + 2], hp));\n"
    "     n += w * vec3(dot(u_boneRows[b], hn), dot(u_boneRows[b + 1], hn), dot(u_boneRows[b + 2], hn));\n"
    "    }\n"
    "    v_colour = vec4(abs(n), 1.0); gl_Position = vec4(p.xy * 0.6, 0.0, 1.0); }</source>\n"
    "   <variables><u_boneRows/></variables></vertex>\n"
    "  <pixel><source>precision mediump float; varying vec4 v_colour; void main() { gl_FragColor = v_colour; }"
    "</source></pixel>\n"
    " </technique>\n"
    "</effect>\n";

class GeometryBuffersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = SIZE;
        desc.m_nHeight = SIZE;
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pDevice = m_pHeadless->GetDevice();
    }

    void TearDown() override
    {
        Core::InputLayoutCache::getInstance()->Clear();
        m_pHeadless.reset();
    }

    static Geometry* Load(const TestSupport::GeofFile& file)
    {
        const std::vector<unsigned char> bytes = TestSupport::WriteGeof(file);
        u8* copy = new u8[bytes.size()];
        std::memcpy(copy, bytes.data(), bytes.size());
        Vfs::DataStream* stream = Vfs::DataStream::Create("models/skin.geo", copy, u32(bytes.size()));
        Geometry* geometry = new Geometry("models/skin.geo", nullptr, Base::RESOURCE_EXCLUSIVE);
        geometry->load(*stream);
        delete stream;
        return geometry;
    }

    std::vector<u32> Draw(Rd::Technique* technique, Rd::VertexStream* stream, Geometry::BufferData& buffer)
    {
        m_pDevice->BeginFrame();
        m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        Rd::RASTERIZER_DESC noCulling;
        noCulling.CullMode = Rd::CULL_NONE;
        m_pDevice->SetRasterizerState(&noCulling);
        Rd::DEPTH_STENCIL_DESC noDepth;
        noDepth.DepthEnable = false;
        m_pDevice->SetDepthStencilState(&noDepth);
        technique->Apply();
        if (Rd::Variable* rows = technique->GetVariable("u_boneRows"))
            rows->SetVector4Array(m_BoneRows, 6);
        m_pDevice->SetVertexStream(stream);
        m_pDevice->SetIndexBuffer(buffer.GetIndexBuffer(), 0);
        EXPECT_EQ(0u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, buffer.m_nIndices));
        m_pHeadless->GetContext()->Present();
        std::vector<u32> pixels;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x)
                pixels.push_back(m_pHeadless->ReadPixel(x, y));
        return pixels;
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
    Rd::RenderDevice* m_pDevice = nullptr;
    Math::Vector4 m_BoneRows[6];
};

TEST_F(GeometryBuffersTest, TheSharedStreamAndIndexBufferAreMadeOnceOnFirstRequest)
{
    Geometry* geometry = Load(TestSupport::SampleSkinnedGeof());
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    Geometry::BufferData& buffer = geometry->GetBufferData(0);

    Rd::VertexStream* stream = buffer.GetVertexStream();
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(stream, buffer.GetVertexStream());
    ASSERT_EQ(4u, stream->getVertexBufferCount()) << "with the blend data";
    const Rd::InputLayout* layout = stream->getInputLayout();
    ASSERT_EQ(4u, layout->GetStreamCount());
    EXPECT_EQ(24u, layout->GetStrideByIndex(0));
    EXPECT_EQ(8u, layout->GetStrideByIndex(1));
    EXPECT_EQ(16u, layout->GetStrideByIndex(2));
    EXPECT_EQ(20u, layout->GetStrideByIndex(3));

    Rd::IndexBuffer* indices = buffer.GetIndexBuffer();
    ASSERT_NE(nullptr, indices);
    EXPECT_EQ(indices, buffer.GetIndexBuffer());

    // A CPU-skinning stream has its own position buffer and shares the others.
    Rd::VertexBuffer* texCoords = stream->getVertexBuffer(1);
    const int before = texCoords->GetRefCount();
    Rd::VertexStream* skinned = buffer.CreateSkinnedVertexStream();
    ASSERT_NE(nullptr, skinned);
    Rd::VertexStream* second = buffer.CreateSkinnedVertexStream();
    ASSERT_NE(nullptr, second);
    ASSERT_EQ(3u, skinned->getVertexBufferCount());
    EXPECT_NE(stream->getVertexBuffer(0), skinned->getVertexBuffer(0));
    EXPECT_NE(skinned->getVertexBuffer(0), second->getVertexBuffer(0));
    EXPECT_EQ(texCoords, skinned->getVertexBuffer(1));
    EXPECT_EQ(stream->getVertexBuffer(2), second->getVertexBuffer(2));
    EXPECT_EQ(before + 2, texCoords->GetRefCount());
    EXPECT_EQ(3u, skinned->getInputLayout()->GetStreamCount()) << "no blend stream";
    skinned->Release();
    second->Release();
    EXPECT_EQ(before, texCoords->GetRefCount());
    geometry->Release();
}

TEST_F(GeometryBuffersTest, WithoutARenderDeviceNothingIsMade)
{
    Geometry* geometry = Load(TestSupport::SampleSkinnedGeof());
    Core::Root::getInstance()->pRenderDevice = nullptr;
    TestSupport::LogCapture log;
    Geometry::BufferData& buffer = geometry->GetBufferData(0);
    EXPECT_EQ(nullptr, buffer.GetVertexStream());
    EXPECT_EQ(nullptr, buffer.CreateSkinnedVertexStream());
    EXPECT_EQ(nullptr, buffer.GetIndexBuffer());
    EXPECT_TRUE(log.has("Geometry: no render device to make buffers with."));
    geometry->Release();
}

// Formats the split layouts cannot express (no texture coordinates leave a gap
// before the colour stream) give no stream rather than a wrong one; rigid
// buffers get no blend stream.
TEST_F(GeometryBuffersTest, StreamsFollowTheBuffersFormat)
{
    TestSupport::GeofFile file = TestSupport::SampleSkinnedGeof();
    file.meshes[0].bones = 0;
    file.boneTable.clear();
    file.buffers[0].format = 0x1 | 0x2 | 0x4 | 0x40;
    Geometry* rigid = Load(file);
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), rigid->GetLoadState());
    Rd::VertexStream* stream = rigid->GetBufferData(0).GetVertexStream();
    ASSERT_NE(nullptr, stream);
    EXPECT_EQ(3u, stream->getVertexBufferCount());
    EXPECT_EQ(16u, stream->getInputLayout()->GetStrideByIndex(2)) << "the tangent is always there";
    rigid->Release();

    file.buffers[0].format = 0x1 | 0x2 | 0x40;
    Geometry* untextured = Load(file);
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), untextured->GetLoadState());
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, untextured->GetBufferData(0).GetVertexStream());
    EXPECT_TRUE(log.has("Geometry: no input layout for vertex format [0xc3]."));
    EXPECT_NE(nullptr, untextured->GetBufferData(0).GetIndexBuffer());
    untextured->Release();
}

TEST_F(GeometryBuffersTest, GpuAndCpuSkinningDrawTheSamePicture)
{
    // Bone 1 (the child frame, one unit up) turns about y and x and moves right.
    Geometry* geometry = Load(TestSupport::SampleSkinnedGeof());
    ASSERT_EQ(u32(Base::RESOURCE_LOADED), geometry->GetLoadState());
    ASSERT_TRUE(geometry->BuildBoneOffsets(0));
    const Geometry::MeshData& mesh = geometry->GetMesh(0);
    std::vector<Math::Matrix4> world = geometry->ComputeBindPose();
    Math::Matrix4 turn(Math::Quaternion(0.6f, Math::Vector3(0.6f, 0.8f, 0.0f)));
    world[1] = world[1] * turn;
    world[1].m[0][3] += 0.3f;
    Math::Matrix4 palette[2];
    for (u32 i = 0; i < 2; ++i) {
        const u32 frame = mesh.m_pBoneFrames[i];
        palette[i] = world[frame] * mesh.m_BoneOffsets[frame];
        for (u32 r = 0; r < 3; ++r)
            m_BoneRows[i * 3 + r] = Math::Vector4(palette[i].m[r][0], palette[i].m[r][1], palette[i].m[r][2],
                                                  palette[i].m[r][3]);
    }

    TestSupport::MountTestFiles(std::map<std::string, std::string>{{"shaders/skin.fx", SKIN_EFFECT}});
    Rd::GpuEffect* effect =
        static_cast<Rd::GpuEffect*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_GPU_EFFECT));
    ASSERT_EQ(0u, effect->LoadFromFile("shaders/skin.fx", nullptr));
    Rd::Technique* rigid = effect->GetTechnique("Rigid");
    Rd::Technique* skinning = effect->GetTechnique("Skinned");
    ASSERT_NE(nullptr, rigid);
    ASSERT_NE(nullptr, skinning);

    Geometry::BufferData& buffer = geometry->GetBufferData(0);
    const std::vector<u32> gpu = Draw(skinning, buffer.GetVertexStream(), buffer);

    Rd::VertexStream* cpuStream = buffer.CreateSkinnedVertexStream();
    ASSERT_NE(nullptr, cpuStream);
    Core::SkinSource source;
    source.m_pPositionsNormals = buffer.m_PositionsNormals.data();
    source.m_pBlendData = buffer.m_BlendData.data();
    source.m_nVertices = buffer.m_nVertices;
    source.m_nInfluences = buffer.m_nInfluences;
    ASSERT_TRUE(Core::SkinVertexStream(source, palette, 2, cpuStream));
    const std::vector<u32> cpu = Draw(rigid, cpuStream, buffer);

    // The unskinned picture differs, so the comparison means something.
    Rd::VertexStream* bindStream = buffer.CreateSkinnedVertexStream();
    const std::vector<u32> bind = Draw(rigid, bindStream, buffer);

    int covered = 0, differsFromBind = 0;
    for (size_t i = 0; i < gpu.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            const int a = int((gpu[i] >> (8 * c)) & 0xFF), b = int((cpu[i] >> (8 * c)) & 0xFF);
            ASSERT_LE(std::abs(a - b), 1) << "pixel " << i % SIZE << ", " << i / SIZE << std::hex << ": gpu "
                                          << gpu[i] << ", cpu " << cpu[i];
        }
        covered += (cpu[i] & 0xFFFFFF) != 0 ? 1 : 0;
        differsFromBind += cpu[i] != bind[i] ? 1 : 0;
    }
    EXPECT_GT(covered, SIZE * SIZE / 16);
    EXPECT_GT(differsFromBind, SIZE);

    bindStream->Release();
    cpuStream->Release();
    effect->Release();
    geometry->Release();
}

} // namespace

#pragma once
// A headless render device published through the engine root, a fresh 3D
// pipeline over a shader library the test writes, and helpers that draw a
// full-surface quad with a material and read the pixels back.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Render/core_EffectInstance.h"
#include "Engine/Render/core_Material.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderBufferObject.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_RenderTargetView.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Variable.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/PixelCompare.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace RenderTest {

// A technique that draws positions (already in clip space through u_world and
// u_viewProj) in the colour its pixel source computes. The pixel source sees
// the uniforms it declares itself.
inline std::string Technique(const std::string& name, const std::string& pixelUniforms,
                             const std::string& pixelBody, const std::string& pixelVariables)
{
    return "  <technique name=\"" + name +
           "\">\n"
           "   <vertex><source>attribute vec3 a_position; attribute vec2 a_texcoord0; varying vec2 v_uv;\n"
           "    uniform mat4 u_viewProj; uniform mat4 u_world;\n"
           "    void main() { v_uv = a_texcoord0; gl_Position = u_viewProj * (u_world * vec4(a_position, 1.0)); }"
           "</source><variables><u_viewProj/><u_world/></variables></vertex>\n"
           "   <pixel><source>varying vec2 v_uv;\n" +
           pixelUniforms + "\nvoid main() {\n" + pixelBody + "\n}</source><variables>" + pixelVariables +
           "</variables></pixel>\n"
           "  </technique>\n";
}

inline std::string Effect(const std::string& techniques)
{
    return "<effect>\n" + techniques + "</effect>\n";
}

// The magenta error effect and its library entry, as the engine ships them.
inline std::string ErrorEffect()
{
    return Effect(Technique("lighting", "", "gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0);", ""));
}

inline std::string LibraryEffect(const std::string& name, const std::string& techniques)
{
    return " <effect name=\"" + name + "\">\n" + techniques + " </effect>\n";
}

inline std::string LibraryTechnique(const std::string& name, const std::string& params)
{
    return "  <technique name=\"" + name + "\">\n" + params + "  </technique>\n";
}

inline std::string Param(const std::string& name, int usage, int type, bool shared = false,
                         const std::string& defaultText = std::string())
{
    std::string text = "   <p name=\"" + name + "\" usage=\"" + std::to_string(usage) + "\" type=\"" +
                       std::to_string(type) + "\"";
    if (shared)
        text += " shared=\"1\"";
    if (!defaultText.empty())
        text += " default=\"" + defaultText + "\"";
    return text + "/>\n";
}

// The frame and object uniforms every test technique has.
inline std::string TransformParams()
{
    return Param("u_viewProj", 0, 6, true) + Param("u_world", 1, 6);
}

inline bool Near(unsigned pixel, int r, int g, int b, int a, int tolerance = 2)
{
    return TestSupport::PixelNear(pixel, r, g, b, a, tolerance);
}

inline std::string Rgba(unsigned pixel)
{
    return TestSupport::PixelRgba(pixel);
}

class RenderFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        StartDevice(8, 8);
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pPipeline = Core::RenderPipeline::getInstance();
        m_pPipeline->Shutdown();
        m_pPipeline->SetShadowMode(0);
        m_pPipeline->SetCamera(nullptr);
        m_pPipeline->SetTechniqueName(Utils::String("lighting"));
    }

    void TearDown() override
    {
        m_pPipeline->Shutdown();
        ReleaseQuad();
        Utils::SafeRelease(m_pColourTarget);
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pHeadless.reset();
    }

    // (Re)starts the headless device with a surface of the given size.
    void StartDevice(int width, int height)
    {
        Utils::SafeRelease(m_pColourTarget);
        m_pHeadless.reset();
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_nWidth = width;
        desc.m_nHeight = height;
        m_pHeadless.reset(new TestSupport::EngineRoot(desc));
        m_pDevice = m_pHeadless->GetDevice();
    }

    // Mounts the files and loads the library from them.
    void LoadLibrary(const std::map<std::string, std::string>& files)
    {
        TestSupport::MountTestFiles(files);
        m_pPipeline->Initialize();
    }

    // The shipped shader library with a white picture and the given files
    // beside it, and the pipeline started on them: what the drawing tests of
    // real techniques draw with.
    void LoadShippedShaders(std::map<std::string, std::vector<unsigned char>> files = {})
    {
        ImageLib::RegisterStandardCodecs();
        const TestSupport::Bytes white = TestSupport::EncodePng(1, 1, 4, {255, 255, 255, 255});
        files["core/white.tex"] = TestSupport::WriteTexfV1(TestSupport::TexfFace(4, white));
        TestSupport::MountTestFiles(files);
        const std::string shaders = std::string(ENGINE_CONTENT_DIR) + "/shaders.lpk";
        ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(shaders))));
        m_pPipeline->Initialize();
    }

    // A quad over the whole surface with texture coordinates 0..1.
    Rd::VertexStream* Quad()
    {
        if (m_pQuad)
            return m_pQuad;
        struct Vertex
        {
            float x, y, z, u, v;
        };
        const Vertex quad[4] = {{-1.0f, -1.0f, 0.0f, 0.0f, 0.0f},
                                {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
                                {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f},
                                {1.0f, 1.0f, 0.0f, 1.0f, 1.0f}};
        Rd::VertexBuffer* buffer = static_cast<Rd::VertexBuffer*>(
            m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_VERTEX_BUFFER));
        buffer->Create(Rd::BUFFER_DESC(sizeof(quad), Rd::USAGE_STATIC));
        buffer->Update(0, 0, quad);
        Rd::InputLayout* layout = m_pDevice->CreateInputLayout();
        layout->AddElement(0, 0, Rd::InputLayout::ET_FLOAT3, Rd::InputLayout::ST_POSITION, 0);
        layout->AddElement(0, 12, Rd::InputLayout::ET_FLOAT2, Rd::InputLayout::ST_TEXCOORD, 0);
        layout->Build();
        m_pQuad = m_pDevice->CreateVertexStream({buffer}, layout);
        return m_pQuad;
    }

    void ReleaseQuad() { Utils::SafeRelease(m_pQuad); }

    // An 8 x 8 colour target with alpha: the drawing surface has none to show
    // the alpha a technique writes.
    Rd::RenderBufferObject* ColourTarget()
    {
        if (m_pColourTarget)
            return m_pColourTarget;
        Rd::RenderTargetView* view = static_cast<Rd::RenderTargetView*>(
            m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_RENDER_TARGET_VIEW));
        Rd::RT_DESC desc;
        desc.m_nWidth = desc.m_nHeight = 8;
        view->Initialize(desc);
        m_pColourTarget = m_pDevice->CreateRenderBufferObject(view, nullptr);
        return m_pColourTarget;
    }

    // Clears to black and draws the quad with the material's variant and
    // technique into the colour target; answers its pixel (4, 4), RGBA.
    unsigned DrawWith(Core::Material* material, const std::string& technique = "lighting")
    {
        m_pDevice->BeginFrame();
        if (m_pDevice->PushRenderBufferObject(ColourTarget()) != RESULT_OK)
            return 0;
        const unsigned pixel = DrawQuadWith(material, technique);
        m_pDevice->PopRenderBufferObject();
        return pixel;
    }

    unsigned DrawQuadWith(Core::Material* material, const std::string& technique)
    {
        m_pDevice->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
        Core::EffectInstance* instance = m_pPipeline->getInstance(material->GetEffectSlot());
        Core::EffectInstance::Technique* drawn = instance ? instance->GetTechnique(technique) : nullptr;
        if (!drawn)
            return 0;
        drawn->m_pTechnique->Apply();
        for (const Core::EffectInstance::Parameter& parameter : drawn->m_FrameParams)
            parameter.m_pVariable->SetMatrix4(Math::Matrix4::IDENTITY);
        for (const Core::EffectInstance::Parameter& parameter : drawn->m_ObjectParams)
            parameter.m_pVariable->SetMatrix4(Math::Matrix4::IDENTITY);
        material->ApplyParameters(technique);
        m_pDevice->SetVertexStream(Quad());
        m_pDevice->DrawPrimitive(Rd::PT_TRIANGLE_STRIP, 0, 4);
        unsigned char rgba[4] = {};
        glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return unsigned(rgba[0]) | (unsigned(rgba[1]) << 8) | (unsigned(rgba[2]) << 16) | (unsigned(rgba[3]) << 24);
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pHeadless;
    Rd::RenderDevice* m_pDevice = nullptr;
    Core::RenderPipeline* m_pPipeline = nullptr;
    Rd::VertexStream* m_pQuad = nullptr;
    Rd::RenderBufferObject* m_pColourTarget = nullptr;
};

} // namespace RenderTest

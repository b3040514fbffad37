#pragma once
// A headless render device per test, and the small scene most tests draw: one
// effect with a colour technique and a triangle over the centre of the surface.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GLRenderDeviceES/gl_BufferMapping.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_DataStream.h"
#include "RenderDevice/rd_GpuEffect.h"
#include "RenderDevice/rd_InputLayout.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Technique.h"
#include "RenderDevice/rd_Variable.h"
#include "TestSupport/EffectWriter.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/PixelCompare.h"
#include "Tier0/Math/math_ColourValue.h"

namespace GLTest {

// Position (3 floats) and a packed colour: 16 bytes a vertex.
struct ColourVertex
{
    float x, y, z;
    unsigned colour;
};

// A triangle that covers the centre of the surface and none of its corners.
inline void FillTriangle(ColourVertex* vertices, unsigned colour)
{
    vertices[0] = {-0.5f, -0.5f, 0.0f, colour};
    vertices[1] = {0.5f, -0.5f, 0.0f, colour};
    vertices[2] = {0.0f, 0.5f, 0.0f, colour};
}

// Vertex colour, a technique that paints a uniform colour, and one that draws
// a texture ("Textured").
inline std::string ColourEffectXml()
{
    return std::string("<effect>\n"
           " <technique name=\"VertexColour\">\n"
           "  <vertex><source>attribute vec4 a_color0; attribute vec3 a_position; varying vec4 v_colour;\n"
           "   void main() { v_colour = a_color0; gl_Position = vec4(a_position, 1.0); }</source></vertex>\n"
           "  <pixel><source>varying vec4 v_colour; void main() { gl_FragColor = v_colour; }</source></pixel>\n"
           " </technique>\n"
           " <technique name=\"Uniform\">\n"
           "  <vertex><source>attribute vec3 a_position; void main() { gl_Position = vec4(a_position, 1.0); }"
           "</source></vertex>\n"
           "  <pixel><source>uniform vec4 u_colour; void main() { gl_FragColor = u_colour; }</source>\n"
           "   <variables><u_colour/></variables></pixel>\n"
           " </technique>\n") +
           TestSupport::TexturedTechniqueXml("Textured", false) +
           "</effect>\n";
}

inline bool Near(unsigned pixel, int r, int g, int b, int a, int tolerance = 1)
{
    return TestSupport::PixelNear(pixel, r, g, b, a, tolerance);
}

inline std::string Rgba(unsigned pixel)
{
    return TestSupport::PixelRgba(pixel);
}

class DeviceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GLRd::SetForceStagingBuffers(false);
        m_pHeadless.reset(new GLRd::HeadlessDevice(Desc()));
        ASSERT_TRUE(m_pHeadless->IsReady());
        m_pDevice = m_pHeadless->GetDevice();
    }

    void TearDown() override
    {
        m_pHeadless.reset();
        GLRd::SetForceStagingBuffers(false);
    }

    virtual GLRd::HEADLESS_DEVICE_DESC Desc() const { return GLRd::HEADLESS_DEVICE_DESC(); }

    Rd::VertexBuffer* NewVertexBuffer(unsigned size, unsigned usage = Rd::USAGE_STATIC)
    {
        Rd::VertexBuffer* buffer =
            static_cast<Rd::VertexBuffer*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_VERTEX_BUFFER));
        if (buffer)
            buffer->Create(Rd::BUFFER_DESC(size, usage));
        return buffer;
    }

    Rd::IndexBuffer* NewIndexBuffer(unsigned size, bool is16Bit = true)
    {
        Rd::IndexBuffer* buffer =
            static_cast<Rd::IndexBuffer*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_INDEX_BUFFER));
        if (buffer)
            buffer->Create(Rd::BUFFER_DESC(size, Rd::USAGE_STATIC, is16Bit ? 1 : 0));
        return buffer;
    }

    // Position and colour 0 in stream 0.
    Rd::InputLayout* NewColourLayout()
    {
        Rd::InputLayout* layout = m_pDevice->CreateInputLayout();
        layout->AddElement(0, 0, Rd::InputLayout::ET_FLOAT3, Rd::InputLayout::ST_POSITION, 0);
        layout->AddElement(0, 12, Rd::InputLayout::ET_COLOUR, Rd::InputLayout::ST_COLOUR, 0);
        layout->Build();
        return layout;
    }

    // The effect of ColourEffectXml, loaded through the file system; null on failure.
    Rd::GpuEffect* LoadColourEffect()
    {
        TestSupport::MountTestFiles(std::map<std::string, std::string>{{"shaders/colour.fx", ColourEffectXml()}});
        Rd::GpuEffect* effect =
            static_cast<Rd::GpuEffect*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_GPU_EFFECT));
        if (effect && effect->LoadFromFile("shaders/colour.fx", nullptr) != 0)
            Utils::SafeRelease(effect);
        return effect;
    }

    void ClearTo(const Math::ColourValue& colour)
    {
        m_pDevice->BeginFrame();
        m_pDevice->SetClearColor(colour);
        m_pDevice->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH | Rd::CLEAR_STENCIL);
    }

    unsigned Pixel(int x, int y) const { return m_pHeadless->ReadPixel(x, y); }

    // Draws the texture over the whole current target with the "Textured"
    // technique of the colour effect: v = 0 at the bottom, so a render-target
    // texture shows upright.
    void DrawTexture(Rd::GpuEffect* effect, Rd::Texture* texture)
    {
        struct Vertex
        {
            float x, y, z, u, v;
        };
        const Vertex quad[4] = {
            {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, -1.0f, 0.0f, 1.0f, 0.0f},
            {-1.0f, 1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 1.0f, 1.0f}};
        Rd::VertexBuffer* buffer = NewVertexBuffer(sizeof(quad));
        buffer->Update(0, 0, quad);
        Rd::InputLayout* layout = m_pDevice->CreateInputLayout();
        layout->AddElement(0, 0, Rd::InputLayout::ET_FLOAT3, Rd::InputLayout::ST_POSITION, 0);
        layout->AddElement(0, 12, Rd::InputLayout::ET_FLOAT2, Rd::InputLayout::ST_TEXCOORD, 0);
        layout->Build();
        Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, layout);
        Rd::Technique* technique = effect->GetTechnique("Textured");
        technique->Apply();
        technique->GetVariable("u_texture")->SetTexture(texture);
        m_pDevice->SetVertexStream(stream);
        m_pDevice->DrawPrimitive(Rd::PT_TRIANGLE_STRIP, 0, 4);
        stream->Release();
    }

    std::unique_ptr<GLRd::HeadlessDevice> m_pHeadless;
    Rd::RenderDevice* m_pDevice = nullptr;
};

} // namespace GLTest

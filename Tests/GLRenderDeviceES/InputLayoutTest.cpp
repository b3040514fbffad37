#include <GLES2/gl2.h>

#include <algorithm>
#include <vector>

#include "GLTestFixture.h"
#include "GLRenderDeviceES/gl_BufferMapping.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "GLRenderDeviceES/gl_ForeignDrawing.h"
#include "TestSupport/AssertRecorder.h"

namespace {

using GLTest::DeviceTest;
using Rd::InputLayout;

struct ElementCase
{
    u32 stream;
    u32 offset;
    InputLayout::ElementType type;
    InputLayout::SemanticType semantic;
    u32 index;
    u32 slot; // expected after Build
};

TEST_F(DeviceTest, BuildDerivesStridesSlotsAndTheAttributeMask)
{
    const u32 none = InputLayout::NO_SLOT;
    const ElementCase elements[] = {
        {0, 0, InputLayout::ET_FLOAT3, InputLayout::ST_POSITION, 0, 0},
        {0, 12, InputLayout::ET_FLOAT3, InputLayout::ST_NORMAL, 0, 1},
        {0, 24, InputLayout::ET_COLOUR, InputLayout::ST_COLOUR, 0, 2},
        {1, 0, InputLayout::ET_COLOUR, InputLayout::ST_COLOUR, 1, 3},
        {1, 4, InputLayout::ET_COLOUR, InputLayout::ST_COLOUR, 2, none}, // no third colour
        {1, 8, InputLayout::ET_FLOAT4, InputLayout::ST_TANGENT, 0, 4},
        {1, 24, InputLayout::ET_UBYTE4, InputLayout::ST_BLEND_INDICES, 0, 5},
        {1, 28, InputLayout::ET_SHORT4, InputLayout::ST_BLEND_WEIGHTS, 0, 6},
        {2, 0, InputLayout::ET_FLOAT2, InputLayout::ST_TEXCOORD, 0, 7},
        {2, 8, InputLayout::ET_SHORT2, InputLayout::ST_TEXCOORD, 1, 8},
        {2, 12, InputLayout::ET_FLOAT1, InputLayout::ST_TEXCOORD, 2, 9},
        {2, 16, InputLayout::ET_UBYTE4N, InputLayout::ST_TEXCOORD, 3, none},
        {2, 20, InputLayout::ElementType(9), InputLayout::ST_POSITION, 1, 0}, // no size
    };
    InputLayout* layout = m_pDevice->CreateInputLayout();
    for (const ElementCase& e : elements)
        layout->AddElement(e.stream, e.offset, e.type, e.semantic, e.index);
    ASSERT_EQ(0u, layout->Build());

    ASSERT_EQ(3u, layout->GetStreamCount());
    EXPECT_EQ(12u + 12u + 4u, layout->GetStrides()[0]);
    EXPECT_EQ(4u + 4u + 16u + 4u + 8u, layout->GetStrideByIndex(1));
    EXPECT_EQ(8u + 4u + 4u + 4u, layout->GetStrideByIndex(2));
    for (size_t i = 0; i < layout->GetElements().size(); ++i)
        EXPECT_EQ(elements[i].slot, layout->GetElements()[i].Slot) << "element " << i;

    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(0u, layout->GetStrideByIndex(3));
    EXPECT_TRUE(asserts.saw("i<m_nStrides"));
    layout->Release();
}

TEST_F(DeviceTest, LayoutsWithAGapInTheirStreamsAreRefused)
{
    InputLayout* layout = m_pDevice->CreateInputLayout();
    layout->AddElement(0, 0, InputLayout::ET_FLOAT3, InputLayout::ST_POSITION, 0);
    layout->AddElement(2, 0, InputLayout::ET_FLOAT2, InputLayout::ST_TEXCOORD, 0);
    EXPECT_EQ(31u, layout->Build());
    EXPECT_EQ(0u, layout->GetStreamCount());
    layout->Release();
}

TEST_F(DeviceTest, VertexStreamsNeedBuffersAndALayout)
{
    TestSupport::AssertRecorder asserts;
    Rd::VertexStream* stream = m_pDevice->CreateVertexStream({}, nullptr);
    EXPECT_TRUE(asserts.saw("! VBOs.empty() && pInputLayout != NULL"));
    m_pDevice->SetVertexStream(stream); // binds nothing, breaks nothing
    EXPECT_EQ(nullptr, stream->getVertexBuffer(0));
    EXPECT_TRUE(asserts.saw("i<m_vbos.size()"));
    stream->Release();
}

class StreamBindingTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        m_pEffect = LoadColourEffect();
        ASSERT_NE(nullptr, m_pEffect);
        m_pStream = m_pDevice->CreateVertexStream({NewVertexBuffer(48)}, NewColourLayout());
        m_pDevice->BeginFrame();
    }

    void TearDown() override
    {
        Utils::SafeRelease(m_pStream);
        Utils::SafeRelease(m_pEffect);
        DeviceTest::TearDown();
    }

    Rd::GpuEffect* m_pEffect = nullptr;
    Rd::VertexStream* m_pStream = nullptr;
};

TEST_F(StreamBindingTest, BindingWaitsForATechniqueAndThenCostsNothingTwice)
{
    GLRd::GLCallTrace trace;
    m_pDevice->SetVertexStream(m_pStream);
    EXPECT_EQ(0u, trace.size());

    m_pEffect->GetTechnique("VertexColour")->Apply();
    trace.clear();
    m_pDevice->SetVertexStream(m_pStream);
    EXPECT_EQ(1u, trace.count("glBindBuffer"));
    EXPECT_EQ(2u, trace.count("glEnableVertexAttribArray"));
    EXPECT_EQ(2u, trace.count("glVertexAttribPointer"));

    trace.clear();
    m_pDevice->SetVertexStream(m_pStream);
    m_pEffect->GetTechnique("VertexColour")->Apply();
    EXPECT_EQ(0u, trace.size());
}

// A stream bound from a byte reads every attribute that far in; binding it
// from the same byte again costs nothing, from another byte binds again.
TEST_F(StreamBindingTest, AStreamBoundFromAByteReadsItsAttributesFromThere)
{
    m_pEffect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    const auto pointers = [](const GLRd::GLCallTrace& trace) {
        std::vector<i64> offsets;
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace.calls()[i] == "glVertexAttribPointer")
                offsets.push_back(trace.arguments(i)[5]);
        std::sort(offsets.begin(), offsets.end());
        return offsets;
    };
    GLRd::GLCallTrace trace;
    m_pDevice->SetVertexStream(m_pStream, 32);
    EXPECT_EQ((std::vector<i64>{32, 44}), pointers(trace)) << "position at 0, colour at 12, from byte 32";
    trace.clear();
    m_pDevice->SetVertexStream(m_pStream, 32);
    EXPECT_EQ(0u, trace.size());
    m_pDevice->SetVertexStream(m_pStream);
    EXPECT_EQ((std::vector<i64>{0, 12}), pointers(trace));
}

// Locks hand out the buffer's own memory exactly when mapping is in use.
TEST_F(DeviceTest, BufferLocksMapWhereMappingIsUsed)
{
    EXPECT_EQ(GLRd::IsBufferMappingUsed(), m_pDevice->MapsBufferLocks());
    GLRd::SetForceStagingBuffers(true);
    EXPECT_FALSE(m_pDevice->MapsBufferLocks());
    GLRd::SetForceStagingBuffers(false);
    EXPECT_EQ(GLRd::IsBufferMappingUsed(), m_pDevice->MapsBufferLocks());
}

TEST_F(StreamBindingTest, LayoutsWithTheSameMaskKeepTheirArraysEnabled)
{
    m_pEffect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    Rd::VertexStream* other = m_pDevice->CreateVertexStream({NewVertexBuffer(48)}, NewColourLayout());
    GLRd::GLCallTrace trace;
    m_pDevice->SetVertexStream(other);
    EXPECT_EQ(0u, trace.count("glDisableVertexAttribArray"));
    EXPECT_EQ(0u, trace.count("glEnableVertexAttribArray"));
    EXPECT_EQ(2u, trace.count("glVertexAttribPointer"));

    // A layout with another mask disables the arrays that are on.
    InputLayout* positions = m_pDevice->CreateInputLayout();
    positions->AddElement(0, 0, InputLayout::ET_FLOAT3, InputLayout::ST_POSITION, 0);
    positions->Build();
    Rd::VertexStream* third = m_pDevice->CreateVertexStream({NewVertexBuffer(36)}, positions);
    trace.clear();
    m_pDevice->SetVertexStream(third);
    EXPECT_EQ(2u, trace.count("glDisableVertexAttribArray"));
    EXPECT_EQ(1u, trace.count("glEnableVertexAttribArray"));
    third->Release();
    other->Release();
}

TEST_F(StreamBindingTest, EveryProgramReadsEachSlotFromTheSameLocation)
{
    // The second technique has no colour attribute: its position must still be
    // read from the array bound for the first.
    Rd::Technique* colour = m_pEffect->GetTechnique("VertexColour");
    Rd::Technique* uniform = m_pEffect->GetTechnique("Uniform");
    ASSERT_NE(nullptr, uniform);
    GLTest::ColourVertex vertices[3];
    GLTest::FillTriangle(vertices, 0xFF0000FFu);
    m_pStream->getVertexBuffer(0)->Update(0, 0, vertices);

    ClearTo(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    colour->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    uniform->Apply();
    uniform->GetVariable("u_colour")->SetColour(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f));
    m_pDevice->SetVertexStream(m_pStream); // already bound: no call
    m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3);
    m_pHeadless->GetContext()->Present();
    EXPECT_TRUE(GLTest::Near(Pixel(4, 4), 0, 255, 0, 255)) << GLTest::Rgba(Pixel(4, 4));
    EXPECT_TRUE(GLTest::Near(Pixel(0, 0), 0, 0, 0, 255)) << GLTest::Rgba(Pixel(0, 0));

    for (Rd::Technique* technique : {colour, uniform}) {
        technique->Apply();
        GLint program = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(0, glGetAttribLocation(GLuint(program), "a_position"));
    }
    GLint program = 0;
    colour->Apply();
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(2, glGetAttribLocation(GLuint(program), "a_color0"));
}

TEST_F(StreamBindingTest, BeginFrameKeepsTheBindingsOfTheLastFrame)
{
    m_pEffect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    GLRd::GLCallTrace trace;
    m_pDevice->BeginFrame();
    m_pEffect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    EXPECT_EQ(0u, trace.size());
    GLint enabled = 0;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(1, enabled);
}

TEST_F(StreamBindingTest, ForgettingTheBindingsDisablesEveryArrayAndBindsAgain)
{
    m_pEffect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    GLRd::GLCallTrace trace;
    GLRd::ForgetGLBindings();
    EXPECT_EQ(10u, trace.count("glDisableVertexAttribArray"));
    GLint enabled = 1;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(0, enabled);
    trace.clear();
    m_pEffect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(m_pStream);
    EXPECT_EQ(1u, trace.count("glUseProgram"));
    EXPECT_EQ(2u, trace.count("glVertexAttribPointer"));
}

} // namespace

// Bindings that must not outlive what they point at: a bound stream whose
// buffer is made again, and the index buffer set on the device.
#include "GLTestFixture.h"

namespace {

using GLTest::ColourVertex;
using GLTest::DeviceTest;

const unsigned STALE_RED = 0xFF0000FFu;
const unsigned GREEN = 0xFF00FF00u;

// Making a buffer again deletes its GL name; the attribute arrays bound before
// still read the deleted store (or none): the stream must be bound again.
TEST_F(DeviceTest, AStreamIsBoundAgainAfterItsBufferIsMadeAgain)
{
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    Rd::VertexBuffer* buffer = NewVertexBuffer(3 * sizeof(ColourVertex));
    ASSERT_NE(nullptr, buffer);
    ColourVertex vertices[3];
    GLTest::FillTriangle(vertices, STALE_RED);
    ASSERT_EQ(0u, buffer->Update(0, 0, vertices));
    buffer->AddRef(); // the stream takes over one reference
    Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());

    ClearTo(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
    effect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(stream);
    ASSERT_EQ(0u, m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3));

    ASSERT_EQ(0u, buffer->Create(Rd::BUFFER_DESC(3 * sizeof(ColourVertex), Rd::USAGE_STATIC)));
    GLTest::FillTriangle(vertices, GREEN);
    ASSERT_EQ(0u, buffer->Update(0, 0, vertices));
    m_pDevice->SetVertexStream(stream);
    ASSERT_EQ(0u, m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3));
    m_pHeadless->GetContext()->Present();
    EXPECT_TRUE(GLTest::Near(Pixel(4, 4), 0, 255, 0, 255)) << GLTest::Rgba(Pixel(4, 4));

    stream->Release();
    buffer->Release();
    effect->Release();
}

// The device does not own the index buffer it was given; once the buffer is
// gone an indexed draw must be refused, not read the freed object.
TEST_F(DeviceTest, AnIndexBufferReleasedWhileSetIsForgotten)
{
    Rd::IndexBuffer* indices = NewIndexBuffer(6);
    ASSERT_NE(nullptr, indices);
    m_pDevice->SetIndexBuffer(indices, 0);
    indices->Release();
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, 3));
}

} // namespace

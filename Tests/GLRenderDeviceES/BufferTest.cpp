#include <cstring>

#include "GLTestFixture.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "TestSupport/LogCapture.h"

namespace {

using GLTest::ColourVertex;
using GLTest::DeviceTest;

const unsigned RED = 0xFF0000FFu;
const unsigned STAGING_BLOCK = 0x20000;

class BufferTest : public DeviceTest
{
protected:
    // Fills the first three vertices of a buffer of the given size through a
    // lock and draws them over a blue clear; answers the centre and a corner.
    void DrawLockedTriangle(unsigned bufferSize, unsigned& centre, unsigned& corner)
    {
        Rd::GpuEffect* effect = LoadColourEffect();
        ASSERT_NE(nullptr, effect);
        Rd::VertexBuffer* buffer = NewVertexBuffer(bufferSize, Rd::USAGE_DYNAMIC);
        ASSERT_NE(nullptr, buffer);
        void* data = nullptr;
        ASSERT_EQ(0u, buffer->Lock(0, 0, &data, Rd::LOCK_DISCARD));
        ASSERT_NE(nullptr, data);
        GLTest::FillTriangle(static_cast<ColourVertex*>(data), RED);
        ASSERT_EQ(0u, buffer->Unlock());

        ClearTo(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
        effect->GetTechnique("VertexColour")->Apply();
        Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());
        m_pDevice->SetVertexStream(stream);
        EXPECT_EQ(0u, m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3));
        m_pHeadless->GetContext()->Present();
        centre = Pixel(4, 4);
        corner = Pixel(0, 7);
        stream->Release();
        effect->Release();
    }
};

TEST_F(BufferTest, TriangleFilledThroughMappingDrawsItsColour)
{
    ASSERT_TRUE(GLRd::IsBufferMappingUsed());
    unsigned centre = 0;
    unsigned corner = 0;
    DrawLockedTriangle(3 * sizeof(ColourVertex), centre, corner);
    EXPECT_TRUE(GLTest::Near(centre, 255, 0, 0, 255)) << GLTest::Rgba(centre);
    EXPECT_TRUE(GLTest::Near(corner, 0, 0, 255, 255)) << GLTest::Rgba(corner);
}

TEST_F(BufferTest, TriangleFilledThroughForcedStagingDrawsItsColour)
{
    GLRd::SetForceStagingBuffers(true);
    ASSERT_FALSE(GLRd::IsBufferMappingUsed());
    for (const unsigned size : {unsigned(3 * sizeof(ColourVertex)), STAGING_BLOCK + 1}) {
        unsigned centre = 0;
        unsigned corner = 0;
        DrawLockedTriangle(size, centre, corner);
        EXPECT_TRUE(GLTest::Near(centre, 255, 0, 0, 255)) << size << ": " << GLTest::Rgba(centre);
        EXPECT_TRUE(GLTest::Near(corner, 0, 0, 255, 255)) << size << ": " << GLTest::Rgba(corner);
    }
}

TEST_F(BufferTest, StagingUsesTheFixedBlockUpToItsSizeAndAllocatesBeyond)
{
    GLRd::SetForceStagingBuffers(true);
    Rd::VertexBuffer* small = NewVertexBuffer(STAGING_BLOCK);
    Rd::VertexBuffer* large = NewVertexBuffer(STAGING_BLOCK + 1);
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(0u, small->Lock(0, 0, &first, 0));
    ASSERT_EQ(0u, small->Unlock());
    ASSERT_EQ(0u, large->Lock(0, 0, &second, 0));
    EXPECT_NE(first, second);
    std::memset(second, 7, STAGING_BLOCK + 1); // the whole allocation is writable
    ASSERT_EQ(0u, large->Unlock());
    void* again = nullptr;
    ASSERT_EQ(0u, small->Lock(16, 32, &again, 0));
    EXPECT_EQ(first, again);
    ASSERT_EQ(0u, small->Unlock());
    small->Release();
    large->Release();
}

// A buffer bigger than the staging block keeps one block for its locks: every
// lock gets the same memory, and each unlock uploads what that lock wrote.
TEST_F(BufferTest, RepeatedLargeStagedLocksReuseTheBuffersBlockAndUploadEachTime)
{
    GLRd::SetForceStagingBuffers(true);
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    Rd::VertexBuffer* buffer = NewVertexBuffer(2 * STAGING_BLOCK, Rd::USAGE_DYNAMIC);
    Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());
    const unsigned GREEN = 0xFF00FF00u;
    void* first = nullptr;
    const struct
    {
        unsigned offset, size, colour; // size 0: the whole buffer
        int r, g;
    } locks[] = {{0, 0, RED, 255, 0}, {0, 0, GREEN, 0, 255}, {0, STAGING_BLOCK + 16, RED, 255, 0}};
    for (const auto& lock : locks) {
        void* data = nullptr;
        ASSERT_EQ(0u, buffer->Lock(lock.offset, lock.size, &data, Rd::LOCK_DISCARD));
        if (!first)
            first = data;
        EXPECT_EQ(first, data) << lock.size;
        GLTest::FillTriangle(static_cast<ColourVertex*>(data), lock.colour);
        ASSERT_EQ(0u, buffer->Unlock());

        ClearTo(Math::ColourValue(0.0f, 0.0f, 1.0f, 1.0f));
        effect->GetTechnique("VertexColour")->Apply();
        m_pDevice->SetVertexStream(stream);
        EXPECT_EQ(0u, m_pDevice->DrawPrimitive(Rd::PT_TRIANGLES, 0, 3));
        m_pHeadless->GetContext()->Present();
        EXPECT_TRUE(GLTest::Near(Pixel(4, 4), lock.r, lock.g, 0, 255)) << lock.size << ": " << GLTest::Rgba(Pixel(4, 4));
    }
    stream->Release();
    effect->Release();
}

TEST_F(BufferTest, DiscardOrphansTheWholeBufferSoLaterLocksAtAnOffsetFit)
{
    Rd::VertexBuffer* buffer = NewVertexBuffer(256);
    void* data = nullptr;
    GLRd::GLCallTrace trace;
    ASSERT_EQ(0u, buffer->Lock(0, 16, &data, Rd::LOCK_DISCARD));
    EXPECT_EQ(1u, trace.count("glBufferData"));
    ASSERT_EQ(0u, buffer->Unlock());
    trace.clear();
    ASSERT_EQ(0u, buffer->Lock(0, 16, &data, Rd::LOCK_KEEP));
    EXPECT_EQ(0u, trace.count("glBufferData"));
    ASSERT_EQ(0u, buffer->Unlock());

    ASSERT_EQ(0u, buffer->Lock(240, 16, &data, Rd::LOCK_KEEP));
    std::memset(data, 1, 16);
    ASSERT_EQ(0u, buffer->Unlock());
    buffer->Release();
}

TEST_F(BufferTest, LocksAndUnlocksThatCannotWorkAnswer31)
{
    TestSupport::LogCapture log;
    for (const bool staging : {false, true}) {
        GLRd::SetForceStagingBuffers(staging);
        Rd::VertexBuffer* vertices = NewVertexBuffer(64);
        Rd::IndexBuffer* never =
            static_cast<Rd::IndexBuffer*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_INDEX_BUFFER));
        void* data = nullptr;
        EXPECT_EQ(31u, vertices->Unlock()) << staging;
        EXPECT_EQ(31u, never->Lock(0, 0, &data, 0)) << staging;
        EXPECT_EQ(nullptr, data);
        EXPECT_EQ(31u, never->Unlock()) << staging;
        EXPECT_EQ(31u, vertices->Lock(60, 8, &data, 0)) << staging;
        EXPECT_EQ(31u, vertices->Lock(8, 0, &data, 0)) << staging;
        EXPECT_EQ(31u, vertices->Lock(0xFFFFFFF0u, 0x20u, &data, 0)) << staging;
        EXPECT_EQ(31u, vertices->Update(60, 8, &data)) << staging;
        ASSERT_EQ(0u, vertices->Lock(0, 0, &data, 0));
        EXPECT_EQ(31u, vertices->Lock(0, 0, &data, 0)) << "locked twice, " << staging;
        EXPECT_EQ(0u, vertices->Unlock());
        EXPECT_EQ(31u, vertices->Unlock()) << staging;
        never->Release();
        vertices->Release();
    }
    EXPECT_TRUE(log.contains("Unlock without a lock"));
}

TEST_F(BufferTest, StagingAllowsOneLockPerBufferKind)
{
    GLRd::SetForceStagingBuffers(true);
    Rd::VertexBuffer* a = NewVertexBuffer(64);
    Rd::VertexBuffer* b = NewVertexBuffer(64);
    Rd::IndexBuffer* indices = NewIndexBuffer(64);
    void* data = nullptr;
    ASSERT_EQ(0u, a->Lock(0, 0, &data, 0));
    EXPECT_EQ(31u, b->Lock(0, 0, &data, 0));
    EXPECT_EQ(0u, indices->Lock(0, 0, &data, 0));
    EXPECT_EQ(0u, indices->Unlock());
    EXPECT_EQ(0u, a->Unlock());
    EXPECT_EQ(0u, b->Lock(0, 0, &data, 0));
    EXPECT_EQ(0u, b->Unlock());
    a->Release();
    b->Release();
    indices->Release();
}

TEST_F(BufferTest, IndexedDrawReadsIndicesFromTheBaseOffset)
{
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    ColourVertex vertices[4];
    GLTest::FillTriangle(vertices, RED);
    vertices[3] = {0.9f, 0.9f, 0.0f, RED}; // unused by the indices drawn
    Rd::VertexBuffer* buffer = NewVertexBuffer(sizeof(vertices));
    buffer->Update(0, 0, vertices);
    for (const bool is16Bit : {true, false}) {
        Rd::IndexBuffer* indices = NewIndexBuffer(64, is16Bit);
        void* data = nullptr;
        ASSERT_EQ(0u, indices->Lock(0, 0, &data, Rd::LOCK_DISCARD));
        if (is16Bit) {
            const u16 values[] = {3, 3, 3, 3, 0, 1, 2};
            std::memcpy(data, values, sizeof(values));
        } else {
            const u32 values[] = {3, 3, 3, 3, 0, 1, 2};
            std::memcpy(data, values, sizeof(values));
        }
        ASSERT_EQ(0u, indices->Unlock());

        ClearTo(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        effect->GetTechnique("VertexColour")->Apply();
        buffer->AddRef();
        Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());
        m_pDevice->SetVertexStream(stream);
        m_pDevice->SetIndexBuffer(indices, is16Bit ? 2 * 2 : 2 * 4);
        EXPECT_EQ(0u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 2, 3));
        m_pHeadless->GetContext()->Present();
        EXPECT_TRUE(GLTest::Near(Pixel(4, 4), 255, 0, 0, 255)) << is16Bit << ": " << GLTest::Rgba(Pixel(4, 4));
        EXPECT_TRUE(GLTest::Near(Pixel(7, 7), 0, 0, 0, 255)) << is16Bit << ": " << GLTest::Rgba(Pixel(7, 7));
        stream->Release();
        indices->Release();
    }
    buffer->Release();
    effect->Release();
}

TEST_F(BufferTest, IndexedDrawWithoutAnIndexBufferAnswers31)
{
    m_pDevice->SetIndexBuffer(nullptr, 0);
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, 3));
    Rd::IndexBuffer* never =
        static_cast<Rd::IndexBuffer*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_INDEX_BUFFER));
    m_pDevice->SetIndexBuffer(never, 0);
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, 3));
    never->Release();
}

TEST_F(BufferTest, BuffersAreResourcesOfTheirTypes)
{
    Rd::VertexBuffer* vertices = NewVertexBuffer(16);
    Rd::IndexBuffer* indices = NewIndexBuffer(16);
    EXPECT_EQ("vbo", vertices->GetName());
    EXPECT_EQ("ibo", indices->GetName());
    EXPECT_EQ("GLVertexStream", vertices->GetResourceDesc()->GetTypeName());
    EXPECT_EQ("GLIndexStream", indices->GetResourceDesc()->GetTypeName());
    EXPECT_EQ(Rd::BUFFER_VERTEX, vertices->GetKind());
    EXPECT_EQ(Rd::BUFFER_INDEX, indices->GetKind());
    EXPECT_EQ(u32(Base::RESOURCE_LOADED), vertices->GetLoadState());
    vertices->Unload();
    EXPECT_EQ(u32(Base::RESOURCE_NOT_LOADED), vertices->GetLoadState());
    void* data = nullptr;
    EXPECT_EQ(31u, vertices->Lock(0, 0, &data, 0));
    EXPECT_EQ(31u, vertices->Load(nullptr, 0));
    vertices->Release();
    indices->Release();
}

} // namespace

namespace {

// GL reads indices straight from the buffer's store: a draw whose indices run
// past the end is refused before it reaches GL.
TEST_F(BufferTest, IndexedDrawsPastTheIndexBufferAreRefused)
{
    Rd::GpuEffect* effect = LoadColourEffect();
    ASSERT_NE(nullptr, effect);
    ColourVertex vertices[3];
    GLTest::FillTriangle(vertices, RED);
    Rd::VertexBuffer* buffer = NewVertexBuffer(sizeof(vertices));
    buffer->Update(0, 0, vertices);
    Rd::VertexStream* stream = m_pDevice->CreateVertexStream({buffer}, NewColourLayout());
    Rd::IndexBuffer* indices = NewIndexBuffer(6);
    const u16 values[] = {0, 1, 2};
    void* data = nullptr;
    ASSERT_EQ(0u, indices->Lock(0, 0, &data, Rd::LOCK_DISCARD));
    std::memcpy(data, values, sizeof(values));
    ASSERT_EQ(0u, indices->Unlock());

    ClearTo(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
    effect->GetTechnique("VertexColour")->Apply();
    m_pDevice->SetVertexStream(stream);
    m_pDevice->SetIndexBuffer(indices, 0);
    EXPECT_EQ(0u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, 3));
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 1, 3));
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, 1u << 24));
    m_pDevice->SetIndexBuffer(indices, 2);
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0, 3));
    m_pDevice->SetIndexBuffer(indices, 0);
    EXPECT_EQ(31u, m_pDevice->DrawIndexedPrimitive(Rd::PT_TRIANGLES, 0xFFFFFFFFu, 3));
    EXPECT_EQ(1u, m_pDevice->GetDrawCallCount());

    stream->Release();
    indices->Release();
    effect->Release();
}

} // namespace

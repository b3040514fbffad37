#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Render/core_MaterialParameter.h"
#include "Engine/Render2D/core_Mat2DPrefab.h"
#include "GLRenderDeviceES/gl_BufferMapping.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "Render2DFixture.h"
#include "RenderDevice/rd_Defines.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace {

using namespace Render2DTest;

class RenderPipeline2DTest : public Render2DFixture
{
protected:
    TestQuad* m_pFirst = nullptr;
};

// What the second of two world-space quads changes, and the draw calls that follow.
struct SplitCase
{
    const char* name;
    std::function<void(TestQuad& second)> change;
    u32 drawCalls;
};

TEST_F(RenderPipeline2DTest, WorldSpaceSpritesOfOneAtlasDrawInOneCallAndUVsDoNotSplit)
{
    TestQuad* a = Keep(new TestQuad(0, 0, 16, 16, m_pWhite, true));
    TestQuad* b = Keep(new TestQuad(20, 20, 40, 40, m_pWhite, true));
    const float otherUV[4] = {0.25f, 0.25f, 0.5f, 0.5f};
    b->setQuadTexCoords(0, otherUV, true, true, false);
    BeginFrame();
    m_pPipeline->DrawEntity(a);
    m_pPipeline->DrawEntity(b);
    EXPECT_EQ(1u, EndFrame());
    EXPECT_TRUE(Near(Pixel(8, 8), 255, 255, 255)) << Rgb(Pixel(8, 8));
    EXPECT_TRUE(Near(Pixel(30, 30), 255, 255, 255)) << Rgb(Pixel(30, 30));
    EXPECT_TRUE(Near(Pixel(18, 18), 0, 0, 0)) << Rgb(Pixel(18, 18));
}

TEST_F(RenderPipeline2DTest, RunsSplitOnTextureBlendAndParameterisedPrefabs)
{
    const SplitCase cases[] = {
        {"nothing", [](TestQuad&) {}, 1},
        {"another texture",
         [this](TestQuad& q) {
             Rd::Texture* red = MakeTexture(0xFF0000FFu, 0);
             q.setImage(Core::TextureAtlas::getInstance()->CreateImage(red, Utils::URect<int>()), true);
         },
         2},
        {"another blend pair", [](TestQuad& q) { q.setBlendType(Core::Simple2D::BLEND_TYPE_ADDITIVE); }, 2},
        {"grey prefab", [](TestQuad& q) { q.setMaterial(Core::Material2D::Create("GrayScale")); }, 2},
        {"UVNoise prefab on both",
         [this](TestQuad& q) {
             q.setMaterial(Core::Material2D::Create("UVNoise"));
             m_pFirst->setMaterial(Core::Material2D::Create("UVNoise"));
         },
         2},
        {"Normal material of its own", [](TestQuad& q) { q.setMaterial(Core::Material2D::Create("Normal")); }, 1},
    };
    for (const SplitCase& c : cases) {
        m_pFirst = Keep(new TestQuad(0, 0, 16, 16, m_pWhite, true));
        TestQuad* second = Keep(new TestQuad(20, 20, 40, 40, m_pWhite, true));
        c.change(*second);
        BeginFrame();
        m_pPipeline->DrawEntity(m_pFirst);
        m_pPipeline->DrawEntity(second);
        EXPECT_EQ(c.drawCalls, EndFrame()) << c.name;
    }
}

TEST_F(RenderPipeline2DTest, LocalSpaceEntityBetweenTwoCompatibleOnesMakesThreeDraws)
{
    TestQuad* a = Keep(new TestQuad(0, 0, 8, 8, m_pWhite, true));
    TestQuad* local = new TestQuad(0, 0, 8, 8, m_pWhite, false);
    Attach("local", local, Math::Vector3(20.0f, 20.0f, 0.0f));
    TestQuad* b = Keep(new TestQuad(40, 40, 48, 48, m_pWhite, true));
    BeginFrame();
    m_pPipeline->DrawEntity(a);
    m_pPipeline->DrawEntity(local);
    m_pPipeline->DrawEntity(b);
    EXPECT_EQ(3u, EndFrame());
    // The local quad is drawn through its node's matrix.
    EXPECT_TRUE(Near(Pixel(24, 24), 255, 255, 255)) << Rgb(Pixel(24, 24));
    EXPECT_TRUE(Near(Pixel(4, 24), 0, 0, 0)) << Rgb(Pixel(4, 24));
}

TEST_F(RenderPipeline2DTest, AFullBatchFlushesAndTheEntityContinuesInTheNext)
{
    QuadRun* first = Keep(new QuadRun(1000, m_pWhite));  // 4,000 vertices
    QuadRun* second = Keep(new QuadRun(2001, m_pWhite)); // 8,004 vertices
    BeginFrame();
    m_pPipeline->DrawEntity(first);
    EXPECT_EQ(4000u, m_pPipeline->GetPendingVertexCount());
    m_pPipeline->DrawEntity(second);
    EXPECT_EQ(1u, m_pDevice->GetDrawCallCount()) << "one flush of a full batch";
    EXPECT_EQ(4004u, m_pPipeline->GetPendingVertexCount());
    EXPECT_EQ(1u, m_pPipeline->GetPendingCommandCount());
    EXPECT_EQ(2u, EndFrame());
    EXPECT_TRUE(Near(Pixel(4, 4), 255, 255, 255));
}

// A full batch is drawn before the next entity is copied, also when that
// entity would only continue the last run: the quad after the filler starts a
// batch of its own and paints its corner. 2,000 quads fill both the vertices
// and the command table when each is a run of its own.
TEST_F(RenderPipeline2DTest, AQuadThatWouldContinueTheLastRunWaitsForAFullBatchToDraw)
{
    Rd::Texture* const red = MakeTexture(0xFF0000FFu, 0);
    struct Case
    {
        const char* name;
        std::function<std::vector<Core::Simple2D*>()> filler; // fills the batch; the last quad is red
        u32 fillerDraws;
    };
    const u32 table = Core::RenderPipeline2D::MAX_COMMANDS;
    const Case cases[] = {
        {"a full batch of one run", [&] { return std::vector<Core::Simple2D*>{Keep(new QuadRun(2000, red))}; }, 1},
        {"2,000 runs of two textures in turn",
         [&] {
             std::vector<Core::Simple2D*> quads;
             for (u32 i = 0; i < table; ++i)
                 quads.push_back(Keep(new TestQuad(0, 0, 8, 8, i % 2 == 0 ? m_pWhite : red, true)));
             return quads;
         },
         table},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Core::Simple2D*> filler = c.filler();
        TestQuad* const next = Keep(new TestQuad(40, 40, 56, 56, red, true));
        BeginFrame();
        for (Core::Simple2D* entity : filler)
            m_pPipeline->DrawEntity(entity);
        EXPECT_EQ(0u, m_pDevice->GetDrawCallCount());
        m_pPipeline->DrawEntity(next);
        EXPECT_EQ(c.fillerDraws, m_pDevice->GetDrawCallCount()) << "the filler drawn first";
        EXPECT_EQ(1u, m_pPipeline->GetPendingCommandCount());
        EXPECT_EQ(4u, m_pPipeline->GetPendingVertexCount());
        EXPECT_EQ(c.fillerDraws + 1, EndFrame());
        EXPECT_TRUE(Near(Pixel(48, 48), 255, 0, 0)) << Rgb(Pixel(48, 48));
        EXPECT_TRUE(Near(Pixel(4, 4), 255, 0, 0)) << Rgb(Pixel(4, 4));
    }
}

// One triangle of three vertices, right angle at (x, y), legs of the size.
class Triangle : public Core::Simple2D
{
public:
    Triangle(float x, float y, float size, Rd::Texture* texture)
    {
        allocVertices(3);
        const float xs[3] = {x, x + size, x};
        const float ys[3] = {y, y, y + size};
        for (int i = 0; i < 3; ++i) {
            m_Vertices[i].x = xs[i];
            m_Vertices[i].y = ys[i];
            m_Vertices[i].u = 0.5f;
            m_Vertices[i].v = 0.5f;
        }
        m_LocalBox.setExtents(x, y, 0.0f, x + size, y + size, 0.0f);
        setImage(Core::TextureAtlas::getInstance()->CreateImage(texture, Utils::URect<int>()), true);
        updateBlendFunc();
    }
    bool isWorldSpace() const override { return true; }
};

// Buffer writes go through staging while it lives, so every upload shows its
// size in the GL call list.
class StagingScope
{
public:
    StagingScope() { GLRd::SetForceStagingBuffers(true); }
    ~StagingScope() { GLRd::SetForceStagingBuffers(false); }
};

// Walks a GL call list: every draw may read only vertices that the last upload
// before it wrote (an upload replaces what the store held for the draws after
// it). The position attribute's pointer gives the vertex a draw counts from,
// and the batch's indices follow the quad pattern 4q, 4q+1, 4q+2, 4q+3, 4q+2,
// 4q+1. Counts the draws.
struct DrawCheck
{
    u32 arrays = 0, indexed = 0, bad = 0;
};

DrawCheck CheckDrawsReadUploadedVertices(const GLRd::GLCallTrace& trace)
{
    constexpr i64 ARRAY_BUFFER = 0x8892;
    const i64 vertexBytes = sizeof(Core::Simple2D::Vertex);
    DrawCheck check;
    std::map<i64, std::vector<bool>> written; // by buffer name, by store vertex
    i64 bound = 0;                            // the array buffer bound
    i64 read = 0;                             // the buffer the attributes read
    i64 base = 0;                             // store vertex the bound attributes start at
    const auto readable = [&written, &read](i64 first, i64 last) {
        const std::vector<bool>& store = written[read];
        for (i64 v = first; v <= last; ++v)
            if (v < 0 || v >= i64(store.size()) || !store[size_t(v)])
                return false;
        return true;
    };
    for (size_t i = 0; i < trace.size(); ++i) {
        const std::string& call = trace.calls()[i];
        const std::vector<i64>& args = trace.arguments(i);
        if (call == "glBindBuffer" && args[0] == ARRAY_BUFFER) {
            bound = args[1];
        } else if (call == "glBufferSubData" && args[0] == ARRAY_BUFFER) {
            const i64 first = args[1] / vertexBytes, end = (args[1] + args[2]) / vertexBytes;
            std::vector<bool>& store = written[bound];
            store.assign(size_t(end), false);
            std::fill(store.begin() + first, store.begin() + end, true);
        } else if (call == "glBufferData" && args[0] == ARRAY_BUFFER) {
            written[bound].clear(); // a new store: nothing written yet
        } else if (call == "glVertexAttribPointer" && args[0] == 0) {
            base = args[5] / vertexBytes; // the position lies at the vertex's first byte
            read = bound;
        } else if (call == "glDrawArrays") {
            ++check.arrays;
            check.bad += readable(base + args[1], base + args[1] + args[2] - 1) ? 0 : 1;
        } else if (call == "glDrawElements") {
            ++check.indexed;
            const i64 firstIndex = args[3] / 2; // 16-bit indices
            const i64 perQuad = Core::RenderPipeline2D::INDICES_PER_QUAD;
            const i64 firstVertex = 4 * (firstIndex / perQuad);
            const i64 lastVertex = 4 * ((firstIndex + args[1] - 1) / perQuad) + 3;
            check.bad += readable(base + firstVertex, base + lastVertex) ? 0 : 1;
        }
    }
    return check;
}

// Entities of three vertices are no whole quads: each is drawn on its own,
// however many come, so none is lost to a full command table; the sprite
// after them still joins a batch of its own vertices.
TEST_F(RenderPipeline2DTest, MoreEntitiesThanTheCommandTableHoldsThenASpriteAllDraw)
{
    const u32 count = Core::RenderPipeline2D::MAX_COMMANDS + 8;
    // The last four stand apart from the crowd in the bottom-left corner.
    const float spots[4][2] = {{16, 0}, {32, 0}, {48, 0}, {0, 16}};
    std::vector<Triangle*> triangles;
    for (u32 i = 0; i < count; ++i) {
        const u32 last = count - i <= 4 ? 4 - (count - i) : 4;
        const float x = last < 4 ? spots[last][0] : 0.0f;
        const float y = last < 4 ? spots[last][1] : 0.0f;
        triangles.push_back(Keep(new Triangle(x, y, 8.0f, m_pWhite)));
    }
    TestQuad* const sprite = Keep(new TestQuad(40, 40, 56, 56, m_pWhite, true));

    const StagingScope staging;
    GLRd::GLCallTrace trace;
    BeginFrame();
    for (Triangle* triangle : triangles)
        m_pPipeline->DrawEntity(triangle);
    m_pPipeline->DrawEntity(sprite);
    EXPECT_EQ(count + 1, EndFrame());

    const DrawCheck check = CheckDrawsReadUploadedVertices(trace);
    EXPECT_EQ(count, check.arrays);
    EXPECT_EQ(1u, check.indexed);
    EXPECT_EQ(0u, check.bad) << "draws reading vertices no upload wrote";
    for (const auto& spot : spots)
        EXPECT_TRUE(Near(Pixel(int(spot[0]) + 2, int(spot[1]) + 2), 255, 255, 255))
            << spot[0] << " " << spot[1] << ": " << Rgb(Pixel(int(spot[0]) + 2, int(spot[1]) + 2));
    EXPECT_TRUE(Near(Pixel(2, 2), 255, 255, 255)) << Rgb(Pixel(2, 2));
    EXPECT_TRUE(Near(Pixel(48, 48), 255, 255, 255)) << Rgb(Pixel(48, 48));
    EXPECT_TRUE(Near(Pixel(30, 30), 0, 0, 0)) << Rgb(Pixel(30, 30));
}

// Batches that overflow: the part that fits is drawn before the rest is
// copied, and no draw reads a vertex beyond its upload.
TEST_F(RenderPipeline2DTest, OverflowingBatchesDrawOnlyWhatTheirUploadsWrote)
{
    QuadRun* first = Keep(new QuadRun(1500, m_pWhite)); // 6,000 vertices
    QuadRun* second = Keep(new QuadRun(1500, m_pWhite));
    TestQuad* const sprite = Keep(new TestQuad(40, 40, 56, 56, m_pWhite, true));
    const StagingScope staging;
    GLRd::GLCallTrace trace;
    BeginFrame();
    m_pPipeline->DrawEntity(first);
    m_pPipeline->DrawEntity(second);
    m_pPipeline->DrawEntity(sprite);
    EndFrame();
    const DrawCheck check = CheckDrawsReadUploadedVertices(trace);
    EXPECT_EQ(2u, check.indexed) << "a full batch, then the rest with the sprite";
    EXPECT_EQ(0u, check.bad);
    EXPECT_TRUE(Near(Pixel(4, 4), 255, 255, 255));
    EXPECT_TRUE(Near(Pixel(48, 48), 255, 255, 255)) << Rgb(Pixel(48, 48));
}

// q quads of 2 x 2 pixels laid over a band of 64 x 8 pixels from (x, y): 32
// cells a row, 4 rows, and quads past the 128th cell again over the first.
class QuadGrid : public Core::Simple2D
{
public:
    QuadGrid(u32 quads, float x, float y, Rd::Texture* texture)
    {
        allocQuads(quads);
        for (u32 q = 0; q < quads; ++q) {
            const float x0 = x + float(q % 32) * 2.0f, y0 = y + float((q / 32) % 4) * 2.0f;
            const float xs[4] = {x0, x0 + 2.0f, x0, x0 + 2.0f};
            const float ys[4] = {y0, y0, y0 + 2.0f, y0 + 2.0f};
            for (int i = 0; i < 4; ++i) {
                m_Vertices[q * 4 + i].x = xs[i];
                m_Vertices[q * 4 + i].y = ys[i];
            }
        }
        m_LocalBox.setExtents(x, y, 0.0f, x + 64.0f, y + 8.0f, 0.0f);
        setImage(Core::TextureAtlas::getInstance()->CreateImage(texture, Utils::URect<int>()), true);
        updateBlendFunc();
    }
    bool isWorldSpace() const override { return true; }
};

// Every batch of a warm frame goes into the front of a store in place:
// nothing is orphaned or mapped, each upload carries only the vertices its
// batch wrote and writes a store no other upload of the frame wrote, no draw
// reads a vertex its upload did not write, a full batch is handed to the
// driver before the next is uploaded, and each batch paints its own band. Alike with buffer locks mapped or staged. 2,000 quads
// fill a batch: the first grid fills one, the 10 of the second and the first
// 1,990 of the third the next, the third's last 10 the last.
TEST_F(RenderPipeline2DTest, BatchesOfAFrameUploadWhatTheyWroteIntoTheStoreInPlace)
{
    const u32 colours[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u};
    QuadGrid* grids[3];
    for (int g = 0; g < 3; ++g)
        grids[g] = Keep(new QuadGrid(g == 1 ? 10 : 2000, 0.0f, float(g) * 16.0f, MakeTexture(colours[g], 0)));
    const auto frame = [&] {
        BeginFrame();
        for (QuadGrid* grid : grids)
            m_pPipeline->DrawEntity(grid);
        return EndFrame();
    };
    for (const bool staged : {false, true}) {
        SCOPED_TRACE(staged ? "staged" : "mapped where the context maps");
        GLRd::SetForceStagingBuffers(staged);
        frame();
        GLRd::GLCallTrace trace;
        EXPECT_EQ(4u, frame()) << "the middle batch holds two textures";
        GLRd::SetForceStagingBuffers(false);
        EXPECT_EQ(0u, trace.count("glBufferData")) << "never orphaned";
        EXPECT_EQ(0u, trace.count("glMapBufferOES"));
        const DrawCheck check = CheckDrawsReadUploadedVertices(trace);
        EXPECT_EQ(4u, check.indexed);
        EXPECT_EQ(0u, check.bad) << "draws reading vertices their upload did not write";
        std::vector<i64> uploads;
        std::vector<size_t> uploadedAt, submittedAt;
        std::set<i64> storesWritten;
        i64 bound = 0;
        for (size_t i = 0; i < trace.size(); ++i)
            if (trace.calls()[i] == "glBindBuffer" && trace.arguments(i)[0] == 0x8892) {
                bound = trace.arguments(i)[1];
            } else if (trace.calls()[i] == "glBufferSubData" && trace.arguments(i)[0] == 0x8892) {
                EXPECT_EQ(0, trace.arguments(i)[1]) << "written from the store's front";
                uploads.push_back(trace.arguments(i)[2] / i64(4 * sizeof(Core::Simple2D::Vertex)));
                uploadedAt.push_back(i);
                storesWritten.insert(bound);
            } else if (trace.calls()[i] == "glFlush") {
                submittedAt.push_back(i);
            }
        EXPECT_EQ((std::vector<i64>{2000, 2000, 10}), uploads) << "quads a batch";
        // A driver still drawing the first batch is not made to finish it
        // before the second is written.
        EXPECT_EQ(uploads.size(), storesWritten.size()) << "stores written, one an upload";
        // Each full batch goes to the driver once drawn, before the next upload.
        ASSERT_EQ(3u, uploadedAt.size());
        ASSERT_EQ(2u, submittedAt.size()) << "the two full batches, not the last";
        for (size_t k = 0; k < 2; ++k) {
            EXPECT_GT(submittedAt[k], uploadedAt[k]) << k;
            EXPECT_LT(submittedAt[k], uploadedAt[k + 1]) << k;
        }
        for (int g = 0; g < 3; ++g) {
            const u32 pixel = Pixel(4, g * 16 + 1);
            EXPECT_TRUE(Near(pixel, g == 0 ? 255 : 0, g == 1 ? 255 : 0, g == 2 ? 255 : 0)) << g << ": " << Rgb(pixel);
            EXPECT_TRUE(Near(Pixel(4, g * 16 + 12), 0, 0, 0)) << g;
        }
    }
}

// Parts of a compound drawn into world space take one call where they take
// one each drawn with their matrices, and paint the same pixels in the same
// order: overlapping parts of four colours on turned, scaled and moved nodes.
TEST_F(RenderPipeline2DTest, PartsCarriedIntoWorldSpacePaintWhatTheirMatricesPaint)
{
    Rd::Texture* atlas = MakeTexture(0xFFFFFFFFu, 0);
    struct Place
    {
        float x, y, degrees, scale;
        float r, g, b;
    } const places[] = {
        {20.0f, 20.0f, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f},
        {24.0f, 22.0f, 30.0f, 1.0f, 0.0f, 1.0f, 0.0f},
        {28.0f, 26.0f, 45.0f, 1.5f, 0.0f, 0.0f, 1.0f},
        {30.0f, 34.0f, -70.0f, 0.75f, 1.0f, 1.0f, 0.0f},
    };
    std::vector<TestQuad*> parts;
    for (const Place& place : places) {
        TestQuad* const part = new TestQuad(-6, -4, 10, 4, atlas, false);
        part->setColor(Math::ColourValue(place.r, place.g, place.b, 0.75f));
        Core::Node* const node = Attach("part" + std::to_string(parts.size()), part,
                                        Math::Vector3(place.x, place.y, 0.0f));
        node->setOrientation(Math::Quaternion(Math::degreesToRadians(place.degrees), Math::Vector3::UNIT_Z));
        node->setScale(Math::Vector3(place.scale, place.scale, 1.0f));
        parts.push_back(part);
    }
    const auto picture = [&](bool intoWorld) {
        BeginFrame();
        for (TestQuad* part : parts) {
            if (intoWorld)
                m_pPipeline->DrawEntityInWorld(part);
            else
                m_pPipeline->DrawEntity(part);
        }
        const u32 calls = EndFrame();
        return std::make_pair(calls, m_pHeadless->ReadPixels());
    };
    const auto withMatrices = picture(false);
    const auto inWorld = picture(true);
    EXPECT_EQ(4u, withMatrices.first);
    EXPECT_EQ(1u, inWorld.first);
    ASSERT_EQ(withMatrices.second.size(), inWorld.second.size());
    size_t differing = 0;
    for (size_t i = 0; i < inWorld.second.size(); ++i)
        differing += withMatrices.second[i] != inWorld.second[i] ? 1 : 0;
    EXPECT_EQ(0u, differing) << "bytes that differ";
    size_t painted = 0;
    for (size_t i = 0; i + 3 < inWorld.second.size(); i += 4)
        painted += (inWorld.second[i] | inWorld.second[i + 1] | inWorld.second[i + 2]) != 0 ? 1 : 0;
    EXPECT_GT(painted, 300u) << "the parts cover some 400 pixels";
}

TEST_F(RenderPipeline2DTest, PremultipliedColourQuadOverBlackReadsBackPremultiplied)
{
    Rd::Texture* premultiplied = MakeTexture(0xFFFFFFFFu, 1);
    TestQuad* quad = Keep(new TestQuad(0, 0, 64, 64, premultiplied, true));
    EXPECT_EQ(u32(Rd::BLEND_ONE), quad->getSrcBlend());
    EXPECT_EQ(u32(Rd::BLEND_INV_SRC_ALPHA), quad->getDstBlend());
    quad->setColor(Math::ColourValue(1.0f, 0.5f, 0.5f, 0.5f));
    BeginFrame();
    m_pPipeline->DrawEntity(quad);
    EndFrame();
    EXPECT_EQ(Math::ColourValue(0.5f, 0.25f, 0.25f, 0.5f).toPacked(), quad->getVertices()[0].colour);
    EXPECT_TRUE(Near(Pixel(32, 32), 128, 64, 64)) << Rgb(Pixel(32, 32));

    // The same colour on a straight-alpha texture packs unchanged.
    TestQuad* straight = Keep(new TestQuad(0, 0, 64, 64, m_pWhite, true));
    straight->setColor(Math::ColourValue(1.0f, 0.5f, 0.5f, 0.5f));
    straight->prepareRender();
    EXPECT_EQ(Math::ColourValue(1.0f, 0.5f, 0.5f, 0.5f).toPacked(), straight->getVertices()[0].colour);
}

TEST_F(RenderPipeline2DTest, AlphaOfOne255thIsSkippedBeforeItsRefresh)
{
    TestQuad* quad = Keep(new TestQuad(0, 0, 64, 64, m_pWhite, true));
    quad->prepareRender();
    quad->setColor(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f / 255.0f));
    BeginFrame();
    m_pPipeline->DrawEntity(quad);
    EXPECT_EQ(0u, EndFrame());
    EXPECT_EQ(u32(Core::Simple2D::DIRTY_COLOURS), quad->getDirtyBits());

    quad->setColor(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f / 255.0f + 1e-6f));
    BeginFrame();
    m_pPipeline->DrawEntity(quad);
    EXPECT_EQ(1u, EndFrame());
    EXPECT_EQ(0u, quad->getDirtyBits());
}

TEST_F(RenderPipeline2DTest, EntitiesOutsideTheViewAreCulled)
{
    struct Case
    {
        const char* name;
        float x0, y0, x1, y1;
        bool drawn;
    };
    const Case cases[] = {
        {"inside", 10, 10, 20, 20, true},
        {"overlapping the right edge", 60, 10, 70, 20, true},
        {"touching the right edge", 64, 10, 70, 20, false},
        {"touching the left edge", -8, 10, 0, 20, false},
        {"above", 10, 70, 20, 80, false},
        {"below", 10, -20, 20, -10, false},
    };
    for (const Case& c : cases) {
        TestQuad* quad = new TestQuad(c.x0, c.y0, c.x1, c.y1, m_pWhite, true);
        Core::Node* node = Attach(c.name, quad);
        BeginFrame();
        m_pPipeline->DrawChildren(m_pRoot, 0);
        EXPECT_EQ(c.drawn ? 1u : 0u, EndFrame()) << c.name;
        m_pRoot->removeChild(node->getName());
        node->Release();
    }
}

TEST_F(RenderPipeline2DTest, SortModesOrderDrawingUnitsStably)
{
    struct Case
    {
        u32 mode;
        const char* order; // of the nodes "a", "b", "c" (collected in that order)
    };
    // a at (y 5, z 2), b at (y 1, z 3), c at (y 5, z 1).
    const Case cases[] = {
        {0, "abc"}, {1, "acb"}, {2, "bac"}, {3, "bac"}, {4, "cab"}, {7, "abc"},
    };
    std::vector<std::string> log;
    const float ys[3] = {5.0f, 1.0f, 5.0f};
    const float zs[3] = {2.0f, 3.0f, 1.0f};
    for (int i = 0; i < 3; ++i) {
        const std::string name(1, char('a' + i));
        Attach(name, new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, name), Math::Vector3(10.0f, ys[i], zs[i]));
    }
    for (const Case& c : cases) {
        log.clear();
        BeginFrame();
        m_pPipeline->DrawChildren(m_pRoot, c.mode);
        EndFrame();
        std::string order;
        for (const std::string& tag : log)
            order += tag;
        EXPECT_EQ(c.order, order) << "mode " << c.mode;
    }
}

// Nodes at random heights, one in ten (at least one) at a NaN height: the
// sort stays defined (the sanitizers watch it) and the others draw in the
// order they have without the NaN ones, ties in collection order.
TEST_F(RenderPipeline2DTest, SortingSurvivesNaNPositionsAndKeepsTheOthersInOrder)
{
    std::mt19937 random(44);
    for (const u32 size : {2u, 17u, 1000u}) {
        for (const u32 mode : {u32(Core::RenderPipeline2D::SORT_Y_DESCENDING), u32(Core::RenderPipeline2D::SORT_Y_ASCENDING)}) {
            SCOPED_TRACE(testing::Message() << size << " nodes, mode " << mode);
            std::vector<std::string> log;
            Utils::RefPtr<Core::Node> parent(Core::Node::create(nullptr, Utils::String("parent")));
            std::vector<float> heights(size);
            const u32 nanCount = std::max(1u, size / 10);
            for (u32 i = 0; i < size; ++i)
                heights[i] = i < nanCount ? std::nanf("") : float(random() % 48);
            std::shuffle(heights.begin(), heights.end(), random);
            std::vector<std::pair<float, std::string>> finite;
            for (u32 i = 0; i < size; ++i) {
                char name[16];
                std::snprintf(name, sizeof(name), "n%04u", i); // name order is collection order
                Core::Node* const node = parent->createChild(Utils::String(name), Math::Vector3(10.0f, heights[i], 0.0f));
                node->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, name));
                if (!std::isnan(heights[i]))
                    finite.emplace_back(mode == Core::RenderPipeline2D::SORT_Y_DESCENDING ? -heights[i] : heights[i], name);
            }
            std::stable_sort(finite.begin(), finite.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            BeginFrame();
            m_pPipeline->DrawChildren(parent.get(), mode);
            EndFrame();
            // NaN nodes that pass the view test at all come after every other.
            std::vector<std::string> drawnFinite;
            for (const std::string& tag : log) {
                const bool bNaN = std::isnan(heights[size_t(std::stoul(tag.substr(1)))]);
                if (!bNaN)
                    drawnFinite.push_back(tag);
                else
                    EXPECT_EQ(drawnFinite.size(), finite.size()) << tag << " drawn before a finite node";
            }
            std::vector<std::string> expected;
            for (const auto& entry : finite)
                expected.push_back(entry.second);
            EXPECT_EQ(expected, drawnFinite);
        }
    }
}

TEST_F(RenderPipeline2DTest, CollectionFollowsDrawModes)
{
    std::vector<std::string> log;
    // "group" has no object: its children are units of their own and sorted.
    Core::Node* group = m_pRoot->createChild("group");
    group->createChild("x", Math::Vector3(10, 9, 0))->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, "x"));
    group->createChild("y", Math::Vector3(10, 1, 0))->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, "y"));
    // A unit draws its subtree with it, in name order, unsorted.
    Core::Node* unit = m_pRoot->createChild("unit", Math::Vector3(0, 5, 0));
    unit->setDrawMode(Core::Node::DRAW_UNIT);
    unit->createChild("p", Math::Vector3(10, 30, 0))->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, "p"));
    unit->createChild("q", Math::Vector3(10, 10, 0))->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, "q"));
    // A bone's subtree is the skeleton's to draw.
    Core::Node* bone = m_pRoot->createChild("zbone", Math::Vector3(10, 3, 0));
    bone->setDrawMode(Core::Node::DRAW_BONE);
    bone->attachObject(new TestQuad(0, 0, 8, 8, m_pWhite, false, &log, "bone"));
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 2);
    EndFrame();
    std::string order;
    for (const std::string& tag : log)
        order += tag;
    EXPECT_EQ("ypqx", order);
}

TEST_F(RenderPipeline2DTest, ClippingControlsScissorTheirChildrenAndNestedClipsReplace)
{
    ClipControl* outer = new ClipControl("outer", Core::FuiRect(0, 0, 32, 32), true);
    outer->attachObject(new TestQuad(0, 0, 64, 64, m_pWhite, true));
    ClipControl* inner = new ClipControl("inner", Core::FuiRect(16, 16, 64, 64), true);
    inner->attachObject(new TestQuad(0, 0, 64, 64, m_pWhite, true));
    outer->AddControl(inner);
    Rd::RenderDevice::SCISSOR_STATE before;
    m_pDevice->GetScissor(&before);
    BeginFrame();
    m_pPipeline->DrawControl(outer);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(8, 8), 255, 255, 255)) << Rgb(Pixel(8, 8));
    EXPECT_TRUE(Near(Pixel(48, 8), 0, 0, 0)) << Rgb(Pixel(48, 8));
    EXPECT_TRUE(Near(Pixel(8, 48), 0, 0, 0)) << Rgb(Pixel(8, 48));
    // The inner clip is not intersected with the outer one.
    EXPECT_TRUE(Near(Pixel(48, 48), 255, 255, 255)) << Rgb(Pixel(48, 48));
    Rd::RenderDevice::SCISSOR_STATE after;
    m_pDevice->GetScissor(&after);
    EXPECT_EQ(before.m_bEnable, after.m_bEnable);
    outer->Release();
}

// A control's area stands for its subtree only when it has one: a holder of no
// size (a list cell's, which only places what it carries around its origin)
// lying outside the clip still has its children drawn where they reach into
// it, each culled on its own; a control of some size wholly outside the clip
// is left out with everything under it.
TEST_F(RenderPipeline2DTest, OnlyAControlWithAnAreaCullsItsSubtree)
{
    struct Case
    {
        const char* name;
        Core::FuiRect holder;
        bool bDrawn;
    };
    const Case cases[] = {
        {"a holder of no size outside the clip", Core::FuiRect(40, 40, 40, 40), true},
        {"a holder of no width", Core::FuiRect(40, 0, 40, 64), true},
        {"a holder of some size outside the clip", Core::FuiRect(40, 40, 60, 60), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClipControl* const list = new ClipControl("list", Core::FuiRect(0, 0, 32, 32), true);
        ClipControl* const holder = new ClipControl("holder", c.holder, false);
        holder->createChild(Utils::String("band"))->attachObject(new TestQuad(0, 0, 64, 64, m_pWhite, true));
        list->AddControl(holder);
        BeginFrame();
        m_pPipeline->DrawControl(list);
        EndFrame();
        const u32 inside = Pixel(8, 8);
        EXPECT_EQ(c.bDrawn, Near(inside, 255, 255, 255)) << Rgb(inside);
        EXPECT_TRUE(Near(Pixel(48, 48), 0, 0, 0)) << "cut to the list: " << Rgb(Pixel(48, 48));
        list->Release();
    }
}

// A quad that never joins the batch: it is drawn on its own.
class LoneQuad : public TestQuad
{
public:
    using TestQuad::TestQuad;
    bool isBatchable() const override { return false; }
};

// What a draw listener is told of one draw.
struct ToldDraw
{
    bool indexed;
    u32 first, count;
    Rd::Texture* texture;
    Core::Mat2DPrefab* prefab;
    const Math::Matrix4* world;
    float firstX; // x of the first vertex the draw reads
};

TEST_F(RenderPipeline2DTest, ADrawListenerIsToldEachDrawWithItsVerticesTextureShaderAndMatrix)
{
    Rd::Texture* const red = MakeTexture(0xFF0000FFu, 0);
    TestQuad* const a = Keep(new TestQuad(0, 0, 8, 8, m_pWhite, true));
    TestQuad* const local = new TestQuad(0, 0, 8, 8, m_pWhite, false);
    Attach("local", local, Math::Vector3(20.0f, 20.0f, 0.0f));
    TestQuad* const b = Keep(new TestQuad(40, 40, 48, 48, red, true));
    LoneQuad* const lone = Keep(new LoneQuad(50, 50, 58, 58, m_pWhite, true));
    lone->setMaterial(Core::Material2D::Create("GrayScale"));
    std::vector<ToldDraw> told;
    const Core::RenderPipeline2D::DrawListener listener = [](const Core::RenderPipeline2D::DrawRecord& draw,
                                                             void* context) {
        const u32 firstVertex = draw.m_bIndexed ? draw.m_nFirst / 6 * 4 : draw.m_nFirst;
        static_cast<std::vector<ToldDraw>*>(context)->push_back(
            {draw.m_bIndexed, draw.m_nFirst, draw.m_nCount, draw.m_pTexture, draw.m_pPrefab, draw.m_pWorld,
             draw.m_pVertices[firstVertex].x});
    };
    m_pPipeline->SetDrawListener(listener, &told);
    struct Unset
    {
        ~Unset() { Core::RenderPipeline2D::getInstance()->SetDrawListener(nullptr, nullptr); }
    } const unset; // also when an assertion ends the test early
    BeginFrame();
    for (Core::Simple2D* entity : std::vector<Core::Simple2D*>{a, local, b, lone})
        m_pPipeline->DrawEntity(entity);
    EXPECT_EQ(4u, EndFrame());

    Core::Mat2DPrefab* const normal = m_pPipeline->GetDefaultPrefab();
    Core::Mat2DPrefab* const grey = m_pPipeline->GetPrefab("GrayScale");
    const ToldDraw expected[] = {
        {true, 0, 6, m_pWhite, normal, nullptr, 0.0f},
        {true, 6, 6, m_pWhite, normal, local->getWorldTransform(), 0.0f}, // local vertices, carried by the node's matrix
        {true, 12, 6, red, normal, nullptr, 40.0f},
        {false, 0, 4, m_pWhite, grey, lone->getWorldTransform(), 50.0f},
    };
    ASSERT_EQ(std::size(expected), told.size());
    for (size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE("draw " + std::to_string(i));
        EXPECT_EQ(expected[i].indexed, told[i].indexed);
        EXPECT_EQ(expected[i].first, told[i].first);
        EXPECT_EQ(expected[i].count, told[i].count);
        EXPECT_EQ(expected[i].texture, told[i].texture);
        EXPECT_EQ(expected[i].prefab, told[i].prefab);
        EXPECT_EQ(expected[i].world, told[i].world);
        EXPECT_FLOAT_EQ(expected[i].firstX, told[i].firstX);
    }

    // Replaced by null, it is told nothing more.
    m_pPipeline->SetDrawListener(nullptr, nullptr);
    BeginFrame();
    m_pPipeline->DrawEntity(a);
    EXPECT_EQ(1u, EndFrame());
    EXPECT_EQ(std::size(expected), told.size());
}

// A 2D shader file whose vertex stage places the vertex by the expression
// given, over the uniforms declared, and paints texture times colour.
std::string PlacingShader(const std::string& uniforms, const std::string& placement, const std::string& variables)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<effect><technique name=\"generic\"><vertex><source><![CDATA[\n"
           "attribute vec4 a_position; attribute vec2 a_texcoord0; attribute vec4 a_color0; attribute vec4 a_color1;\n" +
           uniforms +
           "varying vec2 v_uv; varying vec4 v_color;\n"
           "void main() { v_uv = a_texcoord0; v_color = a_color0 * a_color1; gl_Position = " +
           placement + " * vec4(a_position.xyz, 1.0); }\n]]></source><variables>" + variables +
           "</variables></vertex><pixel><source><![CDATA[\n"
           "precision mediump float; uniform sampler2D u_diffuseMap; varying vec2 v_uv; varying vec4 v_color;\n"
           "void main() { gl_FragColor = texture2D(u_diffuseMap, v_uv) * v_color; }\n"
           "]]></source><variables><u_diffuseMap IsSampler=\"1\"/></variables></pixel></technique></effect>\n";
}

TEST_F(RenderPipeline2DTest, ShadersTakeTheMatricesReadyMultipliedOrAsTheWorldAndViewProjectionPair)
{
    struct ShaderCase
    {
        const char* file;
        std::string text;
        bool made;
    } const cases[] = {
        {"product.shader", PlacingShader("uniform mat4 u_worldViewProjTM;\n", "u_worldViewProjTM", "<u_worldViewProjTM/>"),
         true},
        {"pair.shader",
         PlacingShader("uniform mat4 u_worldTM; uniform mat4 u_viewProjTM;\n", "u_viewProjTM * u_worldTM",
                       "<u_worldTM/><u_viewProjTM/>"),
         true},
        {"world only.shader", PlacingShader("uniform mat4 u_worldTM;\n", "u_worldTM", "<u_worldTM/>"), false},
        {"unplaced.shader", PlacingShader("", "mat4(1.0)", ""), false},
    };
    TestSupport::TempFolder folder("pipeline2d-shaders");
    for (const ShaderCase& c : cases)
        TestSupport::WriteFile(folder.path() + "/" + Core::Mat2DPrefab::SHADER_FOLDER + c.file, c.text);
    ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(Vfs::FolderContainer::Create(folder.path().c_str())));

    // A rotated, scaled quad drawn through its node's matrix, from a camera
    // that does not sit at the origin: both matrices count.
    TestQuad* const quad = new TestQuad(-6, -4, 10, 4, m_pWhite, false);
    Core::Node* const node = Attach("turned", quad, Math::Vector3(30.0f, 28.0f, 0.0f));
    node->setOrientation(Math::Quaternion(Math::degreesToRadians(35.0f), Math::Vector3::UNIT_Z));
    node->setScale(Math::Vector3(1.5f, 1.5f, 1.0f));
    m_pCamera->setPosition(Math::Vector3(4.0f, -3.0f, 10.0f));
    const auto picture = [&] {
        BeginFrame();
        m_pPipeline->DrawEntity(quad);
        EndFrame();
        return m_pHeadless->ReadPixels();
    };
    quad->setMaterial(Core::Material2D::Create("Normal"));
    const auto shipped = picture();
    size_t painted = 0;
    for (size_t i = 0; i + 3 < shipped.size(); i += 4)
        painted += shipped[i] != 0 ? 1 : 0;
    EXPECT_GT(painted, 200u) << "the quad covers some 290 pixels";

    for (const ShaderCase& c : cases) {
        Core::Mat2DPrefab* const prefab = Core::Mat2DPrefab::Create(c.file);
        EXPECT_EQ(c.made, prefab != nullptr) << c.file;
        if (!prefab)
            continue;
        const std::string name = std::string("Test ") + c.file;
        ASSERT_TRUE(Core::Mat2DPrefab::Register(Utils::String(name), prefab)) << c.file;
        quad->setMaterial(Core::Material2D::Create(Utils::String(name)));
        const auto drawn = picture();
        ASSERT_EQ(shipped.size(), drawn.size());
        size_t differing = 0;
        for (size_t i = 0; i < drawn.size(); ++i)
            differing += drawn[i] != shipped[i] ? 1 : 0;
        EXPECT_EQ(0u, differing) << c.file << ": bytes that differ from the shipped shader's picture";
    }
}

TEST_F(RenderPipeline2DTest, PrefabRegistry)
{
    EXPECT_NE(nullptr, m_pPipeline->GetPrefab("Normal"));
    EXPECT_NE(nullptr, m_pPipeline->GetPrefab("GrayScale"));
    EXPECT_EQ(nullptr, m_pPipeline->GetPrefab("Sepia"));
    EXPECT_EQ(nullptr, Core::Material2D::Create("Sepia"));
    for (const char* name : {"Embossed", "Mask", "UVNoise"}) {
        Core::Mat2DPrefab* prefab = m_pPipeline->GetPrefab(name);
        ASSERT_NE(nullptr, prefab) << name;
        EXPECT_EQ(name, prefab->GetName());
        EXPECT_EQ(prefab, m_pPipeline->GetPrefab(name)) << "made once";
    }
    const Core::Mat2DPrefab* noise = m_pPipeline->GetPrefab("UVNoise");
    ASSERT_EQ(3u, noise->GetParams().size());
    EXPECT_EQ("NoiseMap", noise->GetParams()[0]->m_Name);
    EXPECT_FALSE(noise->FindParam("Time")->m_bExposed);
    EXPECT_TRUE(noise->FindParam("Param")->m_bExposed);

    Core::Mat2DPrefab* spare = Core::Mat2DPrefab::Create("generic.shader");
    ASSERT_NE(nullptr, spare);
    EXPECT_FALSE(Core::Mat2DPrefab::Register("Normal", spare));
    EXPECT_TRUE(spare->GetName().empty());
    spare->Release();
    EXPECT_EQ(nullptr, Core::Mat2DPrefab::Create("missing.shader"));
}

} // namespace

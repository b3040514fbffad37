#include <gtest/gtest.h>

#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_VertexFormat.h"
#include "RenderDevice/rd_InputLayout.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"

namespace {

typedef Rd::InputLayout Layout;

// stream, offset, element type, semantic, semantic index
struct Element
{
    u32 stream, offset, type, semantic, index;
    bool operator==(const Element& o) const
    {
        return stream == o.stream && offset == o.offset && type == o.type && semantic == o.semantic &&
               index == o.index;
    }
};

std::ostream& operator<<(std::ostream& out, const Element& e)
{
    return out << "(" << e.stream << ", " << e.offset << ", " << e.type << ", " << e.semantic << ", " << e.index << ")";
}

std::vector<Element> ElementsOf(const Layout& layout)
{
    std::vector<Element> elements;
    for (const Layout::InputElement& e : layout.GetElements())
        elements.push_back({e.Stream, e.Offset, e.Type, e.Semantic, e.SemanticIndex});
    return elements;
}

std::vector<u32> StridesOf(const Layout& layout)
{
    return std::vector<u32>(layout.GetStrides(), layout.GetStrides() + layout.GetStreamCount());
}

struct Case
{
    u32 flags;
    std::vector<u32> strides;
    std::vector<Element> elements;
};

const u32 P = Layout::ST_POSITION, N = Layout::ST_NORMAL, C = Layout::ST_COLOUR, T = Layout::ST_TEXCOORD,
          TG = Layout::ST_TANGENT, BI = Layout::ST_BLEND_INDICES, BW = Layout::ST_BLEND_WEIGHTS;
const u32 F2 = Layout::ET_FLOAT2, F3 = Layout::ET_FLOAT3, F4 = Layout::ET_FLOAT4, COL = Layout::ET_COLOUR,
          UB4 = Layout::ET_UBYTE4;

// Layouts are made by the engine root's render device.
class InputLayoutCache : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Root.IsReady()); }

    TestSupport::EngineRoot m_Root;
};

TEST_F(InputLayoutCache, InterleavedLayoutsPackEveryAttributeIntoStreamZero)
{
    const Case cases[] = {
        {Core::VF_SCREEN_QUAD, {20}, {{0, 0, F3, P, 0}, {0, 12, F2, T, 0}}},
        {Core::VF_BATCH_2D, {32}, {{0, 0, F4, P, 0}, {0, 16, F2, T, 0}, {0, 24, COL, C, 0}, {0, 28, COL, C, 1}}},
        {Core::VF_BILLBOARD, {28}, {{0, 0, F3, P, 0}, {0, 12, F3, N, 0}, {0, 24, COL, C, 0}}},
        {0x10005, {24}, {{0, 0, F3, P, 0}, {0, 12, F3, T, 0}}},
        {0x185, {52},
         {{0, 0, F3, P, 0}, {0, 12, F2, T, 0}, {0, 20, F3, TG, 0}, {0, 32, UB4, BI, 0}, {0, 36, F4, BW, 0}}},
        {0x1001 | 0x2000, {8}, {{0, 0, F2, P, 0}}},
        {0x7C | 0x20000 | 0x100000 | 0x8000 | 0x400, {44},
         {{0, 0, F2, T, 0}, {0, 8, F3, T, 1}, {0, 20, F2, T, 2}, {0, 28, F3, T, 3}, {0, 40, COL, C, 0}}},
    };
    for (const Case& c : cases) {
        Layout* layout = Core::InputLayoutCache::getInstance()->GetInterleavedLayout(c.flags);
        ASSERT_NE(nullptr, layout) << std::hex << c.flags;
        EXPECT_EQ(c.strides, StridesOf(*layout)) << std::hex << c.flags;
        EXPECT_EQ(c.elements, ElementsOf(*layout)) << std::hex << c.flags;
        layout->Release();
    }
    Core::InputLayoutCache::getInstance()->Clear();
}

TEST_F(InputLayoutCache, SplitLayoutsSpreadTheAttributesOverFourStreams)
{
    const Case cases[] = {
        // Three-float texture coordinates and colour 1 play no part in split layouts.
        {0x10005 | 0x200, {12, 8}, {{0, 0, F3, P, 0}, {1, 0, F2, T, 0}}},
        {0x1CF, {24, 16, 16, 20},
         {{0, 0, F3, P, 0}, {0, 12, F3, N, 0}, {1, 0, F2, T, 0}, {1, 8, F2, T, 1}, {2, 0, COL, C, 0},
          {2, 4, F3, TG, 0}, {3, 0, UB4, BI, 0}, {3, 4, F4, BW, 0}}},
        {0x2003 | 0x28 | 0x80, {28, 16, 12},
         {{0, 0, F4, P, 0}, {0, 16, F3, N, 0}, {1, 0, F2, T, 1}, {1, 8, F2, T, 3}, {2, 0, F3, TG, 0}}},
    };
    for (const Case& c : cases) {
        Layout* layout = Core::InputLayoutCache::getInstance()->GetMultiStreamLayout(c.flags);
        ASSERT_NE(nullptr, layout) << std::hex << c.flags;
        EXPECT_EQ(c.strides, StridesOf(*layout)) << std::hex << c.flags;
        EXPECT_EQ(c.elements, ElementsOf(*layout)) << std::hex << c.flags;
        layout->Release();
    }

    // Position and colour leave stream 1 empty: the device takes no gaps.
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, Core::InputLayoutCache::getInstance()->GetMultiStreamLayout(0x41));
    EXPECT_TRUE(log.has("InputLayoutCache: no input layout for vertex format [0x41]."));
    Core::InputLayoutCache::getInstance()->Clear();
}

TEST_F(InputLayoutCache, OneLayoutPerFormatAndArrangementSharedByReference)
{
    Core::InputLayoutCache* cache = Core::InputLayoutCache::getInstance();
    Layout* first = cache->GetInterleavedLayout(0x185);
    Layout* second = cache->GetInterleavedLayout(0x185);
    ASSERT_EQ(first, second);
    EXPECT_EQ(3, first->GetRefCount()) << "the cache's and one per request";
    Layout* split = cache->GetMultiStreamLayout(0x185);
    EXPECT_NE(first, split);

    // Set 3 is placed but feeds no shader attribute.
    Layout* set3 = cache->GetInterleavedLayout(0x21);
    EXPECT_EQ(u32(Layout::NO_SLOT), set3->GetElements()[1].Slot);
    EXPECT_EQ(20u, set3->GetStrideByIndex(0));

    cache->Clear();
    EXPECT_EQ(2, first->GetRefCount());
    Layout* again = cache->GetInterleavedLayout(0x185);
    EXPECT_EQ(2, again->GetRefCount()) << "a new layout after Clear";
    for (Layout* layout : {first, second, split, set3, again})
        layout->Release();
    cache->Clear();
}

} // namespace

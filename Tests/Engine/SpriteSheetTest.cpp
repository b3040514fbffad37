#include <gtest/gtest.h>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Visual2D/core_ColorQuad.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "SpriteFixture.h"
#include "TestSupport/LogCapture.h"

namespace {

using namespace Render2DTest;

// Pieces of unequal sizes over a 100 x 60 picture, so each row and column
// shows which piece sizes it was laid out by.
const char* const FRAME_PIECES =
    "  <top_left txarea=\"0,0,10,8\"/>\n"
    "  <top_middle txarea=\"10,0,90,6\"/>\n"
    "  <top_right txarea=\"90,0,100,12\"/>\n"
    "  <middle_left txarea=\"0,8,12,52\"/>\n"
    "  <middle_middle txarea=\"12,8,88,52\"/>\n"
    "  <middle_right txarea=\"88,8,100,52\"/>\n"
    "  <bottom_left txarea=\"0,52,14,60\"/>\n"
    "  <bottom_middle txarea=\"14,54,86,60\"/>\n"
    "  <bottom_right txarea=\"86,50,100,60\"/>\n"
    "  <unknown txarea=\"1,1,2,2\"/>\n";

struct Rect
{
    float l, b, r, t;
};

class SpriteSheetTest : public SpriteFixture
{
protected:
    void WriteFrameFile(const std::string& name, bool withExtraPiece)
    {
        std::string text = "<frame image=\"img/100x60.tex\">\n";
        text += FRAME_PIECES;
        if (withExtraPiece)
            text += "  <add1 txarea=\"0,0,50,50\"/>\n";
        text += "</frame>\n";
        WriteText(name, text);
    }

    static void ExpectQuads(Core::SpriteSheet* sheet, const std::vector<Rect>& quads, const char* what)
    {
        ASSERT_EQ(quads.size() * 4, sheet->getVertexCount()) << what;
        const Core::Simple2D::Vertex* v = sheet->getVertices();
        for (size_t q = 0; q < quads.size(); ++q) {
            const Rect& r = quads[q];
            const float xs[4] = {r.l, r.r, r.l, r.r};
            const float ys[4] = {r.b, r.b, r.t, r.t};
            for (int i = 0; i < 4; ++i) {
                EXPECT_FLOAT_EQ(xs[i], v[q * 4 + i].x) << what << " quad " << q + 1 << " vertex " << i;
                EXPECT_FLOAT_EQ(ys[i], v[q * 4 + i].y) << what << " quad " << q + 1 << " vertex " << i;
                EXPECT_EQ(0xFFFFFFFFu, v[q * 4 + i].vertexColour);
            }
        }
    }
};

TEST_F(SpriteSheetTest, NineSliceFrameLaysOutTheNineRectanglesWithOrWithoutTheExtraPiece)
{
    // Stretch: x = 100 - (14 + 14) = 72, y = 60 - (8 + 8) = 44.
    const std::vector<Rect> expected = {
        {0, 0, 14, 8},    {14, 0, 86, 6},   {86, 0, 100, 10},  // bottom row
        {0, 8, 12, 52},   {12, 8, 84, 52},  {84, 8, 96, 52},   // middle row
        {0, 52, 10, 60},  {10, 52, 82, 58}, {82, 52, 92, 64},  // top row
    };
    WriteFrameFile("ui/with.frm", true);
    WriteFrameFile("ui/without.frm", false);
    for (const char* file : {"ui/with.frm", "ui/without.frm"}) {
        Core::SpriteSheet* sheet = Keep(Core::SpriteSheet::createFrame(Utils::String(file)));
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(Utils::String(file), sheet->getFileName());
        EXPECT_EQ(0u, sheet->getVertexCount()) << "nothing laid out before a size";
        sheet->setFrameSize(Math::Vector2(100.0f, 60.0f));
        ExpectQuads(sheet, expected, file);
        EXPECT_EQ(3u, sheet->getDirtyBits());
        EXPECT_EQ(Math::Vector3(0, 0, 0), sheet->getBoundingBox().getMinimum());
        EXPECT_EQ(Math::Vector3(100, 64, 0), sheet->getBoundingBox().getMaximum());
        // The bottom-left quad samples the bottom-left piece: its bottom edge is the picture's.
        const Core::Simple2D::Vertex* v = sheet->getVertices();
        EXPECT_FLOAT_EQ(0.0f, v[0].u);
        EXPECT_FLOAT_EQ(1.0f, v[0].v);
        EXPECT_FLOAT_EQ(0.14f, v[3].u);
        EXPECT_FLOAT_EQ(52.0f / 60.0f, v[3].v);
    }
}

TEST_F(SpriteSheetTest, ANarrowFrameInvertsTheMiddleColumnAndRowsStillStartAtZero)
{
    WriteFrameFile("ui/frame.frm", false);
    Core::SpriteSheet* sheet = Keep(Core::SpriteSheet::createFrame(Utils::String("ui/frame.frm")));
    sheet->setFrameSize(Math::Vector2(20.0f, 60.0f)); // stretch x = 20 - 28 = -8
    const Core::Simple2D::Vertex* v = sheet->getVertices();
    EXPECT_FLOAT_EQ(14.0f, v[4].x);
    EXPECT_FLOAT_EQ(6.0f, v[5].x) << "bottom middle runs backwards";
    EXPECT_FLOAT_EQ(0.0f, v[12].x) << "the middle row starts at 0";
    EXPECT_FLOAT_EQ(0.0f, v[24].x) << "the top row starts at 0";
}

TEST_F(SpriteSheetTest, AnchorSurvivesARelayoutAndAFileReloadKeepsTheFrameSize)
{
    WriteFrameFile("ui/a.frm", false);
    Core::SpriteSheet* sheet = Keep(Core::SpriteSheet::createFrame(Utils::String("ui/a.frm")));
    sheet->setFrameSize(Math::Vector2(100.0f, 60.0f));
    sheet->setAnchorPoint(Math::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(-50.0f, sheet->getVertices()[0].x);
    EXPECT_FLOAT_EQ(-32.0f, sheet->getVertices()[0].y);
    sheet->setFrameSize(Math::Vector2(100.0f, 60.0f));
    EXPECT_FLOAT_EQ(-50.0f, sheet->getVertices()[0].x) << "the fresh layout is anchored again";

    WriteText("ui/b.frm", "<frame image=\"img/100x60.tex\"><bottom_left txarea=\"0,0,20,20\"/><top_left/></frame>");
    EXPECT_TRUE(sheet->loadFrameFile(Utils::String("ui/b.frm")));
    EXPECT_EQ(Math::Vector2(20.0f, 20.0f), sheet->getFrameInfo()->m_PieceSize[Core::SpriteSheet::BOTTOM_LEFT]);
    EXPECT_EQ(Math::Vector2(0.0f, 0.0f), sheet->getFrameInfo()->m_PieceSize[Core::SpriteSheet::TOP_LEFT])
        << "a piece without an area is empty";
    EXPECT_EQ(36u, sheet->getVertexCount()) << "laid out again for the stored size";

    TestSupport::LogCapture log;
    EXPECT_FALSE(sheet->loadFrameFile(Utils::String("ui/missing.frm")));
    WriteText("ui/noimage.frm", "<frame image=\"img/none.tex\"/>");
    EXPECT_FALSE(sheet->loadFrameFile(Utils::String("ui/noimage.frm")));
    WriteText("ui/broken.frm", "<frame");
    EXPECT_FALSE(sheet->loadFrameFile(Utils::String("ui/broken.frm")));
    EXPECT_EQ(Utils::String("ui/b.frm"), sheet->getFileName()) << "a failed load keeps what the sheet had";
    EXPECT_EQ(36u, sheet->getVertexCount());
}

TEST_F(SpriteSheetTest, GridSheetsSizeTheirCellsAndTakeQuadsFromTheirUsers)
{
    EXPECT_EQ(nullptr, Core::SpriteSheet::create(Utils::String("img/none.tex")));
    Core::SpriteSheet* sheet = Core::SpriteSheet::create(Utils::String("img/64x32.tex"));
    ASSERT_NE(nullptr, sheet);
    Attach("sheet", sheet);
    EXPECT_EQ(64, sheet->getGridInfo()->m_nCellWidth);
    sheet->setSheetSize(4, 2);
    EXPECT_EQ(16, sheet->getGridInfo()->m_nCellWidth);
    EXPECT_EQ(16, sheet->getGridInfo()->m_nCellHeight);
    sheet->setSheetSize(0, 2);
    EXPECT_EQ(0, sheet->getGridInfo()->m_nCellWidth) << "no division by zero";

    // The blue right half, twice.
    const float piece[4] = {0.5f, 0.0f, 1.0f, 1.0f};
    const float left[4] = {0.0f, 0.0f, 16.0f, 16.0f};
    const float right[4] = {32.0f, 32.0f, 48.0f, 48.0f};
    sheet->clearQuads(true);
    sheet->addQuad(left, piece, 0xFFFFFFFFu);
    sheet->addQuad(right, piece, 0xFFFFFFFFu);
    sheet->commitQuads();
    EXPECT_EQ(Math::Vector3(48, 48, 0), sheet->getBoundingBox().getMaximum());
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(8, 8), 0, 0, 255)) << Rgb(Pixel(8, 8));
    EXPECT_TRUE(Near(Pixel(40, 40), 0, 0, 255)) << Rgb(Pixel(40, 40));
    EXPECT_TRUE(Near(Pixel(24, 24), 0, 0, 0)) << Rgb(Pixel(24, 24));

    sheet->setImage(Utils::String("img/none.tex"));
    EXPECT_EQ(Utils::String("img/64x32.tex"), sheet->getFileName()) << "a missing image keeps the old one";
}

TEST_F(SpriteSheetTest, ColourQuadsSpanTheirSizeFromTheAnchorAndDrawTheirColour)
{
    Core::ColorQuad* quad = Keep(Core::ColorQuad::create(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f), 10.0f, 20.0f));
    ASSERT_NE(nullptr, quad);
    EXPECT_EQ(Utils::String("core/white.tex"), quad->getFileName());
    quad->setAnchorPoint(Math::Vector2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(-5.0f, quad->getVertices()[0].x);
    EXPECT_FLOAT_EQ(-10.0f, quad->getVertices()[0].y);
    EXPECT_FLOAT_EQ(5.0f, quad->getVertices()[3].x);
    EXPECT_FLOAT_EQ(10.0f, quad->getVertices()[3].y);
    quad->setSize(Math::Vector2(30.0f, 40.0f));
    EXPECT_FLOAT_EQ(-15.0f, quad->getVertices()[0].x) << "the anchor survives a new size";
    EXPECT_EQ(Math::Vector2(30.0f, 40.0f), quad->getSize());
    {
        TestSupport::LogCapture log;
        quad->setSize(Math::Vector2(-4.0f, 8.0f));
        EXPECT_EQ(Math::Vector2(0.0f, 8.0f), quad->getSize()) << "a negative side counts as 0";
    }

    Core::ColorQuad* drawn = Core::ColorQuad::create(Math::ColourValue(0.0f, 1.0f, 0.0f, 1.0f), 16.0f, 16.0f);
    Attach("green", drawn, Math::Vector3(8.0f, 8.0f, 0.0f));
    BeginFrame();
    m_pPipeline->DrawChildren(m_pRoot, 0);
    EndFrame();
    EXPECT_TRUE(Near(Pixel(12, 12), 0, 255, 0)) << Rgb(Pixel(12, 12));
    EXPECT_TRUE(Near(Pixel(4, 4), 0, 0, 0)) << Rgb(Pixel(4, 4));
}

TEST_F(SpriteSheetTest, MadeByClassNameFromStoredValues)
{
    Core::RegisterEngineClasses();
    CU::IValueSet values;
    values.add<Utils::Dim<int>>("Size", Utils::Dim<int>(12, 6));
    values.add<Math::Vector2>("AnchorPoint", Math::Vector2(1.0f, 1.0f));
    values.add<Math::ColourValue>("Color", Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f));
    CU::Component* made = CU::ComponentService::getInstance()->CreateObject("Core.ColorQuad", &values);
    Core::ColorQuad* quad = dynamic_cast<Core::ColorQuad*>(made);
    ASSERT_NE(nullptr, quad);
    Keep(quad);
    EXPECT_FLOAT_EQ(-12.0f, quad->getVertices()[0].x);
    EXPECT_FLOAT_EQ(-6.0f, quad->getVertices()[0].y);
    EXPECT_EQ(Math::ColourValue(1.0f, 0.0f, 0.0f, 1.0f), quad->getColor());
    EXPECT_TRUE(made->isKindOf(Utils::String("Core.Simple2D")));
}

} // namespace

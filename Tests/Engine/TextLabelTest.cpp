#include <cmath>
#include <map>

#include "Component/cu_ComponentService.h"
#include "Component/cu_ValueSet.h"
#include "Engine/Render2D/core_Render2DClasses.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Text/core_Font.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Text/core_IFontResource.h"
#include "Engine/Text/core_OutlinedTE.h"
#include "Engine/Text/core_OutlinedWithShadowTE.h"
#include "Engine/Text/core_ShadowedTE.h"
#include "Engine/Visual2D/core_CharMap.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "AllocationCount.h"
#include "Render2DFixture.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_RefCount.h"

namespace {

using Render2DTest::Near;
using Render2DTest::Rgb;

// The 2D fixture with the font manager started over its device, as the engine
// starts it, and a glyph sheet for character maps in the file system.
class TextLabelTest : public Render2DTest::Render2DFixture
{
protected:
    // 8 columns x 2 rows of 8 x 16 cells over 64 x 32 pixels, glyph g in the
    // colour GlyphColour(g); the bottom row holds glyphs 0 to 7.
    static const char* const GLYPH_FILE;

    void SetUp() override
    {
        Render2DFixture::SetUp();
        if (HasFatalFailure())
            return;
        ImageLib::RegisterStandardCodecs();
        Core::Root::getInstance()->pFileSystem = Vfs::FileSystem::getInstance();
        Core::FontManager::getInstance()->Initialize();
        TestSupport::LpkWriter writer;
        writer.AddFile(GLYPH_FILE, GlyphSheetPng());
        const std::string archive = TestSupport::BundleFolder() + "/glyphs.lpk";
        writer.WriteTo(archive);
        ASSERT_EQ(0u, Vfs::FileSystem::getInstance()->Mount(new Vfs::LpkPackage(Utils::String(archive))));
    }

    void TearDown() override
    {
        // Labels let their fonts go before the cache does.
        Utils::SafeRelease(m_pRoot);
        for (Core::Simple2D* entity : m_Loose)
            if (entity)
                entity->Release();
        m_Loose.clear();
        Core::FontManager::getInstance()->Shutdown();
        Core::FontCache::getInstance()->ReleaseAll();
        Render2DFixture::TearDown();
    }

    static u32 GlyphColour(int glyph) { return 0xFF000000u | u32(30 + glyph * 20) | (u32(200 - glyph * 15) << 8) | (64u << 16); }

    static std::vector<unsigned char> GlyphSheetPng()
    {
        const int width = 64, height = 32;
        std::vector<unsigned char> rgba(size_t(width * height * 4));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int rowFromBottom = y < 16 ? 1 : 0; // the image's top half is row 1
                const u32 colour = GlyphColour(rowFromBottom * 8 + x / 8);
                for (int c = 0; c < 4; ++c)
                    rgba[size_t(y * width + x) * 4 + size_t(c)] = (unsigned char)((colour >> (8 * c)) & 0xFF);
            }
        return TestSupport::EncodePng(width, height, 4, rgba);
    }

    Core::TextLabel* MakeLabel(const char* text, u32 size = 20, const Core::TextLabel::TextBox* box = nullptr,
                               u32 caseType = Core::TextLabel::CASE_NONE)
    {
        Core::TextLabel::TextFormat format;
        format.m_FontName = "Arial";
        format.m_nFontSize = size;
        format.m_Label = text;
        Core::TextLabel* const label = Core::TextLabel::create(format, box, caseType);
        EXPECT_NE(nullptr, label);
        return label;
    }

    Utils::Dim<int> Measure(const Utils::String& text, u32 size = 20)
    {
        Core::Font* const font = Core::FontCache::getInstance()->GetFont("Arial", size);
        const Utils::Dim<int> measured =
            Core::FontManager::getInstance()->GetFontResource(font)->MeasureText(text, Utils::Dim<int>());
        Core::FontCache::getInstance()->ReleaseFont(font);
        return measured;
    }

    // Draws the entities (already attached under the root) in one frame.
    void DrawFrame()
    {
        BeginFrame();
        m_pPipeline->DrawChildren(m_pRoot, 0);
        EndFrame();
    }
};

const char* const TextLabelTest::GLYPH_FILE = "textures/glyphs.png";

// The centre of quad q.
Math::Vector2 QuadCentre(const Core::Simple2D& entity, u32 q)
{
    const Core::Simple2D::Vertex* v = entity.getVertices() + q * 4;
    return Math::Vector2((v[0].x + v[3].x) * 0.5f, (v[0].y + v[3].y) * 0.5f);
}

Math::Vector2 QuadSize(const Core::Simple2D& entity, u32 q)
{
    const Core::Simple2D::Vertex* v = entity.getVertices() + q * 4;
    return Math::Vector2(v[1].x - v[0].x, v[2].y - v[0].y);
}

size_t Uploads(const GLRd::GLCallTrace& trace)
{
    return trace.count("glTexImage2D") + trace.count("glTexSubImage2D");
}

TEST_F(TextLabelTest, ALabelRendersOnlyWhenItsShownStringChanges)
{
    Core::TextLabel* const label = MakeLabel("Score 10");
    ASSERT_NE(nullptr, label);
    Keep(label);
    ASSERT_NE(nullptr, label->getTexture());
    const Utils::Dim<int> measured = Measure("Score 10");
    EXPECT_EQ(u32(measured.width), label->getTexture()->GetWidth()); // no box: exactly the text
    EXPECT_EQ(u32(measured.height), label->getTexture()->GetHeight());
    EXPECT_EQ(Core::Simple2D::DIRTY_COLOURS, label->getDirtyBits());
    // Held, so the next texture cannot be given the freed one's address.
    label->getTexture()->AddRef();
    const Utils::RefPtr<Rd::Texture> first(label->getTexture());

    struct Step
    {
        const char* what;
        std::function<void()> action;
        size_t uploads;
    };
    const Step steps[] = {
        {"the same label", [&] { label->setString("Score 10"); }, 0},
        {"the shown string again", [&] { label->setText("Score 10"); }, 0},
        {"a new label", [&] { label->setString("Score 11"); }, 1},
        {"the new label again", [&] { label->setString("Score 11"); }, 0},
        {"re-rendered after letting the image go", [&] { label->updateText(); }, 1},
        {"the same font size", [&] { label->setFontSize(20); }, 0},
        {"a new font size", [&] { label->setFontSize(24); }, 1},
        {"the same case type", [&] { label->setCaseType(Core::TextLabel::CASE_NONE); }, 0},
        {"a case type that does not exist", [&] { label->setCaseType(7); }, 0},
        {"a colour", [&] { label->setColor(Math::ColourValue(1, 0, 0, 0.5f)); }, 0},
        {"box settings without a box", [&] { label->setTextAreaSize(Utils::Dim<int>(200, 50)); }, 0},
    };
    for (const Step& step : steps) {
        GLRd::GLCallTrace trace;
        step.action();
        EXPECT_EQ(step.uploads, Uploads(trace)) << step.what;
    }
    EXPECT_EQ("Score 11", label->getShownText());
    EXPECT_EQ(24u, label->getFont()->getSize());
    EXPECT_NE(first.get(), label->getTexture());

    // Drawing a label that did not change uploads no texture either.
    Attach("label", label, Math::Vector3(32, 32, 0));
    m_Loose.pop_back();
    DrawFrame();
    GLRd::GLCallTrace trace;
    for (int frame = 0; frame < 3; ++frame) {
        label->setString("Score 11");
        DrawFrame();
    }
    EXPECT_EQ(0u, Uploads(trace));
}

// A label whose text changes draws each new text into the texture it has
// when it fits there, and shows just what a label made with that text shows.
TEST_F(TextLabelTest, NewTextIsDrawnIntoTheTextureItFitsAndLooksAsOnANewLabel)
{
    struct Step
    {
        const char* text;
        bool kept[2]; // without and with a box: drawn into the texture the label had, with no allocation
    };
    // The first text sets the texture's size (the box's with a box); digits all advance alike.
    const Step steps[] = {
        {"5678", {true, true}},     // the same size
        {"42", {true, true}},       // smaller
        {"907", {true, true}},      // larger than the last, within the texture
        {"123456", {false, true}},  // larger than the texture without a box: a new one
        {"7", {true, true}},
        {"", {false, false}},       // the shared empty texture
        {"31", {false, false}},
        {"31", {true, true}},       // the shown string: nothing to do
    };
    const Core::TextLabel::TextBox centred = {1, 1, Utils::Dim<int>(60, 24)};
    for (const Core::TextLabel::TextBox* box : {static_cast<const Core::TextLabel::TextBox*>(nullptr), &centred}) {
        const std::string where = box ? "box: " : "no box: ";
        Core::TextLabel* const label = MakeLabel("1234", 16, box);
        ASSERT_NE(nullptr, label);
        // Every text drawn once before, as a counter's digits soon are: FreeType
        // allocates for a glyph it loads first, and buffers grow to a longer text.
        for (const Step& step : steps)
            MakeLabel(step.text, 16, box)->Release();
        // Off the pixel grid by a quarter, so that no pixel samples exactly
        // between two texels, where rounding may fall either way.
        const Math::Vector3 at(32.25f, 32.25f, 0.0f);
        Core::Node* const keptNode = Attach("kept", label, at);
        Core::Node* const freshNode = Attach("fresh", MakeLabel("1234", 16, box), at);
        for (const Step& step : steps) {
            const std::string what = where + "\"" + step.text + "\"";
            const Rd::Texture* const before = label->getTexture();
            unsigned long long allocations = 0;
            {
                const TestAlloc::AllocationCount count;
                label->setText(step.text);
                allocations = count.count();
            }
            const bool kept = step.kept[box ? 1 : 0];
            EXPECT_EQ(kept, before == label->getTexture()) << what;
            if (kept) {
                EXPECT_EQ(0u, allocations) << what;
            }
            EXPECT_EQ(step.text, label->getShownText()) << what;

            Core::TextLabel* const fresh = MakeLabel(step.text, 16, box);
            ASSERT_NE(nullptr, fresh);
            freshNode->attachObject(fresh); // the label made for the step before goes
            EXPECT_EQ(QuadSize(*fresh, 0), QuadSize(*label, 0)) << what;
            EXPECT_EQ(fresh->getBoundingBox().getMaximum(), label->getBoundingBox().getMaximum()) << what;
            // The texture coordinates span the text's part of the texture.
            const Core::Simple2D::Vertex* v = label->getVertices();
            const Rd::Texture* const texture = label->getTexture();
            ASSERT_NE(nullptr, texture);
            EXPECT_FLOAT_EQ(QuadSize(*label, 0).x, (v[3].u - v[0].u) * float(texture->GetWidth())) << what;
            EXPECT_FLOAT_EQ(QuadSize(*label, 0).y, (v[0].v - v[3].v) * float(texture->GetHeight())) << what;
            // Each drawn alone at the same place.
            keptNode->setVisible(true);
            freshNode->setVisible(false);
            DrawFrame();
            const std::vector<u8> got = m_pHeadless->ReadPixels();
            keptNode->setVisible(false);
            freshNode->setVisible(true);
            DrawFrame();
            const std::vector<u8> want = m_pHeadless->ReadPixels();
            ASSERT_EQ(want.size(), got.size());
            int lit = 0, differing = 0;
            for (size_t i = 0; i < want.size(); ++i) {
                if (i % 4 == 3)
                    continue; // alpha
                lit += want[i] > 128;
                differing += std::abs(int(want[i]) - int(got[i])) > 1;
            }
            EXPECT_EQ(0, differing) << what;
            EXPECT_EQ(step.text[0] == '\0', lit == 0) << what;
        }
        m_pRoot->removeAllChildren();
    }
}

TEST_F(TextLabelTest, QuadsFollowTheEffectClassWithTheTextQuadLast)
{
    Core::TextLabel* const label = Keep(MakeLabel("Hi"));
    ASSERT_NE(nullptr, label);
    const float w = float(label->getTexture()->GetWidth()), h = float(label->getTexture()->GetHeight());
    const float t = 2.0f;
    const float r3 = t * std::sqrt(3.0f) / 2.0f; // t cos 30
    // Outline copy k sits at (t sin 30k, t cos 30k): straight above, then clockwise.
    const std::vector<Math::Vector2> outline = {{0, t},  {t / 2, r3},  {r3, t / 2},  {t, 0},   {r3, -t / 2},  {t / 2, -r3},
                                                {0, -t}, {-t / 2, -r3}, {-r3, -t / 2}, {-t, 0}, {-r3, t / 2}, {-t / 2, r3}};
    std::vector<Math::Vector2> outlineWithShadow;
    for (const Math::Vector2& p : outline) {
        outlineWithShadow.push_back(p);
        outlineWithShadow.push_back(p + Math::Vector2(0, -2)); // the default shadow offset
    }
    struct Case
    {
        const char* className;
        std::vector<Math::Vector2> copies;
    };
    const Case cases[] = {
        {"Core.ShadowedTE", {{2, -2}}},
        {"Core.OutlinedTE", outline},
        {"Core.OutlinedWithShadowTE", outlineWithShadow},
    };
    for (const Case& c : cases) {
        CU::Component* const effect = CU::ComponentService::getInstance()->CreateObject(c.className);
        ASSERT_NE(nullptr, effect) << c.className;
        ASSERT_TRUE(label->addComponent(effect)) << c.className;
        EXPECT_EQ(effect, label->getTextEffect());
        const u32 quads = u32(c.copies.size()) + 1;
        ASSERT_EQ(quads * 4, label->getVertexCount()) << c.className;
        for (u32 q = 0; q < quads; ++q) {
            const Math::Vector2 expected = q + 1 < quads ? c.copies[q] : Math::Vector2(0, 0);
            const Math::Vector2 centre = QuadCentre(*label, q);
            EXPECT_NEAR(expected.x, centre.x, 1e-4f) << c.className << " quad " << q;
            EXPECT_NEAR(expected.y, centre.y, 1e-4f) << c.className << " quad " << q;
            EXPECT_EQ(Math::Vector2(w, h), QuadSize(*label, q)) << c.className << " quad " << q;
            const Core::Simple2D::Vertex* v = label->getVertices() + q * 4;
            EXPECT_EQ(0.0f, v[0].u);
            EXPECT_EQ(1.0f, v[0].v); // bottom-left samples the texture's bottom row
            EXPECT_EQ(1.0f, v[3].u);
            EXPECT_EQ(0.0f, v[3].v);
        }
        // The box is the text alone.
        EXPECT_EQ(Math::Vector3(-w / 2, -h / 2, 0), label->getBoundingBox().getMinimum()) << c.className;
        EXPECT_EQ(Math::Vector3(w / 2, h / 2, 0), label->getBoundingBox().getMaximum()) << c.className;
    }
    // The last effect added replaced the others; removing it gives one quad back.
    EXPECT_EQ(1u, label->getComponents().size());
    ASSERT_TRUE(label->removeComponent(label->getTextEffect(), true));
    EXPECT_EQ(nullptr, label->getTextEffect());
    EXPECT_EQ(4u, label->getVertexCount());
    EXPECT_EQ(Math::Vector2(0, 0), QuadCentre(*label, 0));
}

TEST_F(TextLabelTest, EffectChangesReachTheLabelThatHoldsThem)
{
    Core::TextLabel* const label = Keep(MakeLabel("Hi"));
    ASSERT_NE(nullptr, label);
    Core::OutlinedTE* const outline = Core::OutlinedTE::Create();
    label->addComponent(outline);
    outline->setThickness(5.0f);
    EXPECT_NEAR(5.0f, QuadCentre(*label, 0).y, 1e-4f);
    EXPECT_NEAR(5.0f, QuadCentre(*label, 3).x, 1e-4f);
    outline->setThickness(0.0f);
    for (u32 q = 0; q < 12; ++q)
        EXPECT_EQ(Math::Vector2(0, 0), QuadCentre(*label, q)) << q;

    // Effect copies take the effect colour with the label's alpha, premultiplied;
    // the text quad the label colour, premultiplied.
    const u32 quads = label->getVertexCount() / 4;
    outline->setColor(Math::ColourValue(1, 0, 0, 1));
    label->setColor(Math::ColourValue(1, 1, 1, 0.5f));
    EXPECT_EQ(m_pDevice->ColourToPacked(Math::ColourValue(0.5f, 0, 0, 0.5f)), label->getVertices()[0].colour)
        << "an alpha change rewrites the effect colours at once";
    label->prepareRender();
    EXPECT_EQ(m_pDevice->ColourToPacked(Math::ColourValue(0.5f, 0.5f, 0.5f, 0.5f)),
              label->getVertices()[(quads - 1) * 4].colour);
    // A change of red alone leaves the effect colours as they are.
    const u32 effectColour = label->getVertices()[0].colour;
    label->getVertices()[0].colour = 0x12345678u;
    label->setColor(Math::ColourValue(0, 1, 1, 0.5f));
    EXPECT_EQ(0x12345678u, label->getVertices()[0].colour);
    label->getVertices()[0].colour = effectColour;

    // An effect set on a label's copy through another path is not the label's: a
    // detached effect tells nobody.
    label->removeComponent(outline, false);
    EXPECT_EQ(4u, label->getVertexCount());
    outline->setThickness(9.0f);
    EXPECT_EQ(4u, label->getVertexCount());
    outline->Release();
}

TEST_F(TextLabelTest, AnOutlinedLabelIsDrawnWithItsCopiesAroundTheText)
{
    // Leftmost and topmost lit pixel of a frame, and its colour.
    struct Edge
    {
        int x = 64, yTop = -1;
        u32 leftPixel = 0;
    };
    auto findEdge = [this]() {
        Edge edge;
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const u32 p = Pixel(x, y);
                if ((p & 0xFF) + ((p >> 8) & 0xFF) < 96)
                    continue;
                if (x < edge.x) {
                    edge.x = x;
                    edge.leftPixel = p;
                }
                edge.yTop = std::max(edge.yTop, y);
            }
        return edge;
    };
    Core::TextLabel* const label = MakeLabel("I", 24);
    ASSERT_NE(nullptr, label);
    Attach("label", label, Math::Vector3(32, 32, 0));
    DrawFrame();
    const Edge plain = findEdge();
    ASSERT_LT(plain.x, 64) << "the text is drawn";
    EXPECT_TRUE(Near(plain.leftPixel, 255, 255, 255, 80)) << Rgb(plain.leftPixel);

    Core::OutlinedTE* const outline = Core::OutlinedTE::Create();
    outline->setColor(Math::ColourValue(1, 0, 0, 1));
    outline->setThickness(3.0f);
    label->addComponent(outline);
    DrawFrame();
    const Edge outlined = findEdge();
    EXPECT_NEAR(plain.x - 3, outlined.x, 1) << "the copy at 270 degrees reaches 3 pixels further left";
    EXPECT_NEAR(plain.yTop + 3, outlined.yTop, 1) << "the copy straight above reaches 3 pixels higher";
    EXPECT_GT(int(outlined.leftPixel & 0xFF), 96);
    EXPECT_LT(int((outlined.leftPixel >> 8) & 0xFF), 48) << "the outline is red: " << Rgb(outlined.leftPixel);
    // The text itself is drawn over its copies.
    EXPECT_TRUE(Near(Pixel(plain.x + 1, (plain.yTop + outlined.yTop) / 2 - 6), 255, 255, 255, 90))
        << Rgb(Pixel(plain.x + 1, plain.yTop - 6));
}

TEST_F(TextLabelTest, CaseBoxAndLanguageFallback)
{
    // Upper case renders capitals; the shown text keeps the case it was given in.
    Core::TextLabel* const upper = Keep(MakeLabel("Mixed case", 20, nullptr, Core::TextLabel::CASE_UPPER));
    ASSERT_NE(nullptr, upper);
    EXPECT_EQ("Mixed case", upper->getShownText());
    EXPECT_EQ(u32(Measure("MIXED CASE").width), upper->getTexture()->GetWidth());

    // A box larger than the text sizes the texture; box setters re-render.
    Core::TextLabel::TextBox box;
    box.m_Size = Utils::Dim<int>(60, 40);
    Core::TextLabel* const boxed = Keep(MakeLabel("ab", 20, &box));
    ASSERT_NE(nullptr, boxed);
    EXPECT_EQ(60u, boxed->getTexture()->GetWidth());
    EXPECT_EQ(40u, boxed->getTexture()->GetHeight());
    {
        GLRd::GLCallTrace trace;
        boxed->setTextAreaSize(Utils::Dim<int>(50, 40));
        boxed->setTextAlignment(1);
        boxed->setVerticalAlignment(1);
        boxed->setVerticalAlignment(1);
        EXPECT_EQ(3u, Uploads(trace));
    }
    // Drawn into the texture it had; the quad shows the box's part.
    EXPECT_EQ(60u, boxed->getTexture()->GetWidth());
    EXPECT_EQ(Math::Vector2(50, 40), QuadSize(*boxed, 0));

    // A tag the language pack has no text for shows the label; the label is
    // stored while a tag is set.
    Core::TextLabel* const tagged = Keep(MakeLabel("fallback"));
    ASSERT_NE(nullptr, tagged);
    tagged->setLangTag("NO_SUCH_KEY");
    EXPECT_EQ("fallback", tagged->getShownText());
    tagged->setString("stored");
    EXPECT_EQ("fallback", tagged->getShownText());
    Core::TextLabel::refreshLocalized();
    EXPECT_EQ("stored", tagged->getShownText());
    EXPECT_NE(std::find(Core::TextLabel::getLabels().begin(), Core::TextLabel::getLabels().end(), tagged),
              Core::TextLabel::getLabels().end());

    // An anchor point survives a re-render: the box stays at the user's anchor.
    tagged->setAnchorPoint(Math::Vector2(0, 0));
    tagged->setString("wider text");
    tagged->setLangTag("");
    EXPECT_EQ(Math::Vector3(0, 0, 0), tagged->getBoundingBox().getMinimum());
    EXPECT_EQ(Math::Vector2(0, 0), tagged->getAnchorPoint());
}

TEST_F(TextLabelTest, LabelsAreMadeByNameAndEmptyTextGivesTheSharedTexture)
{
    CU::IValueSet values;
    values.add("Label", Utils::String("By name"));
    values.add<u32>("FontSize", 18);
    values.add<u32>("CaseSensitive", 2);
    CU::Component* const object = CU::ComponentService::getInstance()->CreateObject("Core.TextLabel", &values);
    Core::TextLabel* const label = dynamic_cast<Core::TextLabel*>(object);
    ASSERT_NE(nullptr, label);
    Keep(label);
    EXPECT_TRUE(label->isKindOf("Core.Simple2D"));
    EXPECT_EQ("By name", label->getShownText());
    EXPECT_EQ(float(Measure("by name", 18).width), QuadSize(*label, 0).x);
    EXPECT_EQ(Math::Vector2(0.5f, 0.5f), label->getAnchorPoint());

    Rd::Texture* const empty = Core::FontManager::getInstance()->GetEmptyTexture();
    label->setString("");
    EXPECT_EQ(empty, label->getTexture());
    EXPECT_EQ(1u, label->getTexture()->GetWidth());
    empty->Release();
}

TEST_F(TextLabelTest, CharMapRowsCountFromTheBottomOfTheGlyphSheet)
{
    Core::CharMap* const map = Core::CharMap::create(GLYPH_FILE, '0', '9', 8, 2, 4);
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(map->isClass("Core.CharMap"));
    EXPECT_EQ(" ", map->getString());
    map->setString("9 2345");
    EXPECT_EQ("9234", map->getString()) << "the space is out of range, at most four are kept";
    ASSERT_EQ(16u, map->getVertexCount());
    EXPECT_EQ(Math::Vector3(0, 0, 0), map->getBoundingBox().getMinimum());
    EXPECT_EQ(Math::Vector3(32, 16, 0), map->getBoundingBox().getMaximum());
    // '9' is glyph 9: column 1 of the second row from the bottom (the image's top half).
    const Core::Simple2D::Vertex* v = map->getVertices();
    EXPECT_FLOAT_EQ(0.125f, v[0].u);
    EXPECT_FLOAT_EQ(0.5f, v[0].v);
    EXPECT_FLOAT_EQ(0.25f, v[3].u);
    EXPECT_FLOAT_EQ(0.0f, v[3].v);

    // Drawn at (16, 24): cells of 8 x 16 pixels rightwards.
    Attach("map", map, Math::Vector3(16, 24, 0));
    DrawFrame();
    const int glyphs[4] = {9, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        const u32 want = GlyphColour(glyphs[i]);
        const u32 got = Pixel(16 + i * 8 + 4, 32);
        EXPECT_TRUE(Near(got, int(want & 0xFF), int((want >> 8) & 0xFF), int((want >> 16) & 0xFF), 3))
            << "character " << i << ": " << Rgb(got);
    }
}

TEST_F(TextLabelTest, ASpaceOutsideTheCharMapRangeDrawsNothing)
{
    Core::CharMap* const map = Core::CharMap::create(GLYPH_FILE, '0', '9', 8, 2, 4);
    ASSERT_NE(nullptr, map);
    Attach("map", map, Math::Vector3(16, 24, 0));
    // Nothing in range: one space, which the digits have no glyph for.
    map->setString("no digits");
    EXPECT_EQ(" ", map->getString());
    ASSERT_EQ(4u, map->getVertexCount());
    EXPECT_EQ(8.0f, map->getVertices()[1].x) << "the space keeps its cell";
    DrawFrame();
    for (int x = 16; x < 24; ++x)
        for (int y = 24; y < 40; ++y)
            EXPECT_TRUE(Near(Pixel(x, y), 0, 0, 0, 0)) << x << "," << y << ": " << Rgb(Pixel(x, y));
    // A digit in the same cell afterwards is drawn again.
    map->setString("1");
    DrawFrame();
    const u32 want = GlyphColour(1);
    EXPECT_TRUE(Near(Pixel(20, 32), int(want & 0xFF), int((want >> 8) & 0xFF), int((want >> 16) & 0xFF), 3))
        << Rgb(Pixel(20, 32));
}

TEST_F(TextLabelTest, CharMapsWithoutRoomOrImageAreRefused)
{
    EXPECT_EQ(nullptr, Core::CharMap::create(GLYPH_FILE, '0', '9', 8, 2, 0));
    EXPECT_EQ(nullptr, Core::CharMap::create("textures/missing.png", '0', '9', 8, 2, 4));
    // A range past 0x7F compares as signed bytes: nothing above 0x7F is kept.
    Core::CharMap* const map = Core::CharMap::create(GLYPH_FILE, ' ', '~', 0, 0, 8);
    ASSERT_NE(nullptr, map);
    Keep(map);
    map->setString("a\xC3\xA9" "b");
    EXPECT_EQ("ab", map->getString());
    EXPECT_EQ(0.0f, map->getBoundingBox().getMaximum().x) << "no columns: cells of no size";
}

} // namespace

#include <algorithm>
#include <map>

#include "Engine/Text/core_Font.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontEntry.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Text/core_UIFontResource.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "AllocationCount.h"
#include "TextFixtures.h"

namespace {

using TextTest::FontFixture;

typedef FontFixture FontCacheTest;
typedef FontFixture FontManagerTest;
typedef FontFixture TextMeasureTest;
typedef FontFixture TextTextureTest;

// Inked columns and rows of an RGBA bitmap: first and last, -1 when blank.
struct InkBounds
{
    int left = -1, right = -1, top = -1, bottom = -1;
};

InkBounds FindInk(const std::vector<u8>& rgba, int width, int height)
{
    InkBounds ink;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[size_t(y * width + x) * 4 + 3] != 0) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
            }
    return ink;
}

TEST_F(FontCacheTest, FontsAreSharedByNameAndSize)
{
    Core::FontCache* const cache = Core::FontCache::getInstance();
    Core::FontManager* const manager = Core::FontManager::getInstance();
    Core::Font* const first = cache->GetFont("Arial", 20);
    Core::Font* const second = cache->GetFont("Arial", 20);
    Core::Font* const larger = cache->GetFont("Arial", 21);
    EXPECT_EQ(first, second);
    EXPECT_EQ(2u, first->GetRefCount());
    EXPECT_NE(first, larger);
    ASSERT_NE(nullptr, manager->GetFontResource(first));
    EXPECT_NE(manager->GetFontResource(first), manager->GetFontResource(larger));
    EXPECT_EQ(21u, manager->GetFontResource(larger)->getSize());

    // A name nobody knows is the "Arial" font of that size.
    Core::Font* const unknown = cache->GetFont("NoSuchFont", 12);
    EXPECT_EQ("Arial", unknown->getName());
    EXPECT_EQ(unknown, cache->GetFont("Arial", 12));

    // Releasing a font used twice keeps it; the last release forgets it.
    cache->ReleaseFont(first);
    EXPECT_EQ(1, std::count(cache->GetFonts().begin(), cache->GetFonts().end(), first));
    cache->ReleaseFont(second);
    EXPECT_EQ(0, std::count(cache->GetFonts().begin(), cache->GetFonts().end(), first));
    cache->ReleaseFont(nullptr);
}

TEST_F(FontCacheTest, FontsOfOneNameAndSizeMadeApartShareOneResource)
{
    Core::Font* const a = Core::Font::Create("Arial-bd", 30);
    Core::Font* const b = Core::Font::Create("Arial-bd", 30);
    Core::FontManager* const manager = Core::FontManager::getInstance();
    Core::IFontResource* const resource = manager->GetFontResource(a);
    ASSERT_NE(nullptr, resource);
    EXPECT_EQ(resource, manager->GetFontResource(b));
    EXPECT_EQ(2u, resource->GetRefCount());
    a->Release();
    EXPECT_EQ(1u, resource->GetRefCount());
    EXPECT_EQ(nullptr, manager->GetFontResource(a));
    b->Release();
}

TEST_F(FontCacheTest, KnownNamesAndCustomFontRegistration)
{
    Core::FontCache* const cache = Core::FontCache::getInstance();
    std::vector<Utils::String> names;
    cache->GetFontNames(names);
    const std::vector<Utils::String> builtIn = {"Arial", "Arial-bd", "Arial-bi", "Arial-i", "Arial-rb", "RudaduRU"};
    for (const Utils::String& name : builtIn)
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), name)) << name;
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    TestSupport::LogCapture log;
    EXPECT_EQ(0u, cache->AddCustomFont(""));
    EXPECT_EQ(0u, cache->AddCustomFont("Arial"));
    // A file that is not there is known by name, silently, and draws as "Arial".
    EXPECT_EQ(1u, cache->AddCustomFont("fonts/missing.ttf"));
    EXPECT_TRUE(cache->HasFontName("fonts/missing.ttf"));
    EXPECT_EQ(0u, cache->AddCustomFont("fonts/missing.ttf"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(nullptr, Core::FontManager::getInstance()->FindEntry("fonts/missing.ttf"));
    Core::UIFontResource* const resource =
        static_cast<Core::UIFontResource*>(Resource("fonts/missing.ttf", 20));
    EXPECT_EQ("fonts/missing.ttf", resource->getName());
    EXPECT_EQ("Arial", resource->getPlatformName());
    EXPECT_TRUE(resource->hasFace());
}

TEST_F(FontManagerTest, CustomFontsLoadFromContentUnderTheirPostScriptNames)
{
    const std::vector<unsigned char> bold = TextTest::SystemFontFile("DejaVuSans-Bold.ttf");
    ASSERT_FALSE(bold.empty());
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"fonts/title.ttf", bold}, {"fonts/broken.ttf", {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}}});
    TestSupport::LogCapture log;
    EXPECT_EQ(1u, Core::FontCache::getInstance()->AddCustomFont("fonts/title.ttf"));
    EXPECT_TRUE(log.has("FontManager::AddCustomFont [fonts/title.ttf] [fonts/title.ttf] Added"));
    const Core::FontEntry* const entry = Core::FontManager::getInstance()->FindEntry("fonts/title.ttf");
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ("DejaVuSans-Bold", entry->m_PlatformName);
    ASSERT_NE(nullptr, entry->m_pData);
    EXPECT_EQ(bold.size(), entry->m_pData->GetSize());

    Core::UIFontResource* const resource = static_cast<Core::UIFontResource*>(Resource("fonts/title.ttf", 20));
    EXPECT_EQ("DejaVuSans-Bold", resource->getPlatformName());
    EXPECT_FALSE(log.contains("Not Found"));
    const Utils::Dim<int> size = resource->MeasureText("Title", Utils::Dim<int>());
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);

    // The same file under a second engine name keeps the first registration.
    Core::FontManager::getInstance()->AddCustomFont("fonts/title.ttf", "Headline");
    ASSERT_NE(nullptr, Core::FontManager::getInstance()->FindEntry("Headline"));
    EXPECT_EQ("DejaVuSans-Bold", Core::FontManager::getInstance()->FindEntry("Headline")->m_PlatformName);

    // Bytes that are no font are refused with a message and leave no entry.
    log.clear();
    EXPECT_EQ(1u, Core::FontCache::getInstance()->AddCustomFont("fonts/broken.ttf"));
    EXPECT_TRUE(log.contains("fonts/broken.ttf"));
    EXPECT_EQ(nullptr, Core::FontManager::getInstance()->FindEntry("fonts/broken.ttf"));
}

TEST_F(FontManagerTest, ShutdownForgetsTheCustomFontsAndStartUpMakesTheBuiltInOnesAgain)
{
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"fonts/title.ttf", TextTest::SystemFontFile("DejaVuSans-Bold.ttf")}});
    Core::FontCache* const cache = Core::FontCache::getInstance();
    Core::FontManager* const manager = Core::FontManager::getInstance();
    ASSERT_EQ(1u, cache->AddCustomFont("fonts/title.ttf"));
    Core::Font* const font = cache->GetFont("fonts/title.ttf", 20);
    const Utils::Dim<int> before = manager->GetFontResource(font)->MeasureText("Title", Utils::Dim<int>());
    ASSERT_NE(nullptr, manager->FindEntry("fonts/title.ttf"));

    manager->Shutdown();
    EXPECT_EQ(nullptr, manager->FindEntry("fonts/title.ttf"));
    EXPECT_EQ(nullptr, manager->FindEntry("Arial"));
    // A font still held measures with the face it opened.
    EXPECT_EQ(before, manager->GetFontResource(font)->MeasureText("Title", Utils::Dim<int>()));
    cache->ReleaseAll();
    EXPECT_FALSE(cache->HasFontName("fonts/title.ttf"));
    EXPECT_TRUE(cache->HasFontName("Arial"));

    manager->Initialize();
    EXPECT_NE(nullptr, manager->FindEntry("Arial"));
    EXPECT_NE(nullptr, manager->FindEntry("Arial-bd"));
    EXPECT_EQ(1u, cache->AddCustomFont("fonts/title.ttf")) << "registered afresh";
    EXPECT_NE(nullptr, manager->FindEntry("fonts/title.ttf"));
}

TEST_F(FontManagerTest, UnknownPlatformFontsFallBackToTheSystemFont)
{
    Core::FontEntry entry;
    entry.m_Name = "Odd";
    entry.m_PlatformName = "NoSuchPlatformFont";
    TestSupport::LogCapture log;
    Core::UIFontResource* const resource = new Core::UIFontResource(entry, 18);
    EXPECT_TRUE(log.has("UIFontResource::UIFontResource: Font [NoSuchPlatformFont] Not Found"));
    EXPECT_TRUE(resource->hasFace());
    EXPECT_GT(resource->MeasureText("text", Utils::Dim<int>()).width, 0);
    resource->Release();

    // The built-in names resolve to installed font files without a message.
    log.clear();
    for (const char* name : {"Arial", "Arial-bd", "Arial-bi", "Arial-i", "Arial-rb"})
        EXPECT_GT(Resource(name, 20)->MeasureText("W", Utils::Dim<int>()).width, 0) << name;
    EXPECT_FALSE(log.contains("Not Found"));
}

TEST_F(TextMeasureTest, SizesLinesAndKerning)
{
    EXPECT_EQ(Utils::Dim<int>(0, 0), Measure(""));
    // Size 0 draws at 16.
    EXPECT_EQ(Measure("Sixteen", 0, 16), Measure("Sixteen", 0, 0));
    EXPECT_GT(Measure("Big", 0, 40).height, Measure("Big", 0, 20).height);

    // Line breaks of every kind; a break at the very end adds no line.
    const int lineHeight = Measure("x").height;
    EXPECT_GT(lineHeight, 0);
    EXPECT_EQ(2 * lineHeight, Measure("x\nx").height);
    EXPECT_EQ(2 * lineHeight, Measure("x\r\nx").height);
    EXPECT_EQ(2 * lineHeight, Measure("x\rx").height);
    EXPECT_EQ(2 * lineHeight, Measure("x\xE2\x80\xA8x").height); // U+2028
    EXPECT_EQ(3 * lineHeight, Measure("x\n\nx").height);
    EXPECT_EQ(lineHeight, Measure("x\n").height);
    EXPECT_EQ(Measure("xx").width, Measure("x\nxx").width);

    // Pairs such as "AV" sit closer than their letters alone.
    const int apart = Measure("AAAA").width + Measure("VVVV").width;
    EXPECT_LT(Measure("AVAVAVAV").width + 7, apart);

    // Malformed UTF-8 measures as replacement characters instead of failing.
    EXPECT_GT(Measure("\xFF\xC3").width, 0);
}

TEST_F(TextMeasureTest, WrappingBreaksAtTheLastSpaceThatFits)
{
    const int lineHeight = Measure("x").height;
    const int one = Measure("xxx").width;
    const int two = Measure("xxx xxx").width;
    const int three = Measure("xxx xxx xxx").width;
    struct Case
    {
        const char* text;
        int boxWidth;
        int lines;
        int width;
    };
    const Case cases[] = {
        {"xxx xxx xxx", 0, 1, three},      // unbounded
        {"xxx xxx xxx", -5, 1, three},     // unbounded
        {"xxx xxx xxx", three, 1, three},  // fits exactly
        {"xxx xxx xxx", three - 1, 2, two},
        {"xxx xxx xxx", two, 2, two},
        {"xxx xxx xxx", two - 1, 3, one},
        {"xxx    xxx", one + 1, 2, one},   // the run of spaces is dropped at the break
        {"xxx xxx\nxxx", 0, 2, two},
        {"xxxxxxxx", one, 3, one},         // a word wider than the box breaks between letters
        {"x", 1, 1, Measure("x").width},   // a letter wider than the box still shows
    };
    for (const Case& c : cases) {
        const Utils::Dim<int> size = Measure(c.text, c.boxWidth);
        EXPECT_EQ(c.lines * lineHeight, size.height) << c.text << " in " << c.boxWidth;
        EXPECT_EQ(c.width, size.width) << c.text << " in " << c.boxWidth;
    }
}

TEST_F(TextTextureTest, TextIsPremultipliedWhiteBelowItsVerticalOffset)
{
    Core::IFontResource* const resource = Resource("Arial", 20);
    const Utils::Dim<int> text = resource->MeasureText("Hello text", Utils::Dim<int>(200, 100));
    ASSERT_GT(text.height, 0);
    ASSERT_LT(text.height, 100);
    for (u32 vertical : {0u, 1u, 2u}) {
        Rd::Texture* const texture = resource->createTexture("Hello text", Utils::Dim<int>(200, 100), 0, vertical);
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(200u, texture->GetWidth());
        EXPECT_EQ(100u, texture->GetHeight());
        EXPECT_EQ(1, texture->GetFlag());
        const std::vector<unsigned char> pixels = TextTest::ReadJustMadeTexture(texture);
        int offset = 0;
        if (vertical == 1)
            offset = (100 - text.height) / 2;
        else if (vertical == 2)
            offset = 100 - text.height;
        bool inked = false;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 200; ++x) {
                const unsigned char* const p = &pixels[size_t(y * 200 + x) * 4];
                ASSERT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]) << "pixel " << x << "," << y;
                if (y < offset) {
                    ASSERT_EQ(0, p[3]) << "ink above the text at " << x << "," << y << " aligned " << vertical;
                }
                inked = inked || p[3] != 0;
            }
        }
        EXPECT_TRUE(inked);
        texture->Release();
    }
}

// Text whose glyphs were drawn before is laid out and drawn in kept buffers:
// no allocation, FreeType's own included where the build can see C allocations.
TEST_F(TextTextureTest, DrawingGlyphsDrawnBeforeAllocatesNothing)
{
    Core::UIFontResource* const resource = static_cast<Core::UIFontResource*>(Resource("Arial", 20));
    const char* const warm = "Score 0123456789 \xE4\xB8\xAD"; // U+4E2D from the fallback font
    const struct
    {
        const char* text;
        Utils::Dim<int> box;
        u32 horizontal;
    } cases[] = {
        {"Score 0123456789 \xE4\xB8\xAD", {}, 0},
        {"9876543210", {}, 0},              // the glyphs at other fractions of a pixel
        {"31", {120, 40}, 1},
        {"\xE4\xB8\xAD 42", {120, 40}, 2},
    };
    Utils::Dim<int> size;
    std::vector<u8> rgba;
    ASSERT_TRUE(resource->renderPixels(warm, Utils::Dim<int>(120, 40), 0, 0, size, rgba));
    ASSERT_TRUE(resource->renderPixels(warm, Utils::Dim<int>(), 0, 0, size, rgba));
    for (const auto& c : cases) {
        const Utils::String text(c.text);
        bool drawn = false;
        unsigned long long allocations = 0;
        {
            const TestAlloc::AllocationCount count;
            drawn = resource->renderPixels(text, c.box, c.horizontal, 0, size, rgba);
            resource->MeasureText(text, c.box);
            allocations = count.count();
        }
        EXPECT_TRUE(drawn && size.width > 0) << c.text;
        EXPECT_EQ(0u, allocations) << c.text;
    }
}

TEST_F(TextTextureTest, BitmapSizeAndAlignment)
{
    Core::UIFontResource* const resource = static_cast<Core::UIFontResource*>(Resource("Arial", 20));
    const Utils::Dim<int> text = resource->MeasureText("Hi", Utils::Dim<int>());
    Utils::Dim<int> size;
    std::vector<u8> rgba;

    // A box side that is not positive or smaller than the text takes the text's.
    ASSERT_TRUE(resource->renderPixels("Hi", Utils::Dim<int>(200, 0), 0, 0, size, rgba));
    EXPECT_EQ(Utils::Dim<int>(200, text.height), size);
    ASSERT_TRUE(resource->renderPixels("Hi", Utils::Dim<int>(1, -4), 0, 0, size, rgba));
    EXPECT_EQ(resource->MeasureText("Hi", Utils::Dim<int>(1, -4)), size); // wrapped into two lines
    EXPECT_EQ(2 * text.height, size.height);

    // Left, centre and right: the ink moves across the box.
    ASSERT_TRUE(resource->renderPixels("Hi", Utils::Dim<int>(200, 0), 0, 0, size, rgba));
    const InkBounds left = FindInk(rgba, size.width, size.height);
    ASSERT_TRUE(resource->renderPixels("Hi", Utils::Dim<int>(200, 0), 1, 0, size, rgba));
    const InkBounds centre = FindInk(rgba, size.width, size.height);
    ASSERT_TRUE(resource->renderPixels("Hi", Utils::Dim<int>(200, 0), 7, 0, size, rgba));
    const InkBounds right = FindInk(rgba, size.width, size.height);
    EXPECT_LT(left.left, 4);
    EXPECT_GT(right.right, 195);
    EXPECT_NEAR(100, (centre.left + centre.right) / 2, 3);

    // Each line is aligned by itself.
    ASSERT_TRUE(resource->renderPixels("iiiiiiii\ni", Utils::Dim<int>(0, 0), 2, 0, size, rgba));
    std::vector<u8> secondLine(rgba.begin() + size_t(size.height / 2) * size_t(size.width) * 4, rgba.end());
    const InkBounds lower = FindInk(secondLine, size.width, size.height - size.height / 2);
    EXPECT_GT(lower.left, size.width / 2);
}

TEST_F(TextTextureTest, CharactersTheFontLacksComeFromTheFallbackFont)
{
    Core::UIFontResource* const resource = static_cast<Core::UIFontResource*>(Resource("Arial", 20));
    ASSERT_NE(nullptr, resource->getFallbackFace()) << "fonts-wqy-microhei is not installed";
    Utils::Dim<int> size;
    std::vector<u8> first, second;
    // Drawn as the Latin font's missing-glyph box, two characters would look alike.
    ASSERT_TRUE(resource->renderPixels("\xE4\xB8\xAD", Utils::Dim<int>(), 0, 0, size, first)); // U+4E2D
    const Utils::Dim<int> firstSize = size;
    ASSERT_TRUE(resource->renderPixels("\xE6\x96\x87", Utils::Dim<int>(), 0, 0, size, second)); // U+6587
    ASSERT_GT(firstSize.width, 0);
    EXPECT_NE(first, second);
    const InkBounds ink = FindInk(first, firstSize.width, firstSize.height);
    EXPECT_GT(ink.right - ink.left, 12); // a full-width character at 20 pixels
    EXPECT_GT(ink.bottom - ink.top, 12);

    // Mixed text keeps the Latin glyphs and lays both out on one baseline.
    const Utils::Dim<int> latin = resource->MeasureText("Hi", Utils::Dim<int>());
    const Utils::Dim<int> mixed = resource->MeasureText("Hi\xE4\xB8\xAD", Utils::Dim<int>());
    EXPECT_EQ(latin.height, mixed.height);
    EXPECT_NEAR(latin.width + 20, mixed.width, 2);
}

TEST_F(TextTextureTest, NothingToDrawGivesTheSharedEmptyTexture)
{
    Core::IFontResource* const resource = Resource("Arial", 20);
    Rd::Texture* const first = resource->createTexture("", Utils::Dim<int>(), 0, 0);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1u, first->GetWidth());
    EXPECT_EQ(1u, first->GetHeight());
    const u32 count = first->GetRefCount();
    Rd::Texture* const second = resource->createTexture("", Utils::Dim<int>(200, 100), 0, 0);
    EXPECT_EQ(first, second);
    EXPECT_EQ(count + 1, first->GetRefCount());
    Rd::Texture* const spaces = resource->createTexture("   ", Utils::Dim<int>(), 0, 0);
    EXPECT_EQ(first, spaces);
    first->Release();
    second->Release();
    spaces->Release();

    // A box too large for a texture is refused with a message, not allocated.
    TestSupport::LogCapture log;
    Rd::Texture* const huge = resource->createTexture("Hi", Utils::Dim<int>(100000, 100000), 0, 0);
    EXPECT_EQ(first, huge);
    EXPECT_TRUE(log.contains("UIFontResource::createTexture: CGBitmapContextCreate Failed FontName [Arial] FontSize [20]"));
    huge->Release();
}

} // namespace

// Texture files (".tex") through the texture handler: the loader holds the
// atlas's picture of the name and reads no file itself.
#include <gtest/gtest.h>

#include <string>

#include "ContentFixture.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Render2D/core_Tx2DLoader.h"

namespace ContentTests {

TEST_F(ContentTest, TextureFilesGiveALoaderOverTheAtlasPictureOfTheirName)
{
    Core::TextureAtlas* const atlas = Core::TextureAtlas::getInstance();
    atlas->Clear();
    const std::string text = "<atlas texture=\"ui/sheet.tex\"><p name=\"ui/ok.tex\" rect=\"0,0,16,8\"/></atlas>";
    writeFile("ui.txa", std::vector<unsigned char>(text.begin(), text.end()));
    mount();
    ASSERT_NE(nullptr, atlas->LoadAtlas("ui.txa"));

    struct Case
    {
        const char* file;
        bool picture;
    } const cases[] = {{"ui/ok.tex", true}, {"ui/absent.tex", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CU::IObjectLoader* const loader = load(c.file);
        ASSERT_NE(nullptr, loader);
        EXPECT_EQ("tx2d", loader->getTypeName());
        EXPECT_EQ(c.file, loader->getFileName());
        Core::Tx2DLoader* const texture = dynamic_cast<Core::Tx2DLoader*>(loader);
        ASSERT_NE(nullptr, texture);
        // No render device here: the picture comes back without its texture.
        EXPECT_EQ(c.picture ? atlas->FindImage(c.file) : nullptr, texture->getImage());
        loader->Release(); // gives the picture back
    }
    atlas->Clear();
}

} // namespace ContentTests

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace {

using Core::TextureAtlas;
using Area = Utils::URect<int>;

// A ".tex" file (a TEXF container around a RAWF image) of one colour.
TestSupport::Bytes TexFile(unsigned width, unsigned height)
{
    const TestSupport::Bytes pixels(size_t(width) * height * 4, 0xFF);
    return TestSupport::WriteTexfV1(TestSupport::TexfFace(
        11, TestSupport::WriteRawf(4, width, height, false, pixels)));
}

// A headless device over a fresh folder of texture and atlas files, and an
// empty atlas registry.
class TextureAtlasTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = TestSupport::MakeTempFolder("atlas");
        ImageLib::RegisterStandardCodecs();
        m_pRoot.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pRoot->IsReady());
        Atlas()->Clear();
    }

    void TearDown() override
    {
        Atlas()->Clear();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
        TestSupport::RemoveTree(m_Folder);
    }

    static TextureAtlas* Atlas() { return TextureAtlas::getInstance(); }

    void Write(const std::string& name, const TestSupport::Bytes& bytes) { TestSupport::WriteFile(m_Folder + "/" + name, bytes); }
    void Write(const std::string& name, const std::string& text) { TestSupport::WriteFile(m_Folder + "/" + name, text); }
    void Mount()
    {
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }

    // "a.txa" over a 256 x 128 texture with picture p at 10,20 size 30 x 40.
    void WriteAtlasA(int rotated)
    {
        Write("atlas.tex", TexFile(256, 128));
        Write("a.txa", "<atlas texture=\"atlas.tex\" max_width=\"256\">\n"
                       "  <img name=\"p\" rect=\"10,20,30,40\" rotated=\"" + std::to_string(rotated) + "\"/>\n"
                       "</atlas>\n");
        Mount();
        ASSERT_NE(nullptr, Atlas()->LoadAtlas("a.txa"));
    }

    std::string m_Folder;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
};

void ExpectUV(const TextureAtlas::IMAGE& image, float l, float t, float r, float b)
{
    EXPECT_FLOAT_EQ(l, image.m_UV[0]);
    EXPECT_FLOAT_EQ(t, image.m_UV[1]);
    EXPECT_FLOAT_EQ(r, image.m_UV[2]);
    EXPECT_FLOAT_EQ(b, image.m_UV[3]);
}

TEST_F(TextureAtlasTest, PicturesGetTheirRegionFrameSizeAndCoordinatesAsStoredOrRotated)
{
    struct Case
    {
        int rotated;
        Area frame;
        int width, height;
    } const cases[] = {
        {0, Area(10, 20, 40, 60), 30, 40},
        {1, Area(10, 20, 50, 50), 40, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotated);
        Atlas()->Clear();
        WriteAtlasA(c.rotated);
        TextureAtlas::IMAGE* const image = Atlas()->GetImage("p", Area(1, 2, 3, 4));
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(image->IsAtlasImage());
        EXPECT_EQ(c.rotated != 0, image->m_bRotated);
        const int region[4] = {image->m_nImageRect[0], image->m_nImageRect[1], image->m_nImageRect[2],
                               image->m_nImageRect[3]};
        EXPECT_EQ(Area(10, 20, 40, 60), Area(region[0], region[1], region[2], region[3]));
        EXPECT_EQ(c.frame, image->m_Area);
        EXPECT_EQ(c.width, image->m_nSize[0]);
        EXPECT_EQ(c.height, image->m_nSize[1]);
        ExpectUV(*image, 0.0390625f, 0.15625f, 0.15625f, 0.46875f);
        ASSERT_NE(nullptr, image->m_pTexture);
        EXPECT_EQ(256u, image->m_pTexture->GetWidth());
        // An atlas picture matches its name whatever the area.
        EXPECT_TRUE(image->Matches("p", Area(5, 5, 6, 6)));
        EXPECT_FALSE(image->MatchesTexture(image->m_pTexture, Area()));
        Atlas()->ReleaseImage(image);
        EXPECT_EQ(nullptr, image->m_pTexture);
    }
}

// The minification filter GL was last given in the trace; 0 when none.
GLint LastMinFilter(const GLRd::GLCallTrace& trace)
{
    GLint filter = 0;
    for (size_t i = 0; i < trace.size(); ++i)
        if (trace.calls()[i] == "glTexParameteri" && trace.arguments(i)[1] == GL_TEXTURE_MIN_FILTER)
            filter = GLint(trace.arguments(i)[2]);
    return filter;
}

bool IsMipmapFilter(GLint filter)
{
    return filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_NEAREST_MIPMAP_LINEAR ||
           filter == GL_LINEAR_MIPMAP_NEAREST || filter == GL_LINEAR_MIPMAP_LINEAR;
}

// Atlas pictures are drawn at their size: their texture is sampled from its
// top level only, unless the atlas says its pictures are shrunk.
TEST_F(TextureAtlasTest, AtlasTexturesSkipTheirMipmapsUnlessTheAtlasAsks)
{
    WriteAtlasA(0);
    GLRd::GLCallTrace trace;
    TextureAtlas::IMAGE* const image = Atlas()->GetImage("p", Area());
    ASSERT_NE(nullptr, image);
    ASSERT_NE(nullptr, image->m_pTexture);
    EXPECT_TRUE(image->m_pTexture->HasMipmaps()) << "a 256 x 128 texture keeps its levels";
    EXPECT_FALSE(IsMipmapFilter(LastMinFilter(trace))) << LastMinFilter(trace);
    Atlas()->ReleaseImage(image);

    TextureAtlas::ATLAS* const atlas = Atlas()->LoadAtlas("a.txa");
    atlas->m_bMipmaps = true;
    trace.clear();
    TextureAtlas::IMAGE* const shrunk = Atlas()->GetImage("p", Area());
    ASSERT_NE(nullptr, shrunk);
    EXPECT_TRUE(IsMipmapFilter(LastMinFilter(trace))) << LastMinFilter(trace);
    Atlas()->ReleaseImage(shrunk);
}

TEST_F(TextureAtlasTest, PrivateImagesRepeatOnlyPowerOfTwoTexturesTheyOverrun)
{
    Write("pot.tex", TexFile(256, 256));
    Write("npot.tex", TexFile(200, 200));
    Mount();
    struct Case
    {
        const char* file;
        Area area;
        float right;
        u32 wrap;
    } const cases[] = {
        {"pot.tex", Area(0, 0, 512, 512), 2.0f, Rd::WRAP_REPEAT},
        {"npot.tex", Area(0, 0, 400, 400), 2.0f, Rd::WRAP_CLAMP},
        {"pot.tex", Area(), 1.0f, Rd::WRAP_CLAMP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TextureAtlas::IMAGE* const image = Atlas()->GetImage(c.file, c.area);
        ASSERT_NE(nullptr, image);
        EXPECT_FALSE(image->IsAtlasImage());
        const int side = int(image->m_pTexture->GetWidth());
        EXPECT_EQ(c.area.isZero() ? Area(0, 0, side, side) : c.area, image->m_Area);
        ExpectUV(*image, 0.0f, 0.0f, c.right, c.right);
        EXPECT_TRUE(image->Matches(c.file, c.area));
        EXPECT_TRUE(image->MatchesTexture(image->m_pTexture, c.area));
        EXPECT_EQ(c.wrap, image->m_pTexture->GetWrapMode());
        Atlas()->ReleaseImage(image);
    }
}

TEST_F(TextureAtlasTest, FirstRegistrationWinsAndTexturelessAtlasesDrawEachNameAsItsOwnFile)
{
    Write("one.tex", TexFile(64, 32));
    Write("two.tex", TexFile(16, 16));
    Write("first.txa", "<a texture=\"one.tex\"><i name=\"shared\" rect=\"0,0,8,8\"/><i name=\"shared\" rect=\"8,8,4,4\"/></a>");
    Write("second.txa", "<a texture=\"two.tex\"><i name=\"shared\" rect=\"1,1,2,2\"/></a>");
    Write("plain.txa", "<list><entry name=\"two.tex\"/></list>");
    Mount();
    ASSERT_NE(nullptr, Atlas()->LoadAtlas("first.txa"));
    ASSERT_NE(nullptr, Atlas()->LoadAtlas("second.txa"));
    TextureAtlas::ATLAS* const plain = Atlas()->LoadAtlas("plain.txa");
    ASSERT_NE(nullptr, plain);
    EXPECT_FALSE(plain->m_bHasTexture);
    EXPECT_EQ(plain, Atlas()->LoadAtlas("plain.txa"));
    EXPECT_EQ(3u, Atlas()->GetAtlases().size());

    TextureAtlas::IMAGE* const shared = Atlas()->GetImage("shared", Area());
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(Area(0, 0, 8, 8), shared->m_Area);
    EXPECT_EQ(64u, shared->m_pTexture->GetWidth());

    TextureAtlas::IMAGE* const own = Atlas()->GetImage("two.tex", Area(1, 1, 2, 2));
    ASSERT_NE(nullptr, own);
    EXPECT_TRUE(own->IsAtlasImage());
    EXPECT_EQ(Area(0, 0, 16, 16), own->m_Area);
    ExpectUV(*own, 0.0f, 0.0f, 1.0f, 1.0f);
    Atlas()->ReleaseImage(shared);
    Atlas()->ReleaseImage(own);
}

TEST_F(TextureAtlasTest, PicturesOnOneTextureAreReleasedInEitherOrder)
{
    Write("sheet.tex", TexFile(32, 32));
    Write("s.txa", "<a texture=\"sheet.tex\"><i name=\"x\" rect=\"0,0,8,8\"/><i name=\"y\" rect=\"8,0,8,8\"/></a>");
    Mount();
    ASSERT_NE(nullptr, Atlas()->LoadAtlas("s.txa"));
    for (const bool xFirst : {true, false}) {
        SCOPED_TRACE(xFirst);
        TextureAtlas::IMAGE* const x = Atlas()->GetImage("x", Area());
        TextureAtlas::IMAGE* const x2 = Atlas()->GetImage("x", Area());
        TextureAtlas::IMAGE* const y = Atlas()->GetImage("y", Area());
        ASSERT_TRUE(x && y && x == x2);
        EXPECT_EQ(x->m_pTexture, y->m_pTexture);
        Atlas()->ReleaseImage(x2);
        EXPECT_NE(nullptr, x->m_pTexture); // one of two uses given back: still loaded
        Atlas()->ReleaseImage(xFirst ? x : y);
        Atlas()->ReleaseImage(xFirst ? y : x);
        // The last release forgets the texture in every picture that showed it.
        EXPECT_EQ(nullptr, x->m_pTexture);
        EXPECT_EQ(nullptr, y->m_pTexture);
        // Coordinates are kept; the next request loads the texture again.
        ExpectUV(*x, 0.0f, 0.0f, 0.25f, 0.25f);
    }
}

TEST_F(TextureAtlasTest, AllAtlasesAreReadExceptTheCoreOneAndUpperCaseNames)
{
    Write("core/core.txa", "<a><i name=\"core\"/></a>");
    Write("sub/c.txa", "<a><i name=\"nested\"/></a>");
    Write("b.v2.txa", "<a><i name=\"dots\"/></a>");
    Write("UPPER.TXA", "<a><i name=\"upper\"/></a>");
    Write("notes.txa.bak", "<a><i name=\"backup\"/></a>");
    Write("broken.txa", "not xml at all");
    Mount();
    TestSupport::LogCapture log;
    Atlas()->LoadAllAtlases();
    EXPECT_NE(nullptr, Atlas()->FindImage("dots"));
    EXPECT_NE(nullptr, Atlas()->FindImage("nested"));
    EXPECT_EQ(nullptr, Atlas()->FindImage("core"));
    EXPECT_EQ(nullptr, Atlas()->FindImage("upper"));
    EXPECT_EQ(nullptr, Atlas()->FindImage("backup"));
    EXPECT_TRUE(log.has("TextureAtlas::initWithFile: Load [broken.txa] failed, not a valid xml."));
    EXPECT_EQ(2u, Atlas()->GetAtlases().size());
}

TEST_F(TextureAtlasTest, MissingTexturesGiveNullAndCreateImageKeepsTheCallersReference)
{
    Mount();
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, Atlas()->GetImage("nothing.tex", Area()));
    EXPECT_TRUE(log.has("Resource file [nothing.tex] does not exist."));
    EXPECT_EQ(nullptr, Atlas()->CreateImage(nullptr, Area()));
    EXPECT_EQ(nullptr, Atlas()->initWithFile("missing.txa"));

    Rd::Texture* const texture = Core::NewTexture();
    ASSERT_NE(nullptr, texture);
    ASSERT_EQ(0u, texture->CreateFromMemory(std::string(4 * 4 * 4, '\xFF').data(), 4, 4, 4, 0));
    TextureAtlas::IMAGE* const image = Atlas()->CreateImage(texture, Area(1, 1, 3, 3));
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(2u, texture->GetRefCount());
    ExpectUV(*image, 0.25f, 0.25f, 0.75f, 0.75f);
    image->SetArea(Area());
    ExpectUV(*image, 0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(Area(0, 0, 4, 4), image->m_Area);
    Atlas()->ReleaseImage(image);
    EXPECT_EQ(1u, texture->GetRefCount());
    texture->Release();
}

} // namespace

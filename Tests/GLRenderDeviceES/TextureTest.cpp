#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstring>

#include "GLTestFixture.h"
#include "GLRenderDeviceES/gl_CallCounter.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LogCapture.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace {

using GLRd::GLCallTrace;
using GLTest::DeviceTest;

GLint BoundTextureParameter(GLenum target, GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(target, name, &value);
    return value;
}

// Solid RGBA pixels of one colour, top-down.
TestSupport::Bytes Solid(unsigned width, unsigned height, unsigned rgba)
{
    TestSupport::Bytes pixels;
    for (unsigned i = 0; i < width * height; ++i)
        for (int channel = 0; channel < 4; ++channel)
            pixels.push_back((unsigned char)(rgba >> (channel * 8)));
    return pixels;
}

class TextureTest : public DeviceTest
{
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        ImageLib::RegisterStandardCodecs();
    }

    void TearDown() override
    {
        if (m_pDevice)
            m_pDevice->SetDefaultTextureFilter(0, 0);
        DeviceTest::TearDown();
    }

    Rd::Texture* NewTexture()
    {
        return static_cast<Rd::Texture*>(m_pDevice->GetResourceManager()->CreateResource(Rd::RESOURCE_TEXTURE));
    }

    // The file through the device's resource manager (exclusive); null on failure.
    Rd::Texture* LoadFile(const std::string& name, const std::vector<unsigned char>& bytes)
    {
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{{name, bytes}});
        return static_cast<Rd::Texture*>(
            m_pDevice->GetResourceManager()->LoadResource(name, Rd::RESOURCE_TEXTURE, 0, Base::RESOURCE_EXCLUSIVE));
    }

    // A level of the texture (other levels than 0 through the context's
    // render-to-mipmap extension) through a framebuffer of its own, bottom row first.
    static std::vector<unsigned> ReadTexture(GLuint name, int width, int height, GLint level = 0)
    {
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, level);
        std::vector<unsigned> pixels(size_t(width * height));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    static GLuint BoundTexture2D()
    {
        GLint name = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
        return GLuint(name);
    }
};

TEST_F(TextureTest, LoadedImagesGetMipmapsOnlyWhenTheirSidesArePowersOfTwo)
{
    struct Case
    {
        unsigned width, height;
        bool mipmaps;
        GLint minFilter;
    };
    const Case cases[] = {
        {256, 128, true, GL_LINEAR_MIPMAP_LINEAR},
        {100, 100, false, GL_LINEAR},
    };
    m_pDevice->SetDefaultTextureFilter(Rd::FILTER_LINEAR_LINEAR_LINEAR, 1);
    for (const Case& c : cases) {
        GLCallTrace trace;
        Rd::Texture* texture =
            LoadFile("textures/t.png",
                     TestSupport::EncodePng(c.width, c.height, 4, Solid(c.width, c.height, 0xFF0000FFu)));
        ASSERT_NE(nullptr, texture) << c.width;
        EXPECT_EQ(c.mipmaps, texture->HasMipmaps()) << c.width;
        EXPECT_EQ(c.mipmaps ? 1u : 0u, trace.count("glGenerateMipmap")) << c.width;
        EXPECT_EQ(c.minFilter, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER)) << c.width;
        EXPECT_EQ(GL_LINEAR, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER)) << c.width;
        EXPECT_EQ(GL_CLAMP_TO_EDGE, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S)) << c.width;
        EXPECT_EQ(c.width, texture->GetWidth());
        EXPECT_EQ(c.height, texture->GetHeight());
        EXPECT_EQ(u32(Rd::SFMT_RGBA8U), texture->GetSurfaceFormat());
        EXPECT_EQ(u32(Rd::TEXTURE_2D), texture->GetDimension());
        EXPECT_EQ(1, texture->GetFlag()) << "PNG images are premultiplied";
        EXPECT_EQ(Base::RESOURCE_LOADED, texture->GetLoadState());
        EXPECT_EQ("GLTexture", texture->GetResourceDesc()->GetTypeName());
        EXPECT_EQ("textures/t.png", texture->GetName());
        texture->Release();
    }
}

TEST_F(TextureTest, UploadedPixelsKeepTheirRowsTopRowAtTheStart)
{
    // 1 x 2: red above, blue below; level 0's first row is the image's top row.
    TestSupport::Bytes pixels = Solid(1, 1, 0xFF0000FFu);
    const TestSupport::Bytes blue = Solid(1, 1, 0xFFFF0000u);
    pixels.insert(pixels.end(), blue.begin(), blue.end());
    Rd::Texture* texture = LoadFile("textures/rows.png", TestSupport::EncodePng(1, 2, 4, pixels));
    ASSERT_NE(nullptr, texture);
    const std::vector<unsigned> read = ReadTexture(BoundTexture2D(), 1, 2);
    EXPECT_EQ(0xFF0000FFu, read[0]) << GLTest::Rgba(read[0]);
    EXPECT_EQ(0xFFFF0000u, read[1]) << GLTest::Rgba(read[1]);
    texture->Release();
}

TEST_F(TextureTest, FilterModesMapToTheGLFilters)
{
    struct Case
    {
        u32 mode;
        GLint mag;
        GLint minPlain;
        GLint minMipmapped;
    };
    const Case cases[] = {
        {0, GL_NEAREST, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
        {1, GL_NEAREST, GL_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
        {2, GL_LINEAR, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
        {3, GL_LINEAR, GL_NEAREST, GL_NEAREST_MIPMAP_LINEAR},
        {4, GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
        {5, GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {6, GL_LINEAR, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
        {7, GL_LINEAR, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
        {8, GL_LINEAR, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
    };
    const TestSupport::Bytes pixels = Solid(4, 4, 0xFFFFFFFFu);
    for (const Case& c : cases) {
        m_pDevice->SetDefaultTextureFilter(c.mode, 4);
        for (const bool mipmapped : {false, true}) {
            Rd::Texture* texture = NewTexture();
            const u32 side = mipmapped ? 4 : 3;
            ASSERT_EQ(0u, texture->CreateFromMemory(pixels.data(), side, side, 4, 0));
            EXPECT_EQ(mipmapped, texture->HasMipmaps());
            EXPECT_EQ(c.mag, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER)) << c.mode;
            EXPECT_EQ(mipmapped ? c.minMipmapped : c.minPlain,
                      BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER))
                << c.mode << (mipmapped ? " mipmapped" : "");
            texture->Release();
        }
    }
}

TEST_F(TextureTest, AnisotropicModeSetsTheDeviceLevelOnMipmappedTextures)
{
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!list || !std::strstr(list, "GL_EXT_texture_filter_anisotropic"))
        GTEST_SKIP() << "no anisotropic filtering";
    m_pDevice->SetDefaultTextureFilter(Rd::FILTER_ANISOTROPIC, 4);
    const TestSupport::Bytes pixels = Solid(4, 4, 0xFFFFFFFFu);
    Rd::Texture* texture = NewTexture();
    GLCallTrace trace;
    ASSERT_EQ(0u, texture->CreateFromMemory(pixels.data(), 4, 4, 4, 0));
    EXPECT_EQ(1u, trace.count("glTexParameterf"));
    GLfloat level = 0.0f;
    glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &level);
    EXPECT_FLOAT_EQ(4.0f, level);
    texture->Release();
}

TEST_F(TextureTest, FilterModeNineLeavesOnlyTheWrapParameters)
{
    m_pDevice->SetDefaultTextureFilter(9, 0);
    const TestSupport::Bytes pixels = Solid(4, 4, 0xFFFFFFFFu);
    Rd::Texture* texture = NewTexture();
    GLCallTrace trace;
    ASSERT_EQ(0u, texture->CreateFromMemory(pixels.data(), 4, 4, 4, 0));
    EXPECT_EQ(2u, trace.count("glTexParameteri")) << "GL_TEXTURE_WRAP_S and GL_TEXTURE_WRAP_T";
    EXPECT_EQ(GL_NEAREST_MIPMAP_LINEAR, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER)) << "GL's default";

    // An explicit mode replaces the filter; 9 again leaves it.
    texture->SetFilterMode(Rd::FILTER_NEAREST_NEAREST_NEAREST);
    EXPECT_EQ(GL_NEAREST_MIPMAP_NEAREST, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER));
    trace.clear();
    texture->SetFilterMode(9);
    EXPECT_EQ(0u, trace.count("glTexParameteri"));
    texture->Release();
}

// A texture drawn at its size samples its top level only; the levels stay,
// and using them again restores the filter, also after the texture is made again.
TEST_F(TextureTest, MipmapsCanBeLeftUnusedWithoutLosingThem)
{
    const TestSupport::Bytes pixels = Solid(4, 4, 0xFFFFFFFFu);
    for (const u32 mode : {u32(Rd::FILTER_NEAREST_NEAREST_NEAREST), u32(Rd::FILTER_LINEAR_LINEAR_LINEAR)}) {
        SCOPED_TRACE(testing::Message() << "filter mode " << mode);
        m_pDevice->SetDefaultTextureFilter(mode, 0);
        const GLint plain = mode == Rd::FILTER_NEAREST_NEAREST_NEAREST ? GL_NEAREST : GL_LINEAR;
        const GLint mipmapped =
            mode == Rd::FILTER_NEAREST_NEAREST_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
        Rd::Texture* texture = NewTexture();
        texture->SetMipmapsUsed(false); // before it is made: nothing to bind yet
        ASSERT_EQ(0u, texture->CreateFromMemory(pixels.data(), 4, 4, 4, 0));
        EXPECT_TRUE(texture->HasMipmaps());
        EXPECT_EQ(plain, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER));
        texture->SetMipmapsUsed(true);
        EXPECT_EQ(mipmapped, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER));
        GLCallTrace trace;
        texture->SetMipmapsUsed(true);
        EXPECT_EQ(0u, trace.size()) << "unchanged: no GL call";
        texture->SetMipmapsUsed(false);
        EXPECT_EQ(plain, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER));
        // An explicit filter mode keeps to the top level too.
        texture->SetFilterMode(Rd::FILTER_LINEAR_LINEAR_LINEAR);
        EXPECT_EQ(GL_LINEAR, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER));
        texture->Release();
    }
}

TEST_F(TextureTest, CreateFromMemoryWithoutWidthMakesNoMipmaps)
{
    Rd::Texture* texture = NewTexture();
    GLCallTrace trace;
    EXPECT_EQ(0u, texture->CreateFromMemory(nullptr, 0, 4, 4, 7));
    EXPECT_FALSE(texture->HasMipmaps());
    EXPECT_EQ(0u, trace.count("glGenerateMipmap"));
    EXPECT_EQ(7, texture->GetFlag());
    texture->Release();

    // Formats without an upload form are refused.
    TestSupport::LogCapture log;
    for (const u32 format : {5u, 8u, 10u, 13u, 99u}) {
        Rd::Texture* refused = NewTexture();
        EXPECT_EQ(31u, refused->CreateFromMemory(nullptr, 4, 4, format, 0)) << format;
        refused->Release();
    }
    EXPECT_TRUE(log.contains("GLTexture::CreateFromMemory with image format [5]"));
}

TEST_F(TextureTest, WrapModeChangesOnlyWhenItDiffers)
{
    const TestSupport::Bytes pixels = Solid(2, 2, 0xFFFFFFFFu);
    Rd::Texture* texture = NewTexture();
    ASSERT_EQ(0u, texture->CreateFromMemory(pixels.data(), 2, 2, 4, 0));
    GLCallTrace trace;
    texture->SetWrapMode(Rd::WRAP_CLAMP);
    EXPECT_EQ(0u, trace.size());
    texture->SetWrapMode(Rd::WRAP_REPEAT);
    EXPECT_EQ(1u, trace.count("glBindTexture"));
    EXPECT_EQ(2u, trace.count("glTexParameteri"));
    EXPECT_EQ(GL_REPEAT, BoundTextureParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T));
    texture->Release();
}

TEST_F(TextureTest, UpdateRegionWritesInsideTheLevelAndRefusesTheRest)
{
    Rd::Texture* texture = NewTexture();
    Rd::TEXTURE_DESC desc;
    desc.m_nWidth = 4;
    desc.m_nHeight = 2;
    desc.m_Format = Rd::SFMT_RGBA8U;
    ASSERT_EQ(0u, texture->Initialize(desc));
    EXPECT_FALSE(texture->HasMipmaps());
    const GLuint name = BoundTexture2D();

    const TestSupport::Bytes green = Solid(4, 2, 0xFF00FF00u);
    EXPECT_EQ(0u, texture->UpdateRegion(0, green.data(), nullptr));
    const TestSupport::Bytes red = Solid(2, 1, 0xFF0000FFu);
    const Utils::URect<int> area(1, 1, 3, 2);
    EXPECT_EQ(0u, texture->UpdateRegion(0, red.data(), &area));
    const std::vector<unsigned> read = ReadTexture(name, 4, 2);
    const unsigned expected[8] = {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u,
                                  0xFF00FF00u, 0xFF0000FFu, 0xFF0000FFu, 0xFF00FF00u};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], read[size_t(i)]) << i << ": " << GLTest::Rgba(read[size_t(i)]);

    TestSupport::LogCapture log;
    EXPECT_EQ(31u, texture->UpdateRegion(0, nullptr, nullptr));
    for (const Utils::URect<int>& outside : {Utils::URect<int>(-1, 0, 1, 1), Utils::URect<int>(0, 0, 5, 1),
                                             Utils::URect<int>(2, 0, 1, 1), Utils::URect<int>(0, 0, 2, 2)}) {
        EXPECT_EQ(31u, texture->UpdateRegion(1, red.data(), &outside)) << outside.left << "," << outside.right;
    }
    EXPECT_TRUE(log.contains("lies outside level"));
    texture->Release();

    Rd::Texture* unmade = NewTexture();
    EXPECT_EQ(16u, unmade->UpdateRegion(0, red.data(), nullptr));
    unmade->Release();
}

// Smaller levels GL generated follow a new top level; they would otherwise
// show the old picture wherever the texture is drawn smaller than its size.
TEST_F(TextureTest, UpdatingTheTopLevelOfAMipmappedTextureRemakesItsSmallerLevels)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (!extensions || !std::strstr(extensions, "GL_OES_fbo_render_mipmap"))
        GTEST_SKIP() << "smaller levels cannot be read back on this context";
    m_pDevice->SetDefaultTextureFilter(Rd::FILTER_LINEAR_LINEAR_LINEAR, 1);
    Rd::Texture* texture = LoadFile("textures/m.png", TestSupport::EncodePng(4, 4, 4, Solid(4, 4, 0xFF0000FFu)));
    ASSERT_NE(nullptr, texture);
    ASSERT_TRUE(texture->HasMipmaps());
    const GLuint name = BoundTexture2D();

    GLCallTrace trace;
    const TestSupport::Bytes green = Solid(4, 4, 0xFF00FF00u);
    EXPECT_EQ(0u, texture->UpdateRegion(0, green.data(), nullptr));
    EXPECT_EQ(1u, trace.count("glGenerateMipmap"));
    for (const unsigned pixel : ReadTexture(name, 2, 2, 1))
        EXPECT_EQ(0xFF00FF00u, pixel) << GLTest::Rgba(pixel);
    texture->Release();
}

TEST_F(TextureTest, UnknownFormatInADescriptionIsAProgrammingError)
{
    TestSupport::AssertRecorder asserts;
    Rd::Texture* texture = NewTexture();
    EXPECT_EQ(31u, texture->Initialize(Rd::TEXTURE_DESC()));
    EXPECT_TRUE(asserts.saw("Desc.m_Format != Rd::SFMT_UNKNOWN"));
    EXPECT_EQ(Base::RESOURCE_NOT_LOADED, texture->GetLoadState());
    texture->Release();
}

TEST_F(TextureTest, CubeMapsUploadEveryFace)
{
    TestSupport::PvrDesc desc;
    desc.width = 2;
    desc.height = 2;
    for (unsigned face = 0; face < 6; ++face)
        desc.surfaces.push_back(Solid(2, 2, 0xFF000000u | face));
    GLCallTrace trace;
    Rd::Texture* texture = LoadFile("textures/cube.pvr", TestSupport::WritePvr(desc));
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(u32(Rd::TEXTURE_CUBE), texture->GetDimension());
    EXPECT_EQ(6u, trace.count("glTexImage2D"));
    EXPECT_TRUE(texture->HasMipmaps());
    EXPECT_EQ(0, texture->GetFlag());
    EXPECT_EQ(16u, texture->UpdateRegion(0, desc.surfaces[0].data(), nullptr));
    texture->Release();
}

TEST_F(TextureTest, ImagesThatCannotBeUploadedFailWithAMessage)
{
    TestSupport::PvrDesc pvrtc;
    pvrtc.width = 8;
    pvrtc.height = 8;
    pvrtc.pixelType = 0x19;
    pvrtc.bitsPerPixel = 4;
    pvrtc.surfaces.push_back(TestSupport::Bytes(32, 0x55));
    const bool hasPvrtc = std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                      "GL_IMG_texture_compression_pvrtc") != nullptr;

    struct Case
    {
        const char* name;
        std::vector<unsigned char> bytes;
        const char* message;
    };
    const Case cases[] = {
        {"t/broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3},
         "GLTexture::Load [t/broken.png] failed, the image cannot be decoded."},
        {"t/picture.bmp", {1, 2, 3, 4}, "GLTexture::Load [t/picture.bmp] failed, the image cannot be decoded."},
        {"t/compressed.pvr", TestSupport::WritePvr(pvrtc),
         "GLTexture::Load [t/compressed.pvr] failed, the device has no PVRTC compressed textures."},
    };
    for (const Case& c : cases) {
        if (hasPvrtc && std::string(c.name) == "t/compressed.pvr")
            continue;
        TestSupport::LogCapture log;
        EXPECT_EQ(nullptr, LoadFile(c.name, c.bytes)) << c.name;
        EXPECT_TRUE(log.has(c.message)) << c.name << ": " << ::testing::PrintToString(log.lines());
    }

    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, m_pDevice->GetResourceManager()->LoadResource("t/missing.png", Rd::RESOURCE_TEXTURE, 0,
                                                                      Base::RESOURCE_SHARED));
    EXPECT_TRUE(log.has("Resource file [t/missing.png] does not exist."));
}

} // namespace

#include "TextFixtures.h"

#include <GLES2/gl2.h>

#include "Engine/Runtime/core_Root.h"
#include "Engine/Text/core_Font.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Text/core_IFontResource.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace TextTest {

FontFixture::FontFixture() = default;
FontFixture::~FontFixture() = default;

void FontFixture::SetUp()
{
    m_pHeadless.reset(new TestSupport::EngineRoot());
    ASSERT_TRUE(m_pHeadless->IsReady());
    Core::FontManager::getInstance()->Initialize();
}

void FontFixture::TearDown()
{
    Core::FontManager::getInstance()->Shutdown();
    Core::FontCache::getInstance()->ReleaseAll();
    m_pHeadless.reset();
}

Core::IFontResource* FontFixture::Resource(const Utils::String& name, u32 nPixelSize)
{
    Core::Font* const font = Core::FontCache::getInstance()->GetFont(name, nPixelSize);
    return Core::FontManager::getInstance()->GetFontResource(font);
}

Utils::Dim<int> FontFixture::Measure(const Utils::String& text, int boxWidth, u32 nPixelSize)
{
    return Resource("Arial", nPixelSize)->MeasureText(text, Utils::Dim<int>(boxWidth, 0));
}

std::vector<unsigned char> ReadJustMadeTexture(const Rd::Texture* texture)
{
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    const int width = int(texture->GetWidth());
    const int height = int(texture->GetHeight());
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, GLuint(name), 0);
    std::vector<unsigned char> pixels(size_t(width * height * 4));
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    } else {
        ADD_FAILURE() << "the texture cannot be read back";
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

std::vector<unsigned char> SystemFontFile(const std::string& fileName)
{
    return TestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/" + fileName);
}

} // namespace TextTest

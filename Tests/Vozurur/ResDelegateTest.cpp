// The resource delegate: textures made after it is installed sample
// nearest-neighbour, textures made before keep their filter.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include "RenderDevice/rd_RenderDevice.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ImageWriters.h"
#include "TestSupport/LpkWriter.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Vozurur/Services/voz_MyResDelegate.h"

namespace {

GLint TextureParameter(GLuint name, GLenum parameter)
{
    glBindTexture(GL_TEXTURE_2D, name);
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, parameter, &value);
    return value;
}

class ResDelegateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Root.IsReady());
        ImageLib::RegisterStandardCodecs();
        m_pManager = m_Root.GetDevice()->GetResourceManager();
        m_pSavedDelegate = m_pManager->GetDelegate();
        m_nSavedFilter = m_Root.GetDevice()->GetDefaultTextureFilter();
        m_Root.GetDevice()->SetDefaultTextureFilter(Rd::FILTER_LINEAR_LINEAR_LINEAR, 0);
        const TestSupport::Bytes png = TestSupport::EncodePng(3, 3, 4, TestSupport::Bytes(3 * 3 * 4, 0xFF));
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{{"a.png", png}, {"b.png", png}});
    }
    void TearDown() override
    {
        if (!m_pManager)
            return;
        m_pManager->SetDelegate(m_pSavedDelegate);
        m_Root.GetDevice()->SetDefaultTextureFilter(m_nSavedFilter, 0);
        Vfs::FileSystem::getInstance()->UnmountAll();
    }

    // The file's texture and its GL name (bound right after the load).
    Rd::Texture* Load(const char* fileName, GLuint& name)
    {
        Rd::Texture* const texture = static_cast<Rd::Texture*>(
            m_pManager->LoadResource(Utils::String(fileName), Rd::RESOURCE_TEXTURE, 0, Base::RESOURCE_EXCLUSIVE));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        name = GLuint(bound);
        return texture;
    }

    TestSupport::EngineRoot m_Root;
    Base::BaseResourceManager* m_pManager = nullptr;
    Base::BaseResourceManager::Delegate* m_pSavedDelegate = nullptr;
    u32 m_nSavedFilter = 0;
};

TEST_F(ResDelegateTest, TexturesLoadedAfterInstallingSampleNearest)
{
    GLuint before = 0, after = 0;
    Rd::Texture* const early = Load("a.png", before);
    ASSERT_NE(early, nullptr);
    ASSERT_EQ(TextureParameter(before, GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    m_pManager->SetDelegate(MyResDelegate::getInstance());
    Rd::Texture* const late = Load("b.png", after);
    ASSERT_NE(late, nullptr);
    ASSERT_NE(after, before);
    EXPECT_EQ(TextureParameter(after, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    const GLint minFilter = TextureParameter(after, GL_TEXTURE_MIN_FILTER);
    EXPECT_TRUE(minFilter == GL_NEAREST || minFilter == GL_NEAREST_MIPMAP_NEAREST) << minFilter;
    EXPECT_EQ(TextureParameter(before, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << "made before: kept";
    EXPECT_NE(TextureParameter(before, GL_TEXTURE_MIN_FILTER), GL_NEAREST);

    // Other resources pass untouched.
    Base::Resource* const buffer = m_pManager->CreateResource(Rd::RESOURCE_VERTEX_BUFFER);
    ASSERT_NE(buffer, nullptr);
    buffer->Release();
    late->Release();
    early->Release();
}

} // namespace

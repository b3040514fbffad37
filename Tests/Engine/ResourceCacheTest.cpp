#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Animation/core_AnimationData.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Geometry/core_Geometry.h"
#include "Engine/RenderResources/core_RenderResources.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/Resource/core_EngineResources.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "NotifyFixtures.h"
#include "RenderDevice/rd_DepthStencilView.h"
#include "RenderDevice/rd_Texture.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/TexfWriter.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Resource/base_ResourceManager.h"

namespace {

TestSupport::Bytes TexFile(unsigned width, unsigned height)
{
    const TestSupport::Bytes pixels(size_t(width) * height * 4, 0xFF);
    return TestSupport::WriteTexfV1(TestSupport::TexfFace(11, TestSupport::WriteRawf(4, width, height, false, pixels)));
}

class ResourceCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = TestSupport::MakeTempFolder("cache");
        ImageLib::RegisterStandardCodecs();
        TestSupport::ENGINE_ROOT_DESC desc;
        desc.m_pAudioDevice = &m_Audio;
        m_pRoot.reset(new TestSupport::EngineRoot(desc));
        ASSERT_TRUE(m_pRoot->IsReady());
    }

    void TearDown() override
    {
        Cache()->Clear();
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
        TestSupport::RemoveTree(m_Folder);
    }

    static Core::ResourceCache* Cache() { return Core::ResourceCache::getInstance(); }

    void Mount()
    {
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }

    std::string m_Folder;
    NotifyFixtures::FakeAudioDevice m_Audio;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
};

TEST_F(ResourceCacheTest, FallbackTexturesLoadOnceAndAreSharedUntilShutdown)
{
    TestSupport::WriteFile(m_Folder + "/core/white.tex", TexFile(4, 4));
    TestSupport::WriteFile(m_Folder + "/core/error_texture.tex", TexFile(8, 8));
    Mount();
    EXPECT_EQ(Cache(), Core::__PTR_GLOBAL->pResourceCache);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(0u, Cache()->Initialize());
        Rd::Texture* const white = Cache()->GetWhiteTexture();
        ASSERT_NE(nullptr, white);
        ASSERT_NE(nullptr, Cache()->GetErrorTexture());
        EXPECT_EQ(8u, Cache()->GetErrorTexture()->GetWidth());
        // A later shared load finds the cached one.
        Rd::Texture* const again = Core::LoadTexture("core/white.tex", true);
        EXPECT_EQ(white, again);
        EXPECT_EQ(2u, white->GetRefCount());
        again->Release();
        // A second start-up keeps what is loaded.
        ASSERT_EQ(0u, Cache()->Initialize());
        EXPECT_EQ(white, Cache()->GetWhiteTexture());
        EXPECT_EQ(1u, white->GetRefCount());
        Cache()->Shutdown();
        EXPECT_EQ(nullptr, Cache()->GetWhiteTexture());
        EXPECT_EQ(nullptr, Cache()->GetErrorTexture());
    }
}

TEST_F(ResourceCacheTest, TheShippedCorePackHoldsTheFallbacksAndTheStartUpAtlas)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    const std::string archive = std::string(ENGINE_CONTENT_DIR) + "/core.lpk";
    ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive))));
    ASSERT_EQ(0u, Cache()->Initialize());
    ASSERT_NE(nullptr, Cache()->GetWhiteTexture());
    ASSERT_NE(nullptr, Cache()->GetErrorTexture());
    EXPECT_EQ(4u, Cache()->GetWhiteTexture()->GetWidth());
    EXPECT_EQ(8u, Cache()->GetErrorTexture()->GetHeight());

    Core::TextureAtlas* const atlas = Core::TextureAtlas::getInstance();
    atlas->Clear();
    ASSERT_NE(nullptr, atlas->LoadAtlas("core/core.txa"));
    Core::TextureAtlas::IMAGE* const white = atlas->GetImage("core/white.tex", Utils::URect<int>());
    ASSERT_NE(nullptr, white);
    // The picture shares the texture the cache keeps loaded.
    EXPECT_EQ(Cache()->GetWhiteTexture(), white->m_pTexture);
    EXPECT_EQ(Utils::URect<int>(0, 0, 4, 4), white->m_Area);
    atlas->ReleaseImage(white);
    atlas->Clear();
    Cache()->Shutdown();
}

TEST_F(ResourceCacheTest, MissingFallbacksStayNullWithTheManagersMessage)
{
    Mount();
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, Cache()->Initialize());
    EXPECT_EQ(nullptr, Cache()->GetWhiteTexture());
    EXPECT_EQ(nullptr, Cache()->GetErrorTexture());
    EXPECT_TRUE(log.has("Resource file [core/white.tex] does not exist."));
    EXPECT_EQ(nullptr, Core::LoadTexture("nothing.tex", true));
    Cache()->Shutdown();
}

TEST_F(ResourceCacheTest, DepthStencilViewsAreSharedBySizeAndLeaveThePoolWithTheirLastHolder)
{
    const u32 before = Cache()->GetDepthStencilPoolSize();
    Rd::DepthStencilView* const a = Cache()->AcquireDepthStencil(Utils::Dim<int>(32, 16));
    Rd::DepthStencilView* const b = Cache()->AcquireDepthStencil(Utils::Dim<int>(32, 16));
    Rd::DepthStencilView* const other = Cache()->AcquireDepthStencil(Utils::Dim<int>(16, 16));
    ASSERT_TRUE(a && other);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    EXPECT_EQ(2u, a->GetRefCount());
    EXPECT_EQ(before + 2, Cache()->GetDepthStencilPoolSize());
    Cache()->ReleaseDepthStencil(a);
    EXPECT_EQ(before + 2, Cache()->GetDepthStencilPoolSize());
    Cache()->ReleaseDepthStencil(b);
    EXPECT_EQ(before + 1, Cache()->GetDepthStencilPoolSize());
    // Handed back again, or never pooled: left alone.
    Cache()->ReleaseDepthStencil(nullptr);
    Cache()->ReleaseDepthStencil(other);
    EXPECT_EQ(before, Cache()->GetDepthStencilPoolSize());
}

TEST_F(ResourceCacheTest, SoundsPlayOnlyWhenRegistered)
{
    Cache()->PlaySound(7);
    EXPECT_TRUE(m_Audio.m_Pool.m_Plays.empty());
    Cache()->SetSound(7, "sfx/click.wav");
    Cache()->PlaySound(7);
    Cache()->PlaySound(8);
    ASSERT_EQ(1u, m_Audio.m_Pool.m_Plays.size());
    EXPECT_EQ("sfx/click.wav", m_Audio.m_Pool.m_Plays[0].file);
    EXPECT_EQ(1.0f, m_Audio.m_Pool.m_Plays[0].volume);
    EXPECT_EQ(1.0f, m_Audio.m_Pool.m_Plays[0].pitch);
    // Shutdown empties the sound map.
    Cache()->Shutdown();
    Cache()->PlaySound(7);
    EXPECT_EQ(1u, m_Audio.m_Pool.m_Plays.size());
}

TEST_F(ResourceCacheTest, TheEngineResourceManagerMakesGeometryAndAnimationData)
{
    Base::BaseResourceManager manager;
    Mount();
    ASSERT_EQ(0u, Core::InitResourceManager(&manager, Vfs::FileSystem::getInstance()));
    Core::AnimationData* const data = Core::NewAnimationData(&manager);
    ASSERT_NE(nullptr, data);
    data->Release();
    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, Core::LoadGeometry(&manager, "mesh/missing.geo", true));
    EXPECT_EQ(nullptr, Core::LoadAnimationData(&manager, "anim/missing.anm", false));
    EXPECT_TRUE(log.has("Resource file [anim/missing.anm] does not exist."));
    EXPECT_EQ(nullptr, Core::NewAnimationData(nullptr));
    manager.Shutdown();

    // The engine's own manager is filed in the root.
    Base::BaseResourceManager* const engine = Core::GetResourceManager();
    EXPECT_EQ(engine, Core::Root::getInstance()->pResourceManager);
    EXPECT_EQ(engine, Core::GetResourceManager());
}

} // namespace

// The configuration elements: initial values, the texture-filter hook that
// changes of elements 5 and 6 run on the root's render device, and filters
// outside the table.
#include <gtest/gtest.h>

#include <memory>

#include "Engine/Runtime/core_Configs.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/AssertRecorder.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/LogCapture.h"

namespace {

using Core::Configs;

class ConfigsTest : public ::testing::Test
{
protected:
    void TearDown() override { Configs::reset(); }
};

TEST_F(ConfigsTest, InitialValues)
{
    const i32 INITIAL[Configs::CONFIG_ELEMENTS] = {1024, 768, 0, 0, 0, 2, 1, 0, 0, 1, 1, 0};
    for (u32 i = 0; i < Configs::CONFIG_ELEMENTS; ++i)
        EXPECT_EQ(Configs::get(i), INITIAL[i]) << i;
    EXPECT_EQ(Configs::get(Configs::CONFIG_POSTPROCESS_FULL_SIZE), 0);
    EXPECT_EQ(Configs::get(Configs::CONFIG_TEXTURE_FILTER), 2);
    Configs::set(Configs::CONFIG_SKINNING, 1);
    EXPECT_EQ(Configs::get(Configs::CONFIG_SKINNING), 1);
    Configs::reset();
    EXPECT_EQ(Configs::get(Configs::CONFIG_SKINNING), 0);
}

TEST_F(ConfigsTest, ElementPastTheEndIsAssertedAndIgnored)
{
    TestSupport::AssertRecorder asserts;
    EXPECT_EQ(Configs::get(Configs::CONFIG_ELEMENTS), 0);
    Configs::set(Configs::CONFIG_ELEMENTS, 5);
    EXPECT_EQ(asserts.count(), 2u);
    EXPECT_TRUE(asserts.saw("cElement < CONFIG_ELEMENTS"));
}

TEST(ConfigsFilterTableTest, FilterElementSelectsTheDevicesMode)
{
    const u32 MODES[] = {0, 6, 7, 8};
    for (i32 filter = 0; filter < 4; ++filter) {
        u32 nMode = 99;
        EXPECT_TRUE(Configs::TextureFilterMode(filter, nMode));
        EXPECT_EQ(nMode, MODES[filter]) << filter;
    }
    TestSupport::LogCapture log;
    for (i32 filter : {-1, 4, 1000}) {
        u32 nMode = 99;
        EXPECT_FALSE(Configs::TextureFilterMode(filter, nMode)) << filter;
        EXPECT_EQ(nMode, 99u);
    }
    EXPECT_TRUE(log.contains("Configs: texture filter 4 is not 0 to 3; ignored"));
}

class ConfigsHookTest : public ConfigsTest
{
protected:
    void SetUp() override
    {
        m_pRoot.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pRoot->IsReady());
        m_pDevice = m_pRoot->GetDevice();
        m_nSavedMode = m_pDevice->GetDefaultTextureFilter();
        m_nSavedLevel = m_pDevice->GetDefaultTextureAnisotropy();
        m_pDevice->SetDefaultTextureFilter(0, 0);
    }
    void TearDown() override
    {
        Configs::reset();
        m_pDevice->SetDefaultTextureFilter(m_nSavedMode, m_nSavedLevel);
        m_pRoot.reset();
    }

    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    Rd::RenderDevice* m_pDevice = nullptr;
    u32 m_nSavedMode = 0;
    u32 m_nSavedLevel = 0;
};

TEST_F(ConfigsHookTest, LevelChangePushesTheCurrentModeAndTheNewLevel)
{
    Configs::set(Configs::CONFIG_TEXTURE_FILTER_LEVEL, 4);
    EXPECT_EQ(m_pDevice->GetDefaultTextureFilter(), 7u) << "element 5 is 2";
    EXPECT_EQ(m_pDevice->GetDefaultTextureAnisotropy(), 4u);
    Configs::set(Configs::CONFIG_TEXTURE_FILTER, 3);
    EXPECT_EQ(m_pDevice->GetDefaultTextureFilter(), 8u);
    EXPECT_EQ(m_pDevice->GetDefaultTextureAnisotropy(), 4u);
}

TEST_F(ConfigsHookTest, OtherElementsAndUnchangedValuesPushNothing)
{
    Configs::set(Configs::CONFIG_MSAA, 4);
    Configs::set(Configs::CONFIG_TEXTURE_FILTER, 2); // the value it holds
    Configs::set(Configs::CONFIG_TEXTURE_FILTER_LEVEL, 1);
    EXPECT_EQ(m_pDevice->GetDefaultTextureFilter(), 0u);
    EXPECT_EQ(m_pDevice->GetDefaultTextureAnisotropy(), 0u);
    EXPECT_EQ(Configs::get(Configs::CONFIG_MSAA), 4);
}

TEST_F(ConfigsHookTest, FilterOutsideTheTableIsRefusedAndLogged)
{
    TestSupport::LogCapture log;
    Configs::set(Configs::CONFIG_TEXTURE_FILTER, 4);
    Configs::set(Configs::CONFIG_TEXTURE_FILTER, -1);
    EXPECT_EQ(Configs::get(Configs::CONFIG_TEXTURE_FILTER), 2);
    EXPECT_EQ(m_pDevice->GetDefaultTextureFilter(), 0u) << "nothing pushed";
    EXPECT_TRUE(log.contains("Configs: texture filter 4 is not 0 to 3; ignored"));
    EXPECT_TRUE(log.contains("Configs: texture filter -1 is not 0 to 3; ignored"));
}

TEST_F(ConfigsTest, WithoutARenderDeviceTheValueIsStoredAndNothingPushed)
{
    TestSupport::ENGINE_ROOT_DESC desc;
    desc.m_bRenderDevice = false;
    TestSupport::EngineRoot root(desc);
    Configs::set(Configs::CONFIG_TEXTURE_FILTER_LEVEL, 3);
    EXPECT_EQ(Configs::get(Configs::CONFIG_TEXTURE_FILTER_LEVEL), 3);
}

} // namespace

// 2D particle files: the settings a file gives, applied by emitter mode, the
// flags' two readings and the quota's range, through the engine's "ptl2" handler.
#include <gtest/gtest.h>

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Serializer/core_ParSys2dLoader.h"
#include "Engine/Visual2D/core_ParticleSystem2D.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/LpkWriter.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/XmlContentWriters.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace {

using Core::ParSys2dLoader;
using Core::ParticleSystem2D;
using TestSupport::Ptl2File;

class ParticleSystem2DFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers();
    }
    void TearDown() override { Vfs::FileSystem::getInstance()->UnmountAll(); }

    TestSupport::ScopedFileHandlers m_Handlers;

    static ParSys2dLoader* Load(const Ptl2File& file)
    {
        TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
            {"fx/test.ptl2", TestSupport::WritePtl2(file)}});
        return dynamic_cast<ParSys2dLoader*>(CU::LoaderRegistry::getInstance()->Load("fx/test.ptl2"));
    }
};

TEST_F(ParticleSystem2DFileTest, RadiusModeAppliesRadiusSettingsOnly)
{
    Ptl2File file;
    file.quota = "12";
    file.elements = {{"EmitterMode", "1"},    {"Gravity", "5,-7"},       {"Speed", "33"},
                     {"TangentialAccel", "9"}, {"StartRadius", "20"},    {"StartRadiusVar", "2"},
                     {"EndRadius", "-1"},      {"EndRadiusVar", "0.5"},  {"RotatePerSecond", "90"},
                     {"RotatePerSecondVar", "3"}, {"StartColor", "0.25,0.5,0.75"}, {"PositionType", "1"},
                     {"IsGrouped", "0"},       {"Angle", "90"},          {"Life", "2"},
                     {"EmissionRate", "8"},    {"AutoRemove", "2"},      {"Unknown", "1"}};
    ParSys2dLoader* const loader = Load(file);
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ("particle2d", loader->getTypeName());
    ParticleSystem2D* const system = static_cast<ParticleSystem2D*>(loader->createInstance());
    ASSERT_NE(nullptr, system);

    EXPECT_EQ(12u, system->getQuota());
    EXPECT_EQ(1u, system->getEmitterMode());
    EXPECT_EQ(20.0f, system->getStartRadius());
    EXPECT_EQ(2.0f, system->getStartRadiusVar());
    EXPECT_EQ(-1.0f, system->getEndRadius());
    EXPECT_EQ(0.5f, system->getEndRadiusVar());
    EXPECT_EQ(90.0f, system->getRotatePerSecond());
    EXPECT_EQ(3.0f, system->getRotatePerSecondVar());
    // The gravity values share storage with the radius ones and were not applied.
    EXPECT_EQ(Math::Vector2(20.0f, 2.0f), system->getGravity());
    EXPECT_EQ(0.0f, system->getRadialAccel());
    // Three numbers set red, green and blue; alpha stays 1.
    EXPECT_EQ(Math::ColourValue(0.25f, 0.5f, 0.75f, 1.0f), system->getStartColor());
    // "IsGrouped" 0 after "PositionType" 1: the last one wins.
    EXPECT_FALSE(system->isPositionsFollowNode());
    EXPECT_TRUE(system->isAutoRemove());
    EXPECT_EQ(90.0f, system->getAngle());
    EXPECT_EQ(2.0f, system->getLife());
    EXPECT_EQ(8.0f, system->getEmissionRate());
    EXPECT_EQ("fx/test.ptl2", system->getFileName());
    system->Release();
    loader->Release();
}

TEST_F(ParticleSystem2DFileTest, GravityModeAppliesGravitySettingsOnly)
{
    Ptl2File file = TestSupport::SamplePtl2();
    ParSys2dLoader* const loader = Load(file);
    ASSERT_NE(nullptr, loader);
    ParticleSystem2D* const system = ParticleSystem2D::create(3);
    system->setFileName("fx/test.ptl2");
    EXPECT_EQ(50u, system->getQuota());
    EXPECT_EQ(Math::Vector2(0.0f, -30.0f), system->getGravity());
    EXPECT_EQ(40.0f, system->getSpeed());
    EXPECT_EQ(1.0f, system->getRadialAccel());
    EXPECT_EQ(2.0f, system->getTangentialAccel());
    EXPECT_EQ(Math::Vector2(0.0f, 4.0f), system->getSourcePosition());
    EXPECT_EQ(180.0f, system->getEndSpin());
    EXPECT_EQ(Math::ColourValue(1.0f, 1.0f, 1.0f, 0.0f), system->getEndColor());
    system->Release();
    loader->Release();
}

TEST_F(ParticleSystem2DFileTest, AdditiveOnlyForOneOtherFlagsForAnyNonZero)
{
    struct Case
    {
        const char* text;
        bool additive;
        bool flag;
    };
    const Case cases[] = {{"1", true, true}, {"2", false, true}, {"0", false, false}, {"-1", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Ptl2File file;
        file.elements = {{"IsAdditive", c.text}, {"AutoRemove", c.text}, {"IsGrouped", c.text}};
        ParSys2dLoader* const loader = Load(file);
        ASSERT_NE(nullptr, loader);
        EXPECT_EQ(c.additive, loader->getSettings().m_bAdditive);
        EXPECT_EQ(c.flag, loader->getSettings().m_bAutoRemove);
        EXPECT_EQ(c.flag, loader->getSettings().m_bGrouped);
        loader->Release();
    }
}

// "Quota" is a signed decimal: negative counts give 0, counts past what a
// system holds give the most it holds, never a wrapped huge count.
TEST_F(ParticleSystem2DFileTest, QuotaIsClampedIntoRange)
{
    struct Case
    {
        const char* text;
        u32 quota;
        bool logged;
    };
    const Case cases[] = {{"", 0, false},          {"25", 25, false},
                          {"-5", 0, true},         {"3000000000", ParticleSystem2D::MAX_QUOTA, true},
                          {"99999999999999999999", ParticleSystem2D::MAX_QUOTA, true},
                          {"-99999999999999999999", 0, true}, {"many", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Ptl2File file;
        file.quota = c.text;
        TestSupport::LogCapture log;
        ParSys2dLoader* const loader = Load(file);
        ASSERT_NE(nullptr, loader);
        EXPECT_EQ(c.quota, loader->getQuota());
        EXPECT_EQ(c.logged, log.contains("out of range"));
        ParticleSystem2D* const system = static_cast<ParticleSystem2D*>(loader->createInstance());
        EXPECT_EQ(c.quota, system->getQuota());
        system->Release();
        loader->Release();
    }
}

TEST_F(ParticleSystem2DFileTest, TextThatIsNotXmlKeepsTheDefaults)
{
    TestSupport::MountTestFiles(
        std::map<std::string, std::vector<unsigned char>>{{"fx/bad.ptl2", {'{', '}'}}});
    TestSupport::LogCapture log;
    ParSys2dLoader* const loader =
        dynamic_cast<ParSys2dLoader*>(CU::LoaderRegistry::getInstance()->Load("fx/bad.ptl2"));
    ASSERT_NE(nullptr, loader);
    EXPECT_TRUE(log.contains("Loading paticle system 2d file [fx/bad.ptl2] failed, not a valid paticle system 2d file."));
    EXPECT_EQ(nullptr, loader->getImage());
    ParticleSystem2D* const system = static_cast<ParticleSystem2D*>(loader->createInstance());
    ASSERT_NE(nullptr, system);
    EXPECT_EQ(0u, system->getQuota());
    EXPECT_EQ(Math::ColourValue(1.0f, 1.0f, 1.0f, 1.0f), system->getStartColor());
    system->Release();
    loader->Release();
}

} // namespace

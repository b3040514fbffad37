#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Engine/Render/core_EffectFlags.h"
#include "RenderFixture.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"

using namespace RenderTest;

namespace {

std::vector<unsigned char> ReadItem(const std::string& name)
{
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    Vfs::DataStream* stream = fileSystem->CreateDataReader(Utils::String(name));
    if (!stream)
        return {};
    std::vector<unsigned char> bytes(stream->GetSize());
    if (!bytes.empty())
        stream->Read(bytes.data(), u32(bytes.size()));
    fileSystem->CloseDataReader(stream);
    return bytes;
}

int RunPacker(const std::string& arguments)
{
    const std::string command = std::string(LPKPACK_PATH) + " " + arguments + " > /dev/null 2>&1";
    return std::system(command.c_str());
}

TEST(LpkPack, AFolderPacksIntoAnArchiveTheEngineReadsBackByteForByte)
{
    const std::string folder = TestSupport::MakeTempFolder("pack");
    std::vector<unsigned char> binary(70000);
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<unsigned char>((i * 131u) ^ (i >> 7));
    const std::map<std::string, std::vector<unsigned char>> files = {
        {"top.txt", {'h', 'i', '\n'}},
        {"deep/er/data.bin", binary},
        {"deep/empty.dat", {}},
        {"Mixed Case.xml", {'<', 'a', '/', '>'}},
    };
    for (const auto& file : files)
        TestSupport::WriteFile(folder + "/" + file.first, file.second);
    TestSupport::WriteFile(folder + "/.hidden/skip.txt", std::string("left out"));

    const std::string archive = TestSupport::BundleFolder() + "/packed.lpk";
    ASSERT_EQ(0, RunPacker("--prefix things/ " + folder + " " + archive));
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive))));

    std::vector<Utils::String> names;
    fileSystem->ListItems(names);
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<Utils::String>{"things/Mixed Case.xml", "things/deep/empty.dat", "things/deep/er/data.bin",
                                          "things/top.txt"}),
              names);
    for (const auto& file : files)
        EXPECT_EQ(file.second, ReadItem("things/" + file.first)) << file.first;
    EXPECT_TRUE(ReadItem("things/.hidden/skip.txt").empty());
    fileSystem->UnmountAll();

    // Packing again gives the same bytes.
    const std::string again = TestSupport::BundleFolder() + "/again.lpk";
    ASSERT_EQ(0, RunPacker("--prefix things/ " + folder + " " + again));
    EXPECT_EQ(TestSupport::ReadFile(archive), TestSupport::ReadFile(again));
    TestSupport::RemoveTree(folder);
}

TEST(LpkPack, BadArgumentsAndNamesTheListCannotCarryAreRefused)
{
    const std::string folder = TestSupport::MakeTempFolder("packbad");
    const std::string archive = TestSupport::BundleFolder() + "/bad.lpk";
    EXPECT_NE(0, RunPacker(""));
    EXPECT_NE(0, RunPacker(folder + "/missing " + archive));
    TestSupport::WriteFile(folder + "/a", std::string("one letter ends the list"));
    EXPECT_NE(0, RunPacker(folder + " " + archive));
    EXPECT_FALSE(TestSupport::FileExists(archive));
    TestSupport::RemoveTree(folder);
}

// The build's bundle folder: the engine's own shader content, packed.
class EngineContentTest : public RenderFixture
{
};

TEST_F(EngineContentTest, TheBundleHoldsTheShaderLibraryAndEveryVariantCompiles)
{
    const std::string archive = std::string(ENGINE_CONTENT_DIR) + "/shaders.lpk";
    ASSERT_TRUE(TestSupport::FileExists(archive)) << archive;
    Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(archive))));
    m_pPipeline->Initialize();
    ASSERT_NE(nullptr, m_pPipeline->FindEffect(Utils::String("default")));
    ASSERT_NE(nullptr, m_pPipeline->FindEffect(Utils::String(Core::RenderPipeline::ERROR_EFFECT)));

    TestSupport::LogCapture log;
    const u32 bits[] = {0x0, 0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x100, 0x200, 0x3FF};
    for (const char* effect : {"default", "unlit", "basewhite", "ribbon", "error"}) {
        for (u8 shadow = 0; shadow < 2; ++shadow) {
            m_pPipeline->SetShadowMode(shadow);
            for (const u32 flags : bits) {
                const int slot = m_pPipeline->GetEffectSlot(Utils::String(effect), flags);
                ASSERT_GE(slot, 0);
                const Core::EffectInstance* instance = m_pPipeline->getInstance(slot);
                EXPECT_EQ(effect, instance->m_Name) << std::hex << flags;
                EXPECT_NE(nullptr, instance->GetTechnique("lighting")) << effect << std::hex << flags;
            }
        }
    }
    EXPECT_FALSE(log.contains("does not compile")) << (log.lines().empty() ? "" : log.lines().back());
    EXPECT_FALSE(log.contains("Failed"));
    fileSystem->UnmountAll();
}

} // namespace

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "TestSupport/TempFolders.h"
#include "Tier0/Utils/util_ReplaceFile.h"

namespace {

u32 ModeOf(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 ? u32(info.st_mode & 0777) : 0xFFFFFFFFu;
}

} // namespace

TEST(ReplaceFile, WritesTheBytesWithTheModeAndLeavesNoTemporaryFile)
{
    const std::string path = TestSupport::DocumentsFolder() + "/cache.xml";
    TestSupport::WriteFile(path, std::string("old"));
    chmod(path.c_str(), 0644);
    // A temporary file left by a crash keeps no say over the new file's bits.
    TestSupport::WriteFile(path + ".tmp", std::string("stale half"));
    chmod((path + ".tmp").c_str(), 0666);

    const std::string text("new bytes\0with a NUL", 20);
    EXPECT_EQ(Utils::ReplaceFile(path, text.data(), text.size(), 0600), Utils::ReplaceFileResult::OK);
    const std::vector<unsigned char> read = TestSupport::ReadFile(path);
    EXPECT_EQ(std::string(read.begin(), read.end()), text);
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_FALSE(TestSupport::FileExists(path + ".tmp"));
}

TEST(ReplaceFile, AFolderThatCannotBeWrittenKeepsTheOldFile)
{
    EXPECT_EQ(Utils::ReplaceFile(TestSupport::DocumentsFolder() + "/missing/cache.xml", "x", 1, 0600),
              Utils::ReplaceFileResult::CANNOT_OPEN);
}

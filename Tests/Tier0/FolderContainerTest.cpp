// A plain folder mounted as a container: its files and sub-folders by relative
// name, and names that would leave the folder refused.
#include <gtest/gtest.h>

#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace {

class FolderContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = TestSupport::MakeTempFolder("folder");
        TestSupport::WriteFile(m_Folder + "/top.txt", std::string("top"));
        TestSupport::WriteFile(m_Folder + "/core/white.tex", std::string("white"));
        TestSupport::WriteFile(m_Folder + "/empty.bin", std::string());
        m_Outside = TestSupport::MakeTempFolder("outside");
        TestSupport::WriteFile(m_Outside + "/secret.txt", std::string("secret"));
    }
    void TearDown() override
    {
        Vfs::FileSystem::getInstance()->UnmountAll();
        TestSupport::RemoveTree(m_Folder);
        TestSupport::RemoveTree(m_Outside);
    }

    std::string m_Folder;
    std::string m_Outside;
};

std::string FolderStreamText(Vfs::DataStream* stream)
{
    return stream ? std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize()) : std::string("<null>");
}

} // namespace

TEST_F(FolderContainerTest, MountsFilesAndFoldersByRelativeName)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    std::vector<Utils::String> names;
    fileSystem->ListItems(names);
    EXPECT_EQ((std::vector<Utils::String>{"core", "core/white.tex", "empty.bin", "top.txt"}), names);

    Vfs::DataStream* const white = fileSystem->CreateDataReader("core/white.tex");
    EXPECT_EQ("white", FolderStreamText(white));
    fileSystem->CloseDataReader(white);
    EXPECT_EQ(nullptr, fileSystem->CreateDataReader("core")); // a folder
    EXPECT_EQ(nullptr, fileSystem->CreateDataReader("empty.bin"));
}

TEST_F(FolderContainerTest, RefusesNamesOutsideTheFolder)
{
    Vfs::FolderContainer* const folder = Vfs::FolderContainer::Create(m_Folder.c_str());
    ASSERT_EQ(0u, folder->Open());
    const std::string escape = "../" + m_Outside.substr(m_Outside.rfind('/') + 1) + "/secret.txt";
    for (const std::string& name : {escape, m_Outside + "/secret.txt", std::string("core/../top.txt"), std::string("..")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(nullptr, folder->OpenStream(name.c_str(), nullptr, 4));
    }
    Vfs::DataStream* const top = folder->OpenStream("top.txt", nullptr, 4);
    EXPECT_EQ("top", FolderStreamText(top));
    delete top;
    delete folder;
}

TEST(SafeRelativeNameTest, Cases)
{
    EXPECT_TRUE(Vfs::IsSafeRelativeName("a/b.obj"));
    EXPECT_TRUE(Vfs::IsSafeRelativeName("a..b/c"));
    EXPECT_FALSE(Vfs::IsSafeRelativeName(""));
    EXPECT_FALSE(Vfs::IsSafeRelativeName("/etc/passwd"));
    EXPECT_FALSE(Vfs::IsSafeRelativeName("../x"));
    EXPECT_FALSE(Vfs::IsSafeRelativeName("a/../../x"));
    EXPECT_FALSE(Vfs::IsSafeRelativeName("a/.."));
}

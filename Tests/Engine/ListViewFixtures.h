#pragma once
// The list view tests' fixture: views need their frame picture for their
// rectangles, so a render device, the shipped "core/white.tex" and a folder
// for window files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Classes/core_EngineClass.h"
#include "TestSupport/EngineRoot.h"
#include "TestSupport/ScopedFileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"

namespace ListViewFixtures {

class ListViewFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        SetUpRoot();
        Mount();
    }

    void SetUpRoot()
    {
        m_pRoot.reset(new TestSupport::EngineRoot());
        ASSERT_TRUE(m_pRoot->IsReady());
        ImageLib::RegisterStandardCodecs();
        Core::RegisterEngineClasses();
        m_Handlers.AddEngineHandlers();
        m_Folder = TestSupport::MakeTempFolder("listviews");
    }

    // The folder is listed when mounted: files written later need a new mount.
    void Mount()
    {
        Vfs::FileSystem* fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(new Vfs::LpkPackage(Utils::String(std::string(ENGINE_CONTENT_DIR) + "/core.lpk"))));
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
    }

    void TearDown() override
    {
        Vfs::FileSystem::getInstance()->UnmountAll();
        m_pRoot.reset();
        if (!m_Folder.empty())
            TestSupport::RemoveTree(m_Folder);
    }

    TestSupport::ScopedFileHandlers m_Handlers;
    std::unique_ptr<TestSupport::EngineRoot> m_pRoot;
    std::string m_Folder;
};

} // namespace ListViewFixtures

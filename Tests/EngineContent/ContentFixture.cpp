#include "ContentFixture.h"

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace ContentTests {

void ContentTest::SetUp()
{
    Core::RegisterEngineClasses();
    Core::RegisterFileHandlers();
    // The engine reads the mounted folder through the root's file system.
    m_pSavedFileSystem = Core::Root::getInstance()->pFileSystem;
    Core::Root::getInstance()->pFileSystem = Vfs::FileSystem::getInstance();
    m_Folder = TestSupport::MakeTempFolder("content");
}

void ContentTest::TearDown()
{
    Core::Root::getInstance()->pFileSystem = m_pSavedFileSystem;
    Vfs::FileSystem::getInstance()->UnmountAll();
    TestSupport::RemoveTree(m_Folder);
    Core::UnregisterFileHandlers();
}

void ContentTest::writeFile(const std::string& name, const std::vector<unsigned char>& bytes)
{
    TestSupport::WriteFile(m_Folder + "/" + name, bytes);
}

void ContentTest::mount()
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    fileSystem->UnmountAll();
    ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
}

CU::IObjectLoader* ContentTest::load(const std::string& name)
{
    return CU::LoaderRegistry::getInstance()->Load(name.c_str());
}

CU::Component* ContentTest::instantiate(const std::string& name)
{
    CU::IObjectLoader* const loader = load(name);
    if (!loader)
        return nullptr;
    CU::Component* const instance = loader->createInstance();
    loader->Release();
    return instance;
}

} // namespace ContentTests

#include "DumpEngine.h"

#include <unistd.h>

#include <cstdio>

#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/Resource/core_EngineResources.h"
#include "Engine/Runtime/core_Root.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Debug.h"

namespace ContentDump {

void MountBundleArchives(const std::string& bundleFolder)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    std::vector<Utils::String> names;
    fileSystem->ListItems(names);
    for (const Utils::String& name : names) {
        const bool bTopLevel = name.find('/') == Utils::String::npos;
        if (bTopLevel && name.size() > 4 && name.compare(name.size() - 4, 4, ".lpk") == 0)
            fileSystem->Mount(new Vfs::LpkPackage(Utils::String(bundleFolder + "/" + std::string(name))));
    }
}

StdoutToStderr::StdoutToStderr()
{
    std::fflush(stdout);
    m_nSaved = dup(STDOUT_FILENO);
    if (m_nSaved >= 0)
        dup2(STDERR_FILENO, STDOUT_FILENO);
}

StdoutToStderr::~StdoutToStderr()
{
    std::fflush(stdout);
    if (m_nSaved < 0)
        return;
    dup2(m_nSaved, STDOUT_FILENO);
    close(m_nSaved);
}

DumpEngine::DumpEngine(const std::string& bundleFolder)
{
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    MountBundleArchives(bundleFolder);
    ImageLib::RegisterStandardCodecs();

    Core::Root* const root = Core::Root::getInstance();
    root->pFileSystem = fileSystem;
    GLRd::HEADLESS_DEVICE_DESC desc;
    desc.m_pFileSystem = fileSystem;
    // Wider than high, as the game's screen is turned: a project's layout
    // choice refits the viewport in landscape.
    desc.m_nWidth = 16;
    desc.m_nHeight = 9;
    m_pDevice.reset(new GLRd::HeadlessDevice(desc));
    if (m_pDevice->IsReady()) {
        root->pRenderDevice = m_pDevice->GetDevice();
        root->pDefaultRenderContext = m_pDevice->GetContext();
    } else {
        Utils::LogError("content_dump: no headless render device; objects are built without one.");
        m_pDevice.reset();
    }
    Core::InitResourceManager(Core::GetResourceManager(), fileSystem);
    if (m_pDevice)
        Core::ResourceCache::getInstance()->Initialize();
}

DumpEngine::~DumpEngine()
{
    Core::Root* const root = Core::Root::getInstance();
    if (m_pDevice) {
        Core::ResourceCache::getInstance()->Shutdown();
        Core::ResourceCache::getInstance()->Clear();
        Core::InputLayoutCache::getInstance()->Clear();
    }
    Core::GetResourceManager()->Shutdown();
    m_pDevice.reset();
    root->pRenderDevice = nullptr;
    root->pDefaultRenderContext = nullptr;
}

bool DumpEngine::HasRenderDevice() const
{
    return m_pDevice != nullptr;
}

} // namespace ContentDump

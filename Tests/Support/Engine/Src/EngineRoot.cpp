#include "TestSupport/EngineRoot.h"

#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"

namespace TestSupport {

// The fields the fixture writes, as they were before.
struct EngineRoot::Saved
{
    explicit Saved(const Core::Root& root)
        : pFileSystem(root.pFileSystem), pRenderDevice(root.pRenderDevice),
          pDefaultRenderContext(root.pDefaultRenderContext), pPhysicsDevice(root.pPhysicsDevice),
          pAudioDevice(root.pAudioDevice), bToolMode(Core::__PTR_GLOBAL->bToolMode)
    {
    }

    void Restore(Core::Root& root) const
    {
        root.pFileSystem = pFileSystem;
        root.pRenderDevice = pRenderDevice;
        root.pDefaultRenderContext = pDefaultRenderContext;
        root.pPhysicsDevice = pPhysicsDevice;
        root.pAudioDevice = pAudioDevice;
        Core::__PTR_GLOBAL->bToolMode = bToolMode;
    }

    Vfs::FileSystem* pFileSystem;
    Rd::RenderDevice* pRenderDevice;
    Rd::RenderContext* pDefaultRenderContext;
    Phys::PhysicsDevice* pPhysicsDevice;
    Ad::AudioDevice* pAudioDevice;
    u8 bToolMode;
};

EngineRoot::EngineRoot(const ENGINE_ROOT_DESC& desc)
{
    Core::Root* const root = Core::Root::getInstance();
    m_pSaved.reset(new Saved(*root));
    Vfs::FileSystem* const fileSystem = desc.m_pFileSystem ? desc.m_pFileSystem : Vfs::FileSystem::getInstance();
    if (desc.m_bRenderDevice) {
        GLRd::HEADLESS_DEVICE_DESC headless;
        headless.m_nWidth = desc.m_nWidth;
        headless.m_nHeight = desc.m_nHeight;
        headless.m_nMSAASamples = desc.m_nMSAASamples;
        headless.m_pFileSystem = fileSystem;
        m_pHeadless.reset(new GLRd::HeadlessDevice(headless));
        root->pRenderDevice = m_pHeadless->GetDevice();
        root->pDefaultRenderContext = m_pHeadless->GetContext();
    }
    root->pFileSystem = fileSystem;
    root->pPhysicsDevice = desc.m_pPhysicsDevice;
    root->pAudioDevice = desc.m_pAudioDevice;
    Core::__PTR_GLOBAL->bToolMode = desc.m_bToolMode ? 1 : 0;
}

EngineRoot::~EngineRoot()
{
    m_pHeadless.reset();
    m_pSaved->Restore(*Core::Root::getInstance());
}

bool EngineRoot::IsReady() const
{
    return !m_pHeadless || m_pHeadless->IsReady();
}

Rd::RenderDevice* EngineRoot::GetDevice() const
{
    return m_pHeadless ? m_pHeadless->GetDevice() : nullptr;
}

Rd::RenderContext* EngineRoot::GetContext() const
{
    return m_pHeadless ? m_pHeadless->GetContext() : nullptr;
}

Rd::GraphicsProtocal* EngineRoot::GetView() const
{
    return m_pHeadless ? m_pHeadless->GetView() : nullptr;
}

std::vector<u8> EngineRoot::ReadPixels() const
{
    return m_pHeadless ? m_pHeadless->ReadPixels() : std::vector<u8>();
}

u32 EngineRoot::ReadPixel(int x, int y) const
{
    return m_pHeadless ? m_pHeadless->ReadPixel(x, y) : 0u;
}

} // namespace TestSupport

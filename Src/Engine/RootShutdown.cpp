// Core::Root::Destroy: the engine's shutdown, the reverse of its start-up in a
// fixed order, ending with the render device, the file system and the
// physics device.
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "Engine/Resource/core_AsynLoader.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Resource/base_ResourceManager.h"
#include "Tier0/Utils/util_Debug.h"

namespace Core {

void Root::Destroy()
{
    if (bInputEnabled)
        iOSInput::getInstance()->DetachView();
    pInputDevice = nullptr;

    ShutdownManagers();
    if (pResourceManager)
        pResourceManager->Shutdown();
    if (pAudioDevice)
        pAudioDevice->Close();
    InputLayoutCache::getInstance()->Clear();
    // The context is the root's own; it goes while its device still runs.
    Utils::SafeRelease(pDefaultRenderContext);
    if (pRenderDevice) {
        Utils::Log("Shutdown Render Device");
        pRenderDevice->Shutdown();
    }
    if (pFileSystem)
        pFileSystem->Shutdown();
    if (pPhysicsDevice)
        pPhysicsDevice->Shutdown();
    Utils::Log("Root::Destroy().");
}

void Root::ShutdownManagers()
{
    if (Configs::get(Configs::CONFIG_ASYNC_LOADER) != 0)
        AsynLoader::getInstance()->Stop();
    TextFieldDelegate::Destroy();
    FontManager* const fonts = FontManager::getInstance();
    fonts->Shutdown();
    ScreenQuad::getInstance()->Shutdown();
    ResourceCache::getInstance()->Shutdown();
    FontCache::getInstance()->ReleaseAll();
    RenderPipeline::getInstance()->Shutdown();
    RenderPipeline2D::getInstance()->Shutdown();
    fonts->ReleaseResources();
    fonts->ShutdownPlatformFonts();
    Director::getInstance()->Destroy();
}

} // namespace Core

// Core::Root::Initialize: the engine's start-up, step by step in a fixed
// order. A failed step logs its line and answers 31, leaving the steps before
// it in place; the application goes on either way.
#include "Component/cu_LoaderRegistry.h"
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Input/core_iOSInput.h"
#include "Engine/Render/core_RenderPipeline.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/RenderResources/core_ScreenQuad.h"
#include "Engine/Resource/core_AsynLoader.h"
#include "Engine/Resource/core_EngineResources.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Serializer/core_FileHandlers.h"
#include "Engine/Text/core_FontManager.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/UI/core_TextFieldDelegate.h"
#include "RenderDevice/rd_GraphicsProtocal.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Platform/util_HeapTuning.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"

namespace Core {

namespace {

const char* const CORE_ATLAS = "core/core.txa";
const char* const CURSOR_IMAGE = "core/cursor.tex";

// The default render context's parameters from the configuration.
Rd::RenderContextParams ContextParams(u8 bContextFlag)
{
    Rd::RenderContextParams params;
    params.m_bFlag0 = Configs::get(Configs::CONFIG_CONTEXT_FLAG) == 1 ? 1 : 0;
    params.m_bFlag1 = bContextFlag;
    params.WindowSize = Utils::Dim<int>(Configs::get(Configs::CONFIG_WIDTH), Configs::get(Configs::CONFIG_HEIGHT));
    return params;
}

} // namespace

u32 Root::Initialize(const InitDesc& desc)
{
    if (!desc.pFileSystem || !desc.pRenderDevice)
        return RESULT_FAIL;
    // Frames free and reallocate the same sizes (buffer uploads, the physics
    // solver's arrays): keep the memory instead of mapping it again each time.
    Utils::KeepFreedHeapMemory();

    Utils::Log("Initialize RenderDevice...");
    const i32 nSamples = Configs::get(Configs::CONFIG_MSAA);
    if (desc.pRenderDevice->Initialize(desc.pFileSystem, nSamples > 0 ? u32(nSamples) : 0u) != RESULT_OK)
        return RESULT_FAIL;
    Utils::Log("Initialize RenderDevice Succeed");
    Configs::ApplyTextureFilter(desc.pRenderDevice);

    pDrawingView = desc.pDrawingView;
    pInputView = desc.pSecondView;
    bInputEnabled = desc.bInputEnabled;
    bContextFlag = desc.bContextFlag;
    pFileSystem = desc.pFileSystem;
    pRenderDevice = desc.pRenderDevice;
    pAudioDevice = desc.pAudioDevice;

    Utils::Log("Initialize Default RenderContext..");
    pDefaultRenderContext = pRenderDevice->CreateRenderContext(pDrawingView, ContextParams(bContextFlag));
    if (!pDefaultRenderContext) {
        Utils::LogError("[Error] Initialize Default RenderContext Failed!");
        return RESULT_FAIL;
    }
    Utils::Log("Initialize Default RenderContext OK!");
    Rd::GraphicsProtocal* const contextView = pDefaultRenderContext->GetView();

    if (pAudioDevice) {
        if (pAudioDevice->Initialize(pFileSystem, contextView) != RESULT_OK) {
            Utils::LogError("Initialize AudioDevice failed, audio effects will be disabled!");
            pAudioDevice->Close();
            pAudioDevice = nullptr;
        } else {
            pDefaultRenderContext->RegisterListener(pAudioDevice);
        }
    } else {
        Utils::Log("No AudioDevice found, audio effects will be disabled!");
    }

    if (bInputEnabled) {
        // The touch view lies over the drawing view, in its points.
        iOSInput* const input = iOSInput::getInstance();
        const Utils::Dim<double> frame = contextView ? contextView->getFrameSize() : Utils::Dim<double>();
        input->AttachView(float(frame.width), float(frame.height));
        pInputDevice = input;
        pInputView = input->GetView();
    }

    pResourceManager = GetResourceManager();
    if (InitResourceManager(pResourceManager, pFileSystem) != RESULT_OK) {
        Utils::LogError("Initialize ResourceManager Failed");
        return RESULT_FAIL;
    }

    __PTR_GLOBAL->pDirector = Director::getInstance();
    __PTR_GLOBAL->pSystemInfo = Utils::SystemInfo::getInstance();
    __PTR_GLOBAL->pLoaderRegistry = CU::LoaderRegistry::getInstance();
    __PTR_GLOBAL->pSettings = Utils::Settings::getInstance();
    __PTR_GLOBAL->pRenderPipeline2D = RenderPipeline2D::getInstance();
    __PTR_GLOBAL->pRenderPipeline = RenderPipeline::getInstance();

    RegisterFileHandlers();
    Clock::getInstance()->Reset();

    // The resource pool: what every scene draws with.
    TextureAtlas::getInstance()->LoadAtlas(Utils::String(CORE_ATLAS));
    RenderPipeline::getInstance()->Initialize();
    ScreenQuad::getInstance()->Initialize();
    ResourceCache::getInstance()->Initialize();
    RenderPipeline2D::getInstance()->Initialize();
    FontManager::getInstance()->Initialize();
    if (Configs::get(Configs::CONFIG_CURSOR) != 0 && bInputEnabled)
        Director::getInstance()->SetCursor(Utils::String(CURSOR_IMAGE));
    TextFieldDelegate::Create();
    if (Configs::get(Configs::CONFIG_ASYNC_LOADER) != 0)
        AsynLoader::getInstance()->Start();
    Utils::Log("Initialize ResourcePool OK");

    Utils::Log("Engine started with %dbit", int(sizeof(void*) * 8));
    return RESULT_OK;
}

} // namespace Core

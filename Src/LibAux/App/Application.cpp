// Aux::Application: the start-up in its fixed order, the frame, the life cycle
// and the shutdown.
#include "LibAux/App/aux_Application.h"

#include "Engine/Director/core_Director.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "LibAux/Ads/aux_AdInfluence.h"
#include "LibAux/Analytics/aux_AnalyticsMgr.h"
#include "LibAux/App/aux_AppAnimator.h"
#include "LibAux/App/aux_Runnable.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "LibAux/Platform/aux_InterfaceOrientation.h"
#include "LibAux/Platform/aux_SettingsStore.h"
#include "LibAux/Shell/aux_MyAuxDelegate.h"
#include "NetDevice/nd_NetDrv.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"

namespace Aux {

namespace {

const char* const ATLAS_EXTENSION = "txa";
const char* const VFS_LOG_ARGUMENT = "-vfslog";

std::vector<Utils::String>& LaunchArguments()
{
    static std::vector<Utils::String> s_Arguments;
    return s_Arguments;
}

// The status bar follows the first supported orientation of the information
// dictionary that it can show: landscape right before portrait.
void SetStatusBarOrientation()
{
    const InfoDictionary* const info = InfoDictionary::getInstance();
    Utils::SystemInfo* const system = Utils::SystemInfo::getInstance();
    if (info->SupportsOrientation(InterfaceOrientationName(ORIENTATION_LANDSCAPE_RIGHT)))
        system->SetInterfaceOrientation(Utils::SystemInfo::ORIENTATION_LANDSCAPE_RIGHT);
    else if (info->SupportsOrientation(InterfaceOrientationName(ORIENTATION_PORTRAIT)))
        system->SetInterfaceOrientation(Utils::SystemInfo::ORIENTATION_PORTRAIT);
}

} // namespace

Application* Application::getInstance()
{
    static Application* const s_pInstance = new Application();
    return s_pInstance;
}

u32 Application::SetRunnable(Runnable* runnable)
{
    m_pRunnable = runnable;
    return RESULT_OK;
}

bool Application::IsRunnableActive() const
{
    return m_pRunnable && m_pRunnable->m_bActive != 0;
}

u32 Application::Init(Rd::GraphicsProtocal* view)
{
    Core::Root* const root = Core::Root::getInstance();
    SetStatusBarOrientation();
    Core::Configs::set(Core::Configs::CONFIG_WIDTH, 0);
    Core::Configs::set(Core::Configs::CONFIG_HEIGHT, 0);
    Core::Configs::set(Core::Configs::CONFIG_CONTEXT_FLAG, 0);

    Utils::OutputDeviceManager* const logs = Utils::OutputDeviceManager::getInstance();
    logs->AddDevice(Utils::OutputDeviceFile::getInstance());
    logs->AddDevice(Utils::OutputDeviceDebugger::getInstance());

    if (m_pRunnable)
        m_pRunnable->PreInit();
    ImageLib::RegisterStandardCodecs();
    AnalyticsMgr::getInstance()->RegisterFlurry();

    Core::Root::InitDesc desc;
    desc.pDrawingView = view;
    desc.pSecondView = nullptr;
    desc.bContextFlag = 0;
    desc.bInputEnabled = 1;
    desc.pRenderDevice = Rd::RenderDevice::getInstance();
    desc.pAudioDevice = OAL::GetAudioDevice();
    desc.pFileSystem = Vfs::FileSystem::getInstance();

    for (const Utils::String& argument : GetArguments()) {
        if (argument == VFS_LOG_ARGUMENT)
            desc.pFileSystem->SetLogEnabled(true);
    }
    std::vector<Utils::String> mounted;
    desc.pFileSystem->MountBundlePackages(mounted);

    m_bStarted = true;
    if (root->Initialize(desc) != RESULT_OK) {
        // Without a render context there is nothing to bind or draw: the
        // game is not started and the shell ends the program.
        Utils::LogError("Aux::Init: the engine did not start; the program ends.");
        return RESULT_FAIL;
    }

    Core::TextureAtlas::getInstance()->LoadAllAtlases();
    desc.pFileSystem->SetDelegate(this);

    m_pMainRenderSystem = root->CreateRenderSystem();
    // The render system keeps a reference of its own; the root keeps its one.
    root->pDefaultRenderContext->AddRef();
    m_pMainRenderSystem->SetRenderContext(root->pDefaultRenderContext);
    m_pMainRenderSystem->InitDefault();
    root->pRenderDevice->SetClearColor(Math::ColourValue(0.5f, 0.5f, 0.5f, 1.0f));
    Core::Director::getInstance()->SetRenderContext(m_pMainRenderSystem);

    m_pAnimator = new AppAnimator();
    m_pAnimator->startAnimation();

    if (!root->pNetDriver)
        root->pNetDriver = Nd::NetDrv::getInstance();

    Core::LanguagePack::getInstance()->LoadEngineStrings(Core::LanguagePack::DetectSystemLanguage());

    std::vector<Utils::String> entries;
    i32 nA = 0;
    i32 nB = 0;
    if (m_pRunnable)
        m_pRunnable->GetAppInfoEntries(entries, nB, nA);
    AppInfo* const appInfo = AppInfo::getInstance();
    for (const Utils::String& entry : entries)
        appInfo->AddQueryEntry(entry, -1);
    if (!entries.empty())
        appInfo->TryUpdate(nB, u32(nA));

    RegisterAdInfluenceClass();
    if (m_pRunnable)
        m_pRunnable->Start();
    appInfo->StartPlayStats();
    return RESULT_OK;
}

void Application::Update()
{
    if (!IsRunnableActive())
        return;
    Core::Root* const root = Core::Root::getInstance();
    if (root->pNetDriver)
        root->pNetDriver->Update();
    root->Update();

    Core::Director* const director = Core::Director::getInstance();
    if (m_pMainRenderSystem) {
        m_pMainRenderSystem->BeginRender();
        if (!director->HasTransition())
            m_pMainRenderSystem->Render();
        director->Render();
        m_pMainRenderSystem->EndRender();
    }
    root->EndFrame();
}

void Application::OnResignActive()
{
    if (!IsRunnableActive())
        return;
    if (m_pAnimator)
        m_pAnimator->stopAnimation();
    m_pRunnable->m_bActive = 0;
    m_pRunnable->OnPause();
    Core::Root::getInstance()->Pause();
    // A store that cannot be written logs why; the program goes on.
    SettingsStore().Save();
}

void Application::OnBecomeActive()
{
    if (!m_pRunnable || m_pRunnable->m_bActive != 0)
        return;
    if (m_pAnimator)
        m_pAnimator->startAnimation();
    m_pRunnable->m_bActive = 1;
    m_pRunnable->OnResume();
    Core::Root::getInstance()->Resume();
    AppInfo::getInstance()->OnResume();
}

void Application::Destroy()
{
    if (!m_bStarted)
        return;
    m_bStarted = false;
    if (m_pAnimator) {
        m_pAnimator->stopAnimation();
        delete m_pAnimator;
        m_pAnimator = nullptr;
    }
    AppInfo::getInstance()->OnDestroy();
    Utils::Log("Aux::Destroy.");
    Runnable* const runnable = m_pRunnable;
    m_pRunnable = nullptr;
    if (runnable)
        runnable->BeforeExit();
    Core::Director* const director = Core::Director::getInstance();
    director->Destroy();
    if (runnable)
        runnable->Exit();
    director->Unbind();

    Core::Root* const root = Core::Root::getInstance();
    if (m_pMainRenderSystem) {
        root->DestroyRenderSystem(m_pMainRenderSystem);
        m_pMainRenderSystem = nullptr;
    }
    Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
    if (fileSystem->GetDelegate() == this)
        fileSystem->SetDelegate(nullptr);
    root->Destroy();
}

void Application::OnContainerMounted(Vfs::Container* container)
{
    if (!container)
        return;
    std::vector<Utils::String> names;
    container->ListItems(names);
    Core::TextureAtlas* const atlases = Core::TextureAtlas::getInstance();
    for (const Utils::String& name : names) {
        if (name.Extension('.') == ATLAS_EXTENSION)
            atlases->LoadAtlas(name);
    }
}

const std::vector<Utils::String>& GetArguments()
{
    return LaunchArguments();
}

i32 FindArgument(const Utils::String& argument)
{
    const std::vector<Utils::String>& arguments = LaunchArguments();
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == argument)
            return i32(i);
    }
    return -1;
}

void SetupApplication(Runnable* runnable, const std::vector<Utils::String>& arguments)
{
    LaunchArguments() = arguments;
    Application::getInstance()->SetRunnable(runnable);
}

u32 StartApplication(Rd::GraphicsProtocal* view)
{
    return Application::getInstance()->Init(view);
}

void OnApplicationResignActive()
{
    Application::getInstance()->OnResignActive();
}

void OnApplicationBecomeActive()
{
    Application::getInstance()->OnBecomeActive();
    // The audio session hears of it here, not from the window's focus.
    OAL::AudioSession::getInstance()->PostBecameActive();
}

void OnApplicationTerminate()
{
    MyAuxDelegate::destroyInstance();
    AppInfo::getInstance()->OnTerminate();
    Application::getInstance()->Destroy();
}

} // namespace Aux

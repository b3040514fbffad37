#include "Vozurur/Game/voz_LibVozurur.h"

#include "Component/cu_LoaderRegistry.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_JoyStickMapper.h"
#include "Engine/Input/core_iOSJoyStick.h"
#include "Engine/Runtime/core_Configs.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "LibAux/Ads/aux_AdBannerLoader.h"
#include "LibAux/Ads/aux_AdBanner_Admob.h"
#include "LibAux/Ads/aux_AdBanner_AppleAd.h"
#include "LibAux/Ads/aux_AdBanner_Tapjoy.h"
#include "LibAux/AppInfo/aux_AppInfo.h"
#include "LibAux/Notification/os_LocalNotification.h"
#include "LibAux/Platform/aux_InfoDictionary.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/Core/core_LanguagePack.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_Volume.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_WindowKeys.h"
#include "Vozurur/Services/voz_AdManager.h"
#include "Vozurur/Services/voz_GameSettings.h"
#include "Vozurur/Services/voz_LevelTable.h"
#include "Vozurur/Services/voz_MyResDelegate.h"

#ifdef VOZURUR_DEVELOPMENT_CONTENT
#include <unistd.h>

#include <climits>
#endif

const char* const LibVozurur::APPINFO_HOST_KEY = "AppInfoHost";
const char* const LibVozurur::APPINFO_PATH = "/phppages/appinfos/ios_store/app_get_info.php";
const char* const LibVozurur::LANGUAGE_FILE = "data/language.dbc";
const char* const LibVozurur::SETTINGS_FILE = "vozurur.dat";
const char* const LibVozurur::PROJECT_FILE = "vozurur.proj";
const char* const LibVozurur::TITLE_SCENE = "main";
// The query starts this count; the reply's "totalapps" replaces it.
const i32 LibVozurur::INITIAL_TOTAL_APPS = 20;
const char* const LibVozurur::DEATH_MODELS[7] = {
    "role/dead/dead1.obj", "role/dead/d1.obj", "role/dead/d2.obj", "role/dead/d3.obj",
    "role/dead/d4.obj",    "role/dead/d5.obj", "role/dead/d6.obj",
};

namespace {

// Engine keys the hero reads.
const u32 KEY_WALK_LEFT = 30;
const u32 KEY_WALK_RIGHT = 32;
const u32 KEY_ATTACK = 36;
const u32 KEY_JUMP = 57;
const float STICK_THRESHOLD = 0.3f;

struct ButtonMapping
{
    u32 nCode; // controller key code
    u32 nKey;  // engine key
};

const ButtonMapping CONTROLLER_BUTTONS[] = {
    {Core::iOSJoyStick::KEY_A, KEY_ATTACK},          {Core::iOSJoyStick::KEY_Y, KEY_ATTACK},
    {Core::iOSJoyStick::KEY_B, KEY_JUMP},            {Core::iOSJoyStick::KEY_X, KEY_JUMP},
    {Core::iOSJoyStick::KEY_DPAD_LEFT, KEY_WALK_LEFT}, {Core::iOSJoyStick::KEY_DPAD_RIGHT, KEY_WALK_RIGHT},
};

const i32 NO_SAVED_LANGUAGE = -1;

CU::LoaderRegistry* LoaderRegistry()
{
    CU::LoaderRegistry* const registry = Core::__PTR_GLOBAL->pLoaderRegistry;
    return registry ? registry : CU::LoaderRegistry::getInstance();
}

Core::Root* EngineRoot()
{
    return Core::__PTR_GLOBAL->pRoot;
}

// The server named by the information file, with the fixed path; empty when
// the file names none.
Utils::String AppInfoQueryUrl()
{
    Utils::String host = Aux::InfoDictionary::getInstance()->GetAppInfoString(LibVozurur::APPINFO_HOST_KEY);
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host.empty() ? host : host + LibVozurur::APPINFO_PATH;
}

void AskForApplicationInfo()
{
    Aux::AppInfo* const appInfo = Aux::AppInfo::getInstance();
    const Utils::String url = AppInfoQueryUrl();
    if (url.empty())
        Utils::Log("LibVozurur: no [%s] in the information file; no application information is asked for.",
                   LibVozurur::APPINFO_HOST_KEY);
    else
        appInfo->AddQueryEntry(url, -1);
    appInfo->TryUpdate(LibVozurur::INITIAL_TOTAL_APPS, Aux::AppInfo::FLAG_START_BANNERS);
}

// Only development builds look at a content folder beside the build: in a
// release a folder that happens to sit there would shadow the packed content.
void MountDevelopmentContent()
{
    const Utils::String folder = LibVozurur::DevelopmentContentFolder();
    if (folder.empty())
        return;
    if (Vfs::FileSystem* const fileSystem = Core::GetFileSystem())
        fileSystem->Mount(Vfs::VolumeImpl::Create(folder));
}

void InstallResourceDelegate()
{
    Core::Root* const root = EngineRoot();
    if (root && root->pRenderDevice)
        root->pRenderDevice->GetResourceManager()->SetDelegate(MyResDelegate::getInstance());
}

void MapControllers()
{
    Core::JoyStickMapper* const mapper = Core::JoyStickMapper::getInstance();
    for (const ButtonMapping& mapping : CONTROLLER_BUTTONS)
        mapper->MapButton(mapping.nCode, mapping.nKey);
    mapper->MapAxis(Core::iOSJoyStick::AXIS_LEFT_X, KEY_WALK_RIGHT, KEY_WALK_LEFT, STICK_THRESHOLD);
    Core::iOSJoyStick::StartDiscovery();
}

void EnableMultiTouch()
{
    Core::Root* const root = EngineRoot();
    if (root && root->pInputDevice)
        root->pInputDevice->EnableMultiTouch(true);
}

// Only the saved choice picks the language, never the device's.
void LoadSavedLanguage()
{
    i32 language = Vozurur::GameSettings()->GetInt(Utils::String("language"), NO_SAVED_LANGUAGE);
    if (language == NO_SAVED_LANGUAGE) {
        language = 0;
    } else if (language < 0 || u32(language) >= Core::LanguagePack::LANGUAGE_COUNT) {
        Utils::LogError("LibVozurur: the saved language [%d] is no language id; English is used.", language);
        language = 0;
    }
    Core::LanguagePack::getInstance()->Load(u32(language));
}

void OpenTitleScene()
{
    Core::CScene* const scene = Core::CScene::Create();
    // A refused switch leaves the scene with us.
    if (Core::Director::getInstance()->SwitchScene(scene, Utils::String(LibVozurur::TITLE_SCENE), nullptr) == 0)
        scene->Release();
}

} // namespace

LibVozurur::LibVozurur()
{
    m_Name = "LibVozurur";
    m_SecondName = "LibVozurur";
    m_bActive = 1;
}

void LibVozurur::PreInit()
{
    Core::Configs::set(Core::Configs::CONFIG_CURSOR, 0);
}

void LibVozurur::Start()
{
    OS::LocalNotification* const notifications = OS::LocalNotification::getInstance();
    notifications->RegisterSettings();

    Aux::AdBannerLoader* const banners = Aux::AdBannerLoader::getInstance();
    banners->Register(Aux::AdBanner_AppleAd::getInstance());
    banners->Register(Aux::AdBanner_Admob::getInstance());
    banners->Register(Aux::AdBanner_Tapjoy::getInstance());
    banners->m_pDelegate = AdManager::getInstance();

    AskForApplicationInfo();
    MountDevelopmentContent();
    Core::LanguagePack::getInstance()->SetFile(Utils::String(LANGUAGE_FILE));

    // The settings file is read by the hero data; every later saved switch
    // (difficulty, language, sound) depends on it.
    Vozurur::GameSettings()->setFileName(Utils::String(SETTINGS_FILE));
    Vozurur::HeroData::getInstance()->load();
    Vozurur::LevelTable::getInstance()->startRun();

    Core::GameProjectFile::getInstance()->Load(Utils::String(PROJECT_FILE));
    Vozurur::AMode::getInstance()->init();
    InstallResourceDelegate();
    Vozurur::RegisterWindowKeys();
    MapControllers();
    EnableMultiTouch();
    LoadSavedLanguage();
    banners->SetVisible(false);
    OpenTitleScene();
    notifications->cancelAll();
}

void LibVozurur::Exit()
{
    CU::LoaderRegistry* const registry = LoaderRegistry();
    for (const char* fileName : DEATH_MODELS)
        registry->Unload(Utils::String(fileName));
    Vozurur::HeroData::getInstance()->save();
    delete this;
}

void LibVozurur::OnResume()
{
    OS::LocalNotification::getInstance()->cancelAll();
    if (Core::iOSJoyStick::GetCount() == 0)
        Core::iOSJoyStick::StartDiscovery();
}

void LibVozurur::OnPause()
{
    scheduleNotifications();
}

Utils::String LibVozurur::DevelopmentContentFolder()
{
#ifdef VOZURUR_DEVELOPMENT_CONTENT
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0)
        return Utils::String();
    const Utils::String path(buffer, size_t(length));
    return Utils::String(path.substr(0, path.rfind('/'))) + "/../Projects/Vozurur";
#else
    return Utils::String();
#endif
}

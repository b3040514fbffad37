#include "Engine/Director/core_GameProjectFile.h"

#include "Engine/CutScene/core_CutScene.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/Director/core_DeviceLayouts.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/RenderResources/core_ViewSettings.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Text/core_FontCache.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "RenderDevice/rd_RenderContext.h"
#include "Tier0/FileSystem/vfs_DataStream.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_DataBlob.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_Xml.h"

namespace Core {

namespace {

const char* const PROJECT_EXTENSION = "proj";
const u32 RESULT_NOT_A_PROJECT = 6;

// Loads missing windows for the window manager of the current scene only: a
// manager of another scene would otherwise receive none and leave the window
// loaded into the current scene.
class ProjectWindowSource : public FuiManager::WindowSource
{
public:
    bool LoadWindow(FuiManager* manager, const Utils::String& name) override
    {
        const CScene* const current = Director::getInstance()->GetCurrentScene();
        if (!current || current->GetWindowManager() != manager)
            return false;
        return GameProjectFile::getInstance()->LoadWindow(name) != nullptr;
    }
};

Utils::String TextOf(const Utils::XmlNode& node, const char* szDefault)
{
    Utils::String text;
    node.GetText(text, Utils::String(szDefault));
    return text;
}

} // namespace

GameProjectFile* GameProjectFile::getInstance()
{
    static GameProjectFile s_Project;
    return &s_Project;
}

FuiManager::WindowSource* GameProjectFile::GetWindowSource()
{
    static ProjectWindowSource s_Source;
    return &s_Source;
}

GameProjectFile::~GameProjectFile()
{
    Clear();
}

void GameProjectFile::Clear()
{
    for (SceneMap::value_type& entry : m_Scenes)
        delete entry.second;
    m_Scenes.clear();
    m_FileName.clear();
    m_bFixedLayout = false;
    m_ViewSize = Utils::Dim<int>();
}

u32 GameProjectFile::Load(const Utils::String& path)
{
    Clear();
    if (path.Extension() != PROJECT_EXTENSION)
        return RESULT_FAIL;
    return Parse(path);
}

u32 GameProjectFile::Parse(const Utils::String& path)
{
    const DeviceLayout* const own = GetDeviceLayout(Utils::SystemInfo::getInstance()->GetDeviceType());
    m_LayoutName = own ? Utils::String(own->m_szName) : Utils::String();
    Utils::Log("Now loading game project file [%s]...", path.c_str());

    Vfs::FileSystem* const fileSystem = GetFileSystem();
    Vfs::DataStream* const stream = fileSystem ? fileSystem->CreateDataReader(path) : nullptr;
    if (!stream) {
        Utils::LogError("Loading game project file [%s] failed, file does not exist.", path.c_str());
        return RESULT_FAIL;
    }
    Utils::DataBlob* blob = stream->GetDataBlob(0, 0, false);
    Utils::XmlParser* const parser = blob ? Utils::XmlParser::Create(blob, path) : nullptr;
    const Utils::XmlNode root = parser ? parser->GetRoot() : Utils::XmlNode();
    if (root.IsEmpty()) {
        Utils::XmlParser::Release(parser);
        Utils::SafeRelease(blob);
        fileSystem->CloseDataReader(stream);
        Utils::LogError("Loading game project file [%s] failed, not a valid game project file.", path.c_str());
        return RESULT_NOT_A_PROJECT;
    }

    for (Utils::XmlNode child = root.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const std::string name = child.GetTagName();
        if (name == "DeviceInfo") {
            ReadDeviceInfo(child);
        } else if (name == "Scene") {
            ReadScene(child);
        } else if (name == "Generic") {
            for (Utils::XmlNode setting = child.GetFirstChild(); !setting.IsEmpty(); setting.Next()) {
                if (setting.GetTagName() != "CustomFonts")
                    continue;
                // Every piece between the separators; an empty one registers nothing.
                const Utils::String fonts = TextOf(setting, ";;");
                size_t start = 0;
                while (true) {
                    const size_t end = fonts.find(';', start);
                    FontCache::getInstance()->AddCustomFont(fonts.substr(start, end - start));
                    if (end == Utils::String::npos)
                        break;
                    start = end + 1;
                }
            }
        }
    }

    Utils::XmlParser::Release(parser);
    Utils::SafeRelease(blob);
    fileSystem->CloseDataReader(stream);
    Utils::Log("Loading game project file [%s] done!", path.c_str());
    m_FileName = path;
    return RESULT_OK;
}

void GameProjectFile::ReadDeviceInfo(const Utils::XmlNode& deviceInfo)
{
    bool abSupported[DEVICE_LAYOUT_COUNT] = {};
    bool abLandscape[DEVICE_LAYOUT_COUNT] = {}; // from "Screen"; (0, 0), as unsupported layouts have, is portrait
    for (Utils::XmlNode child = deviceInfo.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const std::string name = child.GetTagName();
        if (name == "layout") {
            m_bFixedLayout = child.GetTextInt(0) != 0;
            continue;
        }
        const u32 code = FindDeviceLayout(name.c_str());
        if (code == DEVICE_LAYOUT_COUNT)
            continue;
        abSupported[code] = child.GetTextInt(0) != 0;
        int screen[2] = {0, 0};
        if (abSupported[code])
            child.GetAttributeInt2("Screen", screen);
        abLandscape[code] = screen[0] > screen[1];
    }
    if (!m_bFixedLayout)
        ChooseLayout(Utils::SystemInfo::getInstance()->GetDeviceType(), abSupported, abLandscape);
}

void GameProjectFile::ChooseLayout(u32 nDeviceType, const bool abSupported[], const bool abLandscape[])
{
    const DeviceLayout* const own = GetDeviceLayout(nDeviceType);
    if (!own)
        return; // a device type without a layout keeps its windows' names as they are
    u32 chosen = nDeviceType;
    if (!abSupported[nDeviceType]) {
        for (u32 i = 0; i < own->m_nFallbackCount; ++i) {
            if (abSupported[own->m_anFallback[i]]) {
                chosen = own->m_anFallback[i];
                break;
            }
        }
    }
    m_LayoutName = GetDeviceLayout(chosen)->m_szName;

    // The device's own screen, turned as the chosen layout was designed.
    m_ViewSize = abLandscape[chosen] ? Utils::Dim<int>(own->m_nWidth, own->m_nHeight)
                                     : Utils::Dim<int>(own->m_nHeight, own->m_nWidth);
    RenderSystem* const current = __PTR_GLOBAL->pCurrentRenderSystem;
    const FViewSettings* const view = current ? current->GetViewSettings() : nullptr;
    if (view && view->GetSize() != m_ViewSize)
        current->ResizeView(Utils::Dim<u32>(u32(m_ViewSize.width), u32(m_ViewSize.height)));

    if (chosen == nDeviceType)
        return;
    // Every later reader of the device type sees the layout's, the viewport first.
    Utils::SystemInfo::getInstance()->SetDeviceType(chosen);
    const Root* const root = __PTR_GLOBAL->pRoot;
    if (root && root->pDefaultRenderContext)
        root->pDefaultRenderContext->AdjustViewport();
}

void GameProjectFile::ReadScene(const Utils::XmlNode& sceneNode)
{
    const Utils::String sceneName = sceneNode.GetAttribute("Name", Utils::String());
    if (m_Scenes.count(sceneName) != 0)
        return; // the first definition stays
    SSceneData* const scene = new SSceneData();
    for (Utils::XmlNode child = sceneNode.GetFirstChild(); !child.IsEmpty(); child.Next()) {
        const std::string name = child.GetTagName();
        if (name == "Window") {
            const Utils::String windowName = child.GetAttribute("Name", Utils::String());
            if (scene->m_Windows.count(windowName) != 0)
                continue;
            Utils::String path;
            for (Utils::XmlNode layout = child.GetFirstChild(); !layout.IsEmpty(); layout.Next())
                if (layout.GetName() == m_LayoutName)
                    path = TextOf(layout, "");
            scene->m_Windows[windowName] = path;
        } else if (name == "level") {
            scene->m_Level = TextOf(child, "");
        } else if (name == "color") {
            // Components the text leaves out are full.
            int rgba[4] = {255, 255, 255, 255};
            child.GetTextInt4(rgba);
            scene->m_Colour = Math::ColourValue(float(rgba[0]) / 255.0f, float(rgba[1]) / 255.0f,
                                                float(rgba[2]) / 255.0f, float(rgba[3]) / 255.0f);
        }
    }
    m_Scenes[sceneName] = scene;
}

bool GameProjectFile::HasScene(const Utils::String& name) const
{
    return m_Scenes.count(name) != 0;
}

const GameProjectFile::SSceneData* GameProjectFile::GetScene(const Utils::String& name) const
{
    const SceneMap::const_iterator it = m_Scenes.find(name);
    return it == m_Scenes.end() ? nullptr : it->second;
}

FuiWindow* GameProjectFile::LoadWindowInto(CScene* scene, const Utils::String& sceneName,
                                           const Utils::String& windowName, const Utils::String& path)
{
    Utils::Log("Loading window [%s].", path.c_str());
    FuiWindow* const window = FuiWindow::CreateFromFile(path);
    if (!window)
        return nullptr;
    window->setVisible(false);
    window->setName(windowName);
    window->SetDelegate(sceneName + "~" + windowName, scene);
    if (FuiWindowDelegate* const controller = window->GetDelegate())
        controller->onCreate();
    if (!scene->AddWindow(window)) {
        Utils::LogError("Window [%s] is loaded in scene [%s] already.", windowName.c_str(), sceneName.c_str());
        window->Release();
        return nullptr;
    }
    Utils::Log("Window [%s] load okay.", path.c_str());
    return window;
}

u32 GameProjectFile::LoadScene(CScene* scene, const Utils::String& name)
{
    Utils::Log("Now loading scene [%s] from gameproject file [%s]...", name.c_str(), m_FileName.c_str());
    const SSceneData* const record = GetScene(name);
    if (!record || !scene) {
        Utils::LogError("Loading failed, scene [%s] does not exist.", name.c_str());
        return RESULT_FAIL;
    }
    const Utils::String mainWindow(FuiWindow::MAIN_WINDOW);
    if (m_bKeepWindowsLoaded) {
        for (const std::pair<const Utils::String, Utils::String>& window : record->m_Windows)
            LoadWindowInto(scene, name, window.first, window.second);
    } else {
        const std::map<Utils::String, Utils::String>::const_iterator main = record->m_Windows.find(mainWindow);
        if (main != record->m_Windows.end())
            LoadWindowInto(scene, name, main->first, main->second);
    }
    scene->SetName(name);
    scene->SetClearColour(record->m_Colour);
    scene->GetWindowManager()->Reset();
    scene->ShowWindow(mainWindow);
    scene->OnLoad();

    FuiWindow* const main = scene->GetMainWindow();
    if (!main)
        return RESULT_OK;
    if (!__PTR_GLOBAL->bToolMode)
        main->initialize();
    // The window starts in the first pose of its show sequence.
    if (CutScene* const cutScene = main->GetCutScene()) {
        Animation* sequence = cutScene->getAnimation(Utils::String(FuiWindow::SHOW_SEQUENCE));
        if (!sequence)
            sequence = cutScene->getAnimation(Utils::String(FuiWindow::DEFAULT_ANIMATION));
        if (CutSceneSequence* const commands = dynamic_cast<CutSceneSequence*>(sequence))
            commands->ExecuteFrame(0);
    }
    return RESULT_OK;
}

FuiWindow* GameProjectFile::LoadWindow(const Utils::String& windowName)
{
    CScene* const scene = Director::getInstance()->GetCurrentScene();
    const SSceneData* const record = scene ? GetScene(scene->GetName()) : nullptr;
    if (!record)
        return nullptr;
    const std::map<Utils::String, Utils::String>::const_iterator window = record->m_Windows.find(windowName);
    if (window == record->m_Windows.end())
        return nullptr;
    return LoadWindowInto(scene, scene->GetName(), windowName, window->second);
}

} // namespace Core

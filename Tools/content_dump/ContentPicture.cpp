#include "ContentPicture.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "DumpEngine.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_TextureAtlas.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Timer/core_Clock.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiWindow.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_GraphicsView.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/Image/img_Image.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Utils/util_DataBlob.h"

namespace ContentDump {

namespace {

// The game's screen; the project's layout choice fits its design size into it.
const int SCREEN_WIDTH = 1024;
const int SCREEN_HEIGHT = 768;
const double FRAME_TIME = 1.0 / 60.0;
// A second of animation before the picture is taken.
const int SETTLE_FRAMES = 60;
// Frames a scene switch (its transition included) may take.
const int SWITCH_FRAMES = 600;

double g_fClock = 0.0;
double PictureClock()
{
    return g_fClock;
}

// The engine as the program runs it, on a headless view of the game's screen,
// its clock moving exactly one frame a frame so the picture does not depend on
// the machine.
class PictureEngine
{
public:
    explicit PictureEngine(const std::string& bundleFolder)
    {
        MountBundleArchives(bundleFolder);
        ImageLib::RegisterStandardCodecs();
        Rd::GRAPHICS_VIEW_DESC viewDesc;
        viewDesc.m_nWidth = SCREEN_WIDTH;
        viewDesc.m_nHeight = SCREEN_HEIGHT;
        viewDesc.m_bHeadless = true;
        m_pView = Rd::GraphicsView::viewWithFrame(viewDesc);
        if (!m_pView)
            return;
        Core::Root::InitDesc desc;
        desc.pDrawingView = m_pView;
        desc.bInputEnabled = 0;
        desc.pRenderDevice = Rd::RenderDevice::getInstance();
        desc.pFileSystem = Vfs::FileSystem::getInstance();
        Core::Root* const root = Core::Root::getInstance();
        if (root->Initialize(desc) != 0)
            return;
        Core::TextureAtlas::getInstance()->LoadAllAtlases();
        m_pSystem = root->CreateRenderSystem();
        root->pDefaultRenderContext->AddRef(); // the render system's own
        m_pSystem->SetRenderContext(root->pDefaultRenderContext);
        m_pSystem->InitDefault();
        Core::Director::getInstance()->SetRenderContext(m_pSystem);
        m_pSavedSource = Core::Clock::getInstance()->SetTimeSource(&PictureClock);
        Core::Clock::getInstance()->Reset();
        m_bReady = true;
    }

    ~PictureEngine()
    {
        Core::Root* const root = Core::Root::getInstance();
        Core::Director* const director = Core::Director::getInstance();
        director->Destroy();
        director->Unbind();
        if (m_pSystem)
            root->DestroyRenderSystem(m_pSystem);
        if (m_pSavedSource)
            Core::Clock::getInstance()->SetTimeSource(m_pSavedSource);
        Core::GameProjectFile::getInstance()->Clear();
        if (m_bReady)
            root->Destroy();
        Utils::SafeRelease(m_pView);
    }
    PictureEngine(const PictureEngine&) = delete;
    PictureEngine& operator=(const PictureEngine&) = delete;

    bool IsReady() const { return m_bReady; }

    // One frame as the program runs it.
    void Frame()
    {
        g_fClock += FRAME_TIME;
        Core::Root* const root = Core::Root::getInstance();
        Core::Director* const director = Core::Director::getInstance();
        root->Update();
        m_pSystem->BeginRender();
        if (!director->HasTransition())
            m_pSystem->Render();
        director->Render();
        m_pSystem->EndRender();
        root->EndFrame();
    }
    void Frames(int nCount)
    {
        for (int i = 0; i < nCount; ++i)
            Frame();
    }

    // The scene (a fresh one, filled from the project's scene of that name)
    // on the screen with its switch done; null when the switch is refused or
    // does not end.
    Core::CScene* EnterScene(const std::string& name)
    {
        Core::Director* const director = Core::Director::getInstance();
        Core::CScene* const scene = Core::CScene::Create();
        if (!director->SwitchScene(scene, Utils::String(name), nullptr)) {
            scene->Release();
            return nullptr;
        }
        for (int i = 0; i < SWITCH_FRAMES; ++i) {
            Frame();
            if (director->GetCurrentScene() == scene && !director->HasTransition())
                return scene;
        }
        return nullptr;
    }

    // The drawn viewport as RGBA rows, top row first.
    std::vector<u8> ReadViewport(Utils::Dim<u32>& size) const
    {
        const Rd::RenderContext* const context = Core::Root::getInstance()->pDefaultRenderContext;
        const std::vector<u8> surface = GLRd::ReadViewPixels(m_pView);
        const Utils::Dim<double> surfaceSize = m_pView->getSurfaceSize();
        const int surfaceWidth = int(surfaceSize.width), surfaceHeight = int(surfaceSize.height);
        const Utils::Dim<int>& design = context->GetParameters().WindowSize;
        const float scale = context->GetViewportScale();
        const Utils::Point<float> origin = context->GetViewportOrigin();
        const int left = std::max(0, int(origin.x)), bottom = std::max(0, int(origin.y));
        const int width = std::min(surfaceWidth - left, int(float(design.width) * scale));
        const int height = std::min(surfaceHeight - bottom, int(float(design.height) * scale));
        if (surface.empty() || width <= 0 || height <= 0) {
            size = Utils::Dim<u32>();
            return {};
        }
        size = Utils::Dim<u32>(u32(width), u32(height));
        std::vector<u8> rows(size_t(width) * size_t(height) * 4u);
        for (int y = 0; y < height; ++y) {
            const u8* const from = &surface[(size_t(bottom + y) * size_t(surfaceWidth) + size_t(left)) * 4u];
            std::copy(from, from + size_t(width) * 4u, &rows[size_t(height - 1 - y) * size_t(width) * 4u]);
        }
        return rows;
    }

private:
    const StdoutToStderr m_Redirect;
    Rd::GraphicsProtocal* m_pView = nullptr;
    Core::RenderSystem* m_pSystem = nullptr; // the root's list holds it
    Core::Clock::TimeSource m_pSavedSource = nullptr;
    bool m_bReady = false;
};

// The one project file at the top of the bundle, or empty.
std::string FindProjectFile()
{
    std::vector<Utils::String> names;
    Vfs::FileSystem::getInstance()->ListItems(names);
    std::string found;
    for (const Utils::String& name : names) {
        if (name.find('/') != Utils::String::npos || name.Extension() != "proj")
            continue;
        if (!found.empty())
            return std::string();
        found = name.c_str();
    }
    return found;
}

// The scene and window names of a window key or a window file of the project;
// false when the project lists no such window.
bool FindWindow(const std::string& subject, std::string& sceneName, std::string& windowName)
{
    const Core::GameProjectFile::SceneMap& scenes = Core::GameProjectFile::getInstance()->GetScenes();
    const size_t tilde = subject.find('~');
    for (const Core::GameProjectFile::SceneMap::value_type& scene : scenes) {
        for (const std::pair<const Utils::String, Utils::String>& window : scene.second->m_Windows) {
            const bool bByKey = tilde != std::string::npos && subject.substr(0, tilde) == scene.first.c_str() &&
                                subject.substr(tilde + 1) == window.first.c_str();
            if (bByKey || subject == window.second.c_str()) {
                sceneName = scene.first.c_str();
                windowName = window.first.c_str();
                return true;
            }
        }
    }
    return false;
}

bool IsTiledMapFile(const std::string& fileName)
{
    CU::IObjectLoader* const loader = CU::LoaderRegistry::getInstance()->Load(Utils::String(fileName));
    if (!loader)
        return false;
    CU::Component* const instance = loader->createInstance();
    const bool bMap = dynamic_cast<Core::TiledMap*>(instance) != nullptr;
    if (instance)
        instance->Release();
    loader->Release();
    return bMap;
}

// What the entities under the node draw, united; false for nothing.
bool DrawnBounds(Core::Node* node, float bounds[4])
{
    bool bFound = false;
    if (!node->isVisible())
        return false;
    Core::Entity2D* const entity = dynamic_cast<Core::Entity2D*>(node->getAttachedObject());
    if (entity && entity->isVisible()) {
        const Utils::URect<float> rect = entity->getWorldRect();
        if (rect.right > rect.left && rect.bottom > rect.top) {
            bounds[0] = std::min(bounds[0], rect.left);
            bounds[1] = std::min(bounds[1], rect.top); // the smallest y
            bounds[2] = std::max(bounds[2], rect.right);
            bounds[3] = std::max(bounds[3], rect.bottom);
            bFound = true;
        }
    }
    for (Core::Node* const child : node->getChildNodes())
        bFound = DrawnBounds(child, bounds) || bFound;
    return bFound;
}

// A scene of the project to draw in with its windows out of the way: the one
// whose level is the file, else the first.
Core::CScene* EnterBareScene(PictureEngine& engine, const std::string& fileName)
{
    const Core::GameProjectFile::SceneMap& scenes = Core::GameProjectFile::getInstance()->GetScenes();
    if (scenes.empty())
        return nullptr;
    std::string name = scenes.begin()->first.c_str();
    for (const Core::GameProjectFile::SceneMap::value_type& scene : scenes)
        if (scene.second->m_Level == fileName.c_str())
            name = scene.first.c_str();
    Core::CScene* const scene = engine.EnterScene(name);
    if (scene)
        scene->GetWindowManager()->Reset();
    return scene;
}

bool ShowWindow(PictureEngine& engine, const std::string& subject, std::string& out)
{
    std::string sceneName, windowName;
    if (FindWindow(subject, sceneName, windowName)) {
        Core::CScene* const scene = engine.EnterScene(sceneName);
        if (!scene) {
            out += "content_dump: the scene [" + sceneName + "] did not open\n";
            return false;
        }
        if (windowName != "MainWindow")
            scene->SwitchWindow(Utils::String(windowName.c_str()));
    } else {
        // A window the project does not list yet: alone in a scene of the project.
        Core::FuiWindow* const window = Core::FuiWindow::CreateFromFile(Utils::String(subject));
        Core::CScene* const scene = window ? EnterBareScene(engine, subject) : nullptr;
        if (!scene) {
            if (window)
                window->Release();
            out += "content_dump: [" + subject + "] is no window of the project and no window file\n";
            return false;
        }
        const Utils::String name = window->getName();
        if (scene->AddWindow(window) == 0)
            window->Release();
        scene->ShowWindow(name);
    }
    engine.Frames(SETTLE_FRAMES);
    return true;
}

bool ShowMap(PictureEngine& engine, const std::string& fileName, std::string& out)
{
    Core::CScene* const scene = EnterBareScene(engine, fileName);
    if (!scene) {
        out += "content_dump: no scene to show [" + fileName + "] in\n";
        return false;
    }
    scene->SetTiledMap(Core::TiledMap::Load(Utils::String(fileName), Math::Vector3::UNIT_SCALE), Math::Vector3::UNIT_SCALE);
    engine.Frame(); // world places for every entity
    Core::TiledMap* const map = scene->GetTiledMap();
    // The layers fixed in the world decide; those that follow the camera are drawn
    // below as large as at the game's zoom.
    float bounds[4] = {1e30f, 1e30f, -1e30f, -1e30f};
    bool bFound = false;
    for (Core::TiledMapLayer* const layer : map ? map->getLayers() : Core::TiledMap::LayerList())
        if (layer->getParallaxRatio() == Math::Vector2::ZERO)
            bFound = DrawnBounds(layer->getRootNode(), bounds) || bFound;
    if (map && !bFound)
        bFound = DrawnBounds(map->getRootNode(), bounds);
    if (!bFound) {
        out += "content_dump: [" + fileName + "] draws nothing\n";
        return false;
    }
    // The camera's view is its lower-left corner plus the logical size times the zoom.
    const float width = float(scene->GetLogicalWidth()), height = float(scene->GetLogicalHeight());
    const float zoom = std::max((bounds[2] - bounds[0]) / width, (bounds[3] - bounds[1]) / height);
    Core::Camera* const camera = map->getCamera();
    camera->setOrthoZoom(zoom);
    camera->setPosition(Math::Vector3((bounds[0] + bounds[2] - width * zoom) / 2.0f,
                                      (bounds[1] + bounds[3] - height * zoom) / 2.0f, camera->getPosition().z));
    camera->markTransformDirty();
    // A following layer hangs from the camera's lower-left corner, where its root scales from.
    for (Core::TiledMapLayer* const layer : map->getLayers())
        if (layer->getParallaxRatio() != Math::Vector2::ZERO)
            layer->getRootNode()->setScale(Math::Vector3(zoom, zoom, 1.0f));
    engine.Frames(SETTLE_FRAMES);
    return true;
}

bool WritePng(const std::vector<u8>& rows, const Utils::Dim<u32>& size, const std::string& pictureFile)
{
    Utils::DataBlob* const encoded =
        ImageLib::Image::Save(rows.data(), ImageLib::Image::FILE_FORMAT_PNG, ImageLib::Image::PIXEL_RGBA8, size, false);
    if (!encoded)
        return false;
    std::ofstream file(pictureFile, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(encoded->GetData()), std::streamsize(encoded->GetSize()));
    encoded->Release();
    return bool(file);
}

} // namespace

bool RenderPicture(const std::string& bundleFolder, const std::string& subject, const std::string& projectFile,
                   const std::string& pictureFile, std::string& out)
{
    PictureEngine engine(bundleFolder);
    if (!engine.IsReady()) {
        out += "content_dump: no headless view to draw in\n";
        return false;
    }
    const std::string project = projectFile.empty() ? FindProjectFile() : projectFile;
    if (project.empty() || Core::GameProjectFile::getInstance()->Load(Utils::String(project)) != 0) {
        out += "content_dump: no project file" + (project.empty() ? std::string() : " [" + project + "]") +
               " to lay the content out with (--project <file>)\n";
        return false;
    }
    const bool bShown =
        IsTiledMapFile(subject) ? ShowMap(engine, subject, out) : ShowWindow(engine, subject, out);
    if (!bShown)
        return false;
    Utils::Dim<u32> size;
    const std::vector<u8> rows = engine.ReadViewport(size);
    if (rows.empty() || !WritePng(rows, size, pictureFile)) {
        out += "content_dump: cannot write the picture [" + pictureFile + "]\n";
        return false;
    }
    out += "picture " + pictureFile + " " + std::to_string(size.width) + " " + std::to_string(size.height) + "\n";
    return true;
}

} // namespace ContentDump

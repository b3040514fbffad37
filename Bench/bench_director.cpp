// LINK: Engine GLRenderDeviceES TestSupport
// The scene director's frame, Core::Director::Update then Core::Director::Render,
// on a 480 x 320 headless surface with a current scene of 10 visible windows
// (a panel and two tiles each, all from the shipped white image) and the
// frame-rate overlay on. Beside it the fair floor: the same scene's window
// manager updated and drawn by hand (its controllers' update and late update,
// its own update, one 2D frame with the user-interface camera and its draw).
// The director adds its hooks, the empty level, the post-effect check and the
// overlay; a second pair runs the director with the overlay off. glFinish
// ends every frame on both sides. Prints the time a frame and the heap
// allocations of a warm director frame ("allocations per frame = <n>", the
// goal is 0) over 600 frames, ten overlay refreshes among them.
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchRatio.h"
#include "CountingAllocator.h"
#include "Engine2DScene.h"
#include "Engine/Classes/core_EngineClass.h"
#include "Engine/Director/core_Director.h"
#include "Engine/Director/core_GameProjectFile.h"
#include "Engine/Director/core_Scene.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Render2D/core_RenderPipeline2D.h"
#include "Engine/RenderResources/core_InputLayoutCache.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Camera.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Timer/core_TriggerMgr.h"
#include "Engine/UI/core_FuiManager.h"
#include "Engine/UI/core_FuiView.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowLayer.h"
#include "GLRenderDeviceES/Surface/gl_HeadlessDevice.h"
#include "RenderDevice/rd_RenderContext.h"
#include "RenderDevice/rd_RenderDevice.h"
#include "TestSupport/TempFolders.h"
#include "Tier0/FileSystem/vfs_FileSystem.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"
#include "Tier0/FileSystem/vfs_LpkPackage.h"
#include "Tier0/Image/img_StandardCodecs.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace {

const int WIDTH = 480;
const int HEIGHT = 320;
const int WINDOWS = 10;
const int COUNT_FRAMES = 600;
const float FRAME_TIME = 1.0f / 60.0f;

Math::ColourValue Tint(int i, float fShade)
{
    return Math::ColourValue(0.2f + 0.07f * float(i), fShade, 0.8f - 0.05f * float(i), 1.0f);
}

// A view of the white image at (x, y) in its window.
Core::FuiView* MakeView(const char* name, float x, float y, float w, float h, const Math::ColourValue& colour)
{
    Core::FuiView* const view = new Core::FuiView(Utils::String(name), Utils::Dim<float>(w, h));
    view->SetFrame(Utils::String(Core::FuiView::DEFAULT_FRAME), colour);
    view->setPosition(Math::Vector3(x, y, 0.0f));
    return view;
}

struct Scene
{
    Scene()
    {
        headless = Bench::StartHeadless2D(WIDTH, HEIGHT);
        device = headless->GetDevice();
        if (!headless->IsReady())
            return;
        Core::Root* const root = Core::Root::getInstance();
        root->pFileSystem = Vfs::FileSystem::getInstance();
        root->pDefaultRenderContext = headless->GetContext();
        root->fFrameTime = FRAME_TIME;
        root->fTimeScale = 1.0f;
        ImageLib::RegisterStandardCodecs();
        Core::RegisterEngineClasses();
        Utils::SystemInfo::getInstance()->SetDeviceType(Utils::SystemInfo::DEVICE_IPHONE);

        // The project declares the scene; the bundle holds the shaders and the overlay's pictures.
        folder = TestSupport::MakeTempFolder("bench-director");
        TestSupport::WriteFile(folder + "/bench.proj", std::string("<P><Scene Name=\"bench\"/></P>"));
        const std::string shaders = Bench::ContentArchive();
        const std::string core = shaders.substr(0, shaders.rfind('/')) + "/core.lpk";
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->Mount(new Vfs::LpkPackage(Utils::String(shaders)));
        fileSystem->Mount(new Vfs::LpkPackage(Utils::String(core)));
        fileSystem->Mount(Vfs::FolderContainer::Create(folder.c_str()));
        pipeline = Core::RenderPipeline2D::getInstance();
        pipeline->Initialize();
        // Nearest sampling on both sides: llvmpipe's filter cost would swamp the rest.
        device->SetDefaultTextureFilter(Rd::FILTER_NEAREST_NEAREST_NEAREST, 0);
        if (!pipeline->GetDefaultPrefab())
            return;

        system = Core::RenderSystem::Create();
        headless->GetContext()->AddRef();
        system->SetRenderContext(headless->GetContext());
        director = Core::Director::getInstance();
        Core::__PTR_GLOBAL->pDirector = director;
        director->SetRenderContext(system);
        if (Core::GameProjectFile::getInstance()->Load(Utils::String("bench.proj")) != 0)
            return;
        scene = Core::CScene::Create();
        if (!director->SwitchScene(scene, Utils::String("bench"), nullptr))
            return;
        // Through the switch (0.2 s of frames) until the scene is on screen.
        for (int i = 0; i < 60 && (director->HasTransition() || director->GetPendingSwitchCount()); ++i) {
            Core::TriggerMgr::getInstance()->Update(FRAME_TIME);
            EngineFrame();
            director->ProcessPendingSwitch();
        }
        if (director->GetCurrentScene() != scene || director->HasTransition())
            return;
        AddWindows();
        manager = scene->GetWindowManager();
        ok = manager->GetVisibleWindows().size() == size_t(WINDOWS);
    }

    // Five columns of two windows, each a panel with two tiles on it.
    void AddWindows()
    {
        const float w = float(WIDTH) / 5.0f, h = float(HEIGHT) / 2.0f;
        for (int i = 0; i < WINDOWS; ++i) {
            const std::string name = "window" + std::to_string(i);
            Core::FuiWindow* const window = Core::FuiWindow::Create(Utils::String(name), Utils::Dim<float>(w, h));
            window->setPosition(Math::Vector3(float(i % 5) * w, float(i / 5) * h, 0.0f));
            window->AddLayer(Core::FuiWindowLayer::Create(Utils::String("layer")), Core::FuiWindowLayer::NO_INDEX);
            window->AddToLayer(MakeView("panel", 4.0f, 4.0f, w - 8.0f, h - 8.0f, Tint(i, 0.3f)), 0);
            window->AddToLayer(MakeView("tile0", 12.0f, 12.0f, 32.0f, 32.0f, Tint(i, 0.7f)), 0);
            window->AddToLayer(MakeView("tile1", 52.0f, 12.0f, 32.0f, 32.0f, Tint(i, 0.9f)), 0);
            scene->AddWindow(window);
            scene->ShowWindow(Utils::String(name));
        }
    }

    void Clear()
    {
        device->BeginFrame();
        device->SetClearColor(Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f));
        device->Clear(Rd::CLEAR_COLOUR | Rd::CLEAR_DEPTH);
    }

    void EngineFrame()
    {
        director->Update();
        Clear();
        director->Render();
        device->EndFrame();
    }

    // What the director does for the windows, by hand.
    void FloorFrame()
    {
        manager->NotifyUpdate(FRAME_TIME);
        manager->NotifyLateUpdate(FRAME_TIME);
        manager->Update(FRAME_TIME);
        Clear();
        pipeline->BeginFrame();
        pipeline->SetCamera(director->GetUICamera(), Math::Vector2(float(WIDTH), float(HEIGHT)));
        manager->Draw();
        pipeline->EndFrame();
        device->EndFrame();
    }

    void Shutdown()
    {
        if (director) {
            director->Destroy();
            director->Unbind();
        }
        Core::HandlersMgr::getInstance()->Dispatch();
        Core::TriggerMgr::getInstance()->ClearAll();
        Core::GameProjectFile::getInstance()->Clear();
        Utils::SafeRelease(system);
        if (pipeline)
            pipeline->Shutdown();
        Core::ResourceCache::getInstance()->Clear();
        Core::InputLayoutCache::getInstance()->Clear();
        Core::__PTR_GLOBAL->pDirector = nullptr;
        Core::__PTR_GLOBAL->pCurrentRenderSystem = nullptr;
        Core::Root::getInstance()->pDefaultRenderContext = nullptr;
        Vfs::FileSystem::getInstance()->UnmountAll();
        TestSupport::RemoveTree(folder);
    }

    GLRd::HeadlessDevice* headless = nullptr;
    Rd::RenderDevice* device = nullptr;
    Core::RenderPipeline2D* pipeline = nullptr;
    Core::RenderSystem* system = nullptr;
    Core::Director* director = nullptr;
    Core::CScene* scene = nullptr;       // the director's
    Core::FuiManager* manager = nullptr; // the scene's
    std::string folder;
    bool ok = false;
};

Scene& GetScene()
{
    static Scene scene;
    return scene;
}

void RunDirectorFrames(benchmark::State& state, bool bOverlay)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL, 2D shaders, core images or scene");
        return;
    }
    scene.director->ShowStats(bOverlay);
    for (auto _ : state) {
        scene.EngineFrame();
        glFinish();
    }
    state.counters["draw_calls"] = scene.device->GetDrawCallCount();
}

void BM_DirectorFrame(benchmark::State& state)
{
    RunDirectorFrames(state, true);
}

void BM_DirectorFrameNoOverlay(benchmark::State& state)
{
    RunDirectorFrames(state, false);
}

void BM_WindowManagerByHand(benchmark::State& state)
{
    Scene& scene = GetScene();
    if (!scene.ok) {
        state.SkipWithError("no headless GL, 2D shaders, core images or scene");
        return;
    }
    for (auto _ : state) {
        scene.FloorFrame();
        glFinish();
    }
    state.counters["draw_calls"] = scene.device->GetDrawCallCount();
}

BENCHMARK(BM_DirectorFrame)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(3));
BENCHMARK(BM_DirectorFrameNoOverlay)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(3));
BENCHMARK(BM_WindowManagerByHand)->Unit(benchmark::kMicrosecond)->MinTime(Bench::MinSeconds(0.5))->Repetitions(Bench::Repeats(3));

// Warm frames first (the overlay built and refreshed), then counted ones.
void PrintAllocations(Scene& scene)
{
    scene.director->ShowStats(true);
    for (int f = 0; f < 2 * COUNT_FRAMES; ++f)
        scene.EngineFrame();
    const u32 refreshesBefore = scene.director->GetStats().GetRecord().m_nSeconds;
    const unsigned long long before = Bench::AllocationCount();
    for (int f = 0; f < COUNT_FRAMES; ++f)
        scene.EngineFrame();
    glFinish();
    std::printf("windows visible = %zu\n", scene.manager->GetVisibleWindows().size());
    std::printf("overlay refreshes among them = %u\n",
                scene.director->GetStats().GetRecord().m_nSeconds - refreshesBefore);
    std::printf("allocations per frame = %g\n", double(Bench::AllocationCount() - before) / COUNT_FRAMES);
}

} // namespace

int main(int argc, char** argv)
{
    Scene& scene = GetScene();
    if (scene.ok)
        PrintAllocations(scene);
    std::fflush(stdout);
    const int result =
        Bench::RunWithRatios(argc, argv,
                             {{"director frame (overlay on) / window manager by hand", "BM_DirectorFrame",
                               "BM_WindowManagerByHand"},
                              {"director frame (overlay off) / window manager by hand", "BM_DirectorFrameNoOverlay",
                               "BM_WindowManagerByHand"}});
    scene.Shutdown();
    return result;
}

#pragma once
// The scene director: owns the application scene on screen, switches from one
// scene to the next through a scene transition, ticks the current scene once
// a frame, draws it, and keeps the user-interface camera "UICAMERA" through
// which windows and screen overlays are drawn. It can also show a loading
// scene between two scenes and a frame-rate overlay.
//
// The engine root drives it once it is bound to a render system
// (SetRenderContext): Update in the root's frame, Render between the main
// render system's begin and end, ProcessPendingSwitch at the end of the frame.
// Game code asks for the current scene and requests switches; a switch never
// starts inside the request, and at most one starts per frame.
#include <deque>

#include "Engine/Director/core_FrameStatsOverlay.h"
#include "Engine/Render/core_ISceneDirector.h"
#include "Tier0/Utils/util_String.h"

namespace Core {

class Camera;
class CScene;
class CSceneTransition;
class RenderSystem;

class Director : public ISceneDirector
{
public:
    static constexpr const char* UI_CAMERA_NAME = "UICAMERA";

    // A requested switch: the new scene (the requester's reference), its name
    // in the project file, the transition (one reference).
    struct TransitionInfo
    {
        CScene* m_pScene;
        Utils::String m_Name;
        CSceneTransition* m_pTransition;
    };

    // The engine's director, built on first use with "UICAMERA".
    static Director* getInstance();

    // The physics part of the frame: when the root holds a physics device
    // whose running flag is set, steps it and copies the moved bodies into
    // their nodes.
    static void StepPhysics(float fFrameTime);

    // Binds to the main render system (null is ignored): "UICAMERA" (made
    // again when gone) fits its view, and both are published in the global
    // pointer table.
    void SetRenderContext(RenderSystem* system);
    // Forgets the main render system: the root runs none of the frame steps.
    void Unbind() { m_pRenderSystem = nullptr; }
    RenderSystem* GetMainRenderSystem() const override { return m_pRenderSystem; }
    Camera* GetUICamera() const { return m_pUICamera; }

    // Asks for a switch to the scene, to be filled from the project-file scene
    // of that name, through the transition (null: the default one). 0, and the
    // caller keeps both, for a null scene or when the project file has no such
    // scene; else the request is queued with both references and 1.
    u32 SwitchScene(CScene* scene, const Utils::String& name, CSceneTransition* transition);
    // End of frame: starts the first queued switch unless one runs.
    void ProcessPendingSwitch();
    // The frame's step: the current scene, or else the running transition.
    void Update();
    // The frame's drawing, in the main view's pixels.
    void Render();

    // The incoming scene of a running switch, else the current scene; no
    // reference is added.
    CScene* GetCurrentScene() const override;
    bool HasTransition() const { return m_pTransition != nullptr; }
    CSceneTransition* GetTransition() const { return m_pTransition; }
    size_t GetPendingSwitchCount() const { return m_PendingSwitches.size(); }

    // The main render system's view was resized: the current scene follows.
    void OnWindowResized() override;

    // Engine shutdown: the scenes exit and go, with the running and the
    // queued switches, the overlay, the loading scene and "UICAMERA".
    void Destroy();
    // The cursor image the root names at start-up; the platform shows none.
    void SetCursor(const Utils::String& imageName);

    // A scene shown between any two scenes, built by its own OnLoad; takes a
    // reference (null: none). Off unless the game sets one.
    void SetLoadingScene(CScene* scene);
    CScene* GetLoadingScene() const { return m_pLoadingScene; }
    // The frame-rate overlay; off unless the game turns it on.
    void ShowStats(bool bShow) { m_bShowStats = bShow; }
    bool IsShowingStats() const { return m_bShowStats; }
    const FrameStatsOverlay& GetStats() const { return m_Stats; }

private:
    Director();
    // At exit the engine has long shut down: nothing is released here.
    ~Director() override = default;
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    void CreateUICamera();
    // The scene's last hooks and its reference.
    static void Retire(CScene* scene);
    static void ReleaseRequest(TransitionInfo& request);

    RenderSystem* m_pRenderSystem = nullptr;     // not owned
    CScene* m_pCurrentScene = nullptr;           // one reference
    CSceneTransition* m_pTransition = nullptr;   // one reference
    bool m_bShowStats = false;
    FrameStatsOverlay m_Stats;
    CScene* m_pLoadingScene = nullptr;           // one reference
    TransitionInfo m_AfterLoading = {nullptr, Utils::String(), nullptr}; // the switch the loading scene stands before
    Camera* m_pUICamera = nullptr;               // one reference
    std::deque<TransitionInfo> m_PendingSwitches; // first in, first out
};

} // namespace Core

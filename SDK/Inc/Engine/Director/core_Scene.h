#pragma once
// One application scene: what the screen shows between two scene switches. It
// owns its window manager with every window, its level (a tiled map; an empty
// one until the game sets its own), a logical screen size chosen from the
// device type, a clear colour and its name in the project file. While it is
// current it hears the input device's events.
//
// Game code creates a scene (Create, or a derived class's own), hands it to
// Director::SwitchScene, and the switch fills it from the project file or
// through OnLoad; game scenes override the hooks. The window operations keep
// the stack of windows the game's windows move through: the visible list of
// the window manager, its last entry on top, with the way back stored by
// window name (a closed window other than "MainWindow" is unloaded and comes
// back fresh from the project file).
#include "Tier0/Base/base_EventListener.h"
#include "Tier0/Math/math_ColourValue.h"
#include "Tier0/Math/math_Vector3.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Utils {
class CFuncPtrWrapper;
}

namespace Core {

class FuiManager;
class FuiWindow;
class RenderSystem;
class TiledMap;

class CScene : public Base::EventListener, public Utils::RefCount
{
public:
    // An empty scene holding one reference: no name, no windows, an empty
    // level, opaque black, the logical size of the device type now set.
    static CScene* Create();

    // Input while current: the windows first; what they left unhandled goes
    // to the level's event target, then to the event callback.
    void OnEvent(Base::EventArgs* args) override;

    // ---- hooks; the base does nothing ------------------------------------
    // Registered for input and current, after the switch that brought it.
    virtual void OnEnter() {}
    // Leaving the screen: before OnDestroy, when the next switch starts.
    virtual void OnExit() {}
    // While drawn, between the level and the windows.
    virtual void OnDraw() {}
    // Filled during the switch: after the project file's windows, or alone
    // for a scene switched to without a name.
    virtual void OnLoad() {}
    virtual void OnDestroy() {}
    // The application-information service applied a new answer.
    virtual void OnAppInfoUpdated() {}
    // Every frame while current: before the window controllers' update and
    // the physics step, and after them.
    virtual void OnUpdate(float fDeltaTime) {}
    virtual void OnLateUpdate(float fDeltaTime) {}

    // ---- level --------------------------------------------------------------
    // Replaces the level (the scene takes over the caller's reference; null
    // leaves the scene without one), fits its camera to the logical size,
    // scales its root node unless the scale is (1, 1, 1), initialises it and
    // starts the actors waiting to start.
    void SetTiledMap(TiledMap* map, const Math::Vector3& scale);
    TiledMap* GetTiledMap() const { return m_pTiledMap; }

    // ---- windows ------------------------------------------------------------
    FuiManager* GetWindowManager() const { return m_pWindowManager; }
    // "MainWindow" once added, else null.
    FuiWindow* GetMainWindow() const { return m_pMainWindow; }
    FuiWindow* FindWindow(const Utils::String& name) const;
    // 0, leaving the window to the caller, when a window of its name is there;
    // else the manager takes over the caller's reference and 1.
    u32 AddWindow(FuiWindow* window);
    // Out of the manager and the stack, one reference released.
    void RemoveWindow(FuiWindow* window);
    // Loads the window from the project file when it is not there yet, puts
    // it on top and plays its show sequence. Nothing for an unknown name.
    void ShowWindow(const Utils::String& name);
    // Starts closing it with the sequence ("OnClose" for an empty name).
    void HideWindow(FuiWindow* window, const Utils::String& sequenceName);
    FuiWindow* GetTopWindow() const;
    // Hides the top window and shows the named one; no way back is recorded.
    void SwitchWindow(const Utils::String& name);
    // Hides the top window, shows the named one and records the hidden one's
    // name as its way back.
    void PushWindow(const Utils::String& name);
    // Hides the top window with the sequence and shows its way back; without
    // one, the window left on top is made active again.
    void PopWindow(const Utils::String& sequenceName);
    // Every text label with a language tag draws its text again in the
    // current language (after a language switch).
    void RefreshLocalizedLabels();

    // ---- screen -------------------------------------------------------------
    // The logical size takes the main render system's view size when they
    // differ; the level's camera is not refitted.
    void OnWindowResized(RenderSystem* mainSystem);
    // Into the current 2D frame: the level with its camera, the post effects
    // queued over the scene layer, OnDraw, the windows with "UICAMERA".
    void Draw();
    // Draw in a 2D frame of its own (off-screen captures).
    void DrawFrame();

    const Utils::String& GetName() const { return m_Name; }
    void SetName(const Utils::String& name) { m_Name = name; }
    const Math::ColourValue& GetClearColour() const { return m_ClearColour; }
    void SetClearColour(const Math::ColourValue& colour) { m_ClearColour = colour; }
    i32 GetLogicalWidth() const { return m_nLogicalWidth; }
    i32 GetLogicalHeight() const { return m_nLogicalHeight; }

    // Offered every event nothing else handled, with the event's address as
    // its first argument. Takes over the caller's reference; null removes it.
    void SetEventCallback(Utils::CFuncPtrWrapper* callback);
    Utils::CFuncPtrWrapper* GetEventCallback() const { return m_pEventCallback; }
    void EnableEventCallback(bool bEnable) { m_bEventCallbackEnabled = bEnable; }
    bool IsEventCallbackEnabled() const { return m_bEventCallbackEnabled; }

protected:
    CScene();
    // Releases the window manager (and with it the windows), the level and
    // the event callback; the listener part leaves every dispatcher.
    ~CScene() override;
    CScene(const CScene&) = delete;
    CScene& operator=(const CScene&) = delete;

private:
    // Aspect and height of the level's camera from the logical size.
    void FitMapCamera() const;
    // The topmost window of the stack that is not closing, or null.
    FuiWindow* GetTopOpenWindow() const;

    i32 m_nLogicalWidth = 0;
    i32 m_nLogicalHeight = 0;
    Math::ColourValue m_ClearColour = Math::ColourValue(0.0f, 0.0f, 0.0f, 1.0f);
    FuiWindow* m_pMainWindow = nullptr;                // owned by the window manager
    TiledMap* m_pTiledMap = nullptr;                   // one reference
    FuiManager* m_pWindowManager = nullptr;            // one reference
    Utils::CFuncPtrWrapper* m_pEventCallback = nullptr; // one reference
    bool m_bEventCallbackEnabled = true;
    Utils::String m_Name;
};

} // namespace Core

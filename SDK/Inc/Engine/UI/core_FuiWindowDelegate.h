#pragma once
// A window's controller: the object the game writes for each window. Made by a
// factory registered under "<scene name>~<window name>" (FuiWindow::
// RegisterDelegate) and attached when the window loads; it hears the window's
// life-cycle hooks and the input no control of the window took. Every hook
// does nothing here.
#include "Tier0/Utils/util_RefCount.h"

namespace Base {
struct EventArgs;
}

namespace Core {

class CScene;
class FuiWindow;

class FuiWindowDelegate : public Utils::RefCount
{
public:
    // After the window loaded and this controller was attached, before the
    // window joins its scene.
    virtual void onCreate();
    // From the window's destructor, before the window releases the controller.
    virtual void onDestroy();
    // The window entered the stack.
    virtual void onShow();
    // The window is about to close.
    virtual void onHide();
    // Right after onShow, and when the window comes back on top.
    virtual void onActive();
    // Every frame before the physics step, while the window is in the stack.
    virtual void onUpdate(float fDeltaTime);
    // Every frame after the physics step.
    virtual void onLateUpdate(float fDeltaTime);
    // Input for the topmost window that is not closing; touches and pinches
    // only while no control handled them.
    virtual void onEvent(Base::EventArgs* args);
    virtual void onReserved1();
    virtual void onAppInfoUpdated();

    FuiWindow* GetWindow() const { return m_pWindow; }
    CScene* GetScene() const { return m_pScene; }
    void SetWindow(FuiWindow* window) { m_pWindow = window; }
    void SetScene(CScene* scene) { m_pScene = scene; }

protected:
    FuiWindowDelegate() = default;
    ~FuiWindowDelegate() override = default;

private:
    FuiWindow* m_pWindow = nullptr; // not owned
    CScene* m_pScene = nullptr;     // not owned
};

} // namespace Core

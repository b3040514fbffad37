#pragma once
// The base of modal overlay views: a window put on top of the current scene's
// windows while the view is shown. Subclasses prepare the window before
// showing and clean up after hiding.
#include "Tier0/Utils/util_String.h"

namespace Core {

class FuiManager;
class FuiWindow;

class FuiModalView
{
public:
    // The window manager of the current scene, or null when there is none.
    typedef FuiManager* (*SceneManagerSource)();

    virtual ~FuiModalView();

    // False and nothing when already shown; else prepares, shows and answers true.
    bool Show();
    // Nothing when hidden; else takes the window away and cleans up.
    void Hide();
    bool IsShown() const { return m_bShown; }
    FuiWindow* GetWindow() const { return m_pWindow; }

    // Where views find the current scene's windows; the scene director installs
    // it. Without one (or with no current scene) a view shows no window.
    static void SetSceneManagerSource(SceneManagerSource source);

protected:
    FuiModalView() = default;
    FuiModalView(const FuiModalView&) = delete;
    FuiModalView& operator=(const FuiModalView&) = delete;

    virtual void OnBeforeShow() {}
    virtual void OnAfterHide() {}

    FuiWindow* m_pWindow = nullptr; // the manager's while shown; one reference before
    bool m_bHasWindow = false;

private:
    bool m_bShown = false;
    FuiManager* m_pManager = nullptr; // the manager that took the window, not owned
};

} // namespace Core

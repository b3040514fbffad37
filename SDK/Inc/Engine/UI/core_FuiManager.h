#pragma once
// The window manager of an application scene: it owns the root node under
// which the scene's windows and other user-interface nodes hang, keeps the
// stack of visible windows (bottom first), routes input to the topmost window
// that is not closing and to its controls, keeps per-touch focus lists of the
// responders that took a touch, refreshes the controls' screen rectangles and
// clocks, blurs what lies under a window that asks for it, and draws.
//
// Every window stops input: an event goes only to the topmost visible window
// that is not playing its closing sequence (its controls, then its
// controller), never to a window below it.
#include <vector>

#include "Engine/Scene/core_NodeStore.h"
#include "Tier0/Utils/util_RefCount.h"
#include "Tier0/Utils/util_String.h"

namespace Base {
struct EventArgs;
}

namespace Core {

class FuiControl;
class FuiResponder;
class FuiWindow;
class Node;
class PostEffect;
class PostProcess;
struct MouseEventArgs;
struct PinchEventArgs;

class FuiManager : public Utils::RefCount
{
public:
    static constexpr u32 TOUCH_LIST_COUNT = 11;
    static constexpr const char* BLUR_EFFECT = "pe_blur";
    static constexpr const char* BLUR_PARAMETER = "BlurSpread";
    static constexpr float BLUR_START_SPREAD = 0.6f;
    static constexpr float BLUR_FADE_PER_SECOND = 6.0f;
    // The post-effect stage in which this manager renders the chain.
    static constexpr u32 STAGE_WINDOW_MANAGER = 2;

    // Loads a window that is not under the root node yet: the scene's project
    // file loads it for the scene, attaches its controller and adds it to
    // this manager. False when there is no such window.
    class WindowSource
    {
    public:
        virtual ~WindowSource() = default;
        virtual bool LoadWindow(FuiManager* manager, const Utils::String& name) = 0;
    };

    struct FocusEntry
    {
        FuiResponder* m_pResponder; // not owned
        u32 m_nTouchIndex;
        i32 m_nButton;
    };
    typedef std::vector<FocusEntry> FocusList;

    // A new manager holding one reference for the caller.
    static FuiManager* Create();

    Node* GetRootNode() const { return m_pRootNode; }
    void SetWindowSource(WindowSource* source) { m_pWindowSource = source; }

    // A child of the root node; not shown.
    void AddWindow(FuiWindow* window);
    // Detaches the window from the root node and takes it off the stack; with
    // release, drops one reference of it.
    void RemoveWindow(FuiWindow* window, bool bRelease);
    // Takes the window off the stack only.
    void RemoveFromVisibleList(FuiWindow* window);
    // Shows the named window (loading it through the window source when it is
    // not there) on top of the stack, or directly below beneath when beneath
    // is in the stack. Showing a closing window cancels its close.
    void ShowWindow(const Utils::String& name, FuiWindow* beneath);
    // Starts closing a visible window with the sequence (empty: "OnClose").
    // A window already closing is left to finish.
    void HideWindow(const Utils::String& name, const Utils::String& sequenceName);
    // Hides every window without hooks or sequences, empties the stack and
    // cancels every touch.
    void Reset();
    // The top of the stack, closing or not; null when empty.
    FuiWindow* GetTopWindow() const;
    const std::vector<FuiWindow*>& GetVisibleWindows() const { return m_VisibleWindows; }

    void NotifyUpdate(float fDeltaTime);
    void NotifyLateUpdate(float fDeltaTime);
    // Clocks, then screen rectangles (of where the ticks left things), then
    // the background blur.
    void Update(float fDeltaTime);
    // The non-window nodes, then the stack bottom to top (defined with the 2D pipeline).
    void Draw();
    void DispatchEvent(Base::EventArgs* args);

    // Purges the responder from the focus lists and the pinch list; a dying
    // responder calls it.
    void RemoveResponder(FuiResponder* responder);

    const FocusList& GetFocusList(u32 nTouchIndex) const { return m_FocusLists[nTouchIndex]; }
    const std::vector<FuiResponder*>& GetPinchList() const { return m_PinchList; }
    bool IsBlurActive() const { return (m_nBlurFlags & BLUR_ACTIVE) != 0; }
    FuiWindow* GetBlurTarget() const { return m_pBlurTarget; }
    float GetBlurSpread() const { return m_fBlurSpread; }

protected:
    FuiManager();
    ~FuiManager() override;

private:
    enum BlurFlag : u32
    {
        BLUR_ACTIVE = 1,
        BLUR_EFFECT_LISTED = 2,  // "pe_blur" was in the chain when the blur started
        BLUR_EFFECT_ENABLED = 4, // and it was enabled
        BLUR_STAGE_0 = 8,        // the chain's stage was 0
        BLUR_STAGE_1 = 16        // the chain's stage was 1
    };

    FuiManager(const FuiManager&) = delete;
    FuiManager& operator=(const FuiManager&) = delete;

    static PostProcess* MainPostProcess();
    FuiWindow* FindWindow(const Utils::String& name) const;
    void LeaveStack(FuiWindow* window);
    void CancelTouches();
    void ClearFocusLists();
    void ClearPinchList();
    void EndTextInput();
    bool IsFocused(const FuiResponder* responder) const;
    void AppendFocus(FuiResponder* responder, const MouseEventArgs& args);

    // Input: offers the event to the windows from the top down, with the
    // kind-specific work on the first that is not closing.
    template <class Work> void OfferToWindows(Base::EventArgs* args, bool bControllerOnlyUnhandled, Work work);
    void HitTestTouchBegan(Node* node, MouseEventArgs* args);
    void HitTestTouchMoved(Node* node, MouseEventArgs* args);
    void HitTestPinch(Node* node, PinchEventArgs* args);
    template <class Visit> static void ForEachChildReversed(Node* node, Visit visit);
    void DispatchTouch(MouseEventArgs* args);
    void DispatchPinch(PinchEventArgs* args);
    void EndTouchBegan(const MouseEventArgs& args);

    // Refreshes the screen rectangles of the visible controls of the subtree,
    // parents first, down to those wholly outside their clipping control.
    void UpdateScreenRects(NodeStore& store, NodeStore::Slot slot, const FuiControl* clipper);
    void TickControls(NodeStore& store, NodeStore::Slot slot, float fDeltaTime);
    void UpdateBlur(float fDeltaTime);
    // The end of a fade, or of the manager: the chain back as the blur found it.
    void EndBlur(PostProcess* chain);
    // Renders the post-effect chain over what is drawn so far (defined with the 2D pipeline).
    void DrawBlurredBackground();

    Node* m_pRootNode = nullptr;          // one reference
    std::vector<FuiWindow*> m_VisibleWindows; // bottom first; children of the root node
    FuiWindow* m_pBlurTarget = nullptr;
    u32 m_nBlurFlags = 0;
    float m_fBlurSpread = 0.0f;
    FocusList m_FocusLists[TOUCH_LIST_COUNT];
    std::vector<FuiResponder*> m_PinchList;
    WindowSource* m_pWindowSource = nullptr; // not owned
};

} // namespace Core

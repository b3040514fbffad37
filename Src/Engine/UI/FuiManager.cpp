#include "Engine/UI/core_FuiManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "Component/cu_Class.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Render/core_PostEffect.h"
#include "Engine/Render/core_PostProcess.h"
#include "Engine/Render/core_RenderSystem.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/UI/core_FuiInputBox.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_FuiWindow.h"
#include "Engine/UI/core_FuiWindowDelegate.h"
#include "Engine/UI/core_FuiWindowLayer.h"

namespace Core {

namespace {

// A node's responder is its first component of exactly this class.
FuiResponder* ResponderOf(Node* node)
{
    static const u32 s_nResponderClass = CU::FClass::hashName("Core.FuiResponder");
    return static_cast<FuiResponder*>(node->findComponent(s_nResponderClass, false));
}

FuiControl* ControlOf(Node* node)
{
    return node->isControl() ? dynamic_cast<FuiControl*>(node) : nullptr;
}

// The control in a slot of the node store. Only controls mark their slots
// (their kind word), from construction to destruction.
FuiControl* ControlAt(const NodeStore& store, NodeStore::Slot slot)
{
    return store.IsControl(slot) ? static_cast<FuiControl*>(store.GetNode(slot)) : nullptr;
}

// The 2D pipeline's test of a control against the clip area it draws it in.
bool IsCulledBy(const FuiControl& clipper, const FuiControl& control)
{
    return IClipArea2D::IsCulledBy(clipper.GetClipArea(), control.GetClipArea());
}

FuiWindow* WindowOf(Node* node)
{
    return node && node->getKind() == FuiControl::KIND_WINDOW ? dynamic_cast<FuiWindow*>(node) : nullptr;
}

Math::Vector2 PointOf(const Math::Vector3& position)
{
    return Math::Vector2(position.x, position.y);
}

bool IsTouchIndex(u32 nTouchIndex)
{
    return nTouchIndex < FuiManager::TOUCH_LIST_COUNT;
}

// Holds a window for the length of a call that runs outside code (hooks,
// responders), which may take it off the stack and release it.
class WindowHold
{
public:
    explicit WindowHold(FuiWindow* window) : m_pWindow(window) { m_pWindow->AddRef(); }
    ~WindowHold() { m_pWindow->Release(); }
    WindowHold(const WindowHold&) = delete;
    WindowHold& operator=(const WindowHold&) = delete;

private:
    FuiWindow* m_pWindow;
};

} // namespace

FuiManager* FuiManager::Create()
{
    return new FuiManager();
}

FuiManager::FuiManager()
{
    char szName[32];
    std::snprintf(szName, sizeof(szName), "FuiMgr_%x", unsigned(uintptr_t(this) & 0xFFFFFFFFu));
    m_pRootNode = Node::create(nullptr, Utils::String(szName));
}

FuiManager::~FuiManager()
{
    EndTextInput();
    ClearFocusLists();
    ClearPinchList();
    m_VisibleWindows.clear();
    // Windows that outlive the manager (somebody else holds them) must not reach it.
    for (Node* child : m_pRootNode->getChildNodes())
        if (FuiWindow* const window = WindowOf(child))
            if (window->m_pManager == this)
                window->m_pManager = nullptr;
    Utils::SafeRelease(m_pRootNode);
    if (IsBlurActive())
        EndBlur(MainPostProcess());
}

PostProcess* FuiManager::MainPostProcess()
{
    const RenderSystem* const main = RenderSystem::GetMain();
    return main ? main->GetPostProcess() : nullptr;
}

// ---- windows and the stack --------------------------------------------------------------

FuiWindow* FuiManager::FindWindow(const Utils::String& name) const
{
    return WindowOf(m_pRootNode->getChild(name));
}

void FuiManager::AddWindow(FuiWindow* window)
{
    if (window)
        m_pRootNode->addChild(window);
}

void FuiManager::RemoveWindow(FuiWindow* window, bool bRelease)
{
    if (!window)
        return;
    // By identity: a same-named node under the root stays where it is.
    if (window->getParentNode() == m_pRootNode)
        window->detachFromParent();
    if (std::find(m_VisibleWindows.begin(), m_VisibleWindows.end(), window) != m_VisibleWindows.end())
        LeaveStack(window);
    else if (window == m_pBlurTarget)
        m_pBlurTarget = nullptr; // kept off the stack by Reset: it must not outlive the window
    if (bRelease)
        window->Release();
}

void FuiManager::RemoveFromVisibleList(FuiWindow* window)
{
    if (std::find(m_VisibleWindows.begin(), m_VisibleWindows.end(), window) != m_VisibleWindows.end())
        LeaveStack(window);
}

void FuiManager::LeaveStack(FuiWindow* window)
{
    const std::vector<FuiWindow*>::iterator it = std::find(m_VisibleWindows.begin(), m_VisibleWindows.end(), window);
    if (it == m_VisibleWindows.end())
        return;
    if (window == m_pBlurTarget)
        m_pBlurTarget = it + 1 != m_VisibleWindows.end() ? *(it + 1) : nullptr;
    m_VisibleWindows.erase(it);
}

FuiWindow* FuiManager::GetTopWindow() const
{
    return m_VisibleWindows.empty() ? nullptr : m_VisibleWindows.back();
}

void FuiManager::ShowWindow(const Utils::String& name, FuiWindow* beneath)
{
    Node* node = m_pRootNode->getChild(name);
    bool bLoaded = false;
    if (!node && m_pWindowSource && m_pWindowSource->LoadWindow(this, name)) {
        node = m_pRootNode->getChild(name);
        bLoaded = node != nullptr;
    }
    FuiWindow* const window = WindowOf(node);
    if (!window)
        return;
    const WindowHold hold(window);
    // Shown again while its close runs: the close is called off, so its
    // completion cannot take the window away afterwards.
    window->CancelClose();
    m_VisibleWindows.erase(std::remove(m_VisibleWindows.begin(), m_VisibleWindows.end(), window),
                           m_VisibleWindows.end());
    window->setVisible(true);
    const std::vector<FuiWindow*>::iterator below =
        beneath ? std::find(m_VisibleWindows.begin(), m_VisibleWindows.end(), beneath) : m_VisibleWindows.end();
    m_VisibleWindows.insert(below, window);
    if (FuiWindowDelegate* const controller = window->GetDelegate()) {
        controller->onShow();
        controller->onActive();
    }
    if (CutScene* const cutScene = window->GetCutScene()) {
        if (Animation* const show = cutScene->getAnimation(Utils::String(FuiWindow::SHOW_SEQUENCE)))
            cutScene->runAnimation(show);
        else
            cutScene->playAnimation(Utils::String(FuiWindow::DEFAULT_ANIMATION), false);
    }
    CancelTouches();
    if (bLoaded)
        window->initialize();
    EndTextInput();
}

void FuiManager::HideWindow(const Utils::String& name, const Utils::String& sequenceName)
{
    FuiWindow* const window = FindWindow(name);
    // A window already closing has its completion on the way; a second close
    // would finish (and release) it twice.
    if (!window || window->IsClosing())
        return;
    const WindowHold hold(window);
    if (FuiWindowDelegate* const controller = window->GetDelegate())
        controller->onHide();
    if (CutScene* const cutScene = window->GetCutScene())
        cutScene->stopAnimationsOfType(Utils::String(CutScene::SEQUENCE_TYPE));
    CancelTouches();
    EndTextInput();
    window->Close(this, sequenceName);
}

void FuiManager::Reset()
{
    for (Node* child : m_pRootNode->getChildNodes()) {
        if (FuiWindow* const window = WindowOf(child)) {
            // Back to hidden means no completion may remove it later.
            window->CancelClose();
            window->setVisible(false);
        }
    }
    m_VisibleWindows.clear();
    CancelTouches();
}

void FuiManager::NotifyUpdate(float fDeltaTime)
{
    // By index: a controller may change the stack.
    for (size_t i = 0; i < m_VisibleWindows.size(); ++i)
        if (FuiWindowDelegate* const controller = m_VisibleWindows[i]->GetDelegate())
            controller->onUpdate(fDeltaTime);
}

void FuiManager::NotifyLateUpdate(float fDeltaTime)
{
    for (size_t i = 0; i < m_VisibleWindows.size(); ++i)
        if (FuiWindowDelegate* const controller = m_VisibleWindows[i]->GetDelegate())
            controller->onLateUpdate(fDeltaTime);
}

// ---- touch focus -------------------------------------------------------------------------------

bool FuiManager::IsFocused(const FuiResponder* responder) const
{
    for (const FocusList& list : m_FocusLists)
        for (const FocusEntry& entry : list)
            if (entry.m_pResponder == responder)
                return true;
    return false;
}

void FuiManager::AppendFocus(FuiResponder* responder, const MouseEventArgs& args)
{
    responder->SetManager(this);
    m_FocusLists[args.m_nTouchIndex].push_back(FocusEntry{responder, args.m_nTouchIndex, args.m_nButton});
}

void FuiManager::RemoveResponder(FuiResponder* responder)
{
    for (FocusList& list : m_FocusLists)
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [responder](const FocusEntry& entry) { return entry.m_pResponder == responder; }),
                   list.end());
    m_PinchList.erase(std::remove(m_PinchList.begin(), m_PinchList.end(), responder), m_PinchList.end());
    if (responder && responder->GetManager() == this)
        responder->SetManager(nullptr);
    if (responder && responder->GetPinchManager() == this)
        responder->SetPinchManager(nullptr);
}

void FuiManager::ClearFocusLists()
{
    for (FocusList& list : m_FocusLists) {
        for (const FocusEntry& entry : list)
            entry.m_pResponder->SetManager(nullptr);
        list.clear();
    }
}

void FuiManager::ClearPinchList()
{
    for (FuiResponder* const responder : m_PinchList)
        responder->SetPinchManager(nullptr);
    m_PinchList.clear();
}

void FuiManager::CancelTouches()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    const EventManager* const device = root ? root->pInputDevice : nullptr;
    for (u32 nIndex = 0; nIndex < TOUCH_LIST_COUNT; ++nIndex) {
        FocusList& list = m_FocusLists[nIndex];
        // One entry at a time off the front: a responder that dies on its
        // touch-up purges itself from what is left.
        while (!list.empty()) {
            const FocusEntry entry = list.front();
            list.erase(list.begin());
            FuiResponder* const responder = entry.m_pResponder;
            responder->SetManager(nullptr);
            if (!responder->IsSticky())
                continue;
            const Math::Vector3 position = device ? device->GetTouchPosition(entry.m_nTouchIndex) : Math::Vector3::ZERO;
            MouseEventArgs up(entry.m_nTouchIndex, entry.m_nButton, MouseEventArgs::PHASE_ENDED, position, position);
            responder->HandleTouch(&up);
        }
    }
    ClearPinchList();
}

void FuiManager::EndTextInput()
{
    if (FuiInputBox* const box = FuiInputBox::s_pEditing)
        box->SetEditing(false);
}

// ---- input ---------------------------------------------------------------------------------

template <class Visit> void FuiManager::ForEachChildReversed(Node* node, Visit visit)
{
    // Reverse drawing order; indexed, and checked at every step, because a
    // responder's work may change the lists.
    if (FuiWindow* const window = WindowOf(node)) {
        const std::vector<FuiWindowLayer*>& layers = window->GetLayers();
        for (size_t i = layers.size(); i-- > 0;)
            if (i < layers.size())
                visit(layers[i]);
        return;
    }
    const Node::ChildList& children = node->getChildNodes();
    for (size_t i = children.size(); i-- > 0;)
        if (i < children.size())
            visit(children[i]);
}

template <class Work> void FuiManager::OfferToWindows(Base::EventArgs* args, bool bControllerOnlyUnhandled, Work work)
{
    for (size_t i = m_VisibleWindows.size(); i-- > 0;) {
        if (i >= m_VisibleWindows.size())
            continue;
        if (args->m_bHandled)
            return;
        FuiWindow* const window = m_VisibleWindows[i];
        if (window->IsClosing())
            continue;
        const WindowHold hold(window);
        work(window);
        FuiWindowDelegate* const controller = window->GetDelegate();
        if (controller && (!bControllerOnlyUnhandled || !args->m_bHandled))
            controller->onEvent(args);
        return;
    }
}

void FuiManager::HitTestTouchBegan(Node* node, MouseEventArgs* args)
{
    if (!node->isVisible() || args->m_bHandled)
        return;
    const Math::Vector2 point = PointOf(args->m_vPosition);
    if (const FuiControl* const control = ControlOf(node)) {
        if (control->IsClipping() && !control->GetScreenRect().contains(point.x, point.y))
            return;
    }
    ForEachChildReversed(node, [this, args](Node* child) { HitTestTouchBegan(child, args); });
    FuiResponder* const responder = ResponderOf(node);
    if (!responder)
        return;
    if (responder->GetResponderType() == FuiResponder::TYPE_BLOCKING) {
        args->m_bHandled = 1;
        return;
    }
    if (!responder->IsActive() || args->m_bHandled || !responder->HitTest(point))
        return;
    // Another control taking the touch ends the edit before its callbacks run.
    if (ControlOf(node) && node->getKind() != FuiControl::KIND_INPUT_BOX)
        EndTextInput();
    if (IsFocused(responder) || !responder->HandleTouch(args))
        return;
    AppendFocus(responder, *args);
}

void FuiManager::HitTestTouchMoved(Node* node, MouseEventArgs* args)
{
    if (!node->isVisible())
        return;
    ForEachChildReversed(node, [this, args](Node* child) { HitTestTouchMoved(child, args); });
    if (FuiResponder* const responder = ResponderOf(node))
        responder->HandleTouch(args);
}

void FuiManager::HitTestPinch(Node* node, PinchEventArgs* args)
{
    if (!node->isVisible() || args->m_bHandled)
        return;
    const Math::Vector2 a = PointOf(args->m_vPoint1);
    const Math::Vector2 b = PointOf(args->m_vPoint2);
    if (const FuiControl* const control = ControlOf(node)) {
        const FuiRect& rect = control->GetScreenRect();
        if (control->IsClipping() && !(rect.contains(a.x, a.y) && rect.contains(b.x, b.y)))
            return;
    }
    ForEachChildReversed(node, [this, args](Node* child) { HitTestPinch(child, args); });
    FuiResponder* const responder = ResponderOf(node);
    if (!responder)
        return;
    if (responder->GetResponderType() == FuiResponder::TYPE_BLOCKING) {
        args->m_bHandled = 1;
        return;
    }
    if (responder->IsActive() && !args->m_bHandled && responder->HitTest(a) && responder->HitTest(b)) {
        responder->SetPinchManager(this);
        m_PinchList.push_back(responder);
    }
}

void FuiManager::EndTouchBegan(const MouseEventArgs& args)
{
    const FocusList& list = m_FocusLists[args.m_nTouchIndex];
    if (list.empty())
        return;
    const CU::Component* const owner = list.back().m_pResponder->getOwner();
    if (!owner || !owner->isClass(Utils::String("Core.FuiInputBox")))
        EndTextInput();
}

void FuiManager::DispatchEvent(Base::EventArgs* args)
{
    if (!args || !m_pRootNode->isVisible())
        return;
    switch (args->m_nKind) {
    case Base::EVENT_TOUCH:
        if (MouseEventArgs* const touch = dynamic_cast<MouseEventArgs*>(args))
            DispatchTouch(touch);
        break;
    case Base::EVENT_PINCH:
        if (PinchEventArgs* const pinch = dynamic_cast<PinchEventArgs*>(args))
            DispatchPinch(pinch);
        break;
    case Base::EVENT_LONG_PRESS: {
        LongPressEventArgs* const hold = dynamic_cast<LongPressEventArgs*>(args);
        if (!hold || !IsTouchIndex(hold->m_nTouchIndex))
            break;
        FocusList& list = m_FocusLists[hold->m_nTouchIndex];
        if (list.empty()) {
            OfferToWindows(args, false, [](FuiWindow*) {});
            break;
        }
        for (size_t i = 0; i < list.size(); ++i)
            list[i].m_pResponder->HandleLongPress(hold);
        break;
    }
    default:
        OfferToWindows(args, false, [](FuiWindow*) {});
        break;
    }
}

void FuiManager::DispatchTouch(MouseEventArgs* args)
{
    // The input device has eleven touch slots; anything else is not a touch of ours.
    if (!IsTouchIndex(args->m_nTouchIndex))
        return;
    FocusList& list = m_FocusLists[args->m_nTouchIndex];
    switch (args->m_nPhase) {
    case MouseEventArgs::PHASE_BEGAN:
        if (m_VisibleWindows.empty()) {
            if (!args->m_bHandled) {
                HitTestTouchBegan(m_pRootNode, args);
                EndTouchBegan(*args);
            }
        } else {
            OfferToWindows(args, true, [this, args](FuiWindow* window) {
                HitTestTouchBegan(window, args);
                EndTouchBegan(*args);
            });
        }
        break;
    case MouseEventArgs::PHASE_MOVED:
        if (list.empty()) {
            if (m_VisibleWindows.empty()) {
                if (!args->m_bHandled)
                    HitTestTouchMoved(m_pRootNode, args);
            } else {
                OfferToWindows(args, true, [this, args](FuiWindow* window) { HitTestTouchMoved(window, args); });
            }
        } else {
            FuiResponder* const responder = list.back().m_pResponder;
            responder->HandleTouch(args);
            // Followers of a drag need the move now, not at the end of the frame
            // (asked only while the responder still holds the touch: a control
            // may have gone with its move).
            const bool bStillFocused = !list.empty() && list.back().m_pResponder == responder;
            if (bStillFocused && responder->GetCallback(FuiResponder::CB_FOCUS_MOVED))
                responder->InvokeCallbackNow(FuiResponder::CB_FOCUS_MOVED, u64(reinterpret_cast<uintptr_t>(args)));
            args->m_bHandled = 1;
        }
        break;
    case MouseEventArgs::PHASE_ENDED:
        if (list.empty()) {
            OfferToWindows(args, true, [](FuiWindow*) {});
            break;
        }
        // One entry at a time off the front: a responder that dies on its
        // release purges itself from what is left.
        while (!list.empty()) {
            FuiResponder* const responder = list.front().m_pResponder;
            list.erase(list.begin());
            responder->SetManager(nullptr);
            responder->HandleTouch(args);
        }
        break;
    default:
        break;
    }
}

void FuiManager::DispatchPinch(PinchEventArgs* args)
{
    switch (args->m_nPhase) {
    case PinchEventArgs::PHASE_BEGAN:
        ClearFocusLists();
        ClearPinchList();
        if (m_VisibleWindows.empty()) {
            if (!args->m_bHandled)
                HitTestPinch(m_pRootNode, args);
        } else {
            OfferToWindows(args, true, [this, args](FuiWindow* window) {
                HitTestPinch(window, args);
                if (!m_PinchList.empty())
                    m_PinchList.back()->HandlePinch(args);
            });
        }
        break;
    case PinchEventArgs::PHASE_CHANGED:
        if (!m_PinchList.empty())
            m_PinchList.back()->HandlePinch(args);
        break;
    case PinchEventArgs::PHASE_ENDED:
        if (!m_PinchList.empty())
            m_PinchList.back()->HandlePinch(args);
        ClearPinchList();
        break;
    default:
        break;
    }
}

// ---- per-frame refresh ------------------------------------------------------------------

void FuiManager::Update(float fDeltaTime)
{
    if (!m_pRootNode->isVisible())
        return;
    // The two visits pass through the node store: only the controls
    // themselves are touched, not every node on the way. Clocks first: a
    // tick may move what a control holds (a list gliding on after a flick),
    // and the frame is drawn, and culled, by the rectangles worked out here,
    // as the next touches are hit-tested by them; worked out before the
    // ticks, they would leave out what came into view in this frame.
    NodeStore& store = NodeStore::Get();
    for (Node* child : m_pRootNode->getChildNodes())
        TickControls(store, child->getStoreSlot(), fDeltaTime);
    for (Node* child : m_pRootNode->getChildNodes())
        UpdateScreenRects(store, child->getStoreSlot(), nullptr);
    UpdateBlur(fDeltaTime);
}

void FuiManager::UpdateScreenRects(NodeStore& store, NodeStore::Slot slot, const FuiControl* clipper)
{
    if (!store.IsVisible(slot))
        return;
    // Parents first: a child's rectangle builds on a fresh parent.
    if (FuiControl* const control = ControlAt(store, slot)) {
        control->UpdateScreenRect();
        // Wholly outside the clipping control above it, the control is culled
        // with its subtree by the 2D pipeline, which decides by the same
        // rectangles: the subtree's rectangles are not needed, and its
        // transforms, left unread, stay marked, so moving the content (a
        // list scrolled) marks only what was refreshed since.
        if (clipper && IsCulledBy(*clipper, *control))
            return;
        if (control->IsClipping())
            clipper = control;
    }
    for (u32 i = 0; i < store.GetChildCount(slot); ++i)
        UpdateScreenRects(store, store.GetChild(slot, i), clipper);
}

void FuiManager::TickControls(NodeStore& store, NodeStore::Slot slot, float fDeltaTime)
{
    if (!store.IsVisible(slot))
        return;
    // A control whose tick only advances its clock is ticked in its slot.
    if (store.IsTickIdle(slot))
        store.ControlClock(slot) += fDeltaTime;
    else if (FuiControl* const control = ControlAt(store, slot))
        control->Tick(fDeltaTime);
    // By index, the count read again each time: a control's tick may add or remove children.
    for (u32 i = 0; i < store.GetChildCount(slot); ++i)
        TickControls(store, store.GetChild(slot, i), fDeltaTime);
}

void FuiManager::UpdateBlur(float fDeltaTime)
{
    if (!__PTR_GLOBAL->bNoTransition)
        return;
    PostProcess* const chain = MainPostProcess();
    if (!chain)
        return;
    FuiWindow* blurring = nullptr;
    for (size_t i = m_VisibleWindows.size(); i-- > 0 && !blurring;)
        if (m_VisibleWindows[i]->GetTopWindowBlur())
            blurring = m_VisibleWindows[i];

    if (blurring) {
        if (IsBlurActive()) {
            m_pBlurTarget = blurring;
            return;
        }
        const u32 nStage = chain->GetStage();
        m_nBlurFlags = nStage == 0 ? u32(BLUR_STAGE_0) : nStage == 1 ? u32(BLUR_STAGE_1) : 0u;
        chain->SetStage(STAGE_WINDOW_MANAGER);
        PostEffect* effect = chain->FindEffect(Utils::String(BLUR_EFFECT));
        if (!effect) {
            effect = chain->AddEffect(Utils::String(BLUR_EFFECT));
        } else {
            m_nBlurFlags |= BLUR_EFFECT_LISTED;
            if (effect->IsEnabled())
                m_nBlurFlags |= BLUR_EFFECT_ENABLED;
        }
        m_nBlurFlags |= BLUR_ACTIVE;
        m_fBlurSpread = BLUR_START_SPREAD;
        if (effect) {
            // A listed but switched-off effect would blur nothing; the end puts the switch back.
            effect->SetEnabled(true);
            effect->SetParameter(Utils::String(BLUR_PARAMETER), Utils::String("0.6"));
        }
        m_pBlurTarget = blurring;
        return;
    }
    if (!IsBlurActive())
        return;
    m_fBlurSpread -= BLUR_FADE_PER_SECOND * fDeltaTime;
    if (m_fBlurSpread > 0.0f) {
        if (PostEffect* const effect = chain->FindEffect(Utils::String(BLUR_EFFECT))) {
            char szSpread[64];
            std::snprintf(szSpread, sizeof(szSpread), "%f", double(m_fBlurSpread));
            effect->SetParameter(Utils::String(BLUR_PARAMETER), Utils::String(szSpread));
        }
        return;
    }
    EndBlur(chain);
}

void FuiManager::EndBlur(PostProcess* chain)
{
    if (chain) {
        if (PostEffect* const effect = chain->FindEffect(Utils::String(BLUR_EFFECT))) {
            if (!(m_nBlurFlags & BLUR_EFFECT_ENABLED))
                effect->SetEnabled(false);
            if (!(m_nBlurFlags & BLUR_EFFECT_LISTED))
                chain->RemoveEffect(Utils::String(BLUR_EFFECT));
        }
        if (m_nBlurFlags & BLUR_STAGE_0)
            chain->SetStage(0);
        else if (m_nBlurFlags & BLUR_STAGE_1)
            chain->SetStage(1);
    }
    m_nBlurFlags = 0;
    m_pBlurTarget = nullptr;
}

} // namespace Core

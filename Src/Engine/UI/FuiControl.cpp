#include "Engine/UI/core_FuiControl.h"

#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/UI/core_UIClasses.h"

namespace Core {

namespace {

// A rectangle by its edges, y upward, as the smallest and largest x and y.
Utils::URect<float> ToMinMax(const FuiRect& rect)
{
    return Utils::URect<float>(rect.left, rect.bottom, rect.right, rect.top);
}

} // namespace

FuiControl::FuiControl(const Utils::String& name)
    : Node(nullptr, name, Math::Vector3::ZERO, Math::Quaternion::IDENTITY, Math::Vector3::UNIT_SCALE)
{
    setClass(GetEngineClass<FuiControl>());
    setKind(KIND_CONTROL);
}

FuiControl::~FuiControl()
{
    // From here on the node is no control: walks over the node store must not take it for one.
    setKind(u16(getKind() & 0x00FF));
}

void FuiControl::onComponentRemoved(CU::Component* component)
{
    // The link must not outlive the responder.
    if (component && component == m_pResponder)
        m_pResponder = nullptr;
    Node::onComponentRemoved(component);
}

void FuiControl::UpdateScreenRect() {}

bool FuiControl::HitTest(const Math::Vector2&)
{
    return false;
}

void FuiControl::AddControl(FuiControl* control)
{
    addChild(static_cast<Node*>(control));
}

Node* FuiControl::FindControl(const Utils::String& name)
{
    return getChild(name);
}

void FuiControl::RemoveControl(FuiControl* control, bool bRelease)
{
    // By identity: a same-named sibling stays, and nothing is released for a
    // control that is not a child here.
    if (!control || control->getParentNode() != this)
        return;
    control->detachFromParent();
    if (bRelease)
        control->Release();
}

void FuiControl::RemoveControl(const Utils::String& name, bool bRelease)
{
    Node* const removed = removeChild(name);
    if (removed && bRelease)
        removed->Release();
}

void FuiControl::OnPinch(PinchEventArgs*) {}

void FuiControl::OnLongPress(LongPressEventArgs*) {}

bool FuiControl::OnTouchBegan(MouseEventArgs* args)
{
    if (m_pResponder)
        m_pResponder->FireCallback(FuiResponder::CB_TOUCH_DOWN, args, 0);
    args->m_bHandled = 1;
    return true;
}

bool FuiControl::OnTouchEnded(MouseEventArgs* args, bool, bool)
{
    bool bFired = false;
    if (m_pResponder)
        bFired = m_pResponder->FireCallback(FuiResponder::CB_CLICK, args, 0);
    args->m_bHandled = 1;
    return bFired;
}

void FuiControl::OnTouchMoved(MouseEventArgs*, u32) {}

void FuiControl::OnTick(float, float) {}

void FuiControl::OnEnabledChanged(bool) {}

void FuiControl::Tick(float fDeltaTime)
{
    NodeStore& store = NodeStore::Get();
    const NodeStore::Slot slot = getStoreSlot();
    const float fPrevTime = store.ControlClock(slot);
    const float fTime = fPrevTime + fDeltaTime;
    store.ControlClock(slot) = fTime;
    // Learnt once the object is whole, and before OnTick, which may end it;
    // the manager's walk then ticks the slot alone.
    store.SetTickIdle(slot, TicksIdle());
    OnTick(fTime, fPrevTime);
}

bool FuiControl::TicksIdle() const
{
    return false;
}

void FuiControl::SetEnabled(bool bEnabled)
{
    if (m_bEnabled == bEnabled)
        return;
    m_bEnabled = bEnabled;
    OnEnabledChanged(bEnabled);
}

FuiRect FuiControl::GetNormalizedClipRect(const Utils::Dim<int>& viewSize) const
{
    const float fWidth = float(viewSize.width);
    const float fHeight = float(viewSize.height);
    // An empty view would divide by zero.
    if (!(fWidth > 0.0f) || !(fHeight > 0.0f))
        return FuiRect();
    return FuiRect(m_ScreenRect.left / fWidth, m_ScreenRect.bottom / fHeight, m_ScreenRect.right / fWidth,
                   m_ScreenRect.top / fHeight);
}

Utils::URect<float> FuiControl::GetClipArea() const
{
    return ToMinMax(m_ScreenRect);
}

Utils::URect<float> FuiControl::GetScissorArea(const Utils::Dim<int>& viewSize) const
{
    return ToMinMax(GetNormalizedClipRect(viewSize));
}

} // namespace Core

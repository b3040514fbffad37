#pragma once
// The node base of every user-interface control: an enabled switch, a clock,
// a screen rectangle with an optional clipping switch, the link to the
// control's touch responder, and the operations views, buttons, lists and
// windows override: layout, hit testing, child management and touch hooks.
// A control's kind word has the high byte 0x02. The 2D pipeline culls and
// clips a control tree through the control's clip area.
#include "Engine/Render2D/core_IClipArea2D.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/UI/core_FuiRect.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Utils/util_Dim.h"

namespace Core {

class FuiResponder;
struct MouseEventArgs;
struct PinchEventArgs;
struct LongPressEventArgs;

class FuiControl : public Node, public IClipArea2D
{
public:
    // Kind words of the control family (the high byte marks a control).
    enum Kind : u16
    {
        KIND_CONTROL = 0x0200,
        KIND_VIEW = 0x0201,
        KIND_WINDOW = 0x0202,
        KIND_WINDOW_LAYER = 0x0203,
        KIND_BUTTON = 0x0204,
        KIND_TEXT_FIELD = 0x0207,
        KIND_SCROLL_VIEW = 0x0208,
        KIND_TABLE_VIEW = 0x0209,
        KIND_ITEM_LIST_VIEW = 0x020A,
        KIND_PAGE_VIEW = 0x020C,
        KIND_PICK_VIEW = 0x020D,
        KIND_INPUT_BOX = 0x0211
    };

    // Move states handed to OnTouchMoved.
    enum MoveState : u32
    {
        MOVE_INSIDE = 0,
        MOVE_ENTERED = 1,
        MOVE_LEFT = 2,
        MOVE_OUTSIDE = 3
    };

    // Recomputes the screen rectangle; the base does nothing.
    virtual void UpdateScreenRect();
    // Whether a screen point hits the control; the base answers false.
    virtual bool HitTest(const Math::Vector2& point);
    // The rectangle in the control's own coordinates.
    virtual FuiRect GetLocalRect() = 0;
    // Adds the control as a child node.
    virtual void AddControl(FuiControl* control);
    // The direct child of that name, or null.
    virtual Node* FindControl(const Utils::String& name);
    // Detaches the child of the control's name; with release, drops one
    // reference of the control.
    virtual void RemoveControl(FuiControl* control, bool bRelease);
    // The same by name; nothing when no child has it.
    virtual void RemoveControl(const Utils::String& name, bool bRelease);
    virtual void OnPinch(PinchEventArgs* args);
    virtual void OnLongPress(LongPressEventArgs* args);
    // Fires callback 0 through the responder link; marks the event handled; true.
    virtual bool OnTouchBegan(MouseEventArgs* args);
    // Fires callback 1 through the responder link on every release, click or
    // not; marks the event handled; answers what the firing answered.
    virtual bool OnTouchEnded(MouseEventArgs* args, bool bClick, bool bInside);
    virtual void OnTouchMoved(MouseEventArgs* args, u32 nMoveState);
    virtual void OnTick(float fTime, float fPrevTime);
    virtual void OnEnabledChanged(bool bEnabled);

    // Advances the clock, then OnTick.
    void Tick(float fDeltaTime);
    // The clock lives in the node's slot, where a walk can advance it without
    // reaching a control whose tick does nothing else (see TicksIdle).
    float GetLocalTime() const { return NodeStore::Get().ControlClock(getStoreSlot()); }
    // OnEnabledChanged runs only when the value changes.
    void SetEnabled(bool bEnabled);
    bool IsEnabled() const { return m_bEnabled; }

    const FuiRect& GetScreenRect() const { return m_ScreenRect; }
    void SetScreenRect(const FuiRect& rect) { m_ScreenRect = rect; }
    // The screen rectangle over a view of that size in pixels: the 2D
    // pipeline's scissor rectangle for a clipping control.
    FuiRect GetNormalizedClipRect(const Utils::Dim<int>& viewSize) const;
    bool IsClipping() const override { return m_bClipping; }
    void SetClipping(bool bClipping) { m_bClipping = bClipping; }

    // The clip area is the screen rectangle; its scissor area the normalised one.
    Utils::URect<float> GetClipArea() const override;
    Utils::URect<float> GetScissorArea(const Utils::Dim<int>& viewSize) const override;

    // Not owned: the responder lives in the node's component list.
    FuiResponder* GetResponder() const { return m_pResponder; }
    void SetResponder(FuiResponder* responder) { m_pResponder = responder; }

protected:
    // No parent, at the origin, kind word 0x0200, enabled, clock at 0.
    explicit FuiControl(const Utils::String& name);
    ~FuiControl() override;

    void onComponentRemoved(CU::Component* component) override;
    // True when a tick of this object only advances its clock (OnTick does
    // nothing). A class that does not override OnTick may answer for objects
    // of exactly its own type; the base answers false.
    virtual bool TicksIdle() const;

private:
    FuiResponder* m_pResponder = nullptr;
    bool m_bClipping = false;
    FuiRect m_ScreenRect;
    bool m_bEnabled = true;
};

} // namespace Core

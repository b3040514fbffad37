#pragma once
// The base of the button kinds: turns touch hooks into button states, keeps an
// optional toggle state, fires the touch-down, click and long-press callbacks
// and hangs frame and content on the manipulation node "man", so press
// behaviours move both together. How a state looks is the derived class's.
#include "Engine/UI/core_FuiView.h"

namespace Core {

class TextLabel;

class FuiButton : public FuiView
{
public:
    enum State : u32
    {
        STATE_NORMAL = 0,
        STATE_HOVER = 1,
        STATE_PRESSED = 2,
        STATE_TOGGLED = 3,
        STATE_DISABLED = 4,
        STATE_COUNT = 5
    };

    enum BehaviorType : u32
    {
        BEHAVIOR_BUILD_IN = 0,
        BEHAVIOR_OFFSET = 1,
        BEHAVIOR_BOUNCE = 2
    };

    static const char* const MANIPULATION_NODE_NAME; // "man"

    FuiButton(const Utils::String& name, const Utils::Dim<float>& size);

    bool IsToggleButton() const { return m_bToggleButton; }
    void SetToggleButton(bool bToggle) { m_bToggleButton = bToggle; }
    bool IsToggled() const { return m_bToggled; }
    bool IsPressed() const { return m_bPressed; }
    u32 GetState() const { return m_nState; }

    // Works on any button, toggle button or not.
    void SetToggled(bool bToggled);
    // Shows a state without storing it.
    void ChangeState(u32 nState);

    u32 GetBehaviorType() const { return m_nBehaviorType; }
    // A change to offset sets the power to (1, 1), to bounce (0.9, 0.9).
    virtual void SetBehaviorType(u32 nType);
    const Math::Vector2& GetBehaviorPower() const { return m_vBehaviorPower; }
    void SetBehaviorPower(const Math::Vector2& power) { m_vBehaviorPower = power; }

    // Hiding returns the look to normal (or toggled).
    void setVisible(bool bVisible) override;

    Node* GetManipulationNode() const { return m_pManipulation; }
    // The node whose attached text label is the button's label, or null.
    Node* GetLabelNode() const { return m_pLabelNode; }

    // Makes the entity the frame on the manipulation node, taking over the
    // caller's reference; the old frame's colours pass to it.
    void SetFrameEntity(Entity2D* frame);
    Entity2D* GetFrameEntity() const override;

    void OnLongPress(LongPressEventArgs* args) override;
    bool OnTouchBegan(MouseEventArgs* args) override;
    bool OnTouchEnded(MouseEventArgs* args, bool bClick, bool bInside) override;
    void OnTouchMoved(MouseEventArgs* args, u32 nMoveState) override;

protected:
    ~FuiButton() override;

    // States above 4 never reach it.
    virtual void ApplyState(u32 nState) = 0;
    // Whether ApplyState moves the manipulation node by the press behaviour
    // (a bounce then also undoes a long press's shrink).
    virtual bool HasPressBehavior() const { return false; }

    void SetLabelNode(Node* node) { m_pLabelNode = node; }
    void StoreAndApply(u32 nState);
    // Stores a state without showing it; states above 4 are ignored.
    void StoreState(u32 nState);
    // The last steps every Create shares: the position, the label (released
    // when it cannot be attached), an always-on responder when asked, the
    // normal state shown.
    void FinishCreate(const Math::Vector2& position, TextLabel* label, bool bResponder);
    // Type and power as given, without the reset a change of type makes.
    void SetBehavior(u32 nType, const Math::Vector2& power);
    // The press behaviour's movement for a state: bounce scales the
    // manipulation node to the power in the pressed state and back to 1 in the
    // others; offset shifts it by the power in points. False for build-in (and
    // unknown) types, which have no movement.
    bool ApplyPressBehavior(u32 nState);

    bool canAddComponent(CU::Component* component) override;
    bool canRemoveComponent(CU::Component* component, bool bRelease) override;
    bool canAddChild(CU::Component* child) override;
    bool canRemoveChild(CU::Component* child, bool bRelease) override;

private:
    bool m_bToggleButton = false;
    bool m_bToggled = false;
    bool m_bPressed = false;
    bool m_bLongPressed = false; // the manipulation node was shrunk since the last release
    u32 m_nState = STATE_NORMAL;
    u32 m_nBehaviorType = BEHAVIOR_BUILD_IN;
    Math::Vector2 m_vBehaviorPower;
    Node* m_pManipulation = nullptr; // owned through the child list
    Node* m_pLabelNode = nullptr;    // not owned
};

} // namespace Core

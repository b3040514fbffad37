#pragma once
// The component that makes a node touchable: on a control or on any plain node
// carrying an entity. It hit-tests touches, turns touch phases into numbered
// callbacks and posts them to the end-of-frame handler queue, so they run after
// all input, update and drawing work of the frame.
#include <map>

#include "Component/cu_Component.h"
#include "Tier0/Math/math_Vector2.h"
#include "Tier0/Math/math_Vector3.h"

namespace Base {
struct EventArgs;
} // namespace Base
namespace Utils {
class CFuncPtrWrapper;
} // namespace Utils

namespace Core {

class FuiManager;
class Node;
struct MouseEventArgs;
struct PinchEventArgs;
struct LongPressEventArgs;

class FuiResponder : public CU::Component
{
public:
    // Callback ids; the id is also the callback's first argument.
    enum CallbackId : i32
    {
        CB_TOUCH_DOWN = 0,
        CB_CLICK = 1,
        CB_FOCUS_MOVED = 2, // called at once by the window manager, not queued
        CB_MOVED_INSIDE = 3,
        CB_ENTERED = 4,
        CB_LEFT = 5,
        CB_MOVED_OUTSIDE = 6,
        CB_RETURN_KEY = 7,
        CB_TEXT_SET = 8,
        CB_ITEM_TAPPED = 9,
        CB_PAGE_CHANGED = 10,
        CB_PICK_CHANGED = 11,
        CB_LONG_PRESS = 15
    };

    enum ResponderType : u32
    {
        TYPE_ALWAYS = 0,         // takes touches always
        TYPE_WITH_CALLBACKS = 1, // takes touches while it holds a callback
        TYPE_BLOCKING = 2        // ends the search for responders without taking the focus
    };

    // ClassifyTouch codes; there is no code 2.
    enum TouchClass : i32
    {
        TOUCH_NONE = -1,
        TOUCH_DOWN_INSIDE = 0,
        TOUCH_UP_INSIDE = 1,
        TOUCH_MOVED_INSIDE = 3,
        TOUCH_MOVED_IN = 4,
        TOUCH_MOVED_OUT = 5,
        TOUCH_MOVED_OUTSIDE = 6
    };

    // Half the side of the square around the touch-down inside which an
    // accurate responder's release is a click, in units at screen scale 1.
    static constexpr float TAP_TOLERANCE = 5.0f;

    // A responder with the initial values, holding one reference.
    static FuiResponder* Create();

    // Stores the wrapper under the id on the node's responder, made and added
    // when the node has none. Takes over the caller's reference; a wrapper
    // stored under the id before is released; null erases the id. A null node
    // only releases the wrapper.
    static void SetCallback(Node* node, i32 nId, Utils::CFuncPtrWrapper* wrapper);
    // The stored wrapper, or null.
    Utils::CFuncPtrWrapper* GetCallback(i32 nId) const;
    // Posts the stored callback for the end of the frame with the owner as
    // sender. Ids 0 to 2 fire at most once per event object. Id 1 plays the
    // sound file. False when nothing is stored under the id or the event has
    // fired already.
    bool FireCallback(i32 nId, Base::EventArgs* args, u32 nParam);
    // Posts (wrapper, id, parameter, owner) straight to the handler queue.
    void PostCallback(i32 nId, Utils::CFuncPtrWrapper* wrapper, u32 nParam);
    // Runs the stored callback now with (id, parameter) and no sender, holding
    // a reference for the call, so a callback that replaces or erases itself
    // finishes first. The window manager calls id 2 this way. False when
    // nothing is stored under the id.
    bool InvokeCallbackNow(i32 nId, u64 nParam);

    bool HitTest(const Math::Vector2& point);
    i32 ClassifyTouch(const MouseEventArgs* args);
    // Whether the responder took the event. Touch indexes above 10 are ignored.
    bool HandleTouch(MouseEventArgs* args);
    bool HandleLongPress(LongPressEventArgs* args);
    bool HandlePinch(PinchEventArgs* args);
    // Type 0, or at least one callback stored.
    bool IsActive() const;

    u32 GetResponderType() const { return m_nType; }
    void SetResponderType(u32 nType) { m_nType = nType; }
    bool IsAccurateHit() const { return m_bAccurateHit; }
    void SetAccurateHit(bool bAccurate) { m_bAccurateHit = bAccurate; }
    bool IsSticky() const { return m_bSticky; }
    void SetSticky(bool bSticky) { m_bSticky = bSticky; }
    const Utils::String& GetSoundFile() const { return m_SoundFile; }
    // Stores the name and preloads it into the audio pool when an audio device
    // exists; the stored name again does nothing.
    void SetSoundFile(const Utils::String& fileName);
    const Math::Vector2& GetTouchDownPosition() const { return m_vTouchDown; }

    // The window manager whose touch focus lists hold this responder, or null.
    FuiManager* GetManager() const { return m_pManager; }
    void SetManager(FuiManager* manager) { m_pManager = manager; }
    // The window manager whose pinch list holds this responder, or null.
    FuiManager* GetPinchManager() const { return m_pPinchManager; }
    void SetPinchManager(FuiManager* manager) { m_pPinchManager = manager; }

protected:
    FuiResponder();
    // Skips the calls still queued for the owner, releases every wrapper.
    ~FuiResponder() override;

private:
    typedef std::map<i32, Utils::CFuncPtrWrapper*> CallbackMap;

    // The owner as a node, or null.
    Node* OwnerNode() const;
    bool IsNear(const Math::Vector3& position) const;
    bool HandleControlTouch(class FuiControl* control, MouseEventArgs* args);
    bool HandleNodeTouch(MouseEventArgs* args);
    bool IsTouchDown(const MouseEventArgs* args) const;

    bool m_bAccurateHit = false;
    bool m_bSticky = false;
    Math::Vector2 m_vTouchDown;       // recorded at an accurate touch-down
    Utils::String m_SoundFile;        // played when callback 1 fires
    u32 m_nType = TYPE_WITH_CALLBACKS;
    CallbackMap m_Callbacks;          // one reference of each wrapper
    FuiManager* m_pManager = nullptr; // not owned
    FuiManager* m_pPinchManager = nullptr; // not owned
    u64 m_nTarget = 0;                // the sender of the calls posted last
};

} // namespace Core

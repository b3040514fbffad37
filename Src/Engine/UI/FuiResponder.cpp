#include "Engine/UI/core_FuiResponder.h"

#include <cmath>
#include <cstdint>

#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Input/core_EventManager.h"
#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/UI/core_FuiControl.h"
#include "Engine/UI/core_UIClasses.h"
#include "Engine/UI/core_FuiManager.h"
#include "Tier0/Platform/util_SystemInfo.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

namespace {

float ScreenScale()
{
    const Utils::SystemInfo* info = __PTR_GLOBAL->pSystemInfo;
    if (!info)
        info = Utils::SystemInfo::getInstance();
    const float fScale = info->GetScreenScale();
    return fScale > 0.0f ? fScale : 1.0f;
}

Math::Vector2 ScreenPoint(const Math::Vector3& position)
{
    return Math::Vector2(position.x, position.y);
}

} // namespace

FuiResponder* FuiResponder::Create()
{
    return new FuiResponder();
}

FuiResponder::FuiResponder()
{
    setClass(GetEngineClass<FuiResponder>());
}

FuiResponder::~FuiResponder()
{
    // Calls still queued must not reach a sender that may be gone, also those
    // posted through the responder with a wrapper of the poster's own.
    if (!m_Callbacks.empty() || m_nTarget != 0) {
        HandlersMgr* const handlers = HandlersMgr::getInstance();
        handlers->RemoveTarget(m_nTarget);
        if (const Node* owner = OwnerNode())
            handlers->RemoveTarget(u64(reinterpret_cast<uintptr_t>(owner)));
    }
    for (CallbackMap::value_type& entry : m_Callbacks)
        entry.second->Release();
    m_Callbacks.clear();
    // No focus list or pinch list may keep a responder that is gone.
    if (FuiManager* const manager = m_pManager)
        manager->RemoveResponder(this);
    if (FuiManager* const manager = m_pPinchManager)
        manager->RemoveResponder(this);
    m_pManager = nullptr;
    m_pPinchManager = nullptr;
}

Node* FuiResponder::OwnerNode() const
{
    return dynamic_cast<Node*>(getOwner());
}

// ---- callbacks -------------------------------------------------------------

void FuiResponder::SetCallback(Node* node, i32 nId, Utils::CFuncPtrWrapper* wrapper)
{
    if (!node) {
        if (wrapper)
            wrapper->Release();
        return;
    }
    FuiResponder* responder = nullptr;
    for (CU::Component* component : node->getComponents()) {
        responder = dynamic_cast<FuiResponder*>(component);
        if (responder)
            break;
    }
    if (!responder) {
        responder = Create();
        if (!node->addComponent(responder)) {
            // The node refused it: nothing can hold the wrapper.
            responder->Release();
            if (wrapper)
                wrapper->Release();
            return;
        }
    }
    CallbackMap& callbacks = responder->m_Callbacks;
    const CallbackMap::iterator it = callbacks.find(nId);
    if (it != callbacks.end()) {
        Utils::CFuncPtrWrapper* const previous = it->second;
        callbacks.erase(it);
        // The same wrapper handed in again keeps the caller's reference.
        if (previous != wrapper)
            previous->Release();
        else if (wrapper)
            wrapper->Release();
    }
    if (wrapper)
        callbacks[nId] = wrapper;
}

Utils::CFuncPtrWrapper* FuiResponder::GetCallback(i32 nId) const
{
    const CallbackMap::const_iterator it = m_Callbacks.find(nId);
    return it != m_Callbacks.end() ? it->second : nullptr;
}

bool FuiResponder::FireCallback(i32 nId, Base::EventArgs* args, u32 nParam)
{
    Utils::CFuncPtrWrapper* const wrapper = GetCallback(nId);
    if (!wrapper)
        return false;
    // One of the ids 0 to 2 per event object.
    if (nId <= CB_FOCUS_MOVED && args) {
        if (args->m_nFlags & MouseEventArgs::FLAG_CALLBACK_FIRED)
            return false;
        args->m_nFlags |= MouseEventArgs::FLAG_CALLBACK_FIRED;
    }
    PostCallback(nId, wrapper, nParam);
    if (nId == CB_CLICK && !m_SoundFile.empty()) {
        if (Ad::AudioPool* pool = GetAudioPool())
            pool->Play(m_SoundFile, 1.0f, 1.0f);
    }
    return true;
}

void FuiResponder::PostCallback(i32 nId, Utils::CFuncPtrWrapper* wrapper, u32 nParam)
{
    const Node* const owner = OwnerNode();
    const u64 nTarget = owner ? u64(reinterpret_cast<uintptr_t>(owner)) : u64(reinterpret_cast<uintptr_t>(getOwner()));
    if (nTarget != 0)
        m_nTarget = nTarget;
    HandlersMgr::getInstance()->Post(wrapper, u32(nId), nParam, nTarget);
}

bool FuiResponder::InvokeCallbackNow(i32 nId, u64 nParam)
{
    Utils::CFuncPtrWrapper* const wrapper = GetCallback(nId);
    if (!wrapper)
        return false;
    // The callback may replace or erase its own entry, which releases the map's reference.
    Utils::RefPtr<Utils::CFuncPtrWrapper> hold(wrapper);
    wrapper->AddRef();
    wrapper->Invoke(u64(u32(nId)), nParam, 0);
    return true;
}

bool FuiResponder::IsActive() const
{
    return m_nType == TYPE_ALWAYS || !m_Callbacks.empty();
}

void FuiResponder::SetSoundFile(const Utils::String& fileName)
{
    if (fileName == m_SoundFile)
        return;
    m_SoundFile = fileName;
    if (Ad::AudioPool* pool = GetAudioPool())
        pool->Preload(m_SoundFile);
}

// ---- hit test and classification ---------------------------------------------

bool FuiResponder::HitTest(const Math::Vector2& point)
{
    CU::Object* const owner = getOwner();
    if (FuiControl* control = dynamic_cast<FuiControl*>(owner))
        return control->HitTest(point);
    Node* const node = dynamic_cast<Node*>(owner);
    if (!node || !node->getAttachedObject())
        return false;
    const Math::Vector3 local = node->getWorldMatrix().inverse() * Math::Vector3(point.x, point.y, 0.0f);
    // A singular world matrix (a zero scale) hits nothing.
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return false;
    const Utils::URect<float> rect = node->getAttachedObject()->getLocalRect();
    // Minimum y in top, maximum y in bottom; edges count as inside.
    return rect.left <= local.x && local.x <= rect.right && rect.top <= local.y && local.y <= rect.bottom;
}

i32 FuiResponder::ClassifyTouch(const MouseEventArgs* args)
{
    if (!args || !OwnerNode())
        return TOUCH_NONE;
    switch (args->m_nPhase) {
    case MouseEventArgs::PHASE_MOVED: {
        const bool bWas = HitTest(ScreenPoint(args->m_vPrevPosition));
        const bool bNow = HitTest(ScreenPoint(args->m_vPosition));
        if (bWas && bNow)
            return TOUCH_MOVED_INSIDE;
        if (bNow)
            return TOUCH_MOVED_IN;
        return bWas ? TOUCH_MOVED_OUT : TOUCH_MOVED_OUTSIDE;
    }
    case MouseEventArgs::PHASE_ENDED:
        return HitTest(ScreenPoint(args->m_vPosition)) ? TOUCH_UP_INSIDE : TOUCH_NONE;
    case MouseEventArgs::PHASE_BEGAN:
        return HitTest(ScreenPoint(args->m_vPosition)) ? TOUCH_DOWN_INSIDE : TOUCH_NONE;
    default:
        return TOUCH_NONE;
    }
}

// ---- touches ---------------------------------------------------------------

bool FuiResponder::IsNear(const Math::Vector3& position) const
{
    const float fTolerance = TAP_TOLERANCE * ScreenScale();
    return std::fabs(position.x - m_vTouchDown.x) <= fTolerance && std::fabs(position.y - m_vTouchDown.y) <= fTolerance;
}

bool FuiResponder::IsTouchDown(const MouseEventArgs* args) const
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    const EventManager* const device = root ? root->pInputDevice : nullptr;
    return device && device->IsTouchDown(args->m_nTouchIndex, args->m_nButton);
}

bool FuiResponder::HandleTouch(MouseEventArgs* args)
{
    // Touch indexes beyond the device's slots name no touch.
    if (!args || args->m_nTouchIndex >= EventManager::TOUCH_SLOT_COUNT)
        return false;
    CU::Object* const owner = getOwner();
    if (FuiControl* control = dynamic_cast<FuiControl*>(owner))
        return HandleControlTouch(control, args);
    if (dynamic_cast<Node*>(owner))
        return HandleNodeTouch(args);
    return false;
}

bool FuiResponder::HandleControlTouch(FuiControl* control, MouseEventArgs* args)
{
    if (!control->IsEnabled())
        return false;
    if (m_nType == TYPE_WITH_CALLBACKS && m_Callbacks.empty())
        return false;
    FuiResponder* const link = control->GetResponder();
    switch (args->m_nPhase) {
    case MouseEventArgs::PHASE_MOVED: {
        const bool bWas = HitTest(ScreenPoint(args->m_vPrevPosition));
        const bool bNow = HitTest(ScreenPoint(args->m_vPosition));
        const u32 nDown = IsTouchDown(args) ? 1 : 0;
        i32 nId;
        u32 nState;
        if (bWas && bNow) {
            nId = CB_MOVED_INSIDE;
            nState = FuiControl::MOVE_INSIDE;
        } else if (bNow) {
            nId = CB_ENTERED;
            nState = FuiControl::MOVE_ENTERED;
        } else if (bWas) {
            nId = CB_LEFT;
            nState = FuiControl::MOVE_LEFT;
        } else {
            nId = CB_MOVED_OUTSIDE;
            nState = FuiControl::MOVE_OUTSIDE;
        }
        if (bWas || bNow)
            args->m_bHandled = 1;
        if (link)
            link->FireCallback(nId, args, nDown);
        control->OnTouchMoved(args, nState);
        return true;
    }
    case MouseEventArgs::PHASE_ENDED:
        if (HitTest(ScreenPoint(args->m_vPosition))) {
            const bool bClick = !m_bAccurateHit || IsNear(args->m_vPosition);
            control->OnTouchEnded(args, bClick, true);
        } else {
            control->OnTouchEnded(args, m_bSticky, false);
        }
        args->m_bHandled = 1;
        return true;
    case MouseEventArgs::PHASE_BEGAN: {
        const bool bTaken = control->OnTouchBegan(args);
        if (!m_bAccurateHit) {
            args->m_bHandled = 1;
            return bTaken;
        }
        if (args->m_nFlags & MouseEventArgs::FLAG_ACCURATE_CLAIMED)
            return false;
        // Unhandled, so responders below still get the touch-down.
        m_vTouchDown = ScreenPoint(args->m_vPosition);
        args->m_bHandled = 0;
        args->m_nFlags = MouseEventArgs::FLAG_ACCURATE_CLAIMED;
        return bTaken;
    }
    default:
        return false;
    }
}

bool FuiResponder::HandleNodeTouch(MouseEventArgs* args)
{
    if (m_nType == TYPE_WITH_CALLBACKS && m_Callbacks.empty())
        return false;
    switch (args->m_nPhase) {
    case MouseEventArgs::PHASE_MOVED: {
        const i32 nClass = ClassifyTouch(args);
        const u32 nDown = IsTouchDown(args) ? 1 : 0;
        FireCallback(nClass, args, nDown);
        if (nClass != TOUCH_MOVED_OUTSIDE)
            args->m_bHandled = 1;
        return true;
    }
    case MouseEventArgs::PHASE_ENDED: {
        const bool bInside = HitTest(ScreenPoint(args->m_vPosition));
        if ((bInside && (!m_bAccurateHit || IsNear(args->m_vPosition))) || (!bInside && m_bSticky))
            FireCallback(CB_CLICK, args, 0);
        args->m_bHandled = 1;
        return true;
    }
    case MouseEventArgs::PHASE_BEGAN:
        FireCallback(CB_TOUCH_DOWN, args, 0);
        if (!m_bAccurateHit) {
            args->m_bHandled = 1;
            return true;
        }
        if (args->m_nFlags & MouseEventArgs::FLAG_ACCURATE_CLAIMED)
            return false;
        m_vTouchDown = ScreenPoint(args->m_vPosition);
        args->m_bHandled = 0;
        args->m_nFlags = MouseEventArgs::FLAG_ACCURATE_CLAIMED;
        return true;
    default:
        return false;
    }
}

bool FuiResponder::HandleLongPress(LongPressEventArgs* args)
{
    if (!args || args->m_nTouchIndex >= EventManager::TOUCH_SLOT_COUNT)
        return false;
    if (!GetCallback(CB_LONG_PRESS))
        return false;
    CU::Object* const owner = getOwner();
    FuiControl* const control = dynamic_cast<FuiControl*>(owner);
    if (!control && !dynamic_cast<Node*>(owner))
        return false;
    if (control && !control->IsEnabled())
        return false;
    if (m_nType == TYPE_WITH_CALLBACKS && m_Callbacks.empty())
        return false;
    if (!HitTest(ScreenPoint(args->m_vPosition)) && !m_bSticky)
        return false;
    if (control)
        control->OnLongPress(args);
    else
        FireCallback(CB_LONG_PRESS, args, 0);
    args->m_bHandled = 1;
    return true;
}

bool FuiResponder::HandlePinch(PinchEventArgs* args)
{
    FuiControl* const control = dynamic_cast<FuiControl*>(getOwner());
    if (!args || !control)
        return false;
    control->OnPinch(args);
    args->m_bHandled = 1;
    return true;
}

} // namespace Core

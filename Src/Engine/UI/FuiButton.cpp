#include "Engine/UI/core_FuiButton.h"

#include <typeinfo>

#include "Engine/Input/core_InputEventArgs.h"
#include "Engine/Render2D/core_Simple2D.h"
#include "Engine/RenderResources/core_ResourceCache.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Scene/core_AnimSequence.h"
#include "Engine/Scene/Tweens/core_ScaleToAnim.h"
#include "Engine/UI/core_ButtonClasses.h"
#include "Engine/UI/core_FuiResponder.h"
#include "Engine/Visual2D/core_LabelClasses.h"
#include "Engine/Visual2D/core_Sprite.h"
#include "Engine/Visual2D/core_SpriteClasses.h"
#include "Engine/Visual2D/core_SpriteSheet.h"
#include "Engine/Visual2D/core_TextLabel.h"
#include "Tier0/Platform/util_SystemInfo.h"

namespace Core {

const char* const FuiButton::MANIPULATION_NODE_NAME = "man";

namespace {

const float LONG_PRESS_STEP = 0.03f;
const float LONG_PRESS_SCALE = 0.8f;
const char* const LONG_PRESS_ANIMATION_TYPE = "AnimSeq";
const float BOUNCE_TIME = 0.2f;
const char* const BOUNCE_ANIMATION_TYPE = "ScaleToAnim";

bool IsClass(const CU::Component* component, const CU::FClass* cls)
{
    return cls && component->getClass() == cls;
}

bool IsFrameClass(const CU::Component* component)
{
    return IsClass(component, GetEngineClass<Sprite>()) || IsClass(component, GetEngineClass<SpriteSheet>());
}

} // namespace

FuiButton::FuiButton(const Utils::String& name, const Utils::Dim<float>& size) : FuiView(name, size)
{
    setClass(GetEngineClass<FuiButton>());
    setKind(KIND_BUTTON);
    m_pManipulation = Node::create(nullptr, MANIPULATION_NODE_NAME);
    CU::Object::addChild(m_pManipulation);
    // The content node goes under "man" so that press behaviours carry it along.
    Node* const content = GetContentNode();
    if (Node::removeChild(content->getName()) == content)
        m_pManipulation->addChild(content);
}

FuiButton::~FuiButton() = default;

void FuiButton::StoreAndApply(u32 nState)
{
    if (nState >= STATE_COUNT)
        return;
    m_nState = nState;
    ApplyState(nState);
}

void FuiButton::StoreState(u32 nState)
{
    if (nState < STATE_COUNT)
        m_nState = nState;
}

void FuiButton::FinishCreate(const Math::Vector2& position, TextLabel* label, bool bResponder)
{
    setPosition(Math::Vector3(position.x, position.y, 0.0f));
    if (label && !addComponent(label) && !label->getOwner())
        label->Release();
    if (bResponder) {
        FuiResponder* const responder = FuiResponder::Create();
        responder->SetResponderType(FuiResponder::TYPE_ALWAYS);
        if (!addComponent(responder))
            responder->Release();
    }
    ApplyState(STATE_NORMAL);
}

void FuiButton::SetBehavior(u32 nType, const Math::Vector2& power)
{
    m_nBehaviorType = nType;
    m_vBehaviorPower = power;
}

bool FuiButton::ApplyPressBehavior(u32 nState)
{
    const bool bPressed = nState == STATE_PRESSED;
    if (m_nBehaviorType == BEHAVIOR_BOUNCE) {
        const float p = m_vBehaviorPower.x;
        const Math::Vector3 from = bPressed ? Math::Vector3::UNIT_SCALE : m_pManipulation->getScale();
        const Math::Vector3 to = bPressed ? Math::Vector3(p, p, p) : Math::Vector3::UNIT_SCALE;
        // One movement at a time: an older one still running would fight the new one.
        m_pManipulation->stopAnimationsOfType(BOUNCE_ANIMATION_TYPE);
        if (!bPressed)
            m_pManipulation->stopAnimationsOfType(LONG_PRESS_ANIMATION_TYPE);
        if (ScaleToAnim* bounce = ScaleToAnim::create(from, to, false, BOUNCE_TIME)) {
            bounce->setModifier(Animation::EASE_BOUNCE_OUT, 0.0f);
            m_pManipulation->runAnimation(bounce);
        }
        return true;
    }
    if (m_nBehaviorType == BEHAVIOR_OFFSET) {
        const float s = Utils::SystemInfo::getInstance()->GetScreenScale();
        m_pManipulation->setPosition(bPressed ? Math::Vector3(m_vBehaviorPower.x * s, -m_vBehaviorPower.y * s, 0.0f)
                                              : Math::Vector3::ZERO);
        m_pManipulation->markTransformDirty();
        return true;
    }
    return false;
}

void FuiButton::SetToggled(bool bToggled)
{
    m_bToggled = bToggled;
    StoreAndApply(bToggled ? STATE_TOGGLED : STATE_NORMAL);
}

void FuiButton::ChangeState(u32 nState)
{
    // The derived looks are five-entry tables.
    if (nState < STATE_COUNT)
        ApplyState(nState);
}

void FuiButton::SetBehaviorType(u32 nType)
{
    if (nType == m_nBehaviorType)
        return;
    m_nBehaviorType = nType;
    if (nType == BEHAVIOR_OFFSET)
        m_vBehaviorPower = Math::Vector2(1.0f, 1.0f);
    else if (nType == BEHAVIOR_BOUNCE)
        m_vBehaviorPower = Math::Vector2(0.9f, 0.9f);
}

void FuiButton::setVisible(bool bVisible)
{
    FuiView::setVisible(bVisible);
    if (!bVisible)
        StoreAndApply(m_bToggled ? STATE_TOGGLED : STATE_NORMAL);
}

Entity2D* FuiButton::GetFrameEntity() const
{
    return m_pManipulation ? dynamic_cast<Entity2D*>(m_pManipulation->getAttachedObject()) : nullptr;
}

void FuiButton::SetFrameEntity(Entity2D* frame)
{
    if (!frame)
        return;
    if (Entity2D* old = GetFrameEntity()) {
        frame->setColor(old->getColor());
        frame->setRestColor(old->getRestColor());
        m_pManipulation->CU::Object::removeComponent(old, true);
    }
    if (!m_pManipulation->CU::Object::addComponent(frame)) {
        frame->Release();
        return;
    }
    if (Simple2D* simple = dynamic_cast<Simple2D*>(frame))
        simple->setAnchorPoint(GetAnchorPoint());
    FitFrame(frame, GetSize());
}

// ---- touches ---------------------------------------------------------------------

bool FuiButton::OnTouchBegan(MouseEventArgs* args)
{
    if (FuiResponder* responder = GetResponder())
        responder->FireCallback(FuiResponder::CB_TOUCH_DOWN, args, 0);
    StoreAndApply(STATE_PRESSED);
    m_bPressed = true;
    return true;
}

bool FuiButton::OnTouchEnded(MouseEventArgs* args, bool bClick, bool)
{
    // A toggle button flips on every release, also one outside.
    if (m_bToggleButton)
        m_bToggled = !m_bToggled;
    StoreAndApply(m_bToggled ? STATE_TOGGLED : STATE_NORMAL);
    bool bFired = false;
    if (bClick) {
        if (FuiResponder* responder = GetResponder())
            bFired = responder->FireCallback(FuiResponder::CB_CLICK, args, 0);
        if (ResourceCache* cache = __PTR_GLOBAL->pResourceCache)
            cache->PlaySound(1);
        if (args)
            args->m_bHandled = 1;
    }
    m_bPressed = false;
    // Without the bounce behaviour nothing else brings a long press's shrink back.
    if (m_bLongPressed && !(m_nBehaviorType == BEHAVIOR_BOUNCE && HasPressBehavior())) {
        m_pManipulation->stopAnimationsOfType(LONG_PRESS_ANIMATION_TYPE);
        m_pManipulation->setScale(Math::Vector3::UNIT_SCALE);
        m_pManipulation->markTransformDirty();
    }
    m_bLongPressed = false;
    return bFired;
}

void FuiButton::OnTouchMoved(MouseEventArgs*, u32 nMoveState)
{
    // A pressed button keeps its look until the release.
    if (m_bPressed)
        return;
    if (nMoveState == MOVE_ENTERED)
        StoreAndApply(m_bToggled ? STATE_TOGGLED : STATE_HOVER);
    else if (nMoveState == MOVE_LEFT)
        StoreAndApply(m_bToggled ? STATE_TOGGLED : STATE_NORMAL);
}

void FuiButton::OnLongPress(LongPressEventArgs*)
{
    ScaleToAnim* const grow = ScaleToAnim::create(m_pManipulation->getScale(), Math::Vector3::UNIT_SCALE, false,
                                                  LONG_PRESS_STEP);
    ScaleToAnim* const shrink = ScaleToAnim::create(
        Math::Vector3::UNIT_SCALE, Math::Vector3(LONG_PRESS_SCALE, LONG_PRESS_SCALE, LONG_PRESS_SCALE), false,
        LONG_PRESS_STEP);
    if (grow)
        grow->setModifier(Animation::EASE_BOUNCE_OUT, 0.0f);
    if (shrink)
        shrink->setModifier(Animation::EASE_BOUNCE_OUT, 0.0f);
    if (AnimSequence* sequence = AnimSequence::create({grow, shrink})) {
        m_pManipulation->runAnimation(sequence);
        m_bLongPressed = true;
    }
    if (FuiResponder* responder = GetResponder())
        responder->FireCallback(FuiResponder::CB_LONG_PRESS, nullptr, 0);
}

// ---- components and children ---------------------------------------------------

bool FuiButton::canAddComponent(CU::Component* component)
{
    if (dynamic_cast<Entity*>(component)) {
        if (IsFrameClass(component)) {
            SetFrameEntity(static_cast<Entity2D*>(component));
            return false;
        }
        if (IsClass(component, GetEngineClass<TextLabel>()) && m_pLabelNode) {
            m_pLabelNode->destroyAttachedObject();
            m_pLabelNode->CU::Object::addComponent(component);
        }
        return false;
    }
    if (typeid(*component) == typeid(FuiResponder))
        SetResponder(static_cast<FuiResponder*>(component));
    return true;
}

bool FuiButton::canRemoveComponent(CU::Component* component, bool bRelease)
{
    if (!dynamic_cast<Entity*>(component))
        return true;
    if (m_pLabelNode && IsClass(component, GetEngineClass<TextLabel>()))
        m_pLabelNode->CU::Object::removeComponent(component, bRelease);
    return false;
}

bool FuiButton::canAddChild(CU::Component* child)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node || !m_pManipulation || node == m_pManipulation)
        return true;
    GetContentNode()->CU::Object::addChild(node);
    return false;
}

bool FuiButton::canRemoveChild(CU::Component* child, bool bRelease)
{
    Node* const node = dynamic_cast<Node*>(child);
    if (!node || node->getParentNode() == this)
        return true;
    GetContentNode()->CU::Object::removeChild(node, bRelease);
    return false;
}

} // namespace Core

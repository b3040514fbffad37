#include "Engine/CutScene/core_CsTransformCommands.h"

#include "Component/cu_Property.h"
#include "Engine/Scene/core_Node.h"
#include "Engine/Scene/Tweens/core_MoveToAnim.h"
#include "Engine/Scene/Tweens/core_RotAnim.h"
#include "Engine/Scene/Tweens/core_ScaleToAnim.h"
#include "Engine/Scene/Tweens/core_ShakeAnim.h"

namespace Core {

namespace {

// Stored degrees to the radians the tweens take.
constexpr float RADIANS = CU::DEGREES_TO_RADIANS;

// Not a positive number of seconds: no tween, which would divide by it.
bool IsInstant(float fDuration)
{
    return !(fDuration > 0.0f);
}

// Easing and loop as the command says, then the node takes over the tween's reference.
void Start(Node* node, Animation* tween, bool bLoop)
{
    tween->setLoop(bLoop);
    node->runAnimation(tween);
}

template <class Command> void StartEased(Node* node, const Command& command, Animation* tween)
{
    tween->setModifier(command.template param<u32>(Command::MODIFIER), command.template param<float>(Command::PARAM));
    Start(node, tween, command.template param<bool>(Command::LOOP));
}

void PlaceAt(Node* node, const Math::Vector3& position)
{
    node->setPosition(position);
    node->markTransformDirty();
}

void ScaleNode(Node* node, const Math::Vector3& scale)
{
    node->setScale(scale);
    node->markTransformDirty();
}

void TurnTo(Node* node, float fRadians)
{
    node->setOrientation(Math::Quaternion(fRadians, Math::Vector3::UNIT_Z));
    node->markTransformDirty();
}

} // namespace

// ---- straight runs ------------------------------------------------------------------

void CsCmd_MoveTo::Execute(Node* target)
{
    Node* const node = targetNode(target);
    if (!node)
        return;
    const Math::Vector3 to = param<Math::Vector3>(TO);
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        PlaceAt(node, to);
    else
        StartEased(node, *this, tween());
}

Animation* CsCmd_MoveTo::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration) ? nullptr
                                : MoveToAnim::create(param<Math::Vector3>(FROM), param<Math::Vector3>(TO), false, fDuration);
}

void CsCmd_ScaleTo::Execute(Node* target)
{
    Node* const node = targetNode(target);
    if (!node)
        return;
    const Math::Vector3 to = param<Math::Vector3>(TO);
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        ScaleNode(node, to);
    else
        StartEased(node, *this, tween());
}

Animation* CsCmd_ScaleTo::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration)
               ? nullptr
               : ScaleToAnim::create(param<Math::Vector3>(FROM), param<Math::Vector3>(TO), false, fDuration);
}

void CsCmd_RotTo2::Execute(Node* target)
{
    Node* const node = targetNode(target);
    if (!node)
        return;
    const float fTo = param<float>(TO) * RADIANS;
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        TurnTo(node, fTo);
    else
        StartEased(node, *this, tween());
}

Animation* CsCmd_RotTo2::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration)
               ? nullptr
               : RotToAnim2::create(param<float>(FROM) * RADIANS, param<float>(TO) * RADIANS, false, fDuration);
}

// ---- cycles: there and back, linear; an instant cycle ends where it began ---------------

void CsCmd_CycleMove::Execute(Node* target)
{
    Node* const node = targetNode(target);
    if (!node)
        return;
    const Math::Vector3 from = param<Math::Vector3>(FROM);
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        PlaceAt(node, from);
    else
        Start(node, tween(), param<bool>(LOOP));
}

Animation* CsCmd_CycleMove::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration)
               ? nullptr
               : MoveToAnim::create(param<Math::Vector3>(FROM), param<Math::Vector3>(TO), true, fDuration);
}

void CsCmd_CycleScale::Execute(Node* target)
{
    Node* const node = targetNode(target);
    if (!node)
        return;
    const Math::Vector3 from = param<Math::Vector3>(FROM);
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        ScaleNode(node, from);
    else
        Start(node, tween(), param<bool>(LOOP));
}

Animation* CsCmd_CycleScale::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration)
               ? nullptr
               : ScaleToAnim::create(param<Math::Vector3>(FROM), param<Math::Vector3>(TO), true, fDuration);
}

void CsCmd_CycleRot2::Execute(Node* target)
{
    Node* const node = targetNode(target);
    if (!node)
        return;
    const float fFrom = param<float>(FROM) * RADIANS;
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        TurnTo(node, fFrom);
    else
        Start(node, tween(), param<bool>(LOOP));
}

Animation* CsCmd_CycleRot2::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration)
               ? nullptr
               : RotToAnim2::create(param<float>(FROM) * RADIANS, param<float>(TO) * RADIANS, true, fDuration);
}

// ---- shake and turning by a rate: nothing to land on when instant ----------------------

void CsCmd_Shake::Execute(Node* target)
{
    Node* const node = targetNode(target);
    const float fDuration = param<float>(DURATION);
    if (!node || IsInstant(fDuration))
        return;
    Start(node, tween(), param<bool>(LOOP));
}

Animation* CsCmd_Shake::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        return nullptr;
    return ShakeAnim::create(param<Math::Vector3>(AMPLITUDE), param<bool>(DAMPENING), param<i32>(SHAKE_NUM), fDuration);
}

void CsCmd_RotBy2::Execute(Node* target)
{
    Node* const node = targetNode(target);
    const float fDuration = param<float>(DURATION);
    if (!node || IsInstant(fDuration))
        return;
    node->runAnimation(tween());
}

Animation* CsCmd_RotBy2::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    return IsInstant(fDuration) ? nullptr : RotByAnim2::create(param<float>(ANGLE_SPEED) * RADIANS, fDuration);
}

void CsCmd_RotBy::Execute(Node* target)
{
    Node* const node = targetNode(target);
    const float fDuration = param<float>(DURATION);
    if (!node || IsInstant(fDuration))
        return;
    node->runAnimation(tween());
}

Animation* CsCmd_RotBy::makeTween() const
{
    const float fDuration = param<float>(DURATION);
    if (IsInstant(fDuration))
        return nullptr;
    return RotByAnim::create(param<Math::Vector3>(AXIS), param<float>(ANGLE_SPEED) * RADIANS, fDuration);
}

} // namespace Core

#include "Engine/CutScene/core_CutSceneTrack.h"

#include "Component/cu_Class.h"
#include <algorithm>

#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/Scene/core_Entity2D.h"
#include "Engine/Scene/core_HandlersMgr.h"
#include "Engine/Scene/core_Node.h"

namespace Core {

namespace {

// Entity classes the reset treats by their exact class; ids of names that may
// not be registered yet, so the tests stay false until those classes exist.
struct ResetClassIds
{
    const u32 sprite = CU::FClass::hashName("Core.Sprite");
    const u32 skeleton2D = CU::FClass::hashName("Core.Skeleton2D");
    const u32 progressTimer = CU::FClass::hashName("Core.ProgressTimer");
    const u32 geomEntity = CU::FClass::hashName("Core.GeomEntity");
};

const ResetClassIds& ClassIds()
{
    static const ResetClassIds s_Ids;
    return s_Ids;
}

CsCommandArgs* AsCommand(CU::Component* child)
{
    const CU::FClass* const commandClass = GetEngineClass<CsCommandArgs>();
    return child && commandClass && child->isKindOf(commandClass->getId()) ? static_cast<CsCommandArgs*>(child)
                                                                           : nullptr;
}

// Stops the named tween types and plays the entity's own animation again, looping.
void RestartOwnAnimation(Entity* entity, const char* szStopType)
{
    entity->stopAnimationsOfType(szStopType);
    entity->playAnimation(entity->getCurrentAnimationName(), true);
}

void ResetEntity2D(Entity2D* entity, u32 nMask)
{
    if (nMask & CsCommandArgs::AFFECT_COLOUR) {
        entity->stopAnimationsOfType("FadeInAnim");
        entity->stopAnimationsOfType("FadeOutAnim");
        entity->stopAnimationsOfType("ClrRgnAnim");
        entity->setColor(entity->getRestColor());
    }
    if (nMask & CsCommandArgs::AFFECT_LIGHTNESS) {
        entity->stopAnimationsOfType("LightnessAnim");
        entity->setLightness(0.0f);
    }
    if (nMask & CsCommandArgs::AFFECT_ANIMATION) {
        const ResetClassIds& ids = ClassIds();
        if (entity->isClass(ids.sprite))
            RestartOwnAnimation(entity, "SpriteAnim");
        else if (entity->isClass(ids.skeleton2D))
            RestartOwnAnimation(entity, "Ske2DAnim");
        else if (entity->isClass(ids.progressTimer))
            entity->stopAnimationsOfType("ProgressToAnim");
    }
}

} // namespace

CutSceneTrack::CutSceneTrack(u32 nType) : m_nType(nType)
{
    setClass(GetEngineClass<CutSceneTrack>());
}

CutSceneTrack::~CutSceneTrack()
{
    for (CsCommandArgs* command : m_Commands) {
        if (command->getTrack() == this)
            command->setTrack(nullptr);
    }
    m_Commands.clear();
}

CutSceneTrack* CutSceneTrack::create(u32 nType)
{
    return new CutSceneTrack(nType);
}

void CutSceneTrack::ExecuteUpTo(u32 nFrame)
{
    if (m_nType > TYPE_EVENT)
        return;
    // The list and the index are read afresh at every step: a command may
    // change what the track holds.
    while (m_nNextIndex < m_Commands.size() && m_Commands[m_nNextIndex]->getCmdFrame() <= nFrame) {
        CsCommandArgs* const command = m_Commands[m_nNextIndex];
        ++m_nNextIndex;
        switch (m_nType) {
        case TYPE_TARGET:
            if (Node* const target = m_Target.get())
                command->Execute(target);
            break;
        case TYPE_NO_TARGET:
            command->Execute(nullptr);
            break;
        default:
            if (Utils::CFuncPtrWrapper* handler = command->getEventHandler())
                HandlersMgr::getInstance()->Queue(handler);
            break;
        }
    }
}

void CutSceneTrack::Reset()
{
    Node* const node = m_Target.get();
    if (!node || m_nType != TYPE_TARGET)
        return;
    const u32 nMask = m_nAffectMask;
    if (nMask & CsCommandArgs::AFFECT_POSITION) {
        node->stopAnimationsOfType("MoveToAnim");
        node->stopAnimationsOfType("ShakeAnim");
        node->setPosition(node->getInitialPosition());
    }
    if (nMask & CsCommandArgs::AFFECT_ROTATION) {
        node->stopAnimationsOfType("RotToAnim2");
        node->stopAnimationsOfType("RotByAnim2");
        node->setOrientation(node->getInitialOrientation());
    }
    if (nMask & CsCommandArgs::AFFECT_SCALE) {
        node->stopAnimationsOfType("ScaleToAnim");
        node->setScale(node->getInitialScale());
    }
    if (nMask & (CsCommandArgs::AFFECT_POSITION | CsCommandArgs::AFFECT_ROTATION | CsCommandArgs::AFFECT_SCALE))
        node->markTransformDirty();
    if (nMask & CsCommandArgs::AFFECT_NODE_VISIBILITY)
        node->setVisible(node->getInitVisible());

    Entity* const entity = node->getAttachedObject();
    if (!entity)
        return;
    if (nMask & CsCommandArgs::AFFECT_ENTITY_VISIBILITY)
        entity->setVisible(entity->getInitVisible());
    if (Entity2D* const entity2D = dynamic_cast<Entity2D*>(entity))
        ResetEntity2D(entity2D, nMask);
    else if ((nMask & CsCommandArgs::AFFECT_ANIMATION) && entity->isKindOf(ClassIds().geomEntity))
        RestartOwnAnimation(entity, "SkeAnim");
}

bool CutSceneTrack::_SortFunc(const CsCommandArgs* first, const CsCommandArgs* second)
{
    return first->getCmdFrame() < second->getCmdFrame();
}

void CutSceneTrack::SortCommands()
{
    std::stable_sort(m_Commands.begin(), m_Commands.end(), &CutSceneTrack::_SortFunc);
}

CutSceneTrack* CutSceneTrack::Clone() const
{
    CutSceneTrack* const copy = create(m_nType);
    copy->m_nTargetId = m_nTargetId;
    copy->m_Target.set(m_Target.get());
    for (const CsCommandArgs* command : m_Commands) {
        if (CsCommandArgs* commandCopy = command->Clone())
            copy->addChild(commandCopy);
    }
    return copy;
}

void CutSceneTrack::onChildAdded(CU::Component* child)
{
    CsCommandArgs* const command = AsCommand(child);
    if (!command)
        return;
    command->setTrack(this);
    m_Commands.push_back(command);
    m_nAffectMask |= command->AffectMask();
}

void CutSceneTrack::onChildRemoved(CU::Component* child)
{
    CsCommandArgs* const command = AsCommand(child);
    if (!command)
        return;
    const std::vector<CsCommandArgs*>::iterator it = std::find(m_Commands.begin(), m_Commands.end(), command);
    if (it != m_Commands.end())
        m_Commands.erase(it);
    if (command->getTrack() == this)
        command->setTrack(nullptr);
}

} // namespace Core

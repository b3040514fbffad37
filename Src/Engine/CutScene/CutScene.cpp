#include "Engine/CutScene/core_CutScene.h"

#include "Component/cu_Class.h"
#include "CutScene/RunningSequences.h"
#include "Engine/CutScene/core_CutSceneClasses.h"
#include "Engine/CutScene/core_CsCommandArgs.h"
#include "Engine/CutScene/core_CutSceneSequence.h"
#include "Engine/CutScene/core_CutSceneTrack.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

CutScene::CutScene()
{
    setClass(GetEngineClass<CutScene>());
}

CutScene::~CutScene()
{
    stopAnimationsOfType(SEQUENCE_TYPE);
}

CutScene* CutScene::create()
{
    return new CutScene();
}

void CutScene::UpdateRunningSequences()
{
    RunningSequences::Get().Update(Root::getInstance()->fFrameTime);
}

const std::vector<CutSceneSequence*>& CutScene::GetRunningSequences()
{
    return RunningSequences::Get().List();
}

namespace {

CutSceneSequence* AsSequence(CU::Component* child)
{
    const CU::FClass* const sequenceClass = GetEngineClass<CutSceneSequence>();
    return child && sequenceClass && child->isClass(sequenceClass->getId()) ? static_cast<CutSceneSequence*>(child)
                                                                            : nullptr;
}

CutSceneSequence* AsRunningSequence(Animation* animation)
{
    return animation && animation->getTypeName() == CutScene::SEQUENCE_TYPE ? dynamic_cast<CutSceneSequence*>(animation)
                                                                            : nullptr;
}

} // namespace

void CutScene::prepareTweens()
{
    for (const Registry::value_type& entry : getRegistry())
        if (const CutSceneSequence* const sequence = AsSequence(entry.second))
            for (const CutSceneTrack* const track : sequence->getTracks())
                for (CsCommandArgs* const command : track->getCommands())
                    command->prepareTween();
}

void CutScene::onChildAdded(CU::Component* child)
{
    if (CutSceneSequence* sequence = AsSequence(child))
        registerAnimation(sequence);
}

void CutScene::onChildRemoved(CU::Component* child)
{
    if (CutSceneSequence* sequence = AsSequence(child))
        unregisterAnimation(sequence);
}

void CutScene::onAnimationStarted(Animation* animation)
{
    if (CutSceneSequence* sequence = AsRunningSequence(animation))
        RunningSequences::Get().Add(sequence);
}

void CutScene::onAnimationStopped(Animation* animation)
{
    if (CutSceneSequence* sequence = AsRunningSequence(animation)) {
        sequence->StopLoopingSounds();
        if (RunningSequences::IsAlive())
            RunningSequences::Get().Remove(sequence);
    }
}

} // namespace Core

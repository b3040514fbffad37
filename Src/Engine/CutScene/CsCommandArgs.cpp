#include "Engine/CutScene/core_CsCommandArgs.h"

#include "Component/cu_Class.h"
#include "Component/cu_ComponentService.h"
#include "Engine/Animation/core_Track.h"
#include "Engine/Scene/core_Animation.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_Node.h"
#include "Tier0/Utils/util_Callback.h"

namespace Core {

CsCommandArgs::CsCommandArgs()
{
    setClass(GetEngineClass<CsCommandArgs>());
}

CsCommandArgs::~CsCommandArgs()
{
    Utils::SafeRelease(m_pEventHandler);
    delete m_pParams;
    m_pParams = nullptr;
    Utils::SafeRelease(m_pKeyframes);
    forgetTweens();
}

Animation* CsCommandArgs::tween()
{
    if (Animation* const kept = reuseTween())
        return kept;
    return keepTween(makeTween());
}

void CsCommandArgs::prepareTween()
{
    if (m_KeptTweens[0])
        return;
    // Kept without the run's reference: reuseTween hands one out.
    if (Animation* const made = keepTween(makeTween()))
        made->Release();
}

Animation* CsCommandArgs::reuseTween()
{
    for (Animation* const kept : m_KeptTweens) {
        if (!kept)
            break;
        // Ours alone: no target runs it, no manager walk still holds it.
        if (kept->GetRefCount() != 1)
            continue;
        kept->reset();
        kept->AddRef();
        return kept;
    }
    return nullptr;
}

Animation* CsCommandArgs::keepTween(Animation* tween)
{
    if (!tween)
        return nullptr;
    for (Animation*& slot : m_KeptTweens) {
        if (!slot) {
            tween->AddRef();
            slot = tween;
            break;
        }
    }
    return tween;
}

void CsCommandArgs::forgetTweens()
{
    for (Animation*& kept : m_KeptTweens)
        Utils::SafeRelease(kept);
}

Utils::String CsCommandArgs::GetCommandName() const
{
    return Utils::String();
}

u32 CsCommandArgs::AffectMask() const
{
    return 0;
}

void CsCommandArgs::Execute(Node*)
{
}

CU::FClass* CsCommandArgs::TargetClass() const
{
    return nullptr;
}

CsCommandArgs* CsCommandArgs::Clone() const
{
    return nullptr;
}

void CsCommandArgs::setEventHandler(Utils::CFuncPtrWrapper* handler)
{
    if (handler == m_pEventHandler)
        return;
    Utils::SafeRelease(m_pEventHandler);
    m_pEventHandler = handler;
}

void CsCommandArgs::copyInto(CsCommandArgs& copy) const
{
    copy.m_nCmdFrame = m_nCmdFrame;
    if (!m_pParams)
        return;
    delete copy.m_pParams;
    copy.m_pParams = m_pParams->clone();
}

Node* CsCommandArgs::targetNode(Node* target) const
{
    const CU::FClass* const targetClass = TargetClass();
    return target && targetClass && target->isKindOf(targetClass->getId()) ? target : nullptr;
}

Entity* CsCommandArgs::targetEntity(Node* target) const
{
    const CU::FClass* const targetClass = TargetClass();
    Entity* const entity = target ? target->getAttachedObject() : nullptr;
    return entity && targetClass && entity->isKindOf(targetClass->getId()) ? entity : nullptr;
}

CU::FClass* CsCommandArgs::FindClassCached(const char* szName, CU::FClass*& cache)
{
    if (!cache)
        cache = CU::ComponentService::getInstance()->FindClass(Utils::String(szName));
    return cache;
}

} // namespace Core

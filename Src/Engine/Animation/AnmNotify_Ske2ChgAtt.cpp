#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"

#include "Component/cu_LoaderRegistry.h"
#include "Component/cu_ObjectLoader.h"
#include "Engine/Scene/core_Entity.h"
#include "Engine/Scene/core_ISkeleton2D.h"
#include "Engine/Animation/core_AnimationClasses.h"

namespace Core {

AnmNotify_Ske2ChgAtt::AnmNotify_Ske2ChgAtt() : AnimationNotify(TYPE_CHANGE_ATTACHMENT)
{
    setClass(GetEngineClass<AnmNotify_Ske2ChgAtt>());
}

AnmNotify_Ske2ChgAtt::~AnmNotify_Ske2ChgAtt()
{
    Utils::SafeRelease(m_pLoader);
    Utils::SafeRelease(m_pSavedAttachment);
}

AnmNotify_Ske2ChgAtt* AnmNotify_Ske2ChgAtt::create(ISkeleton2D* skeleton, const Utils::String& boneName,
                                                   const Utils::String& attachmentFile)
{
    AnmNotify_Ske2ChgAtt* notify = new AnmNotify_Ske2ChgAtt();
    notify->m_pSkeleton = skeleton;
    notify->m_BoneName = boneName;
    notify->setChgAtt2DFile(attachmentFile);
    return notify;
}

Entity* AnmNotify_Ske2ChgAtt::takeAttachment()
{
    Entity* const current = m_pSkeleton->getAttachment(m_BoneName, 0);
    if (current)
        m_pSkeleton->detachAttachment(m_BoneName, 0);
    return current;
}

// Firing again before a revert must neither lose the original (it stays set
// aside) nor keep the entity the previous firing made (it is released).
void AnmNotify_Ske2ChgAtt::trigger()
{
    if (!m_pSkeleton || !m_pLoader)
        return;
    CU::Component* const instance = m_pLoader->createInstance();
    Entity* const replacement = dynamic_cast<Entity*>(instance);
    if (!replacement) {
        if (instance)
            instance->Release();
        return;
    }
    Entity* current = takeAttachment();
    if (!m_bSaved) {
        m_pSavedAttachment = current;
        m_bSaved = true;
    } else {
        Utils::SafeRelease(current);
    }
    m_pSkeleton->setAttachment(m_BoneName, 0, replacement);
}

void AnmNotify_Ske2ChgAtt::revert()
{
    if (!m_pSkeleton || !m_bSaved)
        return;
    Entity* current = takeAttachment();
    Utils::SafeRelease(current);
    // The slot takes the reference held while the original was set aside.
    if (m_pSavedAttachment)
        m_pSkeleton->setAttachment(m_BoneName, 0, m_pSavedAttachment);
    m_pSavedAttachment = nullptr;
    m_bSaved = false;
}

Utils::String AnmNotify_Ske2ChgAtt::getChgAtt2DFile() const
{
    return m_pLoader ? m_pLoader->getFileName() : Utils::String();
}

void AnmNotify_Ske2ChgAtt::setChgAtt2DFile(const Utils::String& attachmentFile)
{
    Utils::SafeRelease(m_pLoader);
    m_pLoader = CU::LoaderRegistry::getInstance()->Load(attachmentFile);
}

} // namespace Core

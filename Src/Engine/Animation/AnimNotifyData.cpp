#include "Engine/Animation/core_AnimNotifyData.h"

#include "Component/cu_Component.h"
#include "Engine/Animation/core_AnmNotify_NativeCode.h"
#include "Engine/Animation/core_AnmNotify_Ske2ChgAtt.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParPlay.h"
#include "Engine/Animation/core_AnmNotify_Ske2ParStop.h"
#include "Engine/Animation/core_AnmNotify_Sound.h"
#include "Engine/Scene/core_ISkeleton2D.h"

namespace Core {

namespace {

AnimationNotify* createOfType(const SAnimNotifyData& record, ISkeleton2D* skeleton)
{
    switch (record.m_nType) {
    case AnimationNotify::TYPE_SOUND:
        if (const auto* sound = dynamic_cast<const SAnimNotifyData_Sound*>(&record))
            return AnmNotify_Sound::create(sound->m_SoundFile, sound->m_fVolume, sound->m_fPitch);
        return nullptr;
    case AnimationNotify::TYPE_NATIVE_CODE:
        return AnmNotify_NativeCode::create();
    case AnimationNotify::TYPE_PLAY_PARTICLES:
        if (const auto* play = dynamic_cast<const SAnimNotifyData_Ske2ParPlay*>(&record))
            return AnmNotify_Ske2ParPlay::create(skeleton, play->m_BoneName, play->m_TagName, play->m_ParticleFile,
                                                 u32(play->m_nLayer), play->m_bReset);
        return nullptr;
    case AnimationNotify::TYPE_STOP_PARTICLES:
        if (const auto* stop = dynamic_cast<const SAnimNotifyData_Ske2ParStop*>(&record))
            return AnmNotify_Ske2ParStop::create(skeleton, stop->m_TagName);
        return nullptr;
    case AnimationNotify::TYPE_CHANGE_ATTACHMENT:
        if (const auto* change = dynamic_cast<const SAnimNotifyData_Ske2ChgAtt*>(&record))
            return AnmNotify_Ske2ChgAtt::create(skeleton, change->m_BoneName, change->m_ImageFile);
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

AnimationNotify* CreateAnimationNotify(const SAnimNotifyData& record, CU::Component* object)
{
    AnimationNotify* const notify = createOfType(record, dynamic_cast<ISkeleton2D*>(object));
    if (notify)
        notify->setTime(record.m_fTime);
    return notify;
}

} // namespace Core

#include "Engine/Animation/core_AnmNotify_Sound.h"

#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Animation/core_AnimationClasses.h"
#include "Engine/Runtime/core_EngineAudio.h"

namespace Core {

AnmNotify_Sound::AnmNotify_Sound() : AnimationNotify(TYPE_SOUND)
{
    setClass(GetEngineClass<AnmNotify_Sound>());
}

AnmNotify_Sound* AnmNotify_Sound::create(const Utils::String& soundFile, float fVolume, float fPitch)
{
    AnmNotify_Sound* notify = new AnmNotify_Sound();
    notify->setSoundFile(soundFile);
    notify->m_fVolume = fVolume;
    notify->m_fPitch = fPitch;
    return notify;
}

void AnmNotify_Sound::setSoundFile(const Utils::String& soundFile)
{
    m_SoundFile = soundFile;
    if (Ad::AudioPool* pool = GetAudioPool())
        pool->Preload(m_SoundFile);
}

void AnmNotify_Sound::trigger()
{
    if (Ad::AudioPool* pool = GetAudioPool())
        pool->Play(m_SoundFile, m_fVolume, m_fPitch);
}

} // namespace Core

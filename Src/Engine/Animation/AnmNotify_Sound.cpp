#include "Engine/Animation/core_AnmNotify_Sound.h"

#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Animation/core_AnimationClasses.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

namespace {

// The pool of the root's audio device; none while audio is off.
Ad::AudioPool* EngineAudioPool()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root && root->pAudioDevice ? root->pAudioDevice->GetPool() : nullptr;
}

} // namespace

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
    if (Ad::AudioPool* pool = EngineAudioPool())
        pool->Preload(m_SoundFile);
}

void AnmNotify_Sound::trigger()
{
    if (Ad::AudioPool* pool = EngineAudioPool())
        pool->Play(m_SoundFile, m_fVolume, m_fPitch);
}

} // namespace Core

#include "Vozurur/Services/voz_SoundMgr.h"

#include "Engine/Audio/ad_AudioBGM.h"
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"
#include "Tier0/Utils/util_Settings.h"
#include "Vozurur/Services/voz_GameSettings.h"

namespace Vozurur {

namespace {

const char* const MUSIC_KEY = "music";
const char* const SOUND_KEY = "soundenable";

const char* const PRELOADED_SOUNDS[] = {
    "sound/die.ogg",      "sound/bt-start.ogg", "sound/hp.ogg",         "sound/hero-jump.ogg",
    "sound/heroin.ogg",   "sound/herolvup.ogg", "sound/get-more.ogg",   "sound/intoroom.ogg",
    "sound/bt.ogg",       "sound/item-hit.ogg", "sound/get.ogg",        "sound/get-item3.ogg",
    "sound/get-item4.ogg", "sound/get-item1.ogg", "sound/sword2.ogg",   "sound/sword1.ogg",
};

Ad::AudioBGM* MusicPlayer()
{
    const Core::Root* const root = Core::__PTR_GLOBAL->pRoot;
    return root && root->pAudioDevice ? root->pAudioDevice->GetBGM() : nullptr;
}

} // namespace

SoundMgr* SoundMgr::getInstance()
{
    static SoundMgr s_Manager;
    return &s_Manager;
}

SoundMgr::SoundMgr()
{
    Ad::AudioPool* const pool = Core::GetAudioPool();
    if (pool) {
        // A file that cannot be loaded is simply not preloaded.
        for (const char* fileName : PRELOADED_SOUNDS)
            pool->Preload(Utils::String(fileName));
    }
    const Utils::Settings* const settings = GameSettings();
    m_bSoundOn = settings->GetBool(Utils::String(SOUND_KEY), true);
    if (pool)
        pool->m_bEnabled = m_bSoundOn;
    m_bMusicOn = settings->GetBool(Utils::String(MUSIC_KEY), true);
}

void SoundMgr::playSound(const Utils::String& fileName, float fVolume, float fPitch)
{
    if (Ad::AudioPool* const pool = Core::GetAudioPool())
        pool->Play(fileName, fVolume, fPitch);
}

void SoundMgr::playMusic(const Utils::String& fileName)
{
    if (!m_bMusicOn)
        return;
    if (Ad::AudioBGM* const music = MusicPlayer())
        music->CrossFade(fileName, MUSIC_FADE);
}

void SoundMgr::setMusicOn(bool bOn, const Utils::String& sceneMusic)
{
    if (bOn) {
        m_bMusicOn = true;
        playMusic(sceneMusic);
    } else {
        playMusic(Utils::String()); // fades out while the switch is still on
        m_bMusicOn = false;
    }
    Utils::Settings* const settings = GameSettings();
    settings->SetBool(Utils::String(MUSIC_KEY), bOn);
    settings->Save();
}

void SoundMgr::setSoundOn(bool bOn)
{
    m_bSoundOn = bOn;
    if (Ad::AudioPool* const pool = Core::GetAudioPool())
        pool->m_bEnabled = bOn;
    Utils::Settings* const settings = GameSettings();
    settings->SetBool(Utils::String(SOUND_KEY), bOn);
    settings->Save();
}

} // namespace Vozurur

#pragma once
// The game's sound effects and music, and the two sound switches of the
// option windows ("music" and "soundenable" in the settings store). Effects go
// through the engine's sound pool, music through the audio device's music
// player; without an audio device both are skipped.
#include "Tier0/Utils/util_String.h"

namespace Vozurur {

class SoundMgr
{
public:
    // Length of the music cross-fade, in the music player's fade units.
    static constexpr float MUSIC_FADE = 0.3f;

    // The game's manager, made on first use (after the settings were read).
    static SoundMgr* getInstance();

    // Preloads the game's sixteen effects and reads both switches (default
    // on); the pool's enabled flag follows "soundenable".
    SoundMgr();

    // Plays the effect once through the pool (volume and pitch as factors).
    void playSound(const Utils::String& fileName, float fVolume = 1.0f, float fPitch = 1.0f);
    // Cross-fades the music to the file while music is on; "" fades it out.
    void playMusic(const Utils::String& fileName);
    // The music switch: off fades the music out first; on plays the scene's
    // music file. Either way "music" is stored and the settings saved.
    void setMusicOn(bool bOn, const Utils::String& sceneMusic);
    // The effects switch: the pool's enabled flag and "soundenable", saved.
    void setSoundOn(bool bOn);

    bool m_bMusicOn = true;
    bool m_bSoundOn = true;
    Utils::String m_strStageMusic; // music of the stage being entered; "" until one is chosen

private:
    SoundMgr(const SoundMgr&) = delete;
    SoundMgr& operator=(const SoundMgr&) = delete;
};

} // namespace Vozurur

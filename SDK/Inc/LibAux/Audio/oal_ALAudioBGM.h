#pragma once
// The background music player held by the audio device: one music file of
// the bundle folder at a time, found by name as a loose file (not through the
// virtual file system) and played by a MusicFilePlayer, switched to another
// file with a cross-fade that the audio thread steps; or a song picked from
// the music library. Every operation holds the player's lock, so the fade
// step on the audio thread never races the main thread over the players.
#include <atomic>

#include "Engine/Audio/ad_AudioBGM.h"
#include "Tier0/Platform/util_Thread.h"

namespace OAL {

class MusicFilePlayer;

class ALAudioBGM : public Ad::AudioBGM
{
public:
    // Fade states.
    enum : i32
    {
        FADE_IDLE = 0,
        FADE_OUT = 1, // the old music falls; the switch to the pending file has not happened
        FADE_IN = 2,  // switched; the new music rises
    };
    // Fade units one step of the audio thread advances.
    static constexpr float FADE_STEP = 0.01f;
    // The loop count of a looping file: it plays this many times more, not endlessly.
    static constexpr i32 LOOPING_FILE_LOOPS = 1000;
    // The prompt the music-library picker shows.
    static const char* const PICKER_PROMPT;

    ALAudioBGM() = default;
    // Lets go of both players and of the picker's delegate.
    ~ALAudioBGM() override;
    ALAudioBGM(const ALAudioBGM&) = delete;
    ALAudioBGM& operator=(const ALAudioBGM&) = delete;

    // Makes the file current, prepared but not started: 0; 31 for the current
    // file (its volume is applied again), a file that does not decode, or while
    // the device is disabled. A file missing from the bundle folder stops the
    // music and leaves none current: 0.
    u32 Play(const Utils::String& fileName) override;
    // Shows the music-library picker; a pick takes over later. 31.
    u32 PickFromLibrary() override;
    u32 Resume() override;
    u32 Pause() override;
    u32 Stop() override;
    // A fade to another file; during a fade, or with a length not above 0, the
    // switch is immediate at the full music level. The current file while idle:
    // nothing. 0, or 31 while the device is disabled.
    u32 CrossFade(const Utils::String& fileName, float fLength) override;
    void SetLoop(bool bLoop) override;
    // Without a file player nothing changes, the stored volume included.
    void SetVolume(float fVolume) override;
    double GetCurrentTime() override;
    double GetDuration() override;
    void SetCurrentTime() override;

    // Switches the current music to the file; the caller holds the lock.
    u32 LoadFile(const Utils::String& fileName);
    // One fade step; the audio thread runs it once per pass.
    void UpdateFade();
    // Keeps the players' output fed; the audio thread runs it once per pass.
    void UpdateStream();
    // The device's Suspend and Resume: pause the music and bring it back when it was playing.
    void OnSuspend();
    void OnResume();
    // Takes over the player of a picked song (owned from now on); the file music goes.
    void AttachPickedPlayer(MusicFilePlayer* player);
    // The device's Close: both players go, since their output dies with the
    // OpenAL context. The duration is kept.
    void ReleasePlayers();

    // The music's own volume, which the device's master volume scales.
    float GetVolume() const;
    // What the player holds, for the curious (tests, tools).
    Utils::String GetCurrentFile() const;
    Utils::String GetPendingFile() const;
    i32 GetFadeState() const;
    float GetFadeLength() const { return m_fFadeLength.load(); }
    float GetFadePosition() const;
    bool GetLoop() const;
    bool HasFilePlayer() const;
    bool HasPickedPlayer() const;

private:
    // The unlocked halves of the operations, for callers that hold the lock.
    u32 ResumeLocked();
    void PauseLocked();
    void SetVolumeLocked(float fVolume);
    void ReleasePlayersLocked();
    // The file's path in the bundle folder; empty when it is not there.
    static Utils::String FindMusicFile(const Utils::String& fileName);
    // Master volume x the music volume.
    float BaseGain() const;

    bool m_bLoop = true;
    float m_fVolume = 1.0f;
    MusicFilePlayer* m_pFilePlayer = nullptr;   // the current file's; owned
    MusicFilePlayer* m_pPickedPlayer = nullptr; // the picked song's; owned
    double m_fDuration = 0.0;                   // seconds, of the last file loaded
    bool m_bWasPlaying = false;                 // music played at the last suspend
    Utils::String m_strCurrentFile;             // empty: none loaded, stopped, or a picked song plays
    Utils::String m_strPendingFile;             // what a running fade switches to
    // Read by the fade step without the lock, to pass idle steps cheaply.
    std::atomic<float> m_fFadeLength{-1.0f};
    float m_fFadePosition = 0.0f;
    i32 m_nFadeState = FADE_IDLE;
    mutable Utils::Mutex m_Lock; // not recursive: the ...Locked helpers run under it
};

} // namespace OAL

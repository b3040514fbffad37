#pragma once
// The engine's sound-effect pool: sounds preloaded by file name and played
// once (or looping) on sources the pool frees when they end. The audio device
// owns the one pool and hands it out.
#include "Tier0/Utils/util_String.h"

namespace Ad {

class AudioPool
{
public:
    virtual ~AudioPool() = default;

    // Loads the sound so later plays start at once: 0, or 31 for an empty name
    // or a sound that cannot be loaded.
    virtual u32 Preload(const Utils::String& fileName) = 0;
    // Drops every loaded sound and the sources playing them.
    virtual void Clear() = 0;
    // Plays the sound once at gain master volume x volume; 31 while disabled.
    virtual u32 Play(const Utils::String& fileName, float fVolume, float fPitch) = 0;
    // Plays the sound looping on a source kept under the file name.
    virtual u32 PlayLoop(const Utils::String& fileName, float fVolume, float fPitch) = 0;
    // Stops and frees the looping source of that name; nothing when there is none.
    virtual void StopLoop(const Utils::String& fileName) = 0;

    bool m_bEnabled = true; // the game's sound option; plays do nothing while clear
};

} // namespace Ad

#pragma once
// Plays a sound once through the engine's audio pool when it fires.
#include "Engine/Scene/core_AnimationNotify.h"

namespace Core {

class AnmNotify_Sound : public AnimationNotify
{
public:
    // One reference; the file is preloaded in the engine's pool.
    static AnmNotify_Sound* create(const Utils::String& soundFile, float fVolume, float fPitch);

    // Plays the file once with the volume and pitch; nothing without an audio device.
    void trigger() override;

    const Utils::String& getSoundFile() const { return m_SoundFile; }
    // Stores the name and preloads the file.
    void setSoundFile(const Utils::String& soundFile);
    float getSoundVolume() const { return m_fVolume; }
    void setSoundVolume(float fVolume) { m_fVolume = fVolume; }
    float getSoundPitch() const { return m_fPitch; }
    void setSoundPitch(float fPitch) { m_fPitch = fPitch; }

protected:
    AnmNotify_Sound();

private:
    Utils::String m_SoundFile;
    float m_fVolume = 1.0f;  // times the master volume
    float m_fPitch = 1.0f;
};

} // namespace Core

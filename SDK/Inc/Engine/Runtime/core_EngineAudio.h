#pragma once
// The one way engine code reaches the sound pool: the root's audio device's
// pool, or null while audio is off (no root, no device).

namespace Ad {
class AudioPool;
}

namespace Core {

Ad::AudioPool* GetAudioPool();

} // namespace Core

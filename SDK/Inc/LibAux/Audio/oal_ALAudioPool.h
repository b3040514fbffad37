#pragma once
// The sound-effect pool held by the audio device: sounds preloaded once by
// file name into shared whole-sample buffers, played on OpenAL sources of
// their own. The device's per-frame Update parks a one-shot that has stopped
// with its file's record, still bound to the file's buffer, and the file's next
// play starts it again: generating a source and binding a buffer allocate in
// OpenAL, a restart does not. At most one looping source per file, kept until
// StopLoop. Main thread only.
#include <map>
#include <utility>
#include <vector>

#include "Engine/Audio/ad_AudioPool.h"

namespace Ad {
class AudioBuffer;
}

namespace OAL {

class ALAudioPool : public Ad::AudioPool
{
public:
    // The record of one preloaded file.
    struct SBufferDesc
    {
        Ad::AudioBuffer* m_pBuffer = nullptr; // the file's whole sample; the record holds one reference
        i32 m_nPlaying = 0;                   // one-shots of this file not yet reaped
        std::vector<u32> m_Parked;            // stopped sources bound to the buffer, for the next plays
    };

    // One-shots of one file that may be playing at a time.
    static constexpr i32 MAX_COPIES_PER_FILE = 8;

    ALAudioPool();
    // Frees the containers only: the device's Close has cleared the pool.
    ~ALAudioPool() override = default;
    ALAudioPool(const ALAudioPool&) = delete;
    ALAudioPool& operator=(const ALAudioPool&) = delete;

    // Loads the file as a shared whole sample through the device's resource
    // manager: 0 (also when it is already recorded), 31 for an empty name or a
    // file that does not load.
    u32 Preload(const Utils::String& fileName) override;
    // Stops and deletes every one-shot, parked source and loop, then gives
    // every buffer back.
    void Clear() override;
    // Starts the file once at gain master volume x volume, fixed from then on:
    // 0, or 31 while disabled, for a file not preloaded, with 8 copies of it
    // playing, or when OpenAL gives no source (logged).
    u32 Play(const Utils::String& fileName, float fVolume, float fPitch) override;
    // Starts the file looping, one loop per file: 0, or 31 as Play and when the
    // file loops already (that loop goes on).
    u32 PlayLoop(const Utils::String& fileName, float fVolume, float fPitch) override;
    // Stops and deletes the file's loop; nothing when it has none.
    void StopLoop(const Utils::String& fileName) override;

    // Once a frame from the device's Update: parks every one-shot that has
    // stopped with its file's record and lowers the file's count.
    void Update();

    // What the pool holds, for the curious (tests, tools).
    typedef std::vector<std::pair<u32, SBufferDesc*>> OneShotList; // (OpenAL source, its file's record)

    const SBufferDesc* FindBuffer(const Utils::String& fileName) const;
    // In starting order.
    const OneShotList& GetOneShots() const { return m_OneShots; }
    // The file's looping OpenAL source; 0 when it has none.
    u32 GetLoopSource(const Utils::String& fileName) const;

private:
    typedef std::map<Utils::String, SBufferDesc> BufferMap;

    // The record a play may start, or null (disabled, not preloaded).
    SBufferDesc* FindPlayable(const Utils::String& fileName);
    // Starts a parked source of the record, or generates one on its buffer; 0
    // when OpenAL gave none.
    u32 StartSource(SBufferDesc& record, const Utils::String& fileName, float fVolume, float fPitch, bool bLoop);
    static void DeleteSource(u32 nSource);

    BufferMap m_Buffers;                                 // by file name, byte order
    OneShotList m_OneShots;                              // in starting order
    std::map<Utils::String, u32> m_Loops;                // file name -> its looping source
    i32 m_nMaxPerFile = MAX_COPIES_PER_FILE;
};

} // namespace OAL

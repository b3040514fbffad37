#pragma once
// A music file player over libmpg123 and OpenAL: the file is decoded chunk by
// chunk into two OpenAL buffers queued on a source of its own at the
// listener, refilled by Refill. Its OpenAL objects are made when it first
// prepares (so a player opened without a current context can still play once
// there is one) and deleted with it.
#include <vector>

#include "LibAux/Audio/oal_MusicFilePlayer.h"
#include "LibAux/Audio/oal_Mpg123Decoder.h"

namespace OAL {

class Mpg123MusicPlayer : public MusicFilePlayer
{
public:
    Mpg123MusicPlayer() = default;
    ~Mpg123MusicPlayer() override;
    Mpg123MusicPlayer(const Mpg123MusicPlayer&) = delete;
    Mpg123MusicPlayer& operator=(const Mpg123MusicPlayer&) = delete;

    bool Open(const Utils::String& path) override;
    void PrepareToPlay() override;
    bool Play() override;
    void Pause() override;
    void Stop() override;
    bool IsPlaying() override { return m_bPlaying; }
    void SetVolume(float fVolume) override;
    float GetVolume() override { return m_fVolume; }
    void SetNumberOfLoops(i32 nLoops) override { m_nLoops = nLoops; }
    i32 GetNumberOfLoops() override { return m_nLoops; }
    double GetDuration() override;
    double GetCurrentTime() override;
    void SetCurrentTime(double fSeconds) override;
    void Refill() override;

    // The OpenAL source; 0 until the player first prepares.
    u32 GetALSource() const { return m_nSource; }

private:
    // One OpenAL buffer on the queue and the part of the file it holds.
    struct QueuedChunk
    {
        u32 m_nBuffer = 0;
        i64 m_nFirstFrame = 0; // file position of its first sample frame
        i64 m_nFrames = 0;
    };

    static const u32 BUFFER_COUNT = 2;

    bool MakeALObjects();
    void DeleteALObjects();
    // Decodes the next chunk into the buffer and queues it: false at the end of
    // the last loop (the buffer stays off the queue).
    bool QueueNextChunk(u32 nBuffer);
    // Stops the source, takes every buffer off and moves the decoder to the frame.
    void Reposition(i64 nFrame);
    // The file position of the sample frame being heard.
    i64 CurrentFrame();

    Mpg123Decoder m_Decoder;
    u32 m_nFormat = 0; // OpenAL format of the decoded PCM
    u32 m_nSource = 0;
    u32 m_nBuffers[BUFFER_COUNT] = {0, 0};
    QueuedChunk m_Queue[BUFFER_COUNT]; // oldest first
    u32 m_nQueued = 0;
    std::vector<u8> m_Chunk; // decoding scratch, one chunk
    float m_fVolume = 1.0f;
    i32 m_nLoops = 0;
    i32 m_nLoopsDone = 0;  // times the file has started again in this play
    bool m_bPrepared = false;
    bool m_bPlaying = false;
    bool m_bDraining = false; // the last loop is decoded; the queue plays out
};

} // namespace OAL

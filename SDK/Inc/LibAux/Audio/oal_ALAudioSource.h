#pragma once
// One voice over an audio buffer on one OpenAL source. A whole sample hands
// its one OpenAL buffer to OpenAL; a stream keeps its buffer's two OpenAL
// buffers queued and the audio thread refills them (ALStreamNanager). A 2D
// source plays at the listener; a 3D source is placed in the world. Made only
// by the device's CreateSource.
#include <atomic>

#include "Engine/Audio/ad_AudioSource.h"

namespace OAL {

class ALAudioBuffer;

class ALAudioSource : public Ad::AudioSource
{
public:
    // Creation flags.
    enum : u32
    {
        FLAG_3D = 2, // placed in world space; otherwise relative to the listener
    };
    // Maximum distance a 3D source starts with.
    static constexpr float DEFAULT_MAX_DISTANCE_3D = 20.0f;

    // Takes over the caller's reference of the buffer and joins the source manager.
    ALAudioSource(Ad::AudioBuffer* buffer, u32 nFlags);

    // Generates the OpenAL source and attaches the buffer: 0, or 31 without a
    // buffer OpenAL can play or when OpenAL gives no source (logged).
    u32 Init();

    // 31 while the device is disabled; a playing source is not restarted.
    u32 Play() override;
    // 31 before the first Play.
    u32 Pause() override;
    u32 Stop() override;
    // Back to the start; plays on when it was playing. 31 before the first Play
    // or while the device is disabled.
    u32 Rewind() override;
    // A stream plays in its own view until it has stopped; a sample as OpenAL says.
    bool IsPlaying() override;
    bool IsPaused() override;
    bool IsStopped() override;
    bool IsLooping() override { return m_bLoop; }
    // A stream loops through its refill, a sample through OpenAL.
    void SetLoop(bool bLoop) override;
    Ad::AudioBuffer* GetBuffer() override { return m_pBuffer; }
    float GetVolume() override { return m_fVolume; }
    // Gain = master volume x volume; a negative or non-finite volume counts as 0.
    void SetVolume(float fVolume) override;
    float GetPitch() override;
    // A negative or non-finite pitch is refused (logged) and the pitch kept.
    void SetPitch(float fPitch) override;
    Math::Vector3 GetPosition() override;
    // 31 unless the source is 3D.
    u32 SetPosition(const Math::Vector3& position) override;
    Math::Vector3 GetVelocity() override;
    u32 SetVelocity(const Math::Vector3& velocity) override;
    void SetMaxDistance(float fDistance) override;
    float GetMaxDistance() override;

    // One refill step of a playing stream, on the audio thread under the stream
    // manager's lock: false once the stream has played to its end and stands
    // stopped at its beginning again, so that it leaves the refill list.
    bool UpdateStream();

    bool Is3D() const { return (m_nFlags & FLAG_3D) != 0; }
    bool HasStarted() const { return m_bStarted; }
    // The OpenAL source name; 0 until Init generates one.
    u32 GetALSource() const { return m_nSource; }

protected:
    // Leaves the refill list before the OpenAL source goes, then gives the
    // buffer reference back and leaves the source manager.
    ~ALAudioSource() override;

private:
    bool IsStream() const;
    // Stopped, every buffer unqueued, the sound's first two chunks queued again.
    void ResetStream();
    void UnqueueAll();
    // Takes the oldest spent buffer off the queue and queues it again with the
    // next chunk (the first again when looping); at the end of a sound that
    // does not loop it stays off the queue and the stream drains.
    void RefillOneBuffer();
    void JoinRefill();
    void LeaveRefill();

    u32 m_nFlags;
    // Written by the audio thread at a stream's natural end, read by the main thread.
    std::atomic<bool> m_bHalted{true};
    // Read by the audio thread when a stream runs out.
    std::atomic<bool> m_bLoop{false};
    u32 m_nSource = 0;
    float m_fVolume = 1.0f;
    Ad::AudioBuffer* m_pBuffer;     // the one reference the source holds
    ALAudioBuffer* m_pALBuffer;     // the same buffer; null when it is not an OpenAL one (Init fails)
    bool m_bStarted = false;
    // The decoder ran out and the last chunk is playing out: the refill neither
    // refills nor restarts the source until it has stopped. Audio thread only
    // while the source is listed; the main thread touches it after leaving the list.
    bool m_bDraining = false;
};

} // namespace OAL

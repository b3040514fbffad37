#pragma once
// An input queue over one microphone input: the caller allocates buffers and
// enqueues them, the queue fills them in order from the input, and the caller
// takes each filled buffer (and usually enqueues it again). Taking is pulled
// on the main thread, so whatever the caller does with a filled buffer
// (stopping and disposing of the queue included) happens outside the queue.
// While no buffer is enqueued what the input delivers is dropped. The level
// meter reads the last filled buffer.
#include <memory>
#include <vector>

#include "LibAux/Audio/oal_CaptureInput.h"

namespace OAL {

// One buffer of a capture queue; the queue owns its bytes.
struct CaptureQueueBuffer
{
    std::unique_ptr<u8[]> m_pAudioData;
    u32 m_nAudioDataBytesCapacity = 0;
    u32 m_nAudioDataByteSize = 0; // bytes filled so far; the capacity once taken
    u64 m_nStreamOffset = 0;      // position of its first byte in what the input delivered
};

// What the level meter reads: linear levels from 0 to 1.
struct CaptureLevelMeter
{
    f32 m_fAveragePower = 0.0f; // root mean square of the samples
    f32 m_fPeakPower = 0.0f;    // largest magnitude
};

class CaptureQueue
{
public:
    // Bytes of one buffer at most.
    static constexpr u32 MAX_BUFFER_BYTES = 327680;

    // A new queue reading an input made by the factory and opened in the
    // format; null when there is no input or it does not open. Formats are
    // PCM of 8 or 16 bits.
    static std::unique_ptr<CaptureQueue> NewInput(const CaptureFormat& format, const CaptureInput::Factory& factory);

    ~CaptureQueue();
    CaptureQueue(const CaptureQueue&) = delete;
    CaptureQueue& operator=(const CaptureQueue&) = delete;

    // A new buffer of that many bytes (1 to MAX_BUFFER_BYTES), null otherwise.
    CaptureQueueBuffer* AllocateBuffer(u32 nBytes);
    // Appends one of this queue's buffers, emptied, to the fill order; false
    // for another buffer or one already enqueued.
    bool EnqueueBuffer(CaptureQueueBuffer* buffer);
    // Frees one of this queue's buffers (also taking it out of the fill order).
    void FreeBuffer(CaptureQueueBuffer* buffer);

    void EnableLevelMetering(bool bEnable) { m_bMetering = bEnable; }
    // Starts or resumes the input; false when it cannot.
    bool Start();
    // The input stops delivering; buffers stay enqueued, the meter reads 0.
    bool Pause();
    // Drops what the buffer being filled holds.
    void Flush();
    // Stops the input and takes every buffer out of the fill order.
    void Stop();

    // Fills the enqueued buffers from what the input has delivered and
    // answers the first that is full, taken out of the fill order; null when
    // none is. Bytes nothing is enqueued for are dropped.
    CaptureQueueBuffer* TakeFilledBuffer();

    bool IsRunning() const { return m_bRunning; }
    // False unless metering is enabled; the levels of the last filled buffer,
    // zero while the queue is paused or stopped.
    bool GetLevelMeter(CaptureLevelMeter& meter) const;
    // Frames delivered since the first start; false before it.
    bool GetCurrentTime(f64& fSampleTime) const;

private:
    CaptureQueue(const CaptureFormat& format, std::unique_ptr<CaptureInput> input);
    // The levels of a filled buffer's whole samples.
    void Measure(const CaptureQueueBuffer& buffer);
    bool Owns(const CaptureQueueBuffer* buffer) const;

    CaptureFormat m_Format;
    std::unique_ptr<CaptureInput> m_pInput;
    std::vector<std::unique_ptr<CaptureQueueBuffer>> m_Buffers; // every allocated buffer
    std::vector<CaptureQueueBuffer*> m_Enqueued;                // fill order, first being filled
    bool m_bRunning = false;
    bool m_bStarted = false; // started at least once
    bool m_bMetering = false;
    CaptureLevelMeter m_Meter;
    u64 m_nBytesDelivered = 0; // every byte taken from the input, dropped ones included
    u8 m_Discard[4096];        // where bytes nothing is enqueued for go
};

} // namespace OAL

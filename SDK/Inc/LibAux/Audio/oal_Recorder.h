#pragma once
// What records the microphone for the capture: one input queue with three
// buffers of half a second, copied into a recording area sized for the
// maximum time, and in auto mode a status timer that every quarter second
// compares the level with the voice threshold. The capture's Update drives it
// on the main thread: filled buffers first, then the timer.
#include <memory>

#include "LibAux/Audio/oal_CaptureQueue.h"

namespace OAL {

class AQAudioCapture;

class Recorder
{
public:
    // Seconds between two status ticks of auto mode.
    static constexpr f64 STATUS_INTERVAL = 0.25;
    // A level below this is quiet.
    static constexpr f32 VOICE_THRESHOLD = 0.06f;
    // Quiet ticks in a row that end a phrase (or, without voice, empty the area).
    static constexpr u32 QUIET_TICKS_TO_END = 5;
    // Queue buffers in use at once.
    static constexpr u32 QUEUE_BUFFERS = 3;
    // Seconds of sound one queue buffer holds.
    static constexpr f64 BUFFER_SECONDS = 0.5;

    struct RecordState
    {
        CaptureFormat dataFormat;                    // the recording format
        std::unique_ptr<CaptureQueue> queue;         // the current recording's; null when none
        CaptureQueueBuffer* buffers[QUEUE_BUFFERS] = {nullptr, nullptr, nullptr};
        u32 bufferByteSize = 0;                      // bytes per queue buffer
        i64 currentPacket = 0;                       // packets delivered since the recording started
        bool recording = false;                      // the queue delivers into the area
        std::unique_ptr<u8[]> audioData;             // the recording area, allocated per recording
        u32 audioDataPtr = 0;                        // bytes recorded so far
        u32 audioDataSize = 0;                       // size of the area in bytes
    };

    // The capture whose state, playback and callbacks the recorder drives.
    explicit Recorder(AQAudioCapture* capture);
    // Disposes of the queue and frees the area.
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    void setupAudioFormat(u64 nSampleRate, u64 nChannels, u64 nBitsPerSample);
    // True when a recording runs, also one that ran already (nothing changes
    // then). False when it cannot start: the failure is logged, what was
    // built is torn down and the capture goes idle.
    bool startRecording(u64 nSeconds, bool bAutoMode);
    // One status tick of auto mode.
    void updateStatus();
    // The level meter's linear readings of the last filled buffer; 0 (logged)
    // without a queue.
    f32 averagePower();
    f32 peakPower();
    // Stops and disposes of the queue; the area and what it holds stay.
    void stopRecording();
    void reallyStopRecording();
    void pause();
    void reallyPauseRecording();
    // Restarts a paused queue; false without one or when it cannot restart.
    bool resume();
    // Seconds of sound the queue delivered; 0 (logged) without a queue.
    f32 currentTime();
    bool isRecording() const { return recordState.recording; }
    bool isAutoMode() const { return autoMode; }
    bool isStarted() const { return m_bStarted; }
    const RecordState& getRecordState() const { return recordState; }
    u64 getMaxTimeInSec() const { return maxTimeInSec; }

    // The run loop's turn: hands the filled buffers to the input callback,
    // then fires the status timer when it is due. now is the capture's clock.
    void Update(f64 fNow);
    // The status timer stops for good.
    void InvalidateTimer() { m_bTimerScheduled = false; }
    bool HasTimer() const { return m_bTimerScheduled; }

private:
    // A filled queue buffer arrives.
    void RecorderInputCallback(CaptureQueueBuffer* buffer);
    // Bytes of one queue buffer for that many seconds, at most MAX_BUFFER_BYTES.
    u32 RecorderBufferSize(f64 fSeconds) const;
    // Gives up the queue and its buffers, whatever exists of them.
    void DisposeQueue();
    // A start that failed at that step: logged, torn down, the capture idle.
    bool FailStart(const char* message);

    AQAudioCapture* const m_pCapture;
    RecordState recordState;
    bool m_bTimerScheduled = false; // the repeating status timer of auto mode
    f64 m_fNextTick = 0.0;          // clock time of its next tick
    bool autoMode = false;
    bool hasData = false;           // voice was heard since the recording (re)started
    u64 maxTimeInSec = 0;
    bool m_bStarted = false;        // a recording was started and not yet stopped
    u32 m_nQuietTicks = 0;          // quiet status ticks in a row
};

} // namespace OAL

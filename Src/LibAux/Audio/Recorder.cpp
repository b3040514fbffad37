#include "LibAux/Audio/oal_Recorder.h"

#include <cstring>
#include <limits>
#include <new>

#include "Engine/Audio/ad_AudioSource.h"
#include "LibAux/Audio/oal_AQAudioCapture.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

Recorder::Recorder(AQAudioCapture* capture) : m_pCapture(capture) {}

Recorder::~Recorder()
{
    stopRecording();
    DisposeQueue();
}

void Recorder::setupAudioFormat(u64 nSampleRate, u64 nChannels, u64 nBitsPerSample)
{
    recordState.dataFormat = CaptureFormat::Make(u32(nSampleRate), u32(nChannels), u32(nBitsPerSample));
}

u32 Recorder::RecorderBufferSize(f64 fSeconds) const
{
    const CaptureFormat& format = recordState.dataFormat;
    const f64 bytes = format.m_fSampleRate * f64(format.m_nBytesPerPacket) * fSeconds;
    return bytes < f64(CaptureQueue::MAX_BUFFER_BYTES) ? u32(bytes) : CaptureQueue::MAX_BUFFER_BYTES;
}

bool Recorder::startRecording(u64 nSeconds, bool bAutoMode)
{
    if (m_bStarted)
        return true;
    m_bStarted = true;

    const CaptureFormat& format = recordState.dataFormat;
    recordState.audioData.reset();
    recordState.audioDataSize = 0;
    recordState.audioDataPtr = 0;
    const f64 areaBytes = f64(nSeconds) * format.m_fSampleRate * f64(format.m_nChannelsPerFrame) *
                          f64(format.m_nBitsPerChannel) * 0.125;
    if (areaBytes >= f64(std::numeric_limits<u32>::max()))
        return FailStart("Could not allocate the recording area");
    recordState.audioData.reset(new (std::nothrow) u8[u32(areaBytes)]);
    if (!recordState.audioData)
        return FailStart("Could not allocate the recording area");
    recordState.audioDataSize = u32(areaBytes);

    autoMode = bAutoMode;
    maxTimeInSec = nSeconds;
    hasData = false;
    m_nQuietTicks = 0;
    m_pCapture->SetStateCode(bAutoMode ? Ad::AudioCapture::STATE_LISTENING : Ad::AudioCapture::STATE_RECORDING);

    recordState.queue = CaptureQueue::NewInput(format, m_pCapture->GetInputFactory());
    if (!recordState.queue)
        return FailStart("Could not establish new queue");
    recordState.bufferByteSize = RecorderBufferSize(BUFFER_SECONDS);
    for (u32 i = 0; i < QUEUE_BUFFERS; ++i) {
        recordState.buffers[i] = recordState.queue->AllocateBuffer(recordState.bufferByteSize);
        if (!recordState.buffers[i])
            return FailStart(Utils::String::Format("Error allocating buffer %u", i).c_str());
        if (!recordState.queue->EnqueueBuffer(recordState.buffers[i]))
            return FailStart(Utils::String::Format("Error enqueuing buffer %u", i).c_str());
    }
    recordState.queue->EnableLevelMetering(true);
    if (!recordState.queue->Start())
        return FailStart("Could not start Audio Queue");
    recordState.currentPacket = 0;
    recordState.recording = true;

    m_bTimerScheduled = bAutoMode;
    m_fNextTick = m_pCapture->Now() + STATUS_INTERVAL;
    return true;
}

// Nothing of a failed start is left behind: a later start begins afresh.
bool Recorder::FailStart(const char* message)
{
    Utils::LogError("%s", message);
    recordState.recording = false;
    DisposeQueue();
    m_bStarted = false;
    m_bTimerScheduled = false;
    m_pCapture->SetStateCode(Ad::AudioCapture::STATE_IDLE);
    return false;
}

void Recorder::DisposeQueue()
{
    for (CaptureQueueBuffer*& buffer : recordState.buffers) {
        if (buffer && recordState.queue)
            recordState.queue->FreeBuffer(buffer);
        buffer = nullptr;
    }
    recordState.queue.reset();
}

void Recorder::stopRecording()
{
    if (!m_bStarted)
        return;
    if (recordState.queue) {
        recordState.queue->Flush();
        recordState.queue->Stop();
    }
    recordState.recording = false;
    DisposeQueue();
    m_bStarted = false;
}

void Recorder::reallyStopRecording()
{
    stopRecording();
}

void Recorder::pause()
{
    reallyPauseRecording();
}

void Recorder::reallyPauseRecording()
{
    if (!recordState.queue) {
        Utils::LogError("Nothing to pause");
        return;
    }
    if (!recordState.queue->Pause())
        Utils::LogError("Error pausing audio queue");
}

bool Recorder::resume()
{
    if (!recordState.queue) {
        Utils::LogError("Nothing to resume");
        return false;
    }
    if (!recordState.queue->Start()) {
        Utils::LogError("Error restarting audio queue");
        return false;
    }
    hasData = false;
    m_nQuietTicks = 0;
    return true;
}

f32 Recorder::averagePower()
{
    CaptureLevelMeter meter;
    if (!recordState.queue || !recordState.queue->GetLevelMeter(meter)) {
        Utils::LogError("Error retrieving meter data");
        return 0.0f;
    }
    return meter.m_fAveragePower;
}

f32 Recorder::peakPower()
{
    CaptureLevelMeter meter;
    if (!recordState.queue || !recordState.queue->GetLevelMeter(meter)) {
        Utils::LogError("Error retrieving meter data");
        return 0.0f;
    }
    return meter.m_fPeakPower;
}

f32 Recorder::currentTime()
{
    f64 sampleTime = 0.0;
    if (!recordState.queue || !recordState.queue->GetCurrentTime(sampleTime)) {
        Utils::LogError("Error: Could not retrieve current time");
        return 0.0f;
    }
    return f32(sampleTime / recordState.dataFormat.m_fSampleRate);
}

// A callback may stop, restart or close the capture: the loop reads the queue
// afresh after each buffer and ends once the recording has gone.
void Recorder::Update(f64 fNow)
{
    while (recordState.queue) {
        CaptureQueueBuffer* const buffer = recordState.queue->TakeFilledBuffer();
        if (!buffer)
            break;
        RecorderInputCallback(buffer);
    }
    if (m_bTimerScheduled && fNow >= m_fNextTick) {
        // Ticks missed by a slow frame are skipped, not caught up.
        m_fNextTick += STATUS_INTERVAL;
        if (m_fNextTick <= fNow)
            m_fNextTick = fNow + STATUS_INTERVAL;
        updateStatus();
    }
}

void Recorder::RecorderInputCallback(CaptureQueueBuffer* buffer)
{
    const u32 bytes = buffer->m_nAudioDataByteSize;
    const u32 bytesPerPacket = recordState.dataFormat.m_nBytesPerPacket;
    if (bytesPerPacket != 0)
        recordState.currentPacket += bytes / bytesPerPacket;
    if (!recordState.recording)
        return;
    if (u64(recordState.audioDataPtr) + bytes <= recordState.audioDataSize) {
        memcpy(recordState.audioData.get() + recordState.audioDataPtr, buffer->m_pAudioData.get(), bytes);
        recordState.queue->EnqueueBuffer(buffer);
        recordState.audioDataPtr += bytes;
        return;
    }
    // The area is full: this buffer's bytes are dropped.
    if (autoMode) {
        m_pCapture->StartPlayback();
        stopRecording();
        m_pCapture->InvokeCallback(1);
    } else {
        m_pCapture->InvokeCallback(0);
        stopRecording();
    }
}

void Recorder::updateStatus()
{
    if (m_pCapture->GetState() == Ad::AudioCapture::STATE_IDLE)
        return;
    // A playback that could not get a source ends at once.
    Ad::AudioSource* const playback = m_pCapture->GetPlaybackSource();
    if (playback || m_pCapture->GetState() == Ad::AudioCapture::STATE_PLAYING_BACK) {
        if (playback && playback->IsPlaying())
            return;
        m_pCapture->StopPlayback();
        startRecording(maxTimeInSec, autoMode);
        return;
    }
    if (averagePower() < VOICE_THRESHOLD) {
        ++m_nQuietTicks;
        if (m_nQuietTicks < QUIET_TICKS_TO_END)
            return;
        if (hasData) {
            m_pCapture->StartPlayback();
            stopRecording();
            m_pCapture->InvokeCallback(1);
        } else {
            // Quiet without voice is not kept: listening goes on over an empty area.
            m_nQuietTicks = 0;
            recordState.audioDataPtr = 0;
        }
        return;
    }
    m_nQuietTicks = 0;
    hasData = true;
    m_pCapture->SetStateCode(Ad::AudioCapture::STATE_RECORDING);
}

} // namespace OAL

#pragma once
// The microphone capture held by the audio device: a recorder over one input
// queue while open, the state of the recording, the playback of auto mode and
// the two callbacks. The device's Update pumps it on the main thread (filled
// queue buffers, then the status timer of auto mode), as a run loop would.
// Record permission is asked when it opens; a denial shows an alert through
// the dialog layer and leaves the capture open.
#include <functional>
#include <memory>

#include "Engine/Audio/ad_AudioCapture.h"
#include "LibAux/Audio/oal_CaptureInput.h"

namespace OAL {

class Recorder;

class AQAudioCapture : public Ad::AudioCapture
{
public:
    // Seconds on a steady clock; only differences count.
    typedef std::function<f64()> Clock;

    // Fixed recording format.
    static constexpr u32 SAMPLE_RATE = 11025;
    static constexpr u32 CHANNELS = 1;
    static constexpr u32 BITS_PER_SAMPLE = 16;

    AQAudioCapture();
    // Tears the recorder down and releases the callbacks and the playback.
    ~AQAudioCapture() override;
    AQAudioCapture(const AQAudioCapture&) = delete;
    AQAudioCapture& operator=(const AQAudioCapture&) = delete;

    // Asks for record permission and makes the recorder; 0 (also when open).
    u32 OpenDevice() override;
    // Stops and releases the recorder with its timer, releases both callbacks
    // and the playback, goes idle and puts the session category back to
    // ambient: 0.
    u32 CloseDevice() override;
    bool IsOpen() override;
    u32 GetState() override;
    bool Start(u32 nMaxSeconds, bool bAutoMode) override;
    // Releases the playback and stops the recording: idle.
    void Stop() override;
    // Pauses the queue (the recording stays started) and releases the playback.
    void Pause() override;
    void Reserved() override;
    // Writes the recording to the documents-folder file through a temporary
    // file: 0, or 31 (logged) when closed, for a name that is not a plain file
    // name, or when the file was not written.
    u32 Save(const Utils::String& fileName) override;
    // A new, stopped source over a saved recording; null (logged) for a name
    // that is not a plain file name, a missing, short or cut file, or samples
    // no buffer plays. Works open or closed; needs the device initialised.
    Ad::AudioSource* Load(const Utils::String& fileName) override;
    float GetPitch() override;
    void SetPitch(float fPitch) override;
    // Index 0 or 1; the callback of any other index is released at once.
    void SetCallback(u32 nIndex, Utils::CFuncPtrWrapper* callback) override;

    // The run loop's turn, once a frame on the main thread.
    void Update();

    // The playback of auto mode, null when none plays; no reference added.
    Ad::AudioSource* GetPlaybackSource() const { return m_pSource; }
    // Makes the inputs later recordings read (null: the microphone through
    // SDL); answers the previous factory.
    CaptureInput::Factory SetInputFactory(const CaptureInput::Factory& factory);
    // The clock of the status timer (null: the steady clock); answers the previous one.
    Clock SetClock(const Clock& clock);

private:
    friend class Recorder;

    // Plays what the recorder holds at the capture's pitch: state 3.
    void StartPlayback();
    // Releases the playback: state 1.
    void StopPlayback();
    void ReleaseSource();
    void InvokeCallback(u32 nIndex);
    void SetStateCode(u32 nState) { m_nState = nState; }
    const CaptureInput::Factory& GetInputFactory() const { return m_InputFactory; }
    f64 Now() const;
    // The answer to the record permission request.
    void OnRecordPermission(bool bGranted);

    std::unique_ptr<Recorder> m_pRecorder; // null while closed
    float m_fPitch = 1.0f;
    u32 m_nState = STATE_IDLE;
    Utils::CFuncPtrWrapper* m_pCallbacks[2] = {nullptr, nullptr};
    u32 m_nSampleRate = 0;
    u32 m_nChannels = 0;
    u32 m_nBitsPerSample = 0;
    Ad::AudioSource* m_pSource = nullptr; // the playback; one reference
    CaptureInput::Factory m_InputFactory;
    Clock m_Clock;
    u32 m_nUpdateDepth = 0;                       // Update is running (a callback may close the capture)
    std::unique_ptr<Recorder> m_pClosedRecorder;  // closed inside Update; freed when Update returns
};

} // namespace OAL

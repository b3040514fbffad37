#include "LibAux/Audio/oal_AQAudioCapture.h"

#include <chrono>
#include <vector>

#include "Engine/Audio/ad_AudioBuffer.h"
#include "Engine/Audio/ad_AudioSource.h"
#include "LibAux/Audio/oal_ALAudioDevice.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "LibAux/Audio/oal_CaptureFile.h"
#include "LibAux/Audio/oal_CaptureFormat.h"
#include "LibAux/Audio/oal_Recorder.h"
#include "LibAux/Audio/oal_SDLCaptureInput.h"
#include "LibAux/Shell/aux_DialogLayer.h"
#include "Tier0/Utils/util_Callback.h"
#include "Tier0/Utils/util_Debug.h"
#include "Tier0/Utils/util_FileName.h"
#include "Tier0/Utils/util_MemFile.h"
#include "Tier0/Utils/util_ReplaceFile.h"

namespace OAL {

namespace {

f64 SteadySeconds()
{
    return std::chrono::duration<f64>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A capture file name must stay inside the documents folder.
bool CheckFileName(const Utils::String& fileName, const char* operation)
{
    if (Utils::IsPlainFileName(fileName))
        return true;
    Utils::LogError("AQAudioCapture::%s: [%s] is not a plain file name.", operation, fileName.c_str());
    return false;
}

// Queue buffers end anywhere, so a recording may end inside a sample, which
// OpenAL refuses: the buffer gets its whole frames.
u32 WholeFrameBytes(u32 nBytes, u32 nChannels, u32 nBitsPerSample)
{
    const u32 frameBytes = CaptureFormat::Make(1, nChannels, nBitsPerSample).m_nBytesPerFrame;
    return frameBytes > 0 ? nBytes - nBytes % frameBytes : nBytes;
}

} // namespace

AQAudioCapture::AQAudioCapture() : m_InputFactory(SDLCaptureInput::Create), m_Clock(SteadySeconds) {}

AQAudioCapture::~AQAudioCapture()
{
    m_pRecorder.reset();
    m_pClosedRecorder.reset();
    ReleaseSource();
    for (Utils::CFuncPtrWrapper*& callback : m_pCallbacks)
        Utils::SafeRelease(callback);
}

CaptureInput::Factory AQAudioCapture::SetInputFactory(const CaptureInput::Factory& factory)
{
    CaptureInput::Factory previous = m_InputFactory;
    m_InputFactory = factory ? factory : CaptureInput::Factory(SDLCaptureInput::Create);
    return previous;
}

AQAudioCapture::Clock AQAudioCapture::SetClock(const Clock& clock)
{
    Clock previous = m_Clock;
    m_Clock = clock ? clock : Clock(SteadySeconds);
    return previous;
}

f64 AQAudioCapture::Now() const
{
    return m_Clock();
}

u32 AQAudioCapture::OpenDevice()
{
    if (m_pRecorder)
        return RESULT_OK;
    Utils::Log("AQAudioCapture::OpenDevice");
    AudioSession* const session = AudioSession::getInstance();
    OnRecordPermission(session->RequestRecordPermission());
    session->SetCategory(AudioSession::CATEGORY_PLAY_AND_RECORD);
    session->SetDefaultToSpeaker(true);

    m_nSampleRate = SAMPLE_RATE;
    m_nChannels = CHANNELS;
    m_nBitsPerSample = BITS_PER_SAMPLE;
    m_pRecorder.reset(new Recorder(this));
    m_pRecorder->setupAudioFormat(m_nSampleRate, m_nChannels, m_nBitsPerSample);
    return RESULT_OK;
}

// Shown through the dialog layer itself: a message-box question waiting for
// its answer keeps its callbacks.
void AQAudioCapture::OnRecordPermission(bool bGranted)
{
    if (bGranted) {
        Utils::Log("Microphone is enabled..");
        return;
    }
    Utils::Log("Microphone is disabled..");
    const std::vector<Utils::String> buttons = {Utils::String("Dismiss")};
    Aux::DialogLayer::getInstance()->Show(Utils::String("Microphone Access Denied"),
                                          Utils::String("This app requires access to your device's Microphone.\n\n"
                                                        "Please enable Microphone access for this app in Settings / "
                                                        "Privacy / Microphone"),
                                          buttons, nullptr);
}

// Nothing of the recording outlives the close: no timer keeps ticking and no
// playback keeps its source.
u32 AQAudioCapture::CloseDevice()
{
    if (m_pRecorder) {
        m_pRecorder->stopRecording();
        m_pRecorder->InvalidateTimer();
        // A callback inside Update may close the capture: the recorder running it goes when Update returns.
        if (m_nUpdateDepth > 0)
            m_pClosedRecorder = std::move(m_pRecorder);
        m_pRecorder.reset();
    }
    for (Utils::CFuncPtrWrapper*& callback : m_pCallbacks)
        Utils::SafeRelease(callback);
    ReleaseSource();
    m_nState = STATE_IDLE;
    AudioSession::getInstance()->SetCategory(AudioSession::CATEGORY_AMBIENT);
    return RESULT_OK;
}

bool AQAudioCapture::IsOpen()
{
    return m_pRecorder != nullptr;
}

u32 AQAudioCapture::GetState()
{
    return m_nState;
}

bool AQAudioCapture::Start(u32 nMaxSeconds, bool bAutoMode)
{
    if (!m_pRecorder)
        return false;
    return m_pRecorder->startRecording(u64(nMaxSeconds), bAutoMode);
}

void AQAudioCapture::Stop()
{
    if (!m_pRecorder)
        return;
    ReleaseSource();
    m_pRecorder->stopRecording();
    m_nState = STATE_IDLE;
}

void AQAudioCapture::Pause()
{
    if (!m_pRecorder)
        return;
    m_pRecorder->pause();
    m_nState = STATE_PAUSED;
    ReleaseSource();
}

void AQAudioCapture::Reserved() {}

void AQAudioCapture::Update()
{
    if (!m_pRecorder)
        return;
    ++m_nUpdateDepth;
    m_pRecorder->Update(Now());
    --m_nUpdateDepth;
    if (m_nUpdateDepth == 0)
        m_pClosedRecorder.reset();
}

u32 AQAudioCapture::Save(const Utils::String& fileName)
{
    if (!CheckFileName(fileName, "Save"))
        return RESULT_FAIL;
    if (!m_pRecorder) {
        Utils::LogError("AQAudioCapture::Save: the capture is closed; [%s] is not written.", fileName.c_str());
        return RESULT_FAIL;
    }
    const Recorder::RecordState& state = m_pRecorder->getRecordState();
    CaptureFileHeader header;
    header.m_nSampleRate = m_nSampleRate;
    header.m_nChannels = m_nChannels;
    header.m_nBitsPerSample = m_nBitsPerSample;
    header.m_nDataSize = state.audioDataPtr;
    Utils::MemFileWriter* const writer = Utils::MemFileWriter::Create();
    WriteCaptureFile(*writer, header, state.audioData.get());
    const Utils::ReplaceFileResult result =
        Utils::ReplaceFile(Utils::GetDocumentPath(fileName), writer->GetData(), writer->GetSize(), CAPTURE_FILE_MODE);
    writer->Release();
    if (result != Utils::ReplaceFileResult::OK) {
        Utils::LogError("AQAudioCapture::Save: [%s] cannot be written.", fileName.c_str());
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

Ad::AudioSource* AQAudioCapture::Load(const Utils::String& fileName)
{
    if (!CheckFileName(fileName, "Load"))
        return nullptr;
    Utils::MemFileReader* const reader = Utils::MemFileReader::CreateFromFile(fileName);
    if (!reader)
        return nullptr;
    CaptureFileHeader header;
    std::vector<u8> samples;
    const bool bRead = ReadCaptureFileHeader(*reader, fileName.c_str(), header);
    if (bRead) {
        samples.resize(header.m_nDataSize);
        reader->Read(samples.data(), header.m_nDataSize);
    }
    reader->Release();
    if (!bRead)
        return nullptr;

    ALAudioDevice* const device = ALAudioDevice::getInstance();
    Ad::AudioBuffer* buffer =
        static_cast<Ad::AudioBuffer*>(device->GetResourceManager().CreateResource(ALBufferDesc::TYPE_ID));
    if (!buffer) {
        Utils::LogError("AQAudioCapture::Load: no audio buffer for [%s]; is the device initialised?", fileName.c_str());
        return nullptr;
    }
    const u32 playable = WholeFrameBytes(header.m_nDataSize, header.m_nChannels, header.m_nBitsPerSample);
    if (buffer->CreateFromMemory(header.m_nSampleRate, header.m_nChannels, header.m_nBitsPerSample, samples.data(),
                                 playable) != RESULT_OK) {
        Utils::LogError("AQAudioCapture::Load: [%s] holds %u channels of %u bits at %u Hz, which do not play.",
                        fileName.c_str(), header.m_nChannels, header.m_nBitsPerSample, header.m_nSampleRate);
        buffer->Release();
        return nullptr;
    }
    return device->CreateSource(buffer, 1);
}

float AQAudioCapture::GetPitch()
{
    return m_fPitch;
}

void AQAudioCapture::SetPitch(float fPitch)
{
    m_fPitch = fPitch;
}

void AQAudioCapture::SetCallback(u32 nIndex, Utils::CFuncPtrWrapper* callback)
{
    if (nIndex >= 2) {
        Utils::SafeRelease(callback);
        return;
    }
    Utils::SafeRelease(m_pCallbacks[nIndex]);
    m_pCallbacks[nIndex] = callback;
}

// Held for the call: the callback may replace itself or close the capture.
void AQAudioCapture::InvokeCallback(u32 nIndex)
{
    Utils::CFuncPtrWrapper* const callback = m_pCallbacks[nIndex];
    if (!callback)
        return;
    callback->AddRef();
    callback->Invoke(0, 0);
    callback->Release();
}

void AQAudioCapture::StartPlayback()
{
    ALAudioDevice* const device = ALAudioDevice::getInstance();
    Ad::AudioBuffer* buffer =
        static_cast<Ad::AudioBuffer*>(device->GetResourceManager().CreateResource(ALBufferDesc::TYPE_ID));
    if (buffer) {
        const Recorder::RecordState& state = m_pRecorder->getRecordState();
        buffer->CreateFromMemory(m_nSampleRate, m_nChannels, m_nBitsPerSample, state.audioData.get(),
                                 WholeFrameBytes(state.audioDataPtr, m_nChannels, m_nBitsPerSample));
        ReleaseSource();
        m_pSource = device->CreateSource(buffer, 1);
    }
    if (m_pSource) {
        m_pSource->SetPitch(m_fPitch);
        m_pSource->Play();
    } else {
        Utils::LogError("AQAudioCapture: the recording cannot be played back.");
    }
    m_nState = STATE_PLAYING_BACK;
}

void AQAudioCapture::StopPlayback()
{
    ReleaseSource();
    m_nState = STATE_LISTENING;
}

void AQAudioCapture::ReleaseSource()
{
    Utils::SafeRelease(m_pSource);
}

} // namespace OAL

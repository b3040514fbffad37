#include "LibAux/Audio/oal_ALAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <pthread.h>

#include <chrono>
#include <cmath>
#include <system_error>

#include "LibAux/Audio/oal_ALAudioSource.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALSourceManager.h"
#include "LibAux/Audio/oal_ALStreamNanager.h"
#include "LibAux/Audio/oal_AudioDelegate.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "Engine/Audio/ad_AudioBuffer.h"
#include "Tier0/Platform/util_Thread.h"
#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

const i32 MAX_CHANNELS = 256;

struct Capability
{
    u32 bit;
    const char* name;
    bool onDevice; // asked of the device (ALC) rather than of the current context (AL)
};

const Capability CAPABILITIES[] = {
    {Ad::AudioDevice::CAPS_CAPTURE, "ALC_EXT_CAPTURE", true},
    {Ad::AudioDevice::CAPS_EFX, "ALC_EXT_EFX", true},
    {Ad::AudioDevice::CAPS_OFFSET, "AL_EXT_OFFSET", false},
    {Ad::AudioDevice::CAPS_LINEAR_DISTANCE, "AL_EXT_LINEAR_DISTANCE", false},
    {Ad::AudioDevice::CAPS_EXPONENT_DISTANCE, "AL_EXT_EXPONENT_DISTANCE", false},
    {Ad::AudioDevice::CAPS_EAX2, "EAX2.0", false},
    {Ad::AudioDevice::CAPS_EAX3, "EAX3.0", false},
    {Ad::AudioDevice::CAPS_EAX4, "EAX4.0", false},
    {Ad::AudioDevice::CAPS_EAX5, "EAX5.0", false},
    {Ad::AudioDevice::CAPS_EAX_RAM, "EAX-RAM", false},
};

ALCdevice* AsDevice(void* device)
{
    return static_cast<ALCdevice*>(device);
}

ALCcontext* AsContext(void* context)
{
    return static_cast<ALCcontext*>(context);
}

// OpenAL refuses these (and would leave an error pending for the next caller to trip on).
bool IsUsableFactor(float value)
{
    return value >= 0.0f && std::isfinite(value);
}

} // namespace

const char* const ALAudioDevice::THREAD_NAME = "audio-thread";

ALAudioDevice* ALAudioDevice::getInstance()
{
    static ALAudioDevice device;
    return &device;
}

Ad::AudioDevice* GetAudioDevice()
{
    return ALAudioDevice::getInstance();
}

ALAudioDevice::ALAudioDevice()
{
    ALStreamNanager::getInstance();
    ALSourceManager::getInstance();
    AudioSession::getInstance();
}

ALAudioDevice::~ALAudioDevice()
{
    StopThread();
}

u32 ALAudioDevice::Initialize(Vfs::FileSystem* fileSystem, void*)
{
    if (m_bInitialized)
        return RESULT_OK;
    m_ResourceManager.Initialize(fileSystem);
    m_ResourceManager.RegisterResourceDesc(new ALBufferDesc);

    AudioSession* const session = AudioSession::getInstance();
    session->SetCategory(AudioSession::CATEGORY_AMBIENT);
    session->SetActive(true);
    AudioDelegate::sharedInstance();

    ProbeDefaultDevice();
    if (m_DriverList.empty()) {
        Utils::Log("No audio deivce availabel!");
        return RESULT_FAIL;
    }
    const AudioDriverInfo& driver = m_DriverList[0];
    Utils::Log("Using 1st audio deivce [%s].", driver.m_strName.c_str());
    Utils::Log("Device MajorVersion [%d], MinorVersion [%d] MaxChannels [%d].", driver.m_nMajorVersion,
               driver.m_nMinorVersion, driver.m_nMaxChannels);
    Open(0);
    StartThread();
    m_bInitialized = true;
    return RESULT_OK;
}

// Only the default output is probed, so the list holds at most one record.
void ALAudioDevice::ProbeDefaultDevice()
{
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT") != ALC_TRUE)
        return;
    const ALCchar* const names = alcGetString(nullptr, ALC_DEVICE_SPECIFIER);
    const ALCchar* const defaultName = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    Utils::Log("Found default audio device [%s].", defaultName ? defaultName : "");
    Utils::Log("Now enumerate audio devices...");

    ALCdevice* const device = alcOpenDevice(nullptr);
    if (!device)
        return;
    ALCcontext* const context = alcCreateContext(device, nullptr);
    if (!context) {
        alcCloseDevice(device);
        return;
    }
    alcMakeContextCurrent(context);
    Utils::Log("Check device [%s] at index [%d].", names ? names : "", 0);

    AudioDriverInfo driver;
    const ALCchar* const name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    driver.m_strName = Utils::String(name ? name : "");
    alcGetIntegerv(device, ALC_MAJOR_VERSION, 1, &driver.m_nMajorVersion);
    alcGetIntegerv(device, ALC_MINOR_VERSION, 1, &driver.m_nMinorVersion);
    for (const Capability& capability : CAPABILITIES) {
        const int present = capability.onDevice ? alcIsExtensionPresent(device, capability.name)
                                                : alIsExtensionPresent(capability.name);
        if (present == 1)
            driver.m_nCapsFlags |= capability.bit;
    }
    driver.m_nMaxChannels = MAX_CHANNELS;
    m_DriverList.push_back(driver);

    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}

u32 ALAudioDevice::Open(u32 nDriverIndex)
{
    if (m_DriverList.empty())
        return RESULT_FAIL;
    const u32 index = nDriverIndex < m_DriverList.size() ? nDriverIndex : 0;
    // The audio thread must not be inside a pass while the context changes.
    Utils::ScopedLock streams(ALStreamNanager::getInstance()->GetLock());
    CloseOutput();
    m_nDriverIndex = i32(index);
    ALCdevice* const device = alcOpenDevice(m_DriverList[index].m_strName.c_str());
    m_pDevice = device;
    if (!device) {
        Utils::Log("ALAudio: no OpenAL devices found.");
        return RESULT_FAIL;
    }
    ALCcontext* const context = alcCreateContext(device, nullptr);
    m_pContext = context;
    if (!context) {
        Utils::Log("ALAudio: context creation failed.");
        return RESULT_FAIL;
    }
    alcMakeContextCurrent(context);
    if (CheckALError(Utils::String("Init"), true)) {
        Utils::Log("ALAudio: alcMakeContextCurrent failed.");
        return RESULT_FAIL;
    }
    return RESULT_OK;
}

void ALAudioDevice::CloseOutput()
{
    if (m_pContext) {
        alcProcessContext(AsContext(m_pContext));
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(AsContext(m_pContext));
        m_pContext = nullptr;
    }
    if (m_pDevice) {
        alcCloseDevice(AsDevice(m_pDevice));
        m_pDevice = nullptr;
    }
}

u32 ALAudioDevice::Close()
{
    StopThread();
    m_Pool.Clear();
    // The music's output lives in the context about to go.
    m_BGM.ReleasePlayers();
    m_ResourceManager.Shutdown();
    CloseOutput();
    m_DriverList.clear();
    m_bInitialized = false;
    return RESULT_OK;
}

void ALAudioDevice::StartThread()
{
    m_bStop = false;
    m_pThread = Utils::Runnable::Create(Utils::MakeCallback(this, &ALAudioDevice::ThreadProc), false);
    Utils::Runnable* const body = m_pThread;
    try {
        m_Thread = std::thread([body] { body->Run(); });
        pthread_setname_np(m_Thread.native_handle(), THREAD_NAME);
    } catch (const std::system_error& error) {
        Utils::LogError("ALAudio: the audio thread cannot start (%s); streams will not be refilled.", error.what());
        Utils::SafeRelease(m_pThread);
    }
}

// The flag is set under the sleep's mutex, so the thread either sees it before
// it waits or is woken by the notice.
void ALAudioDevice::StopThread()
{
    {
        std::lock_guard<std::mutex> lock(m_WakeMutex);
        m_bStop = true;
    }
    m_Wake.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    Utils::SafeRelease(m_pThread);
}

u64 ALAudioDevice::ThreadProc(u64, u64, u64)
{
    while (!m_bStop) {
        ALStreamNanager::getInstance()->Update();
        m_BGM.UpdateStream();
        {
            std::unique_lock<std::mutex> lock(m_WakeMutex);
            m_Wake.wait_for(lock, std::chrono::milliseconds(THREAD_PASS_MS), [this] { return m_bStop.load(); });
        }
        m_BGM.UpdateFade();
    }
    return 0;
}

void ALAudioDevice::Update()
{
    m_Pool.Update();
    m_Capture.Update();
}

Ad::AudioSource* ALAudioDevice::CreateSource(Ad::AudioBuffer* buffer, u32 nFlags)
{
    if (!buffer)
        return nullptr;
    ALAudioSource* source = new ALAudioSource(buffer, nFlags);
    if (source->Init() != RESULT_OK)
        Utils::SafeRelease(source);
    return source;
}

void ALAudioDevice::SetMasterVolume(float fVolume)
{
    m_fMasterVolume = fVolume >= 0.0f && std::isfinite(fVolume) ? fVolume : 0.0f;
    ALSourceManager::getInstance()->UpdateVolumes();
    m_BGM.SetVolume(m_BGM.GetVolume());
}

void ALAudioDevice::Suspend()
{
    m_BGM.OnSuspend();
    if (m_pContext)
        alcSuspendContext(AsContext(m_pContext));
    alcMakeContextCurrent(nullptr);
    AudioSession::getInstance()->SetActive(false);
}

void ALAudioDevice::Resume()
{
    AudioSession* const session = AudioSession::getInstance();
    session->SetCategory(AudioSession::CATEGORY_AMBIENT);
    session->SetActive(true);
    if (m_pContext) {
        alcMakeContextCurrent(AsContext(m_pContext));
        alcProcessContext(AsContext(m_pContext));
    }
    m_BGM.OnResume();
}

void ALAudioDevice::SetDopplerFactor(float fFactor)
{
    if (!IsUsableFactor(fFactor)) {
        Utils::LogError("ALAudio: Doppler factor %g refused; %g kept.", double(fFactor), double(m_fDopplerFactor));
        return;
    }
    alDopplerFactor(fFactor);
    m_fDopplerFactor = fFactor;
}

void ALAudioDevice::SetDopplerVelocity(float fVelocity)
{
    if (!IsUsableFactor(fVelocity)) {
        Utils::LogError("ALAudio: Doppler velocity %g refused; %g kept.", double(fVelocity),
                        double(m_fDopplerVelocity));
        return;
    }
    alDopplerVelocity(fVelocity);
    m_fDopplerVelocity = fVelocity;
}

} // namespace OAL

// The OpenAL audio device on OpenAL Soft's null back end: probing and opening
// the default output, the audio thread, Close, master volume, Doppler, and
// suspend and resume through the audio session's notices. Two tests run a
// child process with another back end (none usable; the wave writer).
#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AudioDeviceFixture.h"
#include "AudioTestFiles.h"
#include "Engine/Audio/ad_AudioSource.h"
#include "LibAux/Audio/oal_ALAudioBuffer.h"
#include "LibAux/Audio/oal_ALBufferDesc.h"
#include "LibAux/Audio/oal_ALError.h"
#include "LibAux/Audio/oal_ALSourceManager.h"
#include "LibAux/Audio/oal_AudioSession.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/TempFolders.h"
#include "TestSupport/WavWriter.h"
#include "WaveOutput.h"
#include "Tier0/FileSystem/vfs_FolderContainer.h"

namespace {

using AudioTest::AudioDeviceTest;
using AudioTest::ExitWith;
using AudioTest::Bytes;
using OAL::AudioSession;

std::string DefaultDeviceName()
{
    const ALCchar* name = alcGetString(nullptr, ALC_DEFAULT_DEVICE_SPECIFIER);
    return name ? name : "";
}

TEST_F(AudioDeviceTest, MembersAnswerBeforeInitialize)
{
    EXPECT_EQ(OAL::GetAudioDevice(), Device());
    EXPECT_NE(nullptr, Device()->GetPool());
    EXPECT_NE(nullptr, Device()->GetBGM());
    EXPECT_NE(nullptr, Device()->GetListener());
    EXPECT_NE(nullptr, Device()->GetCapture());
    EXPECT_EQ(Device()->GetPool(), Device()->GetPool());
    EXPECT_FALSE(Device()->IsDisabled());
    EXPECT_EQ(1.0f, Device()->GetMasterVolume());
    EXPECT_EQ(1.0f, Device()->GetDopplerFactor());
    EXPECT_EQ(1.0f, Device()->GetDopplerVelocity());
    EXPECT_TRUE(Device()->GetDriverList().empty());
}

TEST_F(AudioDeviceTest, InitializeProbesOpensTheDefaultOutputAndStartsOneThread)
{
    TestSupport::LogCapture log;
    ASSERT_EQ(0u, Initialize());

    ASSERT_EQ(1u, Device()->GetDriverList().size());
    const Ad::AudioDevice::AudioDriverInfo& driver = Device()->GetDriverList()[0];
    const std::string name = DefaultDeviceName();
    EXPECT_EQ(name, driver.m_strName);
    EXPECT_EQ(1, driver.m_nMajorVersion);
    EXPECT_EQ(1, driver.m_nMinorVersion);
    EXPECT_EQ(256, driver.m_nMaxChannels);
    // OpenAL Soft has capture, EFX, offsets and both distance models, and no EAX.
    EXPECT_EQ(0x1Fu, driver.m_nCapsFlags);

    EXPECT_EQ((std::vector<std::string>{"Found default audio device [" + name + "].", "Now enumerate audio devices...",
                                        "Check device [" + name + "] at index [0].",
                                        "Using 1st audio deivce [" + name + "].",
                                        "Device MajorVersion [1], MinorVersion [1] MaxChannels [256]."}),
              log.lines());
    EXPECT_NE(nullptr, alcGetCurrentContext());
    EXPECT_EQ(AudioSession::CATEGORY_AMBIENT, AudioSession::getInstance()->GetCategory());
    EXPECT_TRUE(AudioSession::getInstance()->IsActive());
    EXPECT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
}

TEST_F(AudioDeviceTest, ASecondInitializeChangesNothing)
{
    ASSERT_EQ(0u, Initialize());
    ALCcontext* const context = alcGetCurrentContext();
    TestSupport::LogCapture log;
    EXPECT_EQ(0u, Initialize());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(1u, Device()->GetDriverList().size());
    EXPECT_EQ(context, alcGetCurrentContext());
    EXPECT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
}

TEST_F(AudioDeviceTest, CloseEndsTheThreadAtOnceAndClosesTheOutput)
{
    ASSERT_EQ(0u, Initialize());
    ASSERT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0u, Device()->Close());
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(500)); // the thread is woken, not waited out
    EXPECT_EQ(0, AudioTest::AudioThreadsAfterClose());
    EXPECT_EQ(nullptr, alcGetCurrentContext());
    EXPECT_TRUE(Device()->GetDriverList().empty());
    EXPECT_EQ(31u, Device()->Open(0));

    // Initialised again after a Close, with one thread again.
    ASSERT_EQ(0u, Initialize());
    EXPECT_EQ(1u, Device()->GetDriverList().size());
    EXPECT_EQ(1, AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME));
}

TEST_F(AudioDeviceTest, CloseOnANeverOpenedDeviceAnswersZero)
{
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(0u, Device()->Close());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    EXPECT_EQ(31u, Device()->Open(0));
}

TEST_F(AudioDeviceTest, OpenOnAnEmptyListFailsSilently)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(31u, Device()->Open(0));
    EXPECT_EQ(31u, Device()->Open(3));
    EXPECT_TRUE(log.lines().empty());
}

// OpenAL Soft checks every handle against its live lists, so a handle it no
// longer knows shows that the output open before was closed, not leaked.
TEST_F(AudioDeviceTest, OpenClosesTheOutputOpenBeforeAndTakesRecordZeroPastTheList)
{
    ASSERT_EQ(0u, Initialize());
    for (u32 index : {0u, 1u, 7u}) {
        SCOPED_TRACE(index);
        ALCcontext* const oldContext = alcGetCurrentContext();
        ASSERT_NE(nullptr, oldContext);
        ALCdevice* const oldDevice = alcGetContextsDevice(oldContext);
        ASSERT_NE(nullptr, oldDevice);
        EXPECT_EQ(0u, Device()->Open(index));
        ALCcontext* const newContext = alcGetCurrentContext();
        ASSERT_NE(nullptr, newContext);
        alcGetError(nullptr);
        EXPECT_EQ(nullptr, alcGetContextsDevice(oldContext == newContext ? nullptr : oldContext));
        EXPECT_EQ(ALC_INVALID_CONTEXT, alcGetError(nullptr));
        if (alcGetContextsDevice(newContext) != oldDevice) {
            ALCint frequency = 0;
            alcGetIntegerv(oldDevice, ALC_FREQUENCY, 1, &frequency);
            EXPECT_EQ(ALC_INVALID_DEVICE, alcGetError(nullptr));
        }
    }
}

// ---- master volume and Doppler --------------------------------------------------

// A source that keeps an OpenAL source's gain at master volume x its volume.
class GainSource : public Ad::AudioSource
{
public:
    explicit GainSource(float fVolume) : m_fVolume(fVolume)
    {
        alGenSources(1, &m_nSource);
        OAL::ALSourceManager::getInstance()->Add(this);
        SetVolume(fVolume);
    }

    float Gain() const
    {
        ALfloat gain = -1.0f;
        alGetSourcef(m_nSource, AL_GAIN, &gain);
        return gain;
    }
    int m_nVolumeSets = 0;

    u32 Play() override { return 0; }
    u32 Pause() override { return 0; }
    u32 Stop() override { return 0; }
    u32 Rewind() override { return 0; }
    bool IsPlaying() override { return false; }
    bool IsPaused() override { return false; }
    bool IsStopped() override { return false; }
    bool IsLooping() override { return false; }
    void SetLoop(bool) override {}
    Ad::AudioBuffer* GetBuffer() override { return nullptr; }
    float GetVolume() override { return m_fVolume; }
    void SetVolume(float fVolume) override
    {
        ++m_nVolumeSets;
        m_fVolume = fVolume;
        alSourcef(m_nSource, AL_GAIN, OAL::ALAudioDevice::getInstance()->GetMasterVolume() * fVolume);
    }
    float GetPitch() override { return 1.0f; }
    void SetPitch(float) override {}
    Math::Vector3 GetPosition() override { return Math::Vector3(); }
    u32 SetPosition(const Math::Vector3&) override { return 31; }
    Math::Vector3 GetVelocity() override { return Math::Vector3(); }
    u32 SetVelocity(const Math::Vector3&) override { return 31; }
    void SetMaxDistance(float) override {}
    float GetMaxDistance() override { return 0.0f; }

protected:
    ~GainSource() override
    {
        OAL::ALSourceManager::getInstance()->Remove(this);
        alDeleteSources(1, &m_nSource);
    }

private:
    float m_fVolume;
    ALuint m_nSource = 0;
};

struct ReleaseSource
{
    void operator()(GainSource* source) const { source->Release(); }
};

TEST_F(AudioDeviceTest, MasterVolumeReachesLiveSourcesAndIsNeverNegative)
{
    ASSERT_EQ(0u, Initialize());
    std::unique_ptr<GainSource, ReleaseSource> source(new GainSource(0.8f));
    EXPECT_FLOAT_EQ(0.8f, source->Gain());

    Device()->SetMasterVolume(0.5f);
    EXPECT_EQ(0.5f, Device()->GetMasterVolume());
    EXPECT_FLOAT_EQ(0.4f, source->Gain());
    EXPECT_EQ(0.8f, source->GetVolume());

    // A negative gain would leave an OpenAL error for the next caller to trip on.
    for (float volume : {-0.5f, -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(volume);
        Device()->SetMasterVolume(volume);
        EXPECT_EQ(0.0f, Device()->GetMasterVolume());
        EXPECT_EQ(0.0f, source->Gain());
        EXPECT_FALSE(OAL::CheckALError(Utils::String("master volume"), true));
    }
    Device()->SetMasterVolume(2.0f);
    EXPECT_FLOAT_EQ(1.6f, source->Gain());
    source.reset();
    EXPECT_TRUE(OAL::ALSourceManager::getInstance()->GetSources().empty());
}

TEST_F(AudioDeviceTest, DopplerValuesReachOpenALAndRefusedOnesAreKeptOut)
{
    ASSERT_EQ(0u, Initialize());
    Device()->SetDopplerFactor(2.5f);
    Device()->SetDopplerVelocity(3.0f);
    EXPECT_EQ(2.5f, Device()->GetDopplerFactor());
    EXPECT_EQ(3.0f, Device()->GetDopplerVelocity());
    EXPECT_EQ(2.5f, alGetFloat(AL_DOPPLER_FACTOR));
    EXPECT_EQ(3.0f, alGetFloat(AL_DOPPLER_VELOCITY));

    TestSupport::LogCapture log;
    Device()->SetDopplerFactor(-1.0f);
    Device()->SetDopplerVelocity(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(2.5f, Device()->GetDopplerFactor());
    EXPECT_EQ(3.0f, Device()->GetDopplerVelocity());
    EXPECT_FALSE(OAL::CheckALError(Utils::String("Doppler"), true));
    EXPECT_TRUE(log.has("ALAudio: Doppler factor -1 refused; 2.5 kept."));
    EXPECT_TRUE(log.has("ALAudio: Doppler velocity nan refused; 3 kept."));
}

// ---- suspend and resume ------------------------------------------------------------

TEST_F(AudioDeviceTest, SuspendLetsGoOfTheContextAndResumeTakesItBack)
{
    ASSERT_EQ(0u, Initialize());
    ALCcontext* const context = alcGetCurrentContext();
    Device()->Suspend();
    EXPECT_EQ(nullptr, alcGetCurrentContext());
    EXPECT_FALSE(AudioSession::getInstance()->IsActive());
    // The capture's recording category does not survive a resume.
    AudioSession::getInstance()->SetCategory(AudioSession::CATEGORY_PLAY_AND_RECORD);
    Device()->Resume();
    EXPECT_EQ(context, alcGetCurrentContext());
    EXPECT_TRUE(AudioSession::getInstance()->IsActive());
    EXPECT_EQ(AudioSession::CATEGORY_AMBIENT, AudioSession::getInstance()->GetCategory());
}

struct Notice
{
    enum Kind
    {
        INTERRUPTION,
        ACTIVE
    } kind;
    u32 type;         // for interruptions
    bool bSuspended;  // the device's state after the notice
};

struct NoticeCase
{
    const char* what;
    std::vector<Notice> notices;
};

// Sound comes back only once the interruption has ended and the application
// has become active, in either order.
TEST_F(AudioDeviceTest, InterruptionsSuspendUntilEndedAndActiveAgain)
{
    ASSERT_EQ(0u, Initialize());
    ALCcontext* const context = alcGetCurrentContext();
    const u32 BEGAN = AudioSession::INTERRUPTION_BEGAN, ENDED = AudioSession::INTERRUPTION_ENDED;
    const Notice::Kind I = Notice::INTERRUPTION, A = Notice::ACTIVE;
    const NoticeCase cases[] = {
        {"ended, then active", {{I, BEGAN, true}, {I, ENDED, true}, {A, 0, false}}},
        {"active, then ended", {{I, BEGAN, true}, {A, 0, true}, {I, ENDED, false}}},
        {"ended long before active", {{I, BEGAN, true}, {I, ENDED, true}, {I, 7, true}, {A, 0, false}}},
        {"another type changes nothing", {{I, 7, false}, {I, BEGAN, true}, {I, 2, true}, {I, ENDED, true}, {A, 0, false}}},
        {"active with nothing ended", {{A, 0, false}, {I, BEGAN, true}, {A, 0, true}, {A, 0, true}, {I, ENDED, false}}},
    };
    AudioSession* const session = AudioSession::getInstance();
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (size_t i = 0; i < c.notices.size(); ++i) {
            SCOPED_TRACE(i);
            const Notice& notice = c.notices[i];
            if (notice.kind == Notice::INTERRUPTION)
                session->PostInterruption(notice.type);
            else
                session->PostBecameActive();
            EXPECT_EQ(notice.bSuspended ? nullptr : context, alcGetCurrentContext());
            EXPECT_EQ(!notice.bSuspended, session->IsActive());
        }
    }
}

TEST_F(AudioDeviceTest, InterruptionNoticesAreLogged)
{
    ASSERT_EQ(0u, Initialize());
    TestSupport::LogCapture log;
    AudioSession* const session = AudioSession::getInstance();
    session->PostInterruption(AudioSession::INTERRUPTION_BEGAN);
    session->PostInterruption(AudioSession::INTERRUPTION_ENDED);
    session->PostInterruption(9);
    session->PostBecameActive();
    EXPECT_EQ((std::vector<std::string>{"beginInterruption", "endInterruption", "handleBecomeActive"}), log.lines());
}

// ---- sources and buffers ----------------------------------------------------------

TEST_F(AudioDeviceTest, CreateSourceTakesOverTheBufferReference)
{
    ASSERT_EQ(0u, Initialize());
    EXPECT_EQ(nullptr, Device()->CreateSource(nullptr, 0));
    Base::Resource* const resource = Device()->GetResourceManager().CreateResource(OAL::ALBufferDesc::TYPE_ID);
    ASSERT_NE(nullptr, resource);
    resource->AddRef();
    Ad::AudioSource* const source = Device()->CreateSource(static_cast<Ad::AudioBuffer*>(resource), 2);
    ASSERT_NE(nullptr, source);
    EXPECT_EQ(resource, source->GetBuffer());
    EXPECT_EQ(2u, resource->GetRefCount());
    EXPECT_EQ(1u, OAL::ALSourceManager::getInstance()->GetSources().size());
    source->Release();
    EXPECT_EQ(1u, resource->GetRefCount());
    EXPECT_TRUE(OAL::ALSourceManager::getInstance()->GetSources().empty());
    resource->Release();
}

class AudioDeviceBufferTest : public AudioDeviceTest
{
protected:
    void SetUp() override
    {
        AudioDeviceTest::SetUp();
        m_Folder = TestSupport::MakeTempFolder("sounds");
        TestSupport::WriteFile(m_Folder + "/sfx/click.wav", TestSupport::WritePcmWav(1, 22050, 16, Bytes(400, 9)));
        TestSupport::WriteFile(m_Folder + "/sfx/LOUD.WAV", TestSupport::WritePcmWav(1, 22050, 16, Bytes(400, 9)));
        Vfs::FileSystem* const fileSystem = Vfs::FileSystem::getInstance();
        fileSystem->UnmountAll();
        ASSERT_EQ(0u, fileSystem->Mount(Vfs::FolderContainer::Create(m_Folder.c_str())));
        ASSERT_EQ(0u, Initialize());
    }

    void TearDown() override
    {
        AudioDeviceTest::TearDown();
        Vfs::FileSystem::getInstance()->UnmountAll();
        TestSupport::RemoveTree(m_Folder);
    }

    Base::Resource* LoadSound(const char* name, u32 sharing)
    {
        return Device()->GetResourceManager().LoadResource(Utils::String(name), OAL::ALBufferDesc::TYPE_ID,
                                                           OAL::ALAudioBuffer::MODE_SAMPLE, sharing);
    }

    std::string m_Folder;
};

TEST_F(AudioDeviceBufferTest, BuffersLoadThroughTheDevicesResourceManager)
{
    Base::Resource* const first = LoadSound("sfx/click.wav", Base::RESOURCE_SHARED);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, first->GetResourceDesc());
    EXPECT_EQ(1u, first->GetResourceDesc()->GetTypeId());
    EXPECT_EQ("ALAudioBuffer", first->GetResourceDesc()->GetTypeName());
    EXPECT_EQ(4u, first->GetLoadState());
    EXPECT_NE(nullptr, dynamic_cast<OAL::ALAudioBuffer*>(first));

    Base::Resource* const again = LoadSound("sfx/click.wav", Base::RESOURCE_SHARED);
    EXPECT_EQ(first, again);
    EXPECT_EQ(2u, first->GetRefCount());
    Base::Resource* const own = LoadSound("sfx/click.wav", Base::RESOURCE_EXCLUSIVE);
    Base::Resource* const ownToo = LoadSound("sfx/click.wav", Base::RESOURCE_EXCLUSIVE);
    EXPECT_NE(own, ownToo);
    EXPECT_NE(first, own);
    for (Base::Resource* resource : {first, again, own, ownToo})
        resource->Release();

    TestSupport::LogCapture log;
    EXPECT_EQ(nullptr, LoadSound("sfx/LOUD.WAV", Base::RESOURCE_SHARED));
    EXPECT_EQ(nullptr, LoadSound("sfx/missing.wav", Base::RESOURCE_SHARED));
    EXPECT_TRUE(log.has("Resource file [sfx/missing.wav] does not exist."));
}

// ---- other back ends, in a child process of their own -------------------------------
// OpenAL Soft picks its back end once per process, so these tests run their
// device in a child that starts with the back end set (a gtest death test in
// the style that starts the program anew).

void InitializeWithoutUsableDriver()
{
    TestSupport::LogCapture log;
    OAL::ALAudioDevice* const device = OAL::ALAudioDevice::getInstance();
    const u32 result = device->Initialize(Vfs::FileSystem::getInstance(), nullptr);
    const std::vector<std::string> expected = {"Found default audio device [" + DefaultDeviceName() + "].",
                                               "Now enumerate audio devices...", "No audio deivce availabel!"};
    if (result != 31)
        ExitWith(false, "Initialize answered " + std::to_string(result));
    if (log.lines() != expected)
        ExitWith(false, "logged " + testing::PrintToString(log.lines()));
    if (!device->GetDriverList().empty() || AudioTest::CountThreadsNamed(OAL::ALAudioDevice::THREAD_NAME) != 0)
        ExitWith(false, "a driver record or an audio thread");
    ExitWith(device->Close() == 0 && device->Open(0) == 31, "Close or Open after the failure");
}

TEST(AudioDeviceBackEnds, WithoutAUsableDriverInitializeFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    AudioTest::ScopedEnv drivers("ALSOFT_DRIVERS", "no-such-back-end");
    EXPECT_EXIT(InitializeWithoutUsableDriver(), testing::ExitedWithCode(0), "");
}

const int WAVE_RATE = 44100;
const double TONE_AMPLITUDE = 0.5;

// Plays a stereo tone made with the device's buffers on the device's output,
// unpanned, and closes the device, which finishes the output file.
void PlayToneOnTheWaveWriter()
{
    OAL::ALAudioDevice* const device = OAL::ALAudioDevice::getInstance();
    if (device->Initialize(Vfs::FileSystem::getInstance(), nullptr) != 0 || !alcGetCurrentContext())
        ExitWith(false, "Initialize on the wave writer");
    const Bytes pcm = TestSupport::PcmBytes(TestSupport::SineTone(WAVE_RATE / 5, 2, WAVE_RATE, 441.0, TONE_AMPLITUDE));
    Base::Resource* const resource = device->GetResourceManager().CreateResource(OAL::ALBufferDesc::TYPE_ID);
    OAL::ALAudioBuffer* const buffer = dynamic_cast<OAL::ALAudioBuffer*>(resource);
    if (!buffer || buffer->CreateFromMemory(WAVE_RATE, 2, 16, pcm.data(), u32(pcm.size())) != 0)
        ExitWith(false, "CreateFromMemory");
    ALuint source = 0;
    alGenSources(1, &source);
    alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    alSourcei(source, AL_BUFFER, ALint(buffer->GetALBuffers()[0]));
    alSourcePlay(source);
    ALint state = AL_PLAYING;
    for (int i = 0; i < 200 && state == AL_PLAYING; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        alGetSourcei(source, AL_SOURCE_STATE, &state);
    }
    alSourcei(source, AL_BUFFER, 0);
    alDeleteSources(1, &source);
    buffer->Release();
    ExitWith(state == AL_STOPPED && device->Close() == 0, "the tone did not play to its end");
}

TEST(AudioDeviceBackEnds, TheWaveWriterRecordsWhatThePlayedBufferHolds)
{
    AudioTest::WaveWriterRun run;
    run.Run([](const std::string&) { PlayToneOnTheWaveWriter(); });
    const AudioTest::WaveOutput mix = run.Read();
    EXPECT_EQ(2u, mix.channels);
    EXPECT_EQ(unsigned(WAVE_RATE), mix.rate);
    ASSERT_EQ(32u, mix.bits);
    ASSERT_GT(mix.samples.size(), size_t(WAVE_RATE / 5) * 2);

    // The tone comes through unpanned, at its own level, for as long as it lasts.
    float peak = 0.0f;
    size_t loud = 0;
    for (float sample : mix.samples) {
        peak = std::max(peak, std::fabs(sample));
        if (std::fabs(sample) > 0.05f)
            ++loud;
    }
    EXPECT_NEAR(TONE_AMPLITUDE, peak, 0.01);
    const size_t toneSamples = size_t(WAVE_RATE / 5) * 2;
    EXPECT_GT(loud, toneSamples * 8 / 10);
    EXPECT_LT(loud, toneSamples * 11 / 10);
}

} // namespace

#pragma once
// An OpenAL context on a loopback device, current while it lives: nothing
// reaches a sound card, and the test renders the mix itself as float stereo
// at the rate it chose, so played samples can be compared exactly.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <vector>

namespace AudioTest {

class LoopbackContext
{
public:
    explicit LoopbackContext(int rate)
    {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_Render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        m_pDevice = open ? open(nullptr) : nullptr;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY, rate, ALC_HRTF_SOFT, ALC_FALSE, 0};
        m_pContext = m_pDevice ? alcCreateContext(m_pDevice, attributes) : nullptr;
        if (m_pContext)
            alcMakeContextCurrent(m_pContext);
    }

    ~LoopbackContext()
    {
        alcMakeContextCurrent(nullptr);
        if (m_pContext)
            alcDestroyContext(m_pContext);
        if (m_pDevice)
            alcCloseDevice(m_pDevice);
    }

    LoopbackContext(const LoopbackContext&) = delete;
    LoopbackContext& operator=(const LoopbackContext&) = delete;

    bool IsReady() const { return m_pContext != nullptr && m_Render != nullptr; }

    // The next frames of the mix, left and right interleaved.
    std::vector<float> Render(int frames)
    {
        std::vector<float> samples(size_t(frames) * 2);
        m_Render(m_pDevice, samples.data(), frames);
        return samples;
    }

    // A source that hands its channels to the output unpanned, so a stereo
    // sound comes out sample for sample.
    static ALuint DirectSource()
    {
        ALuint source = 0;
        alGenSources(1, &source);
        alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        return source;
    }

private:
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    LPALCRENDERSAMPLESSOFT m_Render = nullptr;
};

} // namespace AudioTest

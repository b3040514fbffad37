#pragma once
// An OpenAL context on a loopback device, current while it lives: nothing
// reaches a sound card, and the test renders the mix itself as float samples
// in the channel layout (stereo unless asked) and at the rate it chose, so
// played samples can be compared exactly.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <vector>

namespace AudioTest {

class LoopbackContext
{
public:
    explicit LoopbackContext(int rate, ALCint layout = ALC_STEREO_SOFT) : m_nChannels(ChannelsOf(layout))
    {
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        m_Render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        m_pDevice = open ? open(nullptr) : nullptr;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, layout, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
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

    // Channels in a rendered frame.
    int Channels() const { return m_nChannels; }

    // The next frames of the mix, the layout's channels interleaved (left and
    // right for stereo).
    std::vector<float> Render(int frames)
    {
        std::vector<float> samples(size_t(frames) * size_t(m_nChannels));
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
    static int ChannelsOf(ALCint layout)
    {
        switch (layout) {
        case ALC_MONO_SOFT:
            return 1;
        case ALC_QUAD_SOFT:
            return 4;
        case ALC_5POINT1_SOFT:
            return 6;
        case ALC_6POINT1_SOFT:
            return 7;
        case ALC_7POINT1_SOFT:
            return 8;
        default:
            return 2;
        }
    }

    int m_nChannels;
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    LPALCRENDERSAMPLESSOFT m_Render = nullptr;
};

} // namespace AudioTest

#pragma once
// Multi-channel Ogg Vorbis files whose every channel carries a tone of its own,
// and the speaker each channel feeds in Vorbis's order and in OpenAL's, so a
// test can tell by its tone which channel came out where.
#include <string>
#include <vector>

#include "AudioTestFiles.h"
#include "TestSupport/OggWriter.h"

namespace AudioTest {

// Speakers: FL/FR front, C centre, LFE, RL/RR rear (the surround pair of 5.1),
// SL/SR side, RC rear centre.
struct SurroundLayout
{
    const char* name;
    std::vector<std::string> vorbis; // the channel order of a Vorbis stream of as many channels
    std::vector<std::string> openAL; // the order of OpenAL's format; empty: OpenAL has none
};

inline const std::vector<SurroundLayout>& SurroundLayouts()
{
    static const std::vector<SurroundLayout> layouts = {
        {"3.0", {"FL", "C", "FR"}, {}},
        {"quad", {"FL", "FR", "RL", "RR"}, {"FL", "FR", "RL", "RR"}},
        {"5.0", {"FL", "C", "FR", "RL", "RR"}, {}},
        {"5.1", {"FL", "C", "FR", "RL", "RR", "LFE"}, {"FL", "FR", "C", "LFE", "RL", "RR"}},
        {"6.1", {"FL", "C", "FR", "SL", "SR", "RC", "LFE"}, {"FL", "FR", "C", "LFE", "RC", "SL", "SR"}},
        {"7.1", {"FL", "C", "FR", "SL", "SR", "RL", "RR", "LFE"}, {"FL", "FR", "C", "LFE", "RL", "RR", "SL", "SR"}},
    };
    return layouts;
}

const double SURROUND_BASE_TONE = 250.0; // Hz; Vorbis channel c carries (c + 1) times it

// The tone of every Vorbis channel, the candidates a channel is searched for.
inline std::vector<double> SurroundTones(size_t channels)
{
    std::vector<double> tones;
    for (size_t c = 0; c < channels; ++c)
        tones.push_back(SURROUND_BASE_TONE * double(c + 1));
    return tones;
}

inline Bytes SurroundOgg(const SurroundLayout& layout, size_t frames, unsigned rate)
{
    const unsigned channels = unsigned(layout.vorbis.size());
    return TestSupport::EncodeOggVorbis(TestSupport::SineTone(frames, channels, rate, SURROUND_BASE_TONE, 0.3), channels,
                                        rate);
}

// The tone the speaker's channel must carry: that of the Vorbis channel of the same speaker.
inline double ToneOfSpeaker(const SurroundLayout& layout, const std::string& speaker)
{
    for (size_t c = 0; c < layout.vorbis.size(); ++c)
        if (layout.vorbis[c] == speaker)
            return SURROUND_BASE_TONE * double(c + 1);
    return 0.0;
}

} // namespace AudioTest

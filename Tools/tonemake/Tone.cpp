#include "Tone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "SoundSource.h"
#include "TestSupport/OggWriter.h"
#include "ToolPairs.h"

namespace Tone {

namespace {

using SoundSource::Fail;
using SoundSource::InRange;
using SoundSource::PI;
using SoundSource::RATE;

struct Tone
{
    double seconds = 0.2;
    double frequency = 440.0;
    double endFrequency = 440.0;
    bool square = false;
    double volume = 0.5;
};

std::vector<int16_t> Samples(const Tone& tone)
{
    const size_t count = size_t(tone.seconds * RATE);
    const double fadeIn = 0.005 * RATE;
    const double fadeOut = count / 5.0;
    std::vector<int16_t> samples(count);
    double phase = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / double(count);
        phase += 2.0 * PI * (tone.frequency + (tone.endFrequency - tone.frequency) * t) / RATE;
        double value = std::sin(phase);
        if (tone.square)
            value = value >= 0.0 ? 1.0 : -1.0;
        double envelope = 1.0;
        if (i < fadeIn)
            envelope = i / fadeIn;
        if (double(count - i) < fadeOut)
            envelope = std::min(envelope, double(count - i) / fadeOut);
        samples[i] = int16_t(std::lround(value * envelope * tone.volume * 32767.0));
    }
    return samples;
}

} // namespace

int Make(const std::string& source, const char* output)
{
    Tone tone;
    const int status = SoundSource::ReadLines(source, [&](const std::string& key, std::istringstream& words, int line) {
        if (key == "seconds") {
            if (!(words >> tone.seconds) || !InRange(tone.seconds, 0.01, 5.0))
                return Fail(source, line, "seconds must be 0.01 to 5");
        } else if (key == "frequency") {
            if (!(words >> tone.frequency) || !InRange(tone.frequency, 20.0, 10000.0))
                return Fail(source, line, "frequency must be 20 to 10000 Hz");
            tone.endFrequency = tone.frequency;
            if (!words.eof() && (!(words >> tone.endFrequency) || !InRange(tone.endFrequency, 20.0, 10000.0)))
                return Fail(source, line, "the slide's end must be 20 to 10000 Hz");
        } else if (key == "wave") {
            std::string wave;
            words >> wave;
            if (wave != "sine" && wave != "square")
                return Fail(source, line, "wave is sine or square");
            tone.square = wave == "square";
        } else if (key == "volume") {
            if (!(words >> tone.volume) || !InRange(tone.volume, 0.0, 1.0))
                return Fail(source, line, "volume must be 0 to 1");
        } else {
            return Fail(source, line, "unknown key [" + key + "]");
        }
        return 0;
    });
    if (status != 0)
        return status;
    const TestSupport::Bytes ogg = TestSupport::EncodeOggVorbis(Samples(tone), 1, RATE);
    return ToolPairs::WriteWhole("tonemake", output, ogg.empty() ? nullptr : ogg.data(), ogg.size()) ? 0 : 1;
}

} // namespace Tone

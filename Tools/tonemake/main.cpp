// tonemake: writes a short generated tone as an Ogg Vorbis file (mono,
// 22050 Hz), so the game's placeholder sound effects live as readable sources.
//
//   tonemake SOURCE.tone OUTPUT.ogg [SOURCE OUTPUT]...   (pairs in turn; status 1 if any failed)
//
// Source lines ('#' starts a comment line, blank lines are skipped):
//   seconds S          length, 0.01 to 5 (default 0.2)
//   frequency F [T]    pitch in Hz, 20 to 10000, sliding to T when given (default 440)
//   wave sine|square   waveform (default sine)
//   volume V           peak level, 0 to 1 (default 0.5)
// The tone fades in over 5 ms and out over its last fifth, so it never clicks.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TestSupport/OggWriter.h"
#include "ToolPairs.h"

namespace {

const unsigned RATE = 22050;
const double PI = 3.14159265358979323846;

struct Tone
{
    double seconds = 0.2;
    double frequency = 440.0;
    double endFrequency = 440.0;
    bool square = false;
    double volume = 0.5;
};

int Fail(const std::string& source, int line, const std::string& reason)
{
    std::fprintf(stderr, "tonemake: %s:%d: %s\n", source.c_str(), line, reason.c_str());
    return 1;
}

bool InRange(double value, double low, double high)
{
    return std::isfinite(value) && value >= low && value <= high;
}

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

int MakeTone(const std::string& source, const char* output)
{
    std::ifstream in(source);
    if (!in) {
        std::fprintf(stderr, "tonemake: cannot read [%s]\n", source.c_str());
        return 1;
    }
    Tone tone;
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        std::istringstream words(text);
        std::string key;
        if (!(words >> key) || key[0] == '#')
            continue;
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
    }
    const TestSupport::Bytes ogg = TestSupport::EncodeOggVorbis(Samples(tone), 1, RATE);
    return ToolPairs::WriteWhole("tonemake", output, ogg.empty() ? nullptr : ogg.data(), ogg.size()) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (!ToolPairs::ArePairs(argc)) {
        std::fprintf(stderr, "usage: %s SOURCE.tone OUTPUT.ogg [SOURCE OUTPUT]...\n", argv[0]);
        return 2;
    }
    return ToolPairs::MakeEachPair(argc, argv, MakeTone);
}

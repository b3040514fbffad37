#include "Tune.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "SoundSource.h"
#include "TestSupport/Mp3Writer.h"
#include "ToolPairs.h"

namespace Tune {

namespace {

using SoundSource::Fail;
using SoundSource::InRange;
using SoundSource::PI;
using SoundSource::RATE;

const unsigned KBPS = 64;
const double RISE_SECONDS = 0.005;
const double FALL_SECONDS = 0.030;
const double SHORTEST_TUNE = 2.0, LONGEST_TUNE = 30.0; // seconds

enum class Wave
{
    Sine,
    Square,
    Triangle,
};

struct Note
{
    double frequency; // Hz; 0 for a rest
    double beats;
};

struct Voice
{
    Wave wave;
    double level;
    std::vector<Note> notes;
};

struct Piece
{
    double tempo = 120.0; // beats a minute
    std::vector<Voice> voices;
};

bool ParseWave(const std::string& name, Wave& wave)
{
    if (name == "sine")
        wave = Wave::Sine;
    else if (name == "square")
        wave = Wave::Square;
    else if (name == "triangle")
        wave = Wave::Triangle;
    else
        return false;
    return true;
}

// "C4", "F#3", "Bb5" or "R", then ":BEATS" when given; false for anything else.
bool ParseNote(const std::string& word, Note& note)
{
    const size_t colon = word.find(':');
    const std::string pitch = word.substr(0, colon);
    note.beats = 1.0;
    if (colon != std::string::npos) {
        size_t used = 0;
        try {
            note.beats = std::stod(word.substr(colon + 1), &used);
        } catch (...) {
            return false;
        }
        if (used != word.size() - colon - 1 || !InRange(note.beats, 1.0 / 16.0, 16.0))
            return false;
    }
    if (pitch == "R") {
        note.frequency = 0.0;
        return true;
    }
    static const int SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7}; // A to G above C
    if (pitch.size() < 2 || pitch.size() > 3 || pitch[0] < 'A' || pitch[0] > 'G')
        return false;
    int semitone = SEMITONES[pitch[0] - 'A'];
    size_t at = 1;
    if (pitch.size() == 3) {
        if (pitch[1] == '#')
            semitone += 1;
        else if (pitch[1] == 'b')
            semitone -= 1;
        else
            return false;
        at = 2;
    }
    const int octave = pitch[at] - '0';
    if (octave < 1 || octave > 7)
        return false;
    const int key = 12 * (octave + 1) + semitone; // A4 is 69
    note.frequency = 440.0 * std::pow(2.0, (key - 69) / 12.0);
    return true;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

double BeatsOf(const Voice& voice)
{
    double beats = 0.0;
    for (const Note& note : voice.notes)
        beats += note.beats;
    return beats;
}

double WaveAt(Wave wave, double phase)
{
    const double sine = std::sin(phase);
    switch (wave) {
    case Wave::Square:
        return sine >= 0.0 ? 1.0 : -1.0;
    case Wave::Triangle:
        return 2.0 / PI * std::asin(sine);
    case Wave::Sine:
    default:
        return sine;
    }
}

// The voice added into the mix; notes start and end on sample boundaries
// counted from the start in beats, so every voice keeps time with the others.
void AddVoice(const Voice& voice, double secondsPerBeat, std::vector<double>& mix)
{
    double beat = 0.0;
    for (const Note& note : voice.notes) {
        const size_t first = size_t(std::lround(beat * secondsPerBeat * RATE));
        beat += note.beats;
        const size_t end = std::min(mix.size(), size_t(std::lround(beat * secondsPerBeat * RATE)));
        if (note.frequency <= 0.0 || end <= first)
            continue;
        const double length = double(end - first);
        const double rise = std::min(RISE_SECONDS * RATE, length / 4.0);
        const double fall = std::min(FALL_SECONDS * RATE, length / 4.0);
        const double step = 2.0 * PI * note.frequency / RATE;
        for (size_t i = first; i < end; ++i) {
            const double at = double(i - first);
            const double envelope = std::min({1.0, at / rise, (length - 1.0 - at) / fall});
            mix[i] += voice.level * envelope * WaveAt(voice.wave, step * at);
        }
    }
}

int Read(const std::string& source, Piece& piece)
{
    return SoundSource::ReadLines(source, [&](const std::string& key, std::istringstream& words, int line) {
        if (key == "tempo") {
            if (!(words >> piece.tempo) || !InRange(piece.tempo, 40.0, 300.0))
                return Fail(source, line, "tempo must be 40 to 300 beats a minute");
        } else if (key == "voice") {
            std::string wave;
            Voice voice{Wave::Sine, 0.0, {}};
            if (!(words >> wave) || !ParseWave(wave, voice.wave))
                return Fail(source, line, "a voice's wave is sine, square or triangle");
            if (!(words >> voice.level) || !InRange(voice.level, 0.0, 1.0))
                return Fail(source, line, "a voice's level must be 0 to 1");
            piece.voices.push_back(voice);
        } else if (key == "notes") {
            if (piece.voices.empty())
                return Fail(source, line, "notes come after a voice");
            std::string word;
            while (words >> word) {
                Note note{0.0, 1.0};
                if (word == "|")
                    continue;
                if (!ParseNote(word, note))
                    return Fail(source, line, "[" + word + "] is no note: C4, F#3, Bb5 or R, then :BEATS (0.0625 to 16)");
                piece.voices.back().notes.push_back(note);
            }
        } else {
            return Fail(source, line, "unknown key [" + key + "]");
        }
        return 0;
    });
}

// What the piece must be as a whole.
int Check(const std::string& source, const Piece& piece)
{
    if (piece.voices.empty() || piece.voices.front().notes.empty())
        return Fail(source, "a tune needs a voice with notes");
    const double beats = BeatsOf(piece.voices.front());
    double level = 0.0;
    for (size_t i = 0; i < piece.voices.size(); ++i) {
        if (std::fabs(BeatsOf(piece.voices[i]) - beats) > 1e-9)
            return Fail(source,
                        "voice " + std::to_string(i + 1) + " lasts " + Number(BeatsOf(piece.voices[i])) +
                            " beats, the first " + Number(beats));
        level += piece.voices[i].level;
    }
    if (level > 1.0 + 1e-9)
        return Fail(source, "the voices' levels add up to more than 1");
    const double seconds = beats * 60.0 / piece.tempo;
    if (!InRange(seconds, SHORTEST_TUNE, LONGEST_TUNE))
        return Fail(source, "the tune lasts " + Number(seconds) + " s, not 2 to 30");
    return 0;
}

} // namespace

int Make(const std::string& source, const char* output)
{
    Piece piece;
    if (const int status = Read(source, piece))
        return status;
    if (const int status = Check(source, piece))
        return status;
    const double secondsPerBeat = 60.0 / piece.tempo;
    std::vector<double> mix(size_t(std::lround(BeatsOf(piece.voices.front()) * secondsPerBeat * RATE)), 0.0);
    for (const Voice& voice : piece.voices)
        AddVoice(voice, secondsPerBeat, mix);
    std::vector<int16_t> samples(mix.size());
    for (size_t i = 0; i < mix.size(); ++i)
        samples[i] = int16_t(std::lround(std::max(-1.0, std::min(1.0, mix[i])) * 32767.0));
    const TestSupport::Bytes mp3 = TestSupport::EncodeMp3(samples, 1, RATE, KBPS);
    return ToolPairs::WriteWhole("tonemake", output, mp3.empty() ? nullptr : mp3.data(), mp3.size()) ? 0 : 1;
}

} // namespace Tune

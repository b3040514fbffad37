#pragma once
// A placeholder piece of music written as note lists, the form of the game's
// background music: an MP3 file (mono, 22050 Hz, 64 kbit/s) that loops
// cleanly, since it starts and ends in silence and carries the encoder's
// gapless information.
//
// Source lines:
//   tempo B                       beats a minute, 40 to 300 (default 120)
//   voice WAVE LEVEL              starts a voice: sine, square or triangle, and its
//                                 peak level, 0 to 1; the voices' levels add up to 1 at most
//   notes NOTE[:BEATS] ...        appends notes to the voice: C to B with # or b and an
//                                 octave 1 to 7 (A4 is 440 Hz) or R for a rest, lasting
//                                 BEATS beats (a number, 0.0625 to 16; default 1); "|"
//                                 marks a bar and is skipped
// The voices play together and each must last as many beats as the first:
// that is the tune's length, 2 to 30 seconds. Each note rises over 5 ms and
// falls over its last 30 ms (or last quarter), so notes and the loop never click.
#include <string>

namespace Tune {

// Makes the output from the source: 0, or 1 with the reason on the error stream.
int Make(const std::string& source, const char* output);

} // namespace Tune

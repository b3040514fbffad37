#pragma once
// A short generated tone, the form of the game's placeholder sound effects:
// an Ogg Vorbis file (mono, 22050 Hz).
//
// Source lines:
//   seconds S          length, 0.01 to 5 (default 0.2)
//   frequency F [T]    pitch in Hz, 20 to 10000, sliding to T when given (default 440)
//   wave sine|square   waveform (default sine)
//   volume V           peak level, 0 to 1 (default 0.5)
// The tone fades in over 5 ms and out over its last fifth, so it never clicks.
#include <string>

namespace Tone {

// Makes the output from the source: 0, or 1 with the reason on the error stream.
int Make(const std::string& source, const char* output);

} // namespace Tone

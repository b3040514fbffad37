#pragma once
// What the Ogg Vorbis decoders raise when a file cannot be decoded; the buffer
// catches it and fails its load, the stream refill treats it as the end.
#include <stdexcept>

namespace OAL {

class AudioDecodeError : public std::runtime_error
{
public:
    explicit AudioDecodeError(const char* text) : std::runtime_error(text) {}
};

} // namespace OAL

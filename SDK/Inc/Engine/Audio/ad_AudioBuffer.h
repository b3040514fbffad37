#pragma once
// The sound data sources play: a resource named after its sound file, made by
// the audio device's resource manager (type "ALAudioBuffer"), decoded whole or
// kept as a stream refilled chunk by chunk.
#include "Tier0/Resource/base_Resource.h"

namespace Ad {

class AudioBuffer : public Base::Resource
{
public:
    AudioBuffer(const Utils::String& name, ResourceDesc* desc, u32 sharingMode) : Base::Resource(name, desc, sharingMode) {}

    // Fills an unloaded buffer with raw little-endian PCM (the bytes are
    // copied): 0, or 31 for a channel and bit pair that cannot be played.
    virtual u32 CreateFromMemory(u32 nFrequency, u32 nChannels, u32 nBitsPerSample, const void* data, u32 nSize) = 0;
    // True for a buffer loaded as a stream.
    virtual bool IsStream() const = 0;

protected:
    ~AudioBuffer() override = default;
};

} // namespace Ad

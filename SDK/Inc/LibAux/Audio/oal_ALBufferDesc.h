#pragma once
// The resource type of audio buffers: type id 1, "ALAudioBuffer". The audio
// device registers one with its resource manager when it initialises.
#include "Tier0/Resource/base_Resource.h"

namespace OAL {

class ALBufferDesc : public Base::Resource::ResourceDesc
{
public:
    enum : u32 { TYPE_ID = 1 };

    ALBufferDesc();

    // A new, unloaded OAL::ALAudioBuffer holding one reference.
    Base::Resource* Create(const Utils::String& name, u32 sharingMode) override;
};

} // namespace OAL

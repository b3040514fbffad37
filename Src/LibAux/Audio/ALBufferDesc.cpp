#include "LibAux/Audio/oal_ALBufferDesc.h"

#include "LibAux/Audio/oal_ALAudioBuffer.h"

namespace OAL {

ALBufferDesc::ALBufferDesc() : Base::Resource::ResourceDesc(TYPE_ID, Utils::String("ALAudioBuffer")) {}

Base::Resource* ALBufferDesc::Create(const Utils::String& name, u32 sharingMode)
{
    return new ALAudioBuffer(name, this, sharingMode);
}

} // namespace OAL

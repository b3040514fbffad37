#include "LibAux/Audio/oal_ALAudioPool.h"

namespace OAL {

u32 ALAudioPool::Preload(const Utils::String&)
{
    return RESULT_FAIL;
}

void ALAudioPool::Clear() {}

u32 ALAudioPool::Play(const Utils::String&, float, float)
{
    return RESULT_FAIL;
}

u32 ALAudioPool::PlayLoop(const Utils::String&, float, float)
{
    return RESULT_FAIL;
}

void ALAudioPool::StopLoop(const Utils::String&) {}

void ALAudioPool::Update() {}

} // namespace OAL

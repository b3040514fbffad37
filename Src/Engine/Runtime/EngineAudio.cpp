#include "Engine/Runtime/core_EngineAudio.h"

#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

Ad::AudioPool* GetAudioPool()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root && root->pAudioDevice ? root->pAudioDevice->GetPool() : nullptr;
}

} // namespace Core

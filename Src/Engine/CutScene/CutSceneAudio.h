#pragma once
// The pool cutscene sounds play through: the root's audio device's, or null
// while audio is off.
#include "Engine/Audio/ad_AudioDevice.h"
#include "Engine/Runtime/core_Global.h"
#include "Engine/Runtime/core_Root.h"

namespace Core {

inline Ad::AudioPool* CutSceneAudioPool()
{
    const Root* const root = __PTR_GLOBAL->pRoot;
    return root && root->pAudioDevice ? root->pAudioDevice->GetPool() : nullptr;
}

} // namespace Core

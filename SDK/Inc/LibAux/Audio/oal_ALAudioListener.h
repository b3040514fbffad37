#pragma once
// The OpenAL listener. Its velocity and gain stay at OpenAL's defaults.
#include "Engine/Audio/ad_AudioListener.h"

namespace OAL {

class ALAudioListener : public Ad::AudioListener
{
public:
    u32 SetPosition(const Math::Vector3& position) override;
    u32 SetOrientation(const Math::Vector3& at, const Math::Vector3& up) override;
};

} // namespace OAL

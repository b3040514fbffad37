#pragma once
// Where the hearer stands and faces; the audio device holds the one listener.
#include "Tier0/Math/math_Vector3.h"

namespace Ad {

class AudioListener
{
public:
    virtual ~AudioListener() = default;

    // 0.
    virtual u32 SetPosition(const Math::Vector3& position) = 0;
    // The direction faced and the up direction; 0.
    virtual u32 SetOrientation(const Math::Vector3& at, const Math::Vector3& up) = 0;
};

} // namespace Ad

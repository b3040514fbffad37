#include "LibAux/Audio/oal_ALAudioListener.h"

#include <AL/al.h>

namespace OAL {

u32 ALAudioListener::SetPosition(const Math::Vector3& position)
{
    alListener3f(AL_POSITION, position.x, position.y, position.z);
    return RESULT_OK;
}

u32 ALAudioListener::SetOrientation(const Math::Vector3& at, const Math::Vector3& up)
{
    const ALfloat orientation[6] = {at.x, at.y, at.z, up.x, up.y, up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    return RESULT_OK;
}

} // namespace OAL

#include "LibAux/Audio/oal_ALError.h"

#include <AL/al.h>
#include <AL/alc.h>

#include "Tier0/Utils/util_Debug.h"

namespace OAL {

namespace {

const char* ErrorFormat(ALenum error)
{
    switch (error) {
    case AL_INVALID_NAME:
        return "ALAudio: AL_INVALID_NAME in %s";
    case AL_INVALID_ENUM:
        return "ALAudio: AL_INVALID_ENUM in %s";
    case AL_INVALID_VALUE:
        return "ALAudio: AL_INVALID_VALUE in %s";
    case AL_INVALID_OPERATION:
        return "ALAudio: AL_INVALID_OPERATION in %s";
    case AL_OUT_OF_MEMORY:
        return "ALAudio: AL_OUT_OF_MEMORY in %s";
    default:
        return "ALAudio: Unknown error in %s";
    }
}

} // namespace

// Without a current context alGetError answers AL_INVALID_OPERATION on every
// call, so the drain stops after the first code then.
bool CheckALError(const Utils::String& tag, bool bLog)
{
    ALenum error = alGetError();
    if (error == AL_NO_ERROR)
        return false;
    const bool bNoContext = alcGetCurrentContext() == nullptr;
    const int MAX_CODES = 16;
    for (int n = 0; error != AL_NO_ERROR && n < MAX_CODES; ++n) {
        if (bLog)
            Utils::Log(ErrorFormat(error), tag.c_str());
        if (bNoContext)
            break;
        error = alGetError();
    }
    return true;
}

} // namespace OAL

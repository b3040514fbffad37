#pragma once
// Reads the OpenAL error state after a step of the audio code.
#include "Tier0/Utils/util_String.h"

namespace OAL {

// True when OpenAL had an error pending, which it clears. With bLog each
// pending error is logged as "ALAudio: <error name> in <tag>".
bool CheckALError(const Utils::String& tag, bool bLog);

} // namespace OAL

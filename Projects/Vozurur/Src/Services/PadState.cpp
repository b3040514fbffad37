#include "Vozurur/Services/voz_PadState.h"

namespace Vozurur {

PadState* PadState::getInstance()
{
    static PadState s_State;
    return &s_State;
}

} // namespace Vozurur

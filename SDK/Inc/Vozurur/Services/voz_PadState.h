#pragma once
// Which on-screen pad buttons are held this frame: the heads-up displays set
// and clear the bytes, the hero reads them beside the keyboard.
#include "Tier0/Utils/util_Types.h"

namespace Vozurur {

class PadState
{
public:
    static PadState* getInstance();

    // All four released at once.
    void reset() { m_bLeft = m_bRight = m_bJump = m_bAttack = false; }

    bool m_bLeft = false;
    bool m_bRight = false;
    bool m_bJump = false;
    bool m_bAttack = false;
};

} // namespace Vozurur

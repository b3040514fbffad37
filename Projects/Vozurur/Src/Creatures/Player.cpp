#include "Vozurur/Creatures/voz_Player.h"

namespace Vozurur {

Player* Player::Create()
{
    return new Player();
}

Player::Player()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

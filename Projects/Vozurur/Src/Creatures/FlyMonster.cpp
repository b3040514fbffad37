#include "Vozurur/Creatures/voz_FlyMonster.h"

namespace Vozurur {

FlyMonster* FlyMonster::Create()
{
    return new FlyMonster();
}

FlyMonster::FlyMonster() : FlyingMover(false)
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

#include "Vozurur/Creatures/voz_FlyMonster2.h"

namespace Vozurur {

FlyMonster2* FlyMonster2::Create()
{
    return new FlyMonster2();
}

FlyMonster2::FlyMonster2() : FlyingMover(true)
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

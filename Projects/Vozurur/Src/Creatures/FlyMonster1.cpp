#include "Vozurur/Creatures/voz_FlyMonster1.h"

namespace Vozurur {

FlyMonster1* FlyMonster1::Create()
{
    return new FlyMonster1();
}

FlyMonster1::FlyMonster1()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

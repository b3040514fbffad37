#include "Vozurur/Creatures/voz_RunMonster2.h"

namespace Vozurur {

RunMonster2* RunMonster2::Create()
{
    return new RunMonster2();
}

RunMonster2::RunMonster2()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

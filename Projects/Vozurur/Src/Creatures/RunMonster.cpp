#include "Vozurur/Creatures/voz_RunMonster.h"

namespace Vozurur {

RunMonster* RunMonster::Create()
{
    return new RunMonster();
}

RunMonster::RunMonster()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

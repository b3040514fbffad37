#include "Vozurur/Creatures/voz_RunMonster3.h"

namespace Vozurur {

RunMonster3* RunMonster3::Create()
{
    return new RunMonster3();
}

RunMonster3::RunMonster3()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

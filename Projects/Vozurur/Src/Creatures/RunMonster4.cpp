#include "Vozurur/Creatures/voz_RunMonster4.h"

namespace Vozurur {

RunMonster4* RunMonster4::Create()
{
    return new RunMonster4();
}

RunMonster4::RunMonster4()
{
    setClass(Utils::String(CLASS_NAME));
}

} // namespace Vozurur

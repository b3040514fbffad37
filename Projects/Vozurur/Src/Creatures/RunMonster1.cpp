#include "Vozurur/Creatures/voz_RunMonster1.h"

namespace Vozurur {

RunMonster1* RunMonster1::Create()
{
    return new RunMonster1();
}

RunMonster1::RunMonster1()
{
    setClass(Utils::String(CLASS_NAME));
}

void RunMonster1::update(float)
{
    bodyPass();
    strikePass(facingStrikeBody());
    moveStrikeBodies();
}

} // namespace Vozurur

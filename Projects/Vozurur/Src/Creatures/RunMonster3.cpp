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

void RunMonster3::playAttack()
{
    playModel(AttackState(), true);
}

void RunMonster3::update(float)
{
    moveStrikeBodies();
    bodyPass();
    strikePass(m_pAttackLeft);
    strikePass(m_pAttackRight);
}

} // namespace Vozurur

#include "Vozurur/Creatures/voz_RunMonster4.h"

#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

RunMonster4* RunMonster4::Create()
{
    return new RunMonster4();
}

RunMonster4::RunMonster4()
{
    setClass(Utils::String(CLASS_NAME));
}

void RunMonster4::onStatesBuilt()
{
    if (AState* const attack = getState(AttackState()))
        attack->setEvent(callback(&RunMonster4::onStrike), m_pRecord->m_fTiming4);
}

void RunMonster4::onStrike()
{
    // The last frame of an attack can pass a strike time set beyond the
    // attack's end: such a strike belongs to no attack.
    if (m_pRecord->m_fTiming4 > m_pRecord->m_fTiming2)
        return;
    strikePass(facingStrikeBody());
}

void RunMonster4::update(float)
{
    bodyPass();
    moveStrikeBodies();
}

} // namespace Vozurur

#include "Vozurur/Creatures/voz_RunMonster.h"

#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

RunMonster* RunMonster::Create()
{
    return new RunMonster();
}

RunMonster::RunMonster()
{
    setClass(Utils::String(CLASS_NAME));
}

void RunMonster::start()
{
    if (!startWalking())
        return;
    addState(RunState(), new AState(callback(&RunMonster::onRunPeriod), callback(&RunMonster::onRunTick), RUN_PERIOD));
    changeState(RunState());
}

void RunMonster::onRunTick(float)
{
    walk();
}

void RunMonster::update(float)
{
    if (m_pCharacter)
        m_Strike.strike(touchingBodies(), m_pRecord->m_nDamage);
}

} // namespace Vozurur

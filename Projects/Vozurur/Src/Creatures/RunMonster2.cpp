#include "Vozurur/Creatures/voz_RunMonster2.h"

#include "Tier0/Utils/util_Debug.h"
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

namespace {

// The largest float below 2^31: a count that still fits the signed counter.
const float MAX_ATTACKS = 2147483520.0f;

} // namespace

RunMonster2* RunMonster2::Create()
{
    return new RunMonster2();
}

RunMonster2::RunMonster2()
{
    setClass(Utils::String(CLASS_NAME));
}

u32 RunMonster2::getAttacksPerRun() const
{
    const float fCount = m_pRecord ? m_pRecord->m_fTiming4 : 1.0f;
    // Fewer than one attack would never count down to the end of the run.
    return fCount >= 1.0f ? u32(fCount < MAX_ATTACKS ? fCount : MAX_ATTACKS) : 1u;
}

void RunMonster2::onStatesBuilt()
{
    if (!(m_pRecord->m_fTiming4 >= 1.0f))
        Utils::LogError("%s on [%s]: %g attacks a run (column 15) is below 1; one attack is made.", CLASS_NAME,
                        describe(), double(m_pRecord->m_fTiming4));
}

void RunMonster2::beginAttack()
{
    m_nAttacksLeft = i32(getAttacksPerRun());
    MeleeWalker::beginAttack();
}

void RunMonster2::endAttack()
{
    // While attacks are left the state stays "attack": its next period restarts the strike.
    if (--m_nAttacksLeft > 0)
        return;
    MeleeWalker::endAttack();
}

void RunMonster2::update(float)
{
    bodyPass();
    strikePass(facingStrikeBody());
    moveStrikeBodies();
}

} // namespace Vozurur

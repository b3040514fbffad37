#include "Vozurur/Creatures/voz_MonsterHealth.h"

#include "Engine/Audio/ad_AudioPool.h"
#include "Engine/CutScene/core_CutScene.h"
#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Runtime/core_EngineAudio.h"
#include "Engine/Visual2D/core_ProgressTimer.h"
#include "Vozurur/Entity/voz_HurtMsg.h"
#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_MonsterRecord.h"

namespace Vozurur {

namespace {

const float FULL_BAR = 100.0f;

// Where the monster's object stands in its layer; drops and effects go there.
Math::Vector3 PositionOf(const Core::Actor& monster)
{
    const Core::Node* const node = dynamic_cast<const Core::Node*>(monster.getOwner());
    return node ? node->getPosition() : Math::Vector3::ZERO;
}

} // namespace

MonsterHealth::Outcome MonsterHealth::take(Core::Actor& monster, const MonsterRecord& record,
                                           const Core::Actor::AMsg* message, DeathOrder order, MonsterParts& parts)
{
    const HurtMsg* const hit = dynamic_cast<const HurtMsg*>(message);
    if (!hit || hit->m_nType != HurtMsg::TYPE_HIT || m_bDead)
        return IGNORED;
    if (m_nHitPoints > hit->m_nDamage) {
        hurt(monster, record, hit->m_nDamage, parts);
        return HURT;
    }
    die(monster, record, order);
    return KILLED;
}

void MonsterHealth::hurt(Core::Actor& monster, const MonsterRecord& record, u32 nDamage, MonsterParts& parts)
{
    // Without an audio device there is no pool: the hit is silent.
    if (Ad::AudioPool* const pool = Core::GetAudioPool())
        pool->Play(record.m_HitSound, 1.0f, record.m_fHitSoundPitch);
    m_nHitPoints -= nDamage;

    const Core::GameObject* const object = MonsterParts::GetObject(monster);
    Core::CutScene* const cutScene = object ? object->getCutScene() : nullptr;
    if (cutScene && cutScene->getAnimation(MonsterParts::GetName(MonsterParts::PART_HIT)))
        cutScene->playAnimation(MonsterParts::GetName(MonsterParts::PART_HIT), false);
    else
        parts.reportMissing(monster, MonsterParts::PART_HIT);

    if (Core::Node* const group = parts.findNode(monster, MonsterParts::PART_HEALTH_GROUP))
        group->setVisible(true);

    Core::Node* const barNode = parts.findNode(monster, MonsterParts::PART_HEALTH_BAR);
    Core::ProgressTimer* const bar = barNode ? dynamic_cast<Core::ProgressTimer*>(barNode->getAttachedObject()) : nullptr;
    if (bar)
        bar->setProgress(float(m_nHitPoints) / float(record.m_nHP) * FULL_BAR);
    else if (barNode)
        parts.reportMissing(monster, MonsterParts::PART_HEALTH_BAR);
}

void MonsterHealth::die(Core::Actor& monster, const MonsterRecord& record, DeathOrder order)
{
    m_nHitPoints = 0;
    m_bDead = true;
    const Math::Vector3 position = PositionOf(monster);
    monster.destroyOwnerLater();

    AMode* const mode = AMode::getInstance();
    if (order == EXPERIENCE_FIRST)
        HeroData::getInstance()->addExp(record.m_nExp);
    mode->spawnDrops(position);
    mode->spawnDeathEffect(record, position);
    if (order == DROPS_FIRST)
        HeroData::getInstance()->addExp(record.m_nExp);
    --mode->m_nLivingMonsters;
}

} // namespace Vozurur

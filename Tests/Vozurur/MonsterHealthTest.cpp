// The pieces every monster shares: hit points and what a damage message does
// to them (for the two death orders of the monster kinds), and the strike
// messages sent to the heroes among touching bodies.
#include <gtest/gtest.h>

#include "Engine/Actor/core_ActorMgr.h"
#include "Engine/Physics/phys_Character.h"
#include "Vozurur/Creatures/voz_HeroStrike.h"
#include "Vozurur/Creatures/voz_MonsterHealth.h"
#include "Vozurur/Creatures/voz_RunMonster.h"
#include "Vozurur/Game/voz_AMode.h"
#include "WalkerWorld.h"

namespace WalkerTest {

namespace {

using GameFixtures::SpawnRecorder;
using Vozurur::MonsterHealth;

// A monster that only takes damage, dying in the order it is given.
class Target : public Vozurur::AEntity
{
public:
    static Target* Create() { return new Target(); }
    void setRecord(const Vozurur::MonsterRecord* pRecord)
    {
        m_pRecord = pRecord;
        m_Health.reset(pRecord->m_nHP);
    }
    void onMessage(Core::Actor::AMsg* message) override
    {
        m_Outcomes.push_back(m_Health.take(*this, *m_pRecord, message, m_nOrder, m_Parts));
    }

    const Vozurur::MonsterRecord* m_pRecord = nullptr;
    MonsterHealth m_Health;
    Vozurur::MonsterParts m_Parts;
    MonsterHealth::DeathOrder m_nOrder = MonsterHealth::DROPS_FIRST;
    std::vector<MonsterHealth::Outcome> m_Outcomes;
};

// A message of another kind than damage.
class OtherMsg : public Core::Actor::AMsg
{
};

// A hero that keeps every message it is sent.
class KeepingHero : public BodyOnlyHero
{
public:
    static KeepingHero* Make() { return new KeepingHero(); }
    void onMessage(Core::Actor::AMsg* message) override
    {
        message->AddRef();
        m_Kept.push_back(message);
    }
    std::vector<Core::Actor::AMsg*> m_Kept;

protected:
    ~KeepingHero() override
    {
        for (Core::Actor::AMsg* message : m_Kept)
            message->Release();
    }
};

void HitMonster(Core::Actor* monster, u32 nDamage)
{
    Core::Actor::postMessage(monster, new Vozurur::HurtMsg(Vozurur::HurtMsg::TYPE_HIT, nDamage));
}

class MonsterHealthTest : public WalkerWorld
{
};

} // namespace

TEST_F(MonsterHealthTest, EachDeathOrderReleasesSpawnsAndPaysOnceInItsOwnOrder)
{
    const struct
    {
        MonsterHealth::DeathOrder m_nOrder;
        std::vector<std::string> m_Sequence;
    } cases[] = {
        {MonsterHealth::DROPS_FIRST, {SpawnRecorder::DROPS, SpawnRecorder::DEATH_EFFECT, "experience"}},
        {MonsterHealth::EXPERIENCE_FIRST, {"experience", SpawnRecorder::DROPS, SpawnRecorder::DEATH_EFFECT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.m_nOrder));
        BuildFloor();
        Target* const target = Spawn<Target>(0.0f, 0.0f, &m_Record);
        target->m_nOrder = c.m_nOrder;
        Vozurur::AMode::getInstance()->m_nLivingMonsters = 3;
        Vozurur::HeroData::getInstance()->m_nExp = 0;
        ExperienceWatch note(m_Spawns);
        m_Spawns.clear();

        HitMonster(target, 10); // the killing blow, and one more in the same frame
        HitMonster(target, 1);
        EndFrame();
        EXPECT_EQ(m_Spawns.sequence(), c.m_Sequence);
        EXPECT_EQ(Vozurur::AMode::getInstance()->m_nLivingMonsters, 2);
        EXPECT_EQ(Vozurur::HeroData::getInstance()->m_nExp, 4u);
        Vozurur::HeroData::getInstance()->removeListener(&note);
    }
}

// What one message does to a target of the record's hit points.
TEST_F(MonsterHealthTest, AMessageHurtsKillsOrIsIgnored)
{
    const struct
    {
        const char* m_Name;
        u32 m_nHitPoints;
        u32 m_nType, m_nDamage;
        bool m_bDamageMessage;
        MonsterHealth::Outcome m_nOutcome;
        u32 m_nLeft;
    } cases[] = {
        {"a hit", 10, 0, 3, true, MonsterHealth::HURT, 7},
        {"a hit of nothing", 10, 0, 0, true, MonsterHealth::HURT, 10},
        {"one less than left", 10, 0, 9, true, MonsterHealth::HURT, 1},
        {"exactly what is left", 10, 0, 10, true, MonsterHealth::KILLED, 0},
        {"more than is left", 10, 0, 0xFFFFFFFFu, true, MonsterHealth::KILLED, 0},
        {"type 1", 10, 1, 30, true, MonsterHealth::IGNORED, 10},
        {"another message", 10, 0, 0, false, MonsterHealth::IGNORED, 10},
        {"a record of no hit points", 0, 0, 0, true, MonsterHealth::KILLED, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_Name);
        BuildFloor();
        m_Record.m_nHP = c.m_nHitPoints;
        Target* const target = Spawn<Target>(0.0f, 0.0f, &m_Record);
        m_Spawns.clear();
        if (c.m_bDamageMessage)
            Core::Actor::postMessage(target, new Vozurur::HurtMsg(c.m_nType, c.m_nDamage));
        else
            Core::Actor::postMessage(target, new OtherMsg());
        Core::ActorMgr::getInstance()->DispatchMessages(); // a killed target lives until the releases
        ASSERT_EQ(target->m_Outcomes.size(), 1u);
        EXPECT_EQ(target->m_Outcomes[0], c.m_nOutcome);
        EXPECT_EQ(target->m_Health.getHitPoints(), c.m_nLeft);
        EXPECT_EQ(target->m_Health.isDead(), c.m_nOutcome == MonsterHealth::KILLED);
        EXPECT_EQ(m_Spawns.count(SpawnRecorder::DROPS), c.m_nOutcome == MonsterHealth::KILLED ? 1u : 0u);
        EndFrame();
    }
}

TEST_F(MonsterHealthTest, StrikesReuseTheirMessagesOnceDelivered)
{
    BuildFloor();
    BodyOnlyHero* const first = SpawnHero(-200.0f, 0.0f);
    BodyOnlyHero* const second = SpawnHero(200.0f, 0.0f, false, false);
    Vozurur::RunMonster* const walker = Spawn<Vozurur::RunMonster>(0.0f, 0.0f, &m_Record);
    Phys::BodySet bodies;
    bodies.insert(CharacterOf(*first)->GetRigidBody());
    bodies.insert(CharacterOf(*second)->GetRigidBody());
    bodies.insert(CharacterOf(*walker)->GetRigidBody()); // an entity, not the hero
    EXPECT_EQ(Vozurur::HeroStrike::HeroOf(CharacterOf(*walker)->GetRigidBody()), nullptr);
    EXPECT_EQ(Vozurur::HeroStrike::HeroOf(CharacterOf(*first)->GetRigidBody()), first);

    Vozurur::HeroStrike strike;
    for (u32 frame = 0; frame < 50; ++frame) {
        ASSERT_EQ(strike.strike(bodies, frame), 2u);
        EndFrame();
        ASSERT_EQ(strike.getKeptCount(), 2u) << "frame " << frame << ": delivered messages are sent again";
    }
    EXPECT_EQ(first->m_Hits.size(), 50u);
    EXPECT_EQ(first->m_Hits.back(), 49u);
    EXPECT_EQ(second->m_Hits.size(), 50u);

    // A message the receiver still holds is left alone.
    KeepingHero* const keeper = KeepingHero::Make();
    Core::GameObject* const holder = Core::GameObject::create(Utils::String("keeper"));
    holder->addComponent(keeper);
    Phys::BodySet one;
    one.insert(CharacterOf(*first)->GetRigidBody());
    CharacterOf(*first)->SetUserData(keeper);
    for (u32 damage : {7u, 8u, 9u}) {
        strike.strike(one, damage);
        EndFrame();
    }
    EXPECT_EQ(strike.getKeptCount(), 3u) << "two held, so a third was made";
    ASSERT_EQ(keeper->m_Kept.size(), 3u);
    for (u32 i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<Vozurur::HurtMsg*>(keeper->m_Kept[i])->m_nDamage, 7u + i) << "not overwritten later";
    CharacterOf(*first)->SetUserData(first);
    holder->Release();
}

} // namespace WalkerTest

// The hero's swings and hits, damage, death and revival, pick-ups, doors,
// hidden rooms and the boss gem, on a headless stage at 1/60 s.
#include "HeroStage.h"

#include "Engine/Physics/core_RigidBody.h"
#include "Engine/Physics/phys_RigidBody2D.h"
#include "Engine/Scene/Tweens/core_ShakeAnim.h"
#include "TestSupport/ObjFileWriter.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Stage/voz_Item.h"
#include "Vozurur/Stage/voz_ParkedObjects.h"

namespace {

using namespace HeroStageFixtures;
using Vozurur::HeroData;
using Vozurur::Player;
using Vozurur::ThingRecord;

class PlayerCombat : public HeroStage
{
protected:
    void TearDown() override
    {
        for (ThingRecord* record : m_Records)
            delete record;
        m_Records.clear();
        HeroStage::TearDown();
    }

    // A target in front of the hero facing right (its attackR box).
    Target* TargetInFront(const char* className = nullptr)
    {
        Target* const target = Target::Make(className);
        const Math::Vector3 at = m_pHeroObject->getPosition() + Math::Vector3(1.0f, 0.5f, 0.0f);
        ObjectWith("target", target, at);
        return target;
    }
    ThingRecord* Record(u32 nType, u32 nValue = 0, const char* effect = "")
    {
        ThingRecord* const record = new ThingRecord();
        record->m_nType = nType;
        record->m_nValue = nValue;
        record->m_Sound = "sound/get" + std::to_string(nType) + ".ogg";
        record->m_EffectOrIcon = effect;
        m_Records.push_back(record);
        return record;
    }
    // An item under the hero, made with two references: the stage's (which
    // the pick-up's deferred release takes) and the test's.
    Core::GameObject* ItemAtHero(ThingRecord* record, Vozurur::Item** made = nullptr)
    {
        Vozurur::Item* const item = Vozurur::Item::Create();
        item->m_pRecord = record;
        Core::GameObject* const object = ObjectWith("item", item, m_pHeroObject->getPosition() + Math::Vector3(0.0f, 0.2f, 0.0f));
        m_Objects.pop_back();
        object->AddRef();
        if (made)
            *made = item;
        return object;
    }
    static bool Removed(const Core::GameObject* object) { return object->GetRefCount() == 1; }
    // Frames until the item is taken away, two at most.
    void TouchItem(const Core::GameObject* object)
    {
        Frame();
        if (!Removed(object))
            Frame();
    }
    // Both references gone, whatever the hero did.
    static void Discard(Core::GameObject* object)
    {
        if (!Removed(object))
            object->Release();
        object->Release();
    }
    void Hurt(u32 nDamage) { Core::Actor::postMessage(m_pHero, new Vozurur::HurtMsg(0, nDamage)); }
    int FramesUntilHit(Target* target, int nLimit = 120)
    {
        return FramesUntil([target] { return !target->m_Damage.empty(); }, nLimit);
    }
    Core::Node* Effects() const { return m_pHeroObject->findNode(Utils::String("effect")); }
    // The effects in play over the hero (not the kept ones).
    std::vector<Core::Node*> ShownEffects() const
    {
        std::vector<Core::Node*> shown;
        for (Core::Node* const node : Effects()->getChildNodes())
            if (node->getName() != Vozurur::ParkedObjects::HolderName())
                shown.push_back(node);
        return shown;
    }
    // A loot object: a moving sensor of 1 x 1 world units (it does not shove the hero).
    static std::vector<unsigned char> DropObject()
    {
        std::vector<TestSupport::ObjFileWriter::Object> objects(3);
        objects[0] = {0, "Core.GameObject", {}};
        objects[0].m_Values.String("Name", "drop");
        objects[1] = {1, "Core.ColliderBox2D", {}};
        const uint32_t VT_DIM_FLOAT = 24;
        objects[1].m_Values.Floats("Size", VT_DIM_FLOAT, {1.0f, 1.0f}).Bool("IsTrigger", true);
        objects[2] = {2, "Core.RigidBody", {}};
        objects[2].m_Values.Float("Mass", 1.0f);
        const uint32_t component = TestSupport::ObjFileWriter::BIND_COMPONENT;
        return TestSupport::ObjFileWriter().Cont(objects).Binds({{1, 0, component}, {2, 0, component}}).File();
    }
    bool Told(const std::string& what) const
    {
        for (const std::string& told : m_Listener.m_Told)
            if (told == what)
                return true;
        return false;
    }

    std::vector<ThingRecord*> m_Records;
};

TEST_F(PlayerCombat, SwingsLastAndHitByTheWeaponSpeed)
{
    struct Case
    {
        i32 nWeaponSpeed;
        int nHitFrame, nEndFrame;
    } const cases[] = {{1, 36, 54}, {50, 12, 18}};
    for (const Case& c : cases) {
        SpawnHero();
        HeroData::getInstance()->m_nWeaponSpeed = c.nWeaponSpeed;
        m_pHero->applyWeaponSpeed();
        EXPECT_FLOAT_EQ(m_pBody->getAnimation(Utils::String("act"))->getSpeed(), c.nWeaponSpeed == 1 ? 1.0f : 3.0f);
        EXPECT_FLOAT_EQ(m_pWeapon->getAnimation(Utils::String("act1"))->getSpeed(),
                        c.nWeaponSpeed == 1 ? 1.0f : 3.0f);
        Target* const target = TargetInFront();
        Frames(2);
        Press(Player::KEY_ATTACK);
        Release(Player::KEY_ATTACK);
        const int nHit = FramesUntilHit(target);
        EXPECT_NEAR(nHit, c.nHitFrame, 1) << "speed " << c.nWeaponSpeed;
        ASSERT_EQ(target->m_Damage.size(), 1u);
        EXPECT_EQ(target->m_Damage[0], 10u);
        const int nEnd = nHit + FramesUntil([this] { return State() != "attack"; });
        EXPECT_NEAR(nEnd, c.nEndFrame, 1) << "speed " << c.nWeaponSpeed;
        EXPECT_EQ(target->m_Damage.size(), 1u) << "one hit a swing";
        ReleaseHero();
        ReleaseObjects();
    }
}

TEST_F(PlayerCombat, HoldingAttackChainsSwings)
{
    SpawnHero();
    Target* const target = TargetInFront();
    Frames(2);
    Hold(Player::KEY_ATTACK);
    Press(Player::KEY_ATTACK);
    Frames(54 * 2 + 40);
    EXPECT_EQ(target->m_Damage.size(), 3u);
    EXPECT_EQ(Pitches("sound/sword.ogg").size(), 3u);
}

TEST_F(PlayerCombat, ComboPitchesFollowTheTimeBetweenSwings)
{
    SpawnHero();
    const auto swing = [this] {
        Press(Player::KEY_ATTACK);
        Release(Player::KEY_ATTACK);
    };
    const int gaps[] = {60, 60, 60, 96}; // 1 s apart, then 1.6 s
    swing();
    EXPECT_TRUE(Running(m_pBody, "act"));
    for (int gap : gaps) {
        Frames(gap);
        swing();
        const bool bFinisher = Pitches("sound/sword.ogg").size() == 3;
        EXPECT_TRUE(Running(m_pBody, bFinisher ? "act2" : "act")) << "swing " << Pitches("sound/sword.ogg").size();
        EXPECT_TRUE(Running(m_pWeapon, bFinisher ? "act1" : "act"));
    }
    const std::vector<float> pitches = Pitches("sound/sword.ogg");
    ASSERT_EQ(pitches.size(), 5u);
    const float expected[] = {0.9f, 1.0f, 1.1f, 0.9f, 0.9f};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(pitches[i], expected[i], 1e-5f) << "swing " << i;
}

TEST_F(PlayerCombat, CriticalChanceDoublesAndShakesExceptOnStillThings)
{
    struct Case
    {
        const char* name;
        u32 nCritical;
        const char* targetClass;
        u32 nDamage;
        bool bShake;
    } const cases[] = {
        {"never", 0, nullptr, 10, false},
        {"always", 100, nullptr, 20, true},
        {"above 100", 150, nullptr, 20, true},
        {"on an item", 100, "Vozurur.Item", 20, false},
        {"on a platform", 100, "Vozurur.Moving", 20, false},
    };
    for (const Case& c : cases) {
        SpawnHero();
        HeroData::getInstance()->m_nCritical = c.nCritical;
        Target* const target = TargetInFront(c.targetClass);
        Frames(2);
        Press(Player::KEY_ATTACK);
        Release(Player::KEY_ATTACK);
        ASSERT_GT(FramesUntilHit(target), 0) << c.name;
        EXPECT_EQ(target->m_Damage[0], c.nDamage) << c.name;
        bool bShaking = false;
        for (Core::Animation* running : m_pHero->getShakeNode()->getRunningAnimations())
            bShaking |= running->getTypeName() == "ShakeAnim";
        EXPECT_EQ(bShaking, c.bShake) << c.name;
        if (c.bShake) {
            // The next critical swing shakes the view again.
            target->m_Damage.clear();
            Frames(60);
            Press(Player::KEY_ATTACK);
            Release(Player::KEY_ATTACK);
            ASSERT_GT(FramesUntilHit(target), 0) << c.name;
            int nShakes = 0;
            for (Core::Animation* running : m_pHero->getShakeNode()->getRunningAnimations())
                nShakes += running->getTypeName() == "ShakeAnim" ? 1 : 0;
            EXPECT_EQ(nShakes, 1) << c.name;
        }
        ReleaseHero();
        ReleaseObjects();
    }
}

TEST_F(PlayerCombat, DamageHurtsKillsAndCountsOncePerProtection)
{
    struct Case
    {
        u32 nDamage;
        u32 nHPAfter;
        const char* state;
    } const cases[] = {{100, 0, "dead"}, {99, 1, "idle"}, {0, 100, "idle"}};
    for (const Case& c : cases) {
        SpawnHero();
        HeroData::getInstance()->m_nCurrentHP = 100;
        m_Listener.m_Told.clear();
        Hurt(c.nDamage);
        Hurt(5); // same frame: after the first it is ignored
        Frame();
        EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, c.nHPAfter) << c.nDamage;
        EXPECT_EQ(State(), c.state) << c.nDamage;
        if (c.nHPAfter != 0) {
            EXPECT_TRUE(SequenceRunning("hit")) << c.nDamage;
            EXPECT_FALSE(m_pHero->isVulnerable());
            EXPECT_EQ(Told("hp " + std::to_string(c.nHPAfter)), c.nDamage != 0) << "damage 0 tells nobody";
        } else {
            EXPECT_TRUE(m_pHero->isLocked());
            EXPECT_TRUE(SequenceRunning("dead"));
            EXPECT_EQ(m_Audio.m_Pool.Count("sound/die.ogg"), 1);
            EXPECT_TRUE(Told("hp 0"));
        }
        ReleaseHero();
    }

    // 1.0 s of protection after a hit.
    SpawnHero();
    Hurt(10);
    Frame();
    Frames(50);
    Hurt(10);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 90u) << "0.85 s after the hit";
    Frames(12);
    Hurt(10);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 80u) << "1.05 s after the hit";
    // That hit protects again for the whole second, as the first did.
    Frames(50);
    Hurt(10);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 80u) << "0.85 s after the third hit";
    Frames(12);
    Hurt(10);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 70u) << "1.05 s after the third hit";
}

TEST_F(PlayerCombat, DeathTellsAnalyticsAndRevivalProtectsForTwoSeconds)
{
    struct Case
    {
        i32 nStage;
        u32 nBossKey;
        bool bNormal;
        std::vector<std::string> events;
    } const cases[] = {
        {2, 1, true, {"die:stg1-3"}},
        {6, 1, true, {"boss1:boss1-lose", "die:stg1-7"}},
        {6, 2, true, {"die:stg1-7"}},
        {6, 0, true, {"die:stg1-7"}},
        {6, 1, false, {"nm-boss1:boss1-lose", "die-nm:stg1-7"}},
    };
    for (const Case& c : cases) {
        Vozurur::LevelTable::getInstance()->m_nStage = c.nStage;
        m_Settings->SetInt64("s06", c.nBossKey);
        m_Settings->SetBool("normal", c.bNormal);
        SpawnHero();
        HeroData::getInstance()->m_nCurrentHP = 100;
        Vozurur::PadState::getInstance()->m_bRight = true;
        m_Analytics.m_Events.clear();
        Hurt(200);
        Frame();
        EXPECT_EQ(m_Analytics.m_Events, c.events);
        EXPECT_FALSE(Vozurur::PadState::getInstance()->m_bRight) << "the pad is cleared";
        ReleaseHero();
    }

    m_Settings->SetBool("normal", true);
    Vozurur::LevelTable::getInstance()->m_nStage = 2;
    HeroData::getInstance()->m_nCurrentHP = 100;
    SpawnHero();
    Hurt(200);
    Frame();
    ASSERT_EQ(State(), "dead");
    Hurt(1);
    Frame();
    m_Analytics.m_Events.clear();
    m_pHero->revive();
    HeroData::getInstance()->m_nCurrentHP = 100; // the failure window refills
    EXPECT_EQ(m_Analytics.m_Events, std::vector<std::string>{"revive:stg1-3"});
    EXPECT_EQ(State(), "idle");
    EXPECT_FALSE(m_pHero->isLocked());
    EXPECT_TRUE(Running(m_pBody, "stay"));
    Frames(110);
    Hurt(10);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 100u) << "1.85 s after the revival";
    Frames(12);
    Hurt(10);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 90u) << "2.05 s after the revival";
}

TEST_F(PlayerCombat, HazardsHurtByTheStageDamageAndHiddenRoomsOpenWhileInside)
{
    SpawnHero();
    const float x = m_pHeroObject->getPosition().x;
    Core::Node* const cover = Map()->getLayer(2)->getRootNode()->getChild(Utils::String("#hidden"));
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->isVisible());
    Phys::RigidBody2D* const room =
        Solid("room", Math::Vector3(x, 0.5f, 0.0f), 3.0f, 3.0f, 0.5f, 0.5f, Player::SURFACE_HIDDEN_ROOM, true);
    Frames(3);
    EXPECT_FALSE(cover->isVisible());
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/intoroom.ogg"), 1) << "once, however long the hero stays";
    room->SetActive(false);
    Frames(3);
    EXPECT_TRUE(cover->isVisible());
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/intoroom.ogg"), 1) << "closing makes no sound";

    // A hazard hurts by the stage's damage (0 here, without a map table): a hit all the same.
    Solid("spikes", Math::Vector3(x, 0.5f, 0.0f), 3.0f, 3.0f, 0.5f, 0.5f, Player::SURFACE_HAZARD, true);
    Frames(2);
    EXPECT_FALSE(m_pHero->isVulnerable());
    EXPECT_TRUE(SequenceRunning("hit"));
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 100u);
}

TEST_F(PlayerCombat, PickUpsByThingType)
{
    SpawnHero();
    HeroData* const data = HeroData::getInstance();
    data->m_LevelRows = {HeroData::LevelRow{0, 0, 0, 50}, HeroData::LevelRow{0, 0, 0, 80}};
    data->m_nLevel = 0;
    data->m_nExp = 0;
    struct Case
    {
        const char* name;
        u32 nType, nValue;
        std::vector<std::string> told;
        bool bRemoved, bSound;
    } const cases[] = {
        {"key", ThingRecord::TYPE_KEY, 0, {"key"}, true, true},
        {"second key", ThingRecord::TYPE_KEY, 0, {}, true, true},
        {"gold 0", 101, 0, {}, true, true},
        {"gold 25", 113, 25, {"golds 75"}, true, true},
        {"healing at full HP", 100, 0, {"hp 100"}, true, true},
        {"star", ThingRecord::TYPE_STAR, 0, {}, true, true},
        {"experience", 106, 0, {"exp 10"}, true, true},
        {"revive coin", 114, 0, {"coins 4"}, true, true},
        {"chest", ThingRecord::TYPE_CHEST, 0, {}, false, false},
        {"door", ThingRecord::TYPE_DOOR, 0, {}, false, true},
    };
    for (const Case& c : cases) {
        m_Listener.m_Told.clear();
        const u32 nStars = data->m_nStageStars;
        ThingRecord* const record = Record(c.nType, c.nValue);
        Core::GameObject* const object = ItemAtHero(record);
        TouchItem(object);
        EXPECT_EQ(m_Listener.m_Told, c.told) << c.name;
        EXPECT_EQ(Removed(object), c.bRemoved) << c.name;
        EXPECT_EQ(m_Audio.m_Pool.Count(record->m_Sound) > 0, c.bSound) << c.name;
        EXPECT_EQ(data->m_nStageStars, nStars + (c.nType == ThingRecord::TYPE_STAR ? 1 : 0)) << c.name;
        Discard(object);
    }
    EXPECT_TRUE(data->m_bHasKey);
}

TEST_F(PlayerCombat, EffectsAreNumberedInOrderAndGoWhenTheyEnd)
{
    SpawnHero();
    Core::GameObject* const key = ItemAtHero(Record(ThingRecord::TYPE_KEY, 0, "fx/break.sprt"));
    TouchItem(key);
    Discard(key);
    ASSERT_NE(Effects()->getChild(Utils::String("zbreak0")), nullptr);
    m_pHero->showLevelUp();
    EXPECT_NE(Effects()->getChild(Utils::String("zbreak1")), nullptr);
    Core::GameObject* const gold = ItemAtHero(Record(104, 1, "fx/break.sprt"));
    TouchItem(gold);
    Discard(gold);
    EXPECT_NE(Effects()->getChild(Utils::String("zbreak2")), nullptr);
    FramesUntil([this] { return ShownEffects().empty(); }, 60);
    EXPECT_TRUE(ShownEffects().empty()) << "each effect goes when its \"play\" ends";
}

TEST_F(PlayerCombat, AnEffectThatEndedIsShownAgainFromItsStartByTheNextOfItsFile)
{
    SpawnHero();
    m_pHero->showLevelUp();
    const std::vector<Core::Node*> first = ShownEffects();
    ASSERT_EQ(first.size(), 1u);
    Core::Node* const node = first.front();
    Core::Sprite* const sprite = dynamic_cast<Core::Sprite*>(node->getAttachedObject());
    ASSERT_NE(sprite, nullptr);
    Core::Animation* const play = sprite->getAnimation(Utils::String("play"));
    ASSERT_NE(play, nullptr);
    const int nFirstRun = FramesUntil([this] { return ShownEffects().empty(); }, 60);
    ASSERT_GT(nFirstRun, 0);
    EXPECT_TRUE(Vozurur::ParkedObjects::IsParked(*node)) << "kept, sprite and all";
    EXPECT_FALSE(node->getParentNode()->isVisible());
    EXPECT_FALSE(sprite->isAnimationRunning(play));
    EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*Effects()), 1u);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        m_pHero->showLevelUp();
        EXPECT_EQ(ShownEffects(), first) << "the ended effect, not a new one";
        EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*Effects()), 0u);
        EXPECT_TRUE(sprite->isAnimationRunning(play));
        EXPECT_FALSE(play->isFinished());
        EXPECT_EQ(play->getCurrentTime(), play->getStartTime()) << "from its start";
        EXPECT_EQ(FramesUntil([this] { return ShownEffects().empty(); }, 60), nFirstRun) << "as long as the first run";
        EXPECT_TRUE(Vozurur::ParkedObjects::IsParked(*node));
    }

    // Another file is a new effect; both stay kept for their own files.
    Core::GameObject* const key = ItemAtHero(Record(ThingRecord::TYPE_KEY, 0, "fx/break.sprt"));
    TouchItem(key);
    Discard(key);
    const std::vector<Core::Node*> other = ShownEffects();
    ASSERT_EQ(other.size(), 1u);
    EXPECT_NE(other.front(), node);
    EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*Effects()), 1u);
    FramesUntil([this] { return ShownEffects().empty(); }, 60);
    EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*Effects()), 2u);
}

TEST_F(PlayerCombat, ADropTakenBackFromTheParkedOnesIsPickedUpAndCountsOnce)
{
    // The star thrown by the game mode from a file; picking it up parks it.
    TestSupport::MountTestFiles(std::map<std::string, std::vector<unsigned char>>{
        {"data/default.dbc", DefaultTable()},
        {"data/shop.dbc", ShopTable()},
        {"role/warrior/weapon2.sprt", SpriteFile({"stay", "walk", "jump", "act", "act1"}, 5)},
        {"loot/star.obj", DropObject()}});
    ThingRecord* const star = Record(ThingRecord::TYPE_STAR);
    star->m_ObjectFile = "loot/star.obj";
    Vozurur::AMode* const mode = Vozurur::AMode::getInstance();
    mode->m_ThingsByType[ThingRecord::TYPE_STAR] = {star};
    SpawnHero();
    HeroData* const data = HeroData::getInstance();
    Core::TiledMapLayer* const layer = Map()->getLayer(1);

    Core::GameObject* objects[2] = {};
    for (int drop = 0; drop < 2; ++drop) {
        SCOPED_TRACE("drop " + std::to_string(drop + 1));
        const u32 nStars = data->m_nStageStars;
        const int nSounds = m_Audio.m_Pool.Count(star->m_Sound);
        // The star starts 24 world units above the place it comes from: at the hero.
        mode->spawnStar(m_pHeroObject->getPosition() - Math::Vector3(0.0f, 24.0f, 0.0f));
        objects[drop] = dynamic_cast<Core::GameObject*>(
            layer->getRootNode()->getChild(Utils::String::Format("Ic-%u", mode->m_nThingCounter)));
        ASSERT_NE(objects[drop], nullptr);
        EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*layer), 0u);
        const Vozurur::Item* const item =
            dynamic_cast<Vozurur::Item*>(objects[drop]->findComponent(Utils::String("Vozurur.Item"), false));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->m_pRecord, star);
        const Core::RigidBody* const rigid =
            dynamic_cast<Core::RigidBody*>(objects[drop]->findComponent(Utils::String("Core.RigidBody"), true));
        Phys::RigidBody2D* const body = rigid ? rigid->getBody() : nullptr;
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsActive());
        EXPECT_GT(body->GetLinearVelocity().y, 0.0f) << "thrown up";

        ASSERT_GT(FramesUntil([&] { return Vozurur::ParkedObjects::IsParked(*objects[drop]); }, 10), 0)
            << "picked up";
        EXPECT_EQ(data->m_nStageStars, nStars + 1);
        EXPECT_EQ(m_Audio.m_Pool.Count(star->m_Sound), nSounds + 1);
        EXPECT_FALSE(body->IsActive());
        Frames(10);
        EXPECT_EQ(data->m_nStageStars, nStars + 1) << "counted once";
        EXPECT_EQ(Vozurur::ParkedObjects::ParkedCount(*layer), 1u);
    }
    EXPECT_EQ(objects[1], objects[0]) << "the second drop was the parked one";
    mode->m_ThingsByType.erase(ThingRecord::TYPE_STAR);
}

// The gem taken in a boss stage of the chapter: how many frames until the
// stage's scene is left (-1: not within 5 s).
class PlayerGem : public PlayerCombat
{
protected:
    int TakeGem(i32 nChapter)
    {
        Vozurur::LevelTable::getInstance()->m_nChapter = nChapter;
        Vozurur::LevelTable::getInstance()->m_nStage = 6;
        ThingRecord* const gemRecord = Record(ThingRecord::TYPE_GEM, 0, "fx/gem.sprt");
        Vozurur::AMode::getInstance()->m_ThingsByType[ThingRecord::TYPE_GEM] = {gemRecord};
        SpawnHero();
        Core::GameObject* const object = ItemAtHero(gemRecord);
        Core::Node* const event = Core::Node::create(object, Utils::String("event"));
        object->registerNamedNode(event);
        event->setVisible(false);
        Core::CutScene* const gemCut = Core::CutScene::create();
        AddSequences(gemCut, {"onclose"});
        object->addChild(gemCut);
        Frames(3);
        EXPECT_EQ(State(), "idle") << "not shown yet";
        EXPECT_EQ(m_Audio.m_Pool.Count(gemRecord->m_Sound), 0);

        const Core::CScene* const stage = Scene();
        Vozurur::PadState::getInstance()->m_bAttack = true;
        event->setVisible(true);
        Frame();
        EXPECT_EQ(State(), "stop");
        EXPECT_TRUE(m_pHero->isLocked());
        EXPECT_FALSE(event->isVisible());
        EXPECT_FALSE(Vozurur::PadState::getInstance()->m_bAttack);
        EXPECT_TRUE(SequenceRunning("victory"));
        EXPECT_TRUE(Running(gemCut, "onclose"));
        EXPECT_NE(Effects()->getChild(Utils::String("zgem")), nullptr);
        EXPECT_EQ(m_Audio.m_Pool.Count(gemRecord->m_Sound), 1);
        const int nFrames =
            FramesUntil([stage] { return Core::Director::getInstance()->GetCurrentScene() != stage; }, 300);
        EXPECT_EQ(Core::TriggerMgr::getInstance()->GetActiveCount(), 0u);
        ReleaseHero();
        Discard(object);
        return nFrames;
    }
};

TEST_F(PlayerGem, OnlyWhenShownThenANewStageSceneFourSecondsLater)
{
    EXPECT_NEAR(TakeGem(2), 240, 2);
    EXPECT_STREQ(Core::Director::getInstance()->GetCurrentScene()->GetName().c_str(), "customs");
}

TEST_F(PlayerGem, TheLastBossStaysForTheEnding)
{
    EXPECT_EQ(TakeGem(6), -1);
}

TEST_F(PlayerCombat, AHeroThatGoesCancelsItsVictory)
{
    ThingRecord* const gemRecord = Record(ThingRecord::TYPE_GEM, 0, "fx/gem.sprt");
    Vozurur::AMode::getInstance()->m_ThingsByType[ThingRecord::TYPE_GEM] = {gemRecord};
    Vozurur::LevelTable::getInstance()->m_nStage = 6;
    SpawnHero();
    Core::GameObject* const object = ItemAtHero(gemRecord);
    object->registerNamedNode(Core::Node::create(object, Utils::String("event")));
    Frame();
    ASSERT_EQ(State(), "stop");
    const Core::CScene* const stage = Scene();
    Frames(150); // past the first step: the second waits
    ReleaseHero();
    Frames(200);
    EXPECT_EQ(Core::Director::getInstance()->GetCurrentScene(), stage);
    EXPECT_EQ(Core::TriggerMgr::getInstance()->GetActiveCount(), 0u);
    Discard(object);
}

TEST_F(PlayerCombat, ShopAndHealingDoorsTakeTheSwingWhenTheyApply)
{
    struct Case
    {
        const char* name;
        u32 nSurface;
        u32 nHP;
        const char* told;
        bool bSwing;
    } const cases[] = {
        {"shop", Player::SURFACE_SHOP_DOOR, 100, "shop door", false},
        {"healing at full HP", Player::SURFACE_HEAL_DOOR, 100, nullptr, true},
        {"healing when hurt", Player::SURFACE_HEAL_DOOR, 60, "heal door", false},
    };
    for (const Case& c : cases) {
        SpawnHero();
        HeroData::getInstance()->m_nCurrentHP = c.nHP;
        const Math::Vector3 front = m_pHeroObject->getPosition() + Math::Vector3(1.0f, 0.5f, 0.0f);
        Phys::RigidBody2D* const door = Solid("door", front, 1.0f, 1.0f, 0.5f, 0.0f, c.nSurface, true);
        Frames(2);
        m_Listener.m_Told.clear();
        m_Audio.m_Pool.m_Played.clear();
        Press(Player::KEY_ATTACK);
        Release(Player::KEY_ATTACK);
        EXPECT_EQ(Told(c.told ? c.told : "-"), c.told != nullptr) << c.name;
        EXPECT_EQ(State(), c.bSwing ? "attack" : "idle") << c.name;
        EXPECT_EQ(Pitches("sound/sword.ogg").size(), c.bSwing ? 1u : 0u) << c.name;
        door->SetActive(false);
        ReleaseHero();
    }
}

TEST_F(PlayerCombat, ExitDoorsNeedTheKeyInAStage)
{
    SpawnHero();
    const float x = m_pHeroObject->getPosition().x;
    Solid("exit", Math::Vector3(x, 0.5f, 0.0f), 3.0f, 3.0f, 0.5f, 0.5f, Player::SURFACE_EXIT_DOOR, true);
    Frames(2);
    Press(Player::KEY_ATTACK);
    Release(Player::KEY_ATTACK);
    EXPECT_EQ(State(), "attack") << "no key: an ordinary swing";
    FramesUntil([this] { return State() == "idle"; });

    HeroData::getInstance()->m_bHasKey = true;
    m_Listener.m_Told.clear();
    Press(Player::KEY_ATTACK);
    Release(Player::KEY_ATTACK);
    EXPECT_EQ(State(), "idle");
    EXPECT_TRUE(m_pHero->isLocked());
    EXPECT_TRUE(m_pHero->isEnteringDoor());
    EXPECT_TRUE(SequenceRunning("indoor"));
    EXPECT_EQ(m_Audio.m_Pool.Count("sound/heroin.ogg"), 1);
    Hurt(50);
    Frame();
    EXPECT_EQ(HeroData::getInstance()->m_nCurrentHP, 100u) << "no damage while entering";
    const int nFrames = FramesUntil([this] { return !m_pHero->isLocked(); }, 120);
    EXPECT_GT(nFrames, 0);
    EXPECT_FALSE(m_pHero->isEnteringDoor());
    EXPECT_TRUE(Told("exit door"));

    // Outside a stage the door needs no key.
    HeroData::getInstance()->m_bHasKey = false;
    Scene()->SetName(Utils::String("game"));
    Press(Player::KEY_ATTACK);
    Release(Player::KEY_ATTACK);
    EXPECT_TRUE(m_pHero->isEnteringDoor());
    Scene()->SetName(Utils::String("customs"));
}

TEST_F(PlayerCombat, TheStageDoorOpensOnceWithinReach)
{
    SpawnHero();
    Core::GameObject* const door = Core::GameObject::create(Utils::String("door"));
    Core::CutScene* const doorCut = Core::CutScene::create();
    AddSequences(doorCut, {"open"}, 60);
    door->addChild(doorCut);
    Vozurur::AMode::getInstance()->m_pDoor = door;
    const Math::Vector3 body = m_pBody->getWorldPosition();
    struct Case
    {
        const char* name;
        float dx, dy;
        bool bKey, bOpens;
    } const cases[] = {
        {"48 away", 48.0f, 0.0f, true, false},
        {"no key", 0.0f, 0.0f, false, false},
        {"36 below", 0.0f, 36.0f, true, false},
        {"35.9 below", 47.9f, 35.9f, true, true},
    };
    for (const Case& c : cases) {
        HeroData::getInstance()->m_bHasKey = c.bKey;
        door->setPosition(Math::Vector3(body.x + c.dx, body.y - c.dy, 0.0f));
        Frame();
        EXPECT_EQ(m_pHero->isDoorOpened(), c.bOpens) << c.name;
        EXPECT_EQ(Running(doorCut, "open"), c.bOpens) << c.name;
    }
    doorCut->stopAllAnimations();
    Frame();
    EXPECT_FALSE(Running(doorCut, "open")) << "it opens once";
    Vozurur::AMode::getInstance()->m_pDoor = nullptr;
    door->Release();
}

} // namespace

#pragma once
// A boss fought in the shipped program through SDL input alone: the boss
// stage started from the stage select with what a player brings to it
// (ChapterProgress.h), then every frame the keys a player holds in answer to
// what it sees: the boss's pose and where it stands, the shots in the air.
// After the kill the hero takes the gem, and the stage ends on the stage
// select. What the test reads of the boss and the shots it only reads.
//
//   TEST_F(BossPlay, bossN_...)
//   {
//       ASSERT_NO_FATAL_FAILURE(PlayStage(ProgressAtBoss(c, true).AtTheBoss(), c, BOSS_STAGE));
//       const FightResult fight = Fight([&] { return ...keys for this frame...; });
//       ASSERT_TRUE(fight.bBossDown) << fight.Describe();
//       ASSERT_NO_FATAL_FAILURE(TakeTheGem());
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Physics/core_EnginePhysics.h"
#include "Engine/Physics/phys_PhysicsDevice.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Item.h"

#include "ChapterProgress.h"
#include "ReactionDelay.h"
#include "StageSight.h"

namespace ShippedGame {

// The keys a player holds during one frame.
struct HeldKeys
{
    bool bLeft = false;
    bool bRight = false;
    bool bJump = false;
    bool bAttack = false;

    static HeldKeys Towards(float fDx)
    {
        HeldKeys keys;
        keys.bLeft = fDx < 0.0f;
        keys.bRight = fDx > 0.0f;
        return keys;
    }
};

// A jump under way, frame by frame: the jump key held for its frames (16 is
// the full rise), a direction (+1, -1 or 0) held until the hero lands, and
// the attack key pressed with it for a swing in the air.
class Leap
{
public:
    bool Active() const { return m_nFrame >= 0; }
    void Start(int nDirection, int nHeld, bool bSwing)
    {
        m_nFrame = 0;
        m_nDirection = nDirection;
        m_nHeld = nHeld;
        m_bSwing = bSwing;
    }
    // Frames the jump key is still to be held, and which way it goes.
    int HoldLeft() const { return m_nFrame >= 0 ? std::max(0, m_nHeld - m_nFrame) : 0; }
    int Direction() const { return m_nDirection; }
    void Steer(int nDirection) { m_nDirection = nDirection; }
    HeldKeys Next(bool bOnTheGround)
    {
        HeldKeys keys;
        keys.bJump = m_nFrame < m_nHeld;
        keys.bLeft = m_nDirection < 0;
        keys.bRight = m_nDirection > 0;
        keys.bAttack = m_bSwing && m_nFrame < m_nHeld + 2; // one swing, at the take-off
        // Past the take-off, standing again ends it.
        if (++m_nFrame > 6 && bOnTheGround)
            m_nFrame = -1;
        return keys;
    }

private:
    int m_nFrame = -1;
    int m_nDirection = 0;
    int m_nHeld = 16;
    bool m_bSwing = false;
};

class BossPlay : public PlayedStage
{
protected:
    // Sixty frames a second.
    static constexpr int SECOND = 60;
    // The hero's swing lands on what lies between these distances (centre to
    // centre) without the bodies touching.
    static constexpr float STRIKE_NEAR = 34.0f;
    static constexpr float STRIKE_FAR = 50.0f;

    // ---- what the player sees ----

    static Core::TiledMapLayer* ObjectLayer()
    {
        const Core::CScene* const scene = Scene();
        const Core::TiledMap* const map = scene ? scene->GetTiledMap() : nullptr;
        return map ? map->getLayer(1) : nullptr;
    }
    // A node of the map's objects' layer ("point1", "boss" ...).
    static Core::Node* MapNode(const char* name)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        return layer ? layer->getRootNode()->getChild(Utils::String(name)) : nullptr;
    }
    // The boss behaviour of the map's object of that name; null once it has gone.
    static Vozurur::Boss* BossNamed(const char* name)
    {
        const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(MapNode(name));
        return object ? dynamic_cast<Vozurur::Boss*>(object->findComponent(Utils::String("Vozurur.Entity"), true))
                      : nullptr;
    }
    static Vozurur::Boss* TheBoss() { return BossNamed("boss"); }
    // Where a boss stands, its pose and the seconds it has been in it (for
    // a stage of more than one boss).
    static Math::Vector3 PositionOf(const Vozurur::Boss* boss)
    {
        const Core::Node* const node = boss ? dynamic_cast<Core::Node*>(boss->getOwner()) : nullptr;
        return node ? node->getPosition() : Math::Vector3::ZERO;
    }
    static std::string StateOf(const Vozurur::Boss* boss)
    {
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }
    static float StateTimeOf(const Vozurur::Boss* boss)
    {
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? state->m_fElapsed : 0.0f;
    }
    // The boss's pose: the name of its state ("" once it is gone).
    static std::string BossState()
    {
        const Vozurur::Boss* const boss = TheBoss();
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }
    static Math::Vector3 BossAt()
    {
        const Core::Node* const boss = MapNode("boss");
        return boss ? boss->getPosition() : Math::Vector3::ZERO;
    }
    // Seconds left of the boss's pose (this period).
    static float BossStateTimeLeft()
    {
        const Vozurur::Boss* const boss = TheBoss();
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? state->m_fDuration - state->m_fElapsed : 0.0f;
    }
    // Seconds the boss has been in its pose (this period).
    static float BossStateTime()
    {
        const Vozurur::Boss* const boss = TheBoss();
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? state->m_fElapsed : 0.0f;
    }
    // Seconds the boss's pose lasts (one period).
    static float BossStateDuration()
    {
        const Vozurur::Boss* const boss = TheBoss();
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? state->m_fDuration : 0.0f;
    }
    static u32 BossHP()
    {
        const Vozurur::Boss* const boss = TheBoss();
        return boss ? boss->getHP() : 0;
    }
    // A boss's hit points as the shipped table of the difficulty gives them
    // ("data/bossN.dbc", nightmare "data-nm/bossN.dbc", row 0), read from the
    // running program's archives; 0 when the table cannot be read.
    static u32 TableHP(int nBoss, bool bNormal)
    {
        const std::string file = std::string(bNormal ? "data" : "data-nm") + "/boss" + std::to_string(nBoss) + ".dbc";
        Utils::DBCFile* const table = Utils::DBCFile::create(Utils::String(file.c_str()));
        const bool bLoaded = table->load(Core::GetFileSystem());
        EXPECT_TRUE(bLoaded) << file;
        const u32 nHP = bLoaded && table->getRecordCount() > 0 ? table->getRecord(0).getUInt32(2) : 0;
        Utils::DBCFile::release(table);
        return nHP;
    }
    static u32 HeroHP() { return Vozurur::HeroData::getInstance()->m_nCurrentHP; }
    // The boss faces the hero (its figure turned towards it).
    static bool BossFacesHero()
    {
        const Vozurur::Boss* const boss = TheBoss();
        return boss && (boss->getFacing() == Vozurur::Boss::FACING_RIGHT) == (HeroAt().x > BossAt().x);
    }
    static bool BossDown()
    {
        const Vozurur::Boss* const boss = TheBoss();
        return !boss || boss->getHP() == 0;
    }
    static bool HeroDown() { return HeroHP() == 0; }
    static bool HeroFacesRight() { return Hero() && Hero()->getFacing() == 1; }
    static bool Faces(float x) { return HeroFacesRight() == (x > HeroAt().x); }

    // The arrows a player has seen in flight (each "~-" shot once, on the
    // frame after it first showed, when it has flown a frame), those flying
    // on a slant, and those whose figure did not point the way they flew (the
    // figure is drawn flying left; "all" turns it).
    struct ArrowsSeen
    {
        std::set<std::string> shown;
        std::set<std::string> shots;
        int nSlanted = 0;
        int nAskew = 0;
        std::string firstAskew;
    };
    static void LookAtArrows(ArrowsSeen& seen)
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            const std::string name = node->getName().c_str();
            const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
            const Vozurur::Arrow* const arrow =
                object ? dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String("Vozurur.Arrow"), true))
                       : nullptr;
            const Core::Node* const figure = object ? object->findNode(Utils::String("all")) : nullptr;
            if (name.compare(0, 2, "~-") != 0 || !arrow || !figure || !arrow->isActive())
                continue;
            const Math::Vector3 velocity = arrow->m_vVelocity;
            const float fSpeed = velocity.length();
            if (fSpeed == 0.0f || seen.shown.insert(name).second || !seen.shots.insert(name).second)
                continue;
            if (std::fabs(velocity.y) > 0.1f * fSpeed)
                ++seen.nSlanted;
            const Math::Vector3 head = figure->getOrientation() * Math::Vector3(-1.0f, 0.0f, 0.0f);
            if (head.dotProduct(velocity / fSpeed) < 0.999f && ++seen.nAskew == 1)
                seen.firstAskew = name + " flying " + std::to_string(velocity.x) + ", " + std::to_string(velocity.y) +
                                  " points " + std::to_string(head.x) + ", " + std::to_string(head.y);
        }
    }

    // ---- what flies at the hero ----

    // A shot in the air as the player sees it: where it is and how fast it
    // flies (world units, and units a second).
    struct Shot
    {
        Math::Vector3 at;
        Math::Vector3 velocity;
    };
    static float UnitScale()
    {
        const Phys::PhysicsDevice* const device = Core::GetEnginePhysicsDevice();
        return device && device->m_fUnitScale != 0.0f ? device->m_fUnitScale : 1.0f / 64.0f;
    }
    static void ShotsInFlight(std::vector<Shot>& shots)
    {
        shots.clear();
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            if (std::strncmp(node->getName().c_str(), "~-", 2) != 0)
                continue;
            const Core::GameObject* const object = dynamic_cast<Core::GameObject*>(node);
            const Vozurur::Arrow* const arrow =
                object ? dynamic_cast<Vozurur::Arrow*>(object->findComponent(Utils::String("Vozurur.Arrow"), true))
                       : nullptr;
            if (arrow && arrow->isActive() && arrow->m_vVelocity != Math::Vector3::ZERO)
                shots.push_back({node->getPosition(), arrow->m_vVelocity / UnitScale()});
        }
    }

    // The hero's motion a player knows by heart (world units, seconds): walk,
    // the jump's speed while the key is held, its longest hold, the fall.
    static constexpr float HERO_WALK = 128.0f;
    static constexpr float HERO_JUMP = 448.0f;
    static constexpr int HERO_JUMP_HOLD = 15;
    static constexpr float HERO_GRAVITY = 1280.0f;
    // A shot counts as touching within these half sizes of the hero's body
    // (20 by 44 above its feet) and of the shot, with a little room.
    static constexpr float DODGE_HALF_WIDTH = 10.0f + 14.0f;
    static constexpr float DODGE_SHOT_HALF_HEIGHT = 10.0f;
    static constexpr int DODGE_HORIZON = 45; // frames looked ahead

    // Frames until one of the shots would touch the hero if it walked
    // nDirection (+1, -1, 0) from now, a new jump of nJumpHold frames started
    // now (0: none; in the air the jump under way goes on, nHoldLeft frames
    // still held); DODGE_HORIZON when none would. The walls bound the walk.
    static int FramesToHit(const std::vector<Shot>& shots, int nDirection, int nJumpHold, int nHoldLeft, float fLeft,
                           float fRight)
    {
        const float dt = 1.0f / float(SECOND);
        const Math::Vector3 hero = HeroAt();
        float x = hero.x, y = hero.y;
        bool bInAir = !OnTheGround();
        float vy = bInAir && Hero() && Hero()->m_pCharacter ? Hero()->m_pCharacter->GetLinearVelocity().y / UnitScale()
                                                             : 0.0f;
        const float fFloor = bInAir ? 0.0f : hero.y; // a plank it stands on, else the floor
        int nHold = nHoldLeft;
        // A swing on the ground all but holds the hero where it is.
        const float fWalk = HeroState() == "attack" && !bInAir ? HERO_WALK * 0.35f : HERO_WALK;
        if (!bInAir && nJumpHold > 0) {
            bInAir = true;
            vy = HERO_JUMP;
            nHold = nJumpHold;
        }
        for (int f = 1; f <= DODGE_HORIZON; ++f) {
            if (bInAir) {
                if (nHold > 0 && vy > 0.0f) {
                    vy = HERO_JUMP;
                    --nHold;
                } else {
                    vy -= HERO_GRAVITY * dt;
                }
                y += vy * dt;
                if (y <= fFloor && vy < 0.0f) {
                    y = fFloor;
                    bInAir = false;
                }
            }
            x = std::min(std::max(x + float(nDirection) * fWalk * dt, fLeft), fRight);
            for (const Shot& shot : shots) {
                const float sx = shot.at.x + shot.velocity.x * dt * float(f);
                const float sy = shot.at.y + shot.velocity.y * dt * float(f);
                if (std::fabs(sx - x) < DODGE_HALF_WIDTH && sy + DODGE_SHOT_HALF_HEIGHT > y &&
                    sy - DODGE_SHOT_HALF_HEIGHT < y + 44.0f)
                    return f;
            }
        }
        return DODGE_HORIZON;
    }

    // The keys the player wants, unless a shot in the air would touch the
    // hero on them: then the first of stopping, walking either way, a hop or
    // a full jump (standing or walking) that no shot touches, or the one
    // touched latest. A jump taken is carried on by the leap, which may be
    // steered while in the air. fLeft and fRight bound the hero's walk.
    HeldKeys Dodging(const HeldKeys& wanted, Leap& leap, float fLeft, float fRight)
    {
        ShotsInFlight(m_Shots);
        const int nWanted = wanted.bRight ? 1 : wanted.bLeft ? -1 : 0;
        if (leap.Active()) {
            int nBest = leap.Direction(), nBestFrames = -1;
            for (const int d : {leap.Direction(), 0, -1, 1}) {
                const int nFrames = FramesToHit(m_Shots, d, 0, leap.HoldLeft(), fLeft, fRight);
                if (nFrames > nBestFrames) {
                    nBest = d;
                    nBestFrames = nFrames;
                }
                if (nFrames == DODGE_HORIZON)
                    break;
            }
            leap.Steer(nBest);
            return leap.Next(OnTheGround());
        }
        if (m_Shots.empty())
            return wanted;
        // A swing holds the hero where it stands.
        const int nWantedWalk = wanted.bAttack || HeroState() == "attack" ? 0 : nWanted;
        if (FramesToHit(m_Shots, nWantedWalk, 0, 0, fLeft, fRight) == DODGE_HORIZON)
            return wanted;
        if (!OnTheGround())
            return HeldKeys::Towards(float(nWanted));
        struct Plan
        {
            int nDirection;
            int nHold;
        };
        const Plan plans[] = {{0, 0},  {-1, 0},  {1, 0},  {0, 6},  {-1, 6},
                              {1, 6},  {0, 16}, {-1, 16}, {1, 16}};
        Plan best = plans[0];
        int nBestFrames = -1;
        for (const Plan& plan : plans) {
            const int nFrames = FramesToHit(m_Shots, plan.nDirection, plan.nHold, 0, fLeft, fRight);
            if (nFrames > nBestFrames) {
                best = plan;
                nBestFrames = nFrames;
            }
            if (nFrames == DODGE_HORIZON)
                break;
        }
        if (best.nHold > 0) {
            leap.Start(best.nDirection, best.nHold, false);
            return leap.Next(false);
        }
        return HeldKeys::Towards(float(best.nDirection));
    }

    // ---- the player's hands ----

    // The keys of this frame held, the others let go (key events only for changes).
    void Hold(const HeldKeys& keys)
    {
        const std::pair<bool HeldKeys::*, SDL_Scancode> map[] = {{&HeldKeys::bLeft, SDL_SCANCODE_A},
                                                                 {&HeldKeys::bRight, SDL_SCANCODE_D},
                                                                 {&HeldKeys::bJump, SDL_SCANCODE_SPACE},
                                                                 {&HeldKeys::bAttack, SDL_SCANCODE_J}};
        for (const auto& key : map) {
            if (keys.*key.first && !(m_Held.*key.first))
                KeyDown(key.second);
            else if (!(keys.*key.first) && m_Held.*key.first)
                KeyUp(key.second);
        }
        m_Held = keys;
    }

    // Keys that take the hero towards x, stopping within fSlack of it.
    static HeldKeys KeysTowards(float x, float fSlack = 4.0f)
    {
        const float fDx = x - HeroAt().x;
        return HeldKeys::Towards(std::fabs(fDx) > fSlack ? fDx : 0.0f);
    }
    // A tap of the walk key towards x, to face it without going anywhere.
    static HeldKeys KeysFacing(float x) { return HeldKeys::Towards(x > HeroAt().x ? 1.0f : -1.0f); }

    // Into striking distance of x, turned towards it, swinging: the hero
    // walks up (or back) until its swing reaches without touching, turns
    // when it faces away (not in the middle of a swing), then holds attack.
    static HeldKeys StrikeAt(float fX)
    {
        const float fDx = fX - HeroAt().x;
        const float fDistance = std::fabs(fDx);
        if (fDistance > STRIKE_FAR)
            return HeldKeys::Towards(fDx);
        if (fDistance < STRIKE_NEAR)
            return HeldKeys::Towards(-fDx);
        if (HeroFacesRight() != (fDx > 0.0f) && HeroState() != "attack")
            return HeldKeys::Towards(fDx);
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    // ---- the fight ----

    struct FightResult
    {
        bool bBossDown = false;
        int nFrames = 0;
        u32 nHurts = 0;     // hits the hero took
        u32 nHPLeft = 0;
        u32 nBossHPLeft = 0;
        std::string Describe() const
        {
            char text[160];
            std::snprintf(text, sizeof(text), "after %.1f s: the hero hurt %u times, HP %u left; the boss's HP %u",
                          nFrames / double(SECOND), nHurts, nHPLeft, nBossHPLeft);
            return text;
        }
    };

    // Every frame the player's keys, until the boss (or what wins the stage:
    // both twins) or the hero is down or the limit is reached.
    FightResult Fight(const std::function<HeldKeys()>& player, int nLimit = 150 * SECOND,
                      const std::function<bool()>& won = BossDown)
    {
        FightResult result;
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        u32 nLastHP = hero->m_nCurrentHP;
        // BOSS_TRACE=N in the environment prints the fight every N frames, and every hurt.
        const char* const trace = std::getenv("BOSS_TRACE");
        const int nTraceEvery = trace ? std::max(1, std::atoi(trace)) : 0;
        for (; result.nFrames < nLimit && !won() && !HeroDown(); ++result.nFrames) {
            Hold(player());
            if (!m_pLoop->RunOnce())
                break;
            const bool bHurt = hero->m_nCurrentHP < nLastHP;
            if (bHurt)
                ++result.nHurts;
            nLastHP = hero->m_nCurrentHP;
            if (nTraceEvery && (bHurt || result.nFrames % nTraceEvery == 0))
                std::printf("%6.2f %s%s; boss at %.0f, %.0f (%s %.2f s, HP %u) | keys %d%d%d%d\n",
                            result.nFrames / double(SECOND), bHurt ? "HURT " : "", Where().c_str(), BossAt().x,
                            BossAt().y, BossState().c_str(), BossStateTime(), BossHP(),
                            m_Held.bLeft, m_Held.bRight, m_Held.bJump, m_Held.bAttack);
        }
        Hold(HeldKeys());
        result.bBossDown = won() && !HeroDown();
        result.nHPLeft = hero->m_nCurrentHP;
        result.nBossHPLeft = BossHP();
        return result;
    }

    // ---- the way in ----

    // The chapter's boss stage entered with what a player brings to it in
    // that difficulty (ChapterProgress.h), the hero as the saved game had it,
    // and each of the named bosses with its hit points from that
    // difficulty's table.
    void EnterBossStage(int nChapter, bool bNormal, std::initializer_list<const char*> bosses = {"boss"})
    {
        const ChapterProgress& progress = ProgressAtBoss(nChapter, bNormal);
        ASSERT_NO_FATAL_FAILURE(PlayStage(progress.AtTheBoss(), nChapter, BOSS_STAGE));
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        ASSERT_EQ(progress.nLevel, hero->m_nLevel);
        ASSERT_EQ(progress.nWeapon, hero->m_Equipment[Vozurur::HeroData::SLOT_WEAPON]);
        const u32 nTableHP = TableHP(nChapter + 1, bNormal);
        ASSERT_NE(0u, nTableHP);
        for (const char* const name : bosses) {
            const Vozurur::Boss* const boss = BossNamed(name);
            ASSERT_NE(nullptr, boss) << name;
            ASSERT_EQ(nTableHP, boss->getHP()) << name << " has not the HP of " << (bNormal ? "data" : "data-nm")
                                               << "/boss" << nChapter + 1 << ".csv";
        }
    }

    // The hero as it went in: level index, gear (shop ids), max HP and damage.
    static std::string HeroDescribed()
    {
        const Vozurur::HeroData* const hero = Vozurur::HeroData::getInstance();
        const u32* const gear = hero->m_Equipment;
        char text[160];
        std::snprintf(text, sizeof(text),
                      "level index %u, weapon %u, armour %u, shoes %u, ring %u, necklace %u; max HP %u, damage %u",
                      hero->m_nLevel, gear[0], gear[1], gear[2], gear[3], gear[4], hero->m_nMaxHP, hero->m_nDamage);
        return text;
    }

    // ---- after the kill ----

    // The gem the boss leaves (an item of the gem's kind), once it is there.
    static Core::Node* Gem()
    {
        Core::TiledMapLayer* const layer = ObjectLayer();
        if (!layer)
            return nullptr;
        for (Core::Node* const node : layer->getRootNode()->getChildNodes()) {
            const Vozurur::Item* const item =
                dynamic_cast<Vozurur::Item*>(node->findComponent(Utils::String("Vozurur.Item"), true));
            if (item && item->m_pRecord && item->m_pRecord->m_nType == Vozurur::ThingRecord::TYPE_GEM)
                return node;
        }
        return nullptr;
    }

    // After a nightmare win: the gem taken, the nightmare stage select on top,
    // and, once the program has ended, the boss of the chapter (from 0) saved
    // as beaten and the game still in nightmare.
    void TakeTheGemAfterANightmareWin(int nChapter)
    {
        ASSERT_NO_FATAL_FAILURE(TakeTheGem());
        EXPECT_TRUE(FramesUntil([] { return TopWindowName() == "hard"; }, 2 * SECOND))
            << "the nightmare stage select; top window \"" << TopWindowName() << "\"";
        Exit();
        EXPECT_EQ(BOSS_BEATEN, SavedInt(SavedGame::StageKey(nChapter, BOSS_STAGE).c_str()));
        EXPECT_FALSE(SavedBool("normal", true)) << "still nightmare";
    }

    // The gem shows where the boss fell, the hero walks under it (it may
    // float above the floor: then it jumps to it) and takes it: locked in
    // its victory, and the stage ends on the stage select, its pages at rest.
    void TakeTheGem()
    {
        ASSERT_NO_FATAL_FAILURE(PickUpTheGem());
        ASSERT_TRUE(WaitFor([] { return SceneName() == "customs" && StageSelect(); }, 10 * SECOND))
            << "the stage select after the victory; " << Where();
        ASSERT_TRUE(WaitFor([] { return Pages() && !Pages()->IsSliding(); }, 5 * SECOND));
    }
    // Only the taking: the hero locked in its victory.
    void PickUpTheGem()
    {
        ASSERT_TRUE(WaitFor([] { return Gem() != nullptr; }, 10 * SECOND)) << "no gem; " << Where();
        const float fGem = Gem()->getPosition().x;
        for (int i = 0; i < 10 * SECOND && HeroState() != "stop"; ++i) {
            HeldKeys keys = KeysTowards(fGem, 3.0f);
            keys.bJump = !keys.bLeft && !keys.bRight && OnTheGround() && !m_Held.bJump;
            Hold(keys);
            ASSERT_TRUE(m_pLoop->RunOnce());
        }
        Hold(HeldKeys());
        ASSERT_EQ("stop", HeroState()) << "the gem not taken; " << Where();
    }

    HeldKeys m_Held;
    std::vector<Shot> m_Shots; // scratch of Dodging
};

} // namespace ShippedGame

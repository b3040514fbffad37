#pragma once
// A boss fought in the shipped program through SDL input alone: the boss
// stage started from the stage select with what a player brings to it
// (ChapterProgress.h), then every frame the keys a player holds in answer to
// what it saw a reaction time before (ReactionDelay.h): where the boss, the
// hero and the shots were and the animations they played (StageSight.h).
// The player reckons its own hero's place from the keys it has held since.
// After the kill the hero takes the gem, and the stage ends on the stage
// select.
//
//   TEST_P(BossNArena, ...)
//   {
//       ASSERT_NO_FATAL_FAILURE(EnterBossStage(c, bNormal)); // the eyes set to the mode's reaction
//       const FightResult fight = Fight([&] { ...keys from Seen(), HeroX()...; });
//       ASSERT_TRUE(fight.bBossDown) << fight.Describe();
//       ASSERT_NO_FATAL_FAILURE(TakeTheGem());
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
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

// The hero's motion a player knows by heart (world units, seconds): walk,
// the jump's speed while the key is held, its longest hold, the fall.
constexpr float HERO_WALK = 128.0f;
constexpr float HERO_JUMP = 448.0f;
constexpr int HERO_JUMP_HOLD = 15;
constexpr float HERO_GRAVITY = 1280.0f;
// How high a jump held nHold frames has carried the hero after nFrame
// frames, and how fast it rises then (falling: negative).
inline float JumpHeight(int nHold, int nFrame, float* pRise = nullptr)
{
    const float dt = 1.0f / 60.0f;
    const int nHeld = std::min(nHold, nFrame);
    const float t = float(nFrame - nHeld) * dt;
    if (pRise)
        *pRise = HERO_JUMP - HERO_GRAVITY * t;
    return HERO_JUMP * float(nHeld) * dt + HERO_JUMP * t - 0.5f * HERO_GRAVITY * t * t;
}
// Frames from the take-off until a jump held nHold frames is back at the
// height it left.
inline int JumpFrames(int nHold)
{
    int nFrame = nHold + 1;
    while (JumpHeight(nHold, nFrame) > 0.0f)
        ++nFrame;
    return nFrame;
}

// A jump under way, frame by frame: the jump key held for its frames (16 is
// the full rise), a direction (+1, -1 or 0) held until the hero lands, and
// the attack key pressed with it for a swing in the air. The player knows
// how long its jump lasts: it lands when the jump's time is up, or earlier
// when it sees the hero stand again (on a plank).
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
    // Frames since the take-off, and the hold of this jump.
    int Frame() const { return m_nFrame; }
    int Held() const { return m_nHeld; }
    void Steer(int nDirection) { m_nDirection = nDirection; }
    // bSeenStanding: the sight the player reacts to shows the hero standing
    // after this jump took off.
    HeldKeys Next(bool bSeenStanding)
    {
        HeldKeys keys;
        keys.bJump = m_nFrame < m_nHeld;
        keys.bLeft = m_nDirection < 0;
        keys.bRight = m_nDirection > 0;
        keys.bAttack = m_bSwing && m_nFrame < m_nHeld + 2; // one swing, at the take-off
        ++m_nFrame;
        if (m_nFrame >= JumpFrames(m_nHeld) || (m_nFrame > m_nHeld + 6 && bSeenStanding))
            m_nFrame = -1;
        return keys;
    }

private:
    int m_nFrame = -1;
    int m_nDirection = 0;
    int m_nHeld = 16;
    bool m_bSwing = false;
};

// The two difficulties a boss test plays (true: normal), named in the tests' names.
inline ::testing::internal::ParamGenerator<bool> BothModes() { return ::testing::Values(true, false); }
inline std::string ModeName(const ::testing::TestParamInfo<bool>& info)
{
    return info.param ? "Normal" : "Nightmare";
}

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
    // a stage of more than one boss). The pose and its seconds are going
    // away: a person sees neither the state nor its clock (Seen() gives what
    // the screen showed).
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
    // The boss's pose: the name of its state ("" once it is gone). Going away.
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
    // Seconds left of the boss's pose (this period). Going away, as the
    // two below: they read the state clock.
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

    // A shot in the air: where it is and how fast it flies (world units,
    // and units a second).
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
    // Going away: reads the shots' velocities (SeenShots judges them from sight).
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

    // A shot counts as touching within these half sizes of the hero's body
    // (20 by 44 above its feet) and of the shot, with a little room.
    static constexpr float DODGE_HALF_WIDTH = 10.0f + 14.0f;
    static constexpr float DODGE_SHOT_HALF_HEIGHT = 10.0f;
    static constexpr int DODGE_HORIZON = 45; // frames looked ahead

    // The shots the player has seen in flight, where it reckons they are now
    // and how fast they fly: each judged from its motion over the last
    // frames it saw, carried on for the frames since.
    void SeenShots(std::vector<Shot>& shots) const
    {
        shots.clear();
        const size_t nApart = 3;
        const StageSight& seen = Seen();
        for (const SeenThing& thing : seen.things) {
            if (thing.kind != SeenThing::SHOT || !Seen(nApart).Find(thing.name.c_str()))
                continue;
            const Math::Vector3 velocity = SeenVelocity(seen, Seen(nApart), thing.name.c_str(), int(nApart));
            if (velocity != Math::Vector3::ZERO)
                shots.push_back({thing.at + velocity * (float(m_pEyes->DelayFrames()) / float(SECOND)), velocity});
        }
    }

    // The hero as the player reckons it now: where it stands, how fast it
    // rises, whether it is up, what it stands on.
    struct HeroMotion
    {
        float x = 0.0f, y = 0.0f, fRise = 0.0f, fFloor = 0.0f;
        bool bUp = false;
        int nHoldLeft = 0;
    };
    HeroMotion ReckonedHero(const Leap& leap) const
    {
        HeroMotion hero;
        hero.x = HeroX();
        hero.y = Seen().hero.y;
        hero.fFloor = hero.y;
        if (leap.Active()) {
            hero.fFloor = m_fLeapFloor;
            hero.y = m_fLeapFloor + JumpHeight(leap.Held(), leap.Frame(), &hero.fRise);
            hero.bUp = true;
            hero.nHoldLeft = leap.HoldLeft();
        }
        return hero;
    }

    // Frames until one of the shots would touch the hero if it walked
    // nDirection (+1, -1, 0) from now, a new jump of nJumpHold frames started
    // now (0: none; in the air the jump under way goes on); DODGE_HORIZON
    // when none would. The walls bound the walk.
    static int FramesToHit(const std::vector<Shot>& shots, HeroMotion hero, int nDirection, int nJumpHold,
                           float fLeft, float fRight)
    {
        const float dt = 1.0f / float(SECOND);
        if (!hero.bUp && nJumpHold > 0) {
            hero.bUp = true;
            hero.fRise = HERO_JUMP;
            hero.nHoldLeft = nJumpHold;
        }
        float x = hero.x, y = hero.y;
        for (int f = 1; f <= DODGE_HORIZON; ++f) {
            if (hero.bUp) {
                if (hero.nHoldLeft > 0 && hero.fRise > 0.0f) {
                    hero.fRise = HERO_JUMP;
                    --hero.nHoldLeft;
                } else {
                    hero.fRise -= HERO_GRAVITY * dt;
                }
                y += hero.fRise * dt;
                if (y <= hero.fFloor && hero.fRise < 0.0f) {
                    y = hero.fFloor;
                    hero.bUp = false;
                }
            }
            x = std::min(std::max(x + float(nDirection) * HERO_WALK * dt, fLeft), fRight);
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

    // The keys the player wants, unless a shot it has seen would touch the
    // hero on them: then the first of walking the way it wants, the other
    // way, stopping, a hop or a full jump (standing or walking) that no shot
    // touches, or the one touched latest. A jump taken is carried on by the
    // leap, which may be steered while in the air. fLeft and fRight bound the
    // hero's walk.
    HeldKeys Dodging(const HeldKeys& wanted, Leap& leap, float fLeft, float fRight)
    {
        SeenShots(m_Shots);
        const HeroMotion hero = ReckonedHero(leap);
        const int nWanted = wanted.bRight ? 1 : wanted.bLeft ? -1 : 0;
        if (leap.Active()) {
            int nBest = leap.Direction(), nBestFrames = -1;
            for (const int d : {leap.Direction(), 0, -1, 1}) {
                const int nFrames = FramesToHit(m_Shots, hero, d, 0, fLeft, fRight);
                if (nFrames > nBestFrames) {
                    nBest = d;
                    nBestFrames = nFrames;
                }
                if (nFrames == DODGE_HORIZON)
                    break;
            }
            leap.Steer(nBest);
            return leap.Next(SeenStanding());
        }
        if (m_Shots.empty())
            return wanted;
        // A swing holds the hero where it stands.
        const int nWantedWalk = wanted.bAttack || Swinging() ? 0 : nWanted;
        if (FramesToHit(m_Shots, hero, nWantedWalk, 0, fLeft, fRight) == DODGE_HORIZON)
            return wanted;
        struct Plan
        {
            int nDirection;
            int nHold;
        };
        // The walk it wants first, then the other way, standing, hops, jumps.
        const Plan plans[] = {{nWanted, 0}, {nWanted == 0 ? -1 : -nWanted, 0}, {nWanted == 0 ? 1 : 0, 0},
                              {0, 6},       {-1, 6},                           {1, 6},
                              {0, 16},      {-1, 16},                          {1, 16}};
        Plan best = plans[0];
        int nBestFrames = -1;
        for (const Plan& plan : plans) {
            const int nFrames = FramesToHit(m_Shots, hero, plan.nDirection, plan.nHold, fLeft, fRight);
            if (nFrames > nBestFrames) {
                best = plan;
                nBestFrames = nFrames;
            }
            if (nFrames == DODGE_HORIZON)
                break;
        }
        if (best.nHold > 0)
            return TakeOff(leap, best.nDirection, best.nHold, false);
        return HeldKeys::Towards(float(best.nDirection));
    }

    // A jump started now (from the floor the hero stands on).
    HeldKeys TakeOff(Leap& leap, int nDirection, int nHold, bool bSwing)
    {
        m_fLeapFloor = Seen().hero.y;
        leap.Start(nDirection, nHold, bSwing);
        return leap.Next(false);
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
    // The hero's place and facing are the player's reckoning.
    HeldKeys StrikeAt(float fX) const
    {
        const float fDx = fX - HeroX();
        const float fDistance = std::fabs(fDx);
        if (fDistance > STRIKE_FAR)
            return HeldKeys::Towards(fDx);
        if (fDistance < STRIKE_NEAR)
            return HeldKeys::Towards(-fDx);
        if (HeroFacingRight() != (fDx > 0.0f) && !Swinging())
            return HeldKeys::Towards(fDx);
        HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    // ---- the player's eyes: the stage a reaction time ago ----

    // The sight the player reacts to (nEarlier frames before it, to judge motion).
    const StageSight& Seen(size_t nEarlier = 0) const { return m_pEyes->Seen(nEarlier); }
    int ReactionFramesOfThisFight() const { return int(m_pEyes->DelayFrames()); }
    // The boss of that name as the sight shows it; null when it is not there.
    static const SeenThing* BossIn(const StageSight& sight, const char* name = "boss")
    {
        const SeenThing* const thing = sight.Find(name);
        return thing && thing->kind == SeenThing::BOSS ? thing : nullptr;
    }
    // How fast the seen boss moves, judged over the last frames seen (units a second).
    Math::Vector3 SeenBossMotion(const char* name = "boss", int nApart = 4) const
    {
        return SeenVelocity(Seen(), Seen(size_t(nApart)), name, nApart);
    }
    // How many frames the player has seen the boss play this animation,
    // counted from the sight where it began (its sense of rhythm); -1 while
    // the sight shows another.
    int FramesSinceSeen(const char* animation) const
    {
        return m_SeenSince.first == animation ? m_SeenSince.second : -1;
    }

    // The hero's place as the player reckons it: where it saw it, plus the
    // walk of the keys it has held since.
    float HeroX() const
    {
        float x = Seen().hero.x;
        for (const HeldKeys& keys : m_KeysSince)
            x += (keys.bRight ? 1.0f : keys.bLeft ? -1.0f : 0.0f) * HERO_WALK / float(SECOND) *
                 (keys.bAttack ? 0.35f : 1.0f);
        return x;
    }
    // Its facing: the last walk key held since the sight, else as seen.
    bool HeroFacingRight() const
    {
        for (auto it = m_KeysSince.rbegin(); it != m_KeysSince.rend(); ++it)
            if (it->bLeft != it->bRight)
                return it->bRight;
        return Seen().bHeroFacesRight;
    }
    // In a swing: seen swinging, or the attack key pressed since.
    bool Swinging() const
    {
        if (Seen().heroPose == "attack")
            return true;
        for (const HeldKeys& keys : m_KeysSince)
            if (keys.bAttack)
                return true;
        return false;
    }
    // The hero seen standing, and no jump pressed since.
    bool SeenStanding() const
    {
        for (const HeldKeys& keys : m_KeysSince)
            if (keys.bJump)
                return false;
        return !Seen().bHeroUp;
    }

    // Every frame of the fight: this frame looked at, the keys held remembered.
    void Look()
    {
        m_pEyes->See(StageSight::Look());
        const SeenThing* const boss = BossIn(Seen());
        const std::string animation = boss ? boss->animation : std::string();
        if (animation != m_SeenSince.first)
            m_SeenSince = {animation, 0};
        else
            ++m_SeenSince.second;
    }
    void RememberKeys(const HeldKeys& keys)
    {
        m_KeysSince.push_back(keys);
        while (m_KeysSince.size() > m_pEyes->DelayFrames())
            m_KeysSince.pop_front();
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
            Look();
            const HeldKeys keys = player();
            Hold(keys);
            RememberKeys(keys);
            if (!m_pLoop->RunOnce())
                break;
            const bool bHurt = hero->m_nCurrentHP < nLastHP;
            if (bHurt)
                ++result.nHurts;
            nLastHP = hero->m_nCurrentHP;
            // The trace shows the boss's state for whoever reads it; the player sees the animation.
            if (nTraceEvery && (bHurt || result.nFrames % nTraceEvery == 0)) {
                const SeenThing* const seen = BossIn(Seen());
                std::printf("%6.2f %s%s; boss at %.0f, %.0f (%s %.2f s, HP %u; seen %s %.1f) | hero reckoned %.0f | "
                            "keys %d%d%d%d\n",
                            result.nFrames / double(SECOND), bHurt ? "HURT " : "", Where().c_str(), BossAt().x,
                            BossAt().y, BossState().c_str(), BossStateTime(), BossHP(),
                            seen ? seen->animation.c_str() : "-", seen ? seen->fOpacity : 0.0f, HeroX(),
                            m_Held.bLeft, m_Held.bRight, m_Held.bJump, m_Held.bAttack);
            }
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
    void EnterBossStage(int nChapter, bool bNormal, const std::vector<const char*>& bosses = {"boss"})
    {
        const ChapterProgress& progress = ProgressAtBoss(nChapter, bNormal);
        m_pEyes.reset(new ReactionDelay<StageSight>(ReactionFrames(bNormal)));
        m_KeysSince.clear();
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
    // The player's eyes (normal's reaction until a stage is entered), the
    // keys held since the sight they give, the boss's animation seen last
    // and for how many sights, and the floor the jump under way left.
    std::unique_ptr<ReactionDelay<StageSight>> m_pEyes{new ReactionDelay<StageSight>(NORMAL_REACTION)};
    std::deque<HeldKeys> m_KeysSince;
    std::pair<std::string, int> m_SeenSince{"", 0};
    float m_fLeapFloor = 0.0f;
};

} // namespace ShippedGame

#pragma once
// A boss fought in the shipped program through SDL input alone: the boss
// stage started from the stage select with what a player brings to it
// (ChapterProgress.h), then every frame the keys a player holds in answer to
// what it saw a reaction time before (ReactionDelay.h): where the bosses,
// their help, the hero and the shots were, which way they faced, how clearly
// a boss's figure showed and the animations they played (StageSight.h), the
// frames since it saw each boss start what it plays (SeenBeat.h). It knows
// the arena's shape (BossArenas.h) and the hero's motion by heart, and
// reckons where its hero is now from where it saw it and the keys it has
// pressed since (HeroReckoning.h). It never reads a state, a clock, a
// velocity or a table of the game. After the kill the hero takes the gem,
// and the stage ends on the stage select.
//
//   TEST_P(BossNArena, ...)
//   {
//       ASSERT_NO_FATAL_FAILURE(EnterBossStage(c, bNormal)); // the eyes set to the mode's reaction
//       const FightResult fight = Fight([&] { ...keys from SeenBoss(), Beat(), HeroX()...; });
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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/GameObject/core_GameObject.h"
#include "Engine/Level/core_TiledMap.h"
#include "Engine/Level/core_TiledMapLayer.h"
#include "Engine/Runtime/core_EngineFileSystem.h"
#include "Tier0/Utils/util_DBCFile.h"
#include "Vozurur/Bosses/voz_Boss.h"
#include "Vozurur/Game/voz_HeroData.h"
#include "Vozurur/Game/voz_ThingRecord.h"
#include "Vozurur/Stage/voz_Arrow.h"
#include "Vozurur/Stage/voz_Item.h"

#include "BossArenas.h"
#include "ChapterProgress.h"
#include "HeroHands.h"
#include "HeroMotion.h"
#include "HeroReckoning.h"
#include "MapLayout.h"
#include "ReactionDelay.h"
#include "SeenBeat.h"
#include "StageSight.h"

namespace ShippedGame {

// A jump under way, frame by frame: the jump key held for its frames (15 is
// the full rise), a direction (+1, -1 or 0) held until the hero lands, and
// the attack key pressed with it for a swing in the air. It ends when the
// player reckons its hero down again.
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
    // This frame's keys, for the hero reckoned now.
    HeroKeys Next(const HeroMotion& now)
    {
        HeroKeys keys = HeroKeys::Walking(m_nDirection);
        keys.bJump = m_nFrame < m_nHeld;
        keys.bAttack = m_bSwing && m_nFrame < m_nHeld + 2; // one swing, at the take-off
        ++m_nFrame;
        if ((m_nFrame > std::max(8, m_nHeld) && !now.bInAir) || m_nFrame > LONGEST)
            m_nFrame = -1;
        return keys;
    }

private:
    static constexpr int LONGEST = 3 * 60; // a jump the player lost track of
    int m_nFrame = -1;
    int m_nDirection = 0;
    int m_nHeld = HeroMotion::JUMP_HOLD;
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
    // The players read the game, not the pixels: a frame a second is drawn.
    BossPlay() { m_nDrawnFrameInterval = 60; }

    // Sixty frames a second.
    static constexpr int SECOND = 60;
    // The hero's swing lands on what lies between these distances (centre to
    // centre) without the bodies touching.
    static constexpr float STRIKE_NEAR = 34.0f;
    static constexpr float STRIKE_FAR = 50.0f;

    // ---- the game itself, for the checks and the failure messages (never for the player) ----

    static Core::TiledMapLayer* ObjectLayer() { return StageSight::ObjectLayer(); }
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
    static Math::Vector3 PositionOf(const Vozurur::Boss* boss)
    {
        const Core::Node* const node = boss ? dynamic_cast<Core::Node*>(boss->getOwner()) : nullptr;
        return node ? node->getPosition() : Math::Vector3::ZERO;
    }
    // A boss's state ("" once it is gone).
    static std::string StateOf(const Vozurur::Boss* boss)
    {
        const Core::Actor::AState* const state = boss ? boss->getCurrentState() : nullptr;
        return state ? std::string(state->m_Name.c_str()) : std::string();
    }
    static std::string BossState() { return StateOf(TheBoss()); }
    static Math::Vector3 BossAt() { return PositionOf(TheBoss()); }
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
    static bool BossDown()
    {
        const Vozurur::Boss* const boss = TheBoss();
        return !boss || boss->getHP() == 0;
    }
    static bool HeroDown() { return HeroHP() == 0; }

    // The arrows a player has seen in flight (each "~-" shot once, on the
    // frame after it first showed, when it has flown a frame), those flying
    // on a slant, and those whose figure did not point the way they flew (the
    // figure is drawn flying left; "all" turns it). A check, not played on.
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

    // ---- the player's eyes: the stage a reaction time ago ----

    // The sight the player reacts to (nEarlier frames before it, to judge motion).
    const StageSight& Seen(size_t nEarlier = 0) const { return m_pEyes->Seen(nEarlier); }
    int Reaction() const { return int(m_pEyes->DelayFrames()); }
    // The boss of that name as the sight shows it; null when it is not there.
    static const SeenThing* BossIn(const StageSight& sight, const char* name = "boss")
    {
        const SeenThing* const thing = sight.Find(name);
        return thing && thing->kind == SeenThing::BOSS ? thing : nullptr;
    }
    const SeenThing* SeenBoss(const char* name = "boss") const { return BossIn(Seen(), name); }
    // How fast a seen thing moves, judged over the last frames seen (units a second).
    Math::Vector3 SeenMotion(const SeenThing& thing, int nApart = 2) const
    {
        return SeenVelocity(Seen(), Seen(size_t(nApart)), thing.name.c_str(), nApart);
    }
    // Where a thing is now by its seen motion: where it was seen, moved on
    // for the reaction time at the speed it was seen to go.
    Math::Vector3 NowAt(const SeenThing& thing, int nApart = 2) const
    {
        return thing.at + SeenMotion(thing, nApart) * (float(Reaction()) / float(SECOND));
    }
    // The beat of the boss of that name: what it plays and how long the
    // player has seen it play it.
    const SeenBeat& Beat(const char* name = "boss") const
    {
        static const SeenBeat NONE;
        const auto it = m_Beats.find(name);
        return it != m_Beats.end() ? it->second : NONE;
    }
    // Seconds since the boss of that name started what it plays: the seen
    // frames and the reaction.
    float BeatSeconds(const char* name = "boss") const
    {
        return float(Beat(name).Frames() + Reaction()) / float(SECOND);
    }

    // ---- the hero, as its player reckons it now ----

    const HeroMotion& Reckoned() const { return m_Now; }
    float HeroX() const { return m_Now.x; }
    bool HeroUp() const { return m_Now.bInAir; }
    bool HeroFacesRightNow() const { return m_Now.bFacesRight; }
    bool HeroFacesNow(float x) const { return m_Now.bFacesRight == (x > m_Now.x); }
    // In a swing: one its keys began, or one the sight shows.
    bool Swinging() const { return m_Now.Swinging() || Seen().HeroSwings(); }
    bool SwingOver() const { return !Swinging(); }

    // ---- the player's moves ----

    // The keys that take the hero to x, stopping within fSlack.
    HeroKeys Towards(float x, float fSlack = 4.0f) const
    {
        const float fDx = x - HeroX();
        return HeroKeys::Towards(std::fabs(fDx) > fSlack ? fDx : 0.0f);
    }
    // Into striking distance of x, turned towards it, swinging: the hero
    // walks up (or back) until its swing reaches without touching, turns
    // when it faces away (not in the middle of a swing), then holds attack.
    HeroKeys StrikeAt(float fX) const
    {
        const float fDx = fX - HeroX();
        const float fDistance = std::fabs(fDx);
        if (fDistance > STRIKE_FAR)
            return HeroKeys::Towards(fDx);
        if (fDistance < STRIKE_NEAR)
            return HeroKeys::Towards(-fDx);
        if (!HeroFacesNow(fX) && !Swinging())
            return HeroKeys::Towards(fDx);
        HeroKeys keys;
        keys.bAttack = true;
        return keys;
    }
    // A swing at what stands at fX, from fDistance beside it on the hero's
    // side (the other side by a wall): walk there, turn to it once the
    // swing is over, then hold the attack key.
    HeroKeys StrikeFrom(float fX, float fDistance, float fSlack = 6.0f) const
    {
        const float fLeft = m_Layout.fLeftWall + HeroMotion::HALF_WIDTH;
        const float fRight = m_Layout.fRightWall - HeroMotion::HALF_WIDTH;
        float fSide = HeroX() < fX ? -1.0f : 1.0f;
        if (fX + fSide * fDistance < fLeft || fX + fSide * fDistance > fRight)
            fSide = -fSide;
        const float fSpot = fX + fSide * fDistance;
        if (std::fabs(HeroX() - fSpot) > fSlack)
            return Towards(fSpot, fSlack / 2.0f);
        if (!HeroFacesNow(fX))
            return SwingOver() ? HeroKeys::Towards(fX - HeroX()) : HeroKeys();
        HeroKeys keys;
        keys.bAttack = true;
        return keys;
    }
    // A jump started now (a leap carries it on).
    HeroKeys TakeOff(Leap& leap, int nDirection, int nHold, bool bSwing)
    {
        leap.Start(nDirection, nHold, bSwing);
        return leap.Next(m_Now);
    }

    // ---- what flies at the hero ----

    // A shot in the air: where it is and how fast it flies (world units,
    // and units a second).
    struct Shot
    {
        Math::Vector3 at;
        Math::Vector3 velocity;
    };
    // A shot counts as touching within its half sizes, with a little room.
    static constexpr float DODGE_SHOT_HALF_WIDTH = 14.0f;
    static constexpr float DODGE_SHOT_HALF_HEIGHT = 10.0f;
    static constexpr int DODGE_HORIZON = 45; // frames looked ahead

    // The shots seen in flight, where they are now by their seen motion
    // (one seen for too few frames has shown no motion yet).
    void ShotsComing(std::vector<Shot>& shots) const
    {
        shots.clear();
        for (const SeenThing& thing : Seen().things) {
            if (thing.kind != SeenThing::SHOT)
                continue;
            const Math::Vector3 velocity = SeenMotion(thing, SHOT_APART);
            if (velocity != Math::Vector3::ZERO)
                shots.push_back({NowAt(thing, SHOT_APART), velocity});
        }
    }
    // Frames until one of the shots would touch the hero if from now it
    // walked nDirection (+1, -1, 0), held the jump key nJumpHold frames (in
    // the air: the rise under way) and the attack key as bAttack says;
    // DODGE_HORIZON when none would.
    int FramesToHit(const std::vector<Shot>& shots, int nDirection, int nJumpHold, bool bAttack = false) const
    {
        HeroMotion hero = m_Now;
        for (int f = 1; f <= DODGE_HORIZON; ++f) {
            HeroKeys keys = HeroKeys::Walking(nDirection);
            keys.bJump = f <= nJumpHold;
            keys.bAttack = bAttack;
            hero.Step(m_Layout, keys);
            const float t = float(f) / float(SECOND);
            for (const Shot& shot : shots) {
                const Math::Vector3 at = shot.at + shot.velocity * t;
                if (hero.Touches(at.x, DODGE_SHOT_HALF_WIDTH, at.y - DODGE_SHOT_HALF_HEIGHT,
                                 at.y + DODGE_SHOT_HALF_HEIGHT))
                    return f;
            }
        }
        return DODGE_HORIZON;
    }
    // The keys the player wants, unless a shot it has seen would touch the
    // hero on them: then the first of walking the way it wants, the other
    // way, stopping, a hop or a full jump (standing or walking) that no shot
    // touches, or the one touched latest. A jump taken is carried on by the
    // leap, steered in the air out of the shots' way.
    HeroKeys Dodging(const HeroKeys& wanted, Leap& leap)
    {
        ShotsComing(m_Shots);
        const int nWanted = wanted.Direction();
        if (leap.Active()) {
            if (!m_Shots.empty()) {
                int nBest = leap.Direction(), nBestFrames = -1;
                for (const int d : {leap.Direction(), 0, -1, 1}) {
                    const int nFrames = FramesToHit(m_Shots, d, leap.HoldLeft());
                    if (nFrames > nBestFrames) {
                        nBest = d;
                        nBestFrames = nFrames;
                    }
                    if (nFrames == DODGE_HORIZON)
                        break;
                }
                leap.Steer(nBest);
            }
            return leap.Next(m_Now);
        }
        if (m_Shots.empty() || FramesToHit(m_Shots, nWanted, wanted.bJump ? HeroMotion::JUMP_HOLD : 0,
                                           wanted.bAttack) == DODGE_HORIZON)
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
            const int nFrames = FramesToHit(m_Shots, plan.nDirection, plan.nHold);
            if (nFrames > nBestFrames) {
                best = plan;
                nBestFrames = nFrames;
            }
            if (nFrames == DODGE_HORIZON)
                break;
        }
        if (best.nHold > 0)
            return TakeOff(leap, best.nDirection, best.nHold, false);
        return HeroKeys::Walking(best.nDirection);
    }

    // ---- the player's hands ----

    // The keys of this frame held, the others let go.
    void Hold(const HeroKeys& keys)
    {
        HoldHeroKeys(m_Held, keys, [this](SDL_Scancode key) { KeyDown(key); }, [this](SDL_Scancode key) { KeyUp(key); });
    }

    // ---- the fight ----

    // Every frame of the fight: this frame looked at, each boss's beat
    // counted on, the hero reckoned.
    void Look()
    {
        m_pEyes->See(StageSight::Look());
        const StageSight& seen = Seen();
        for (const SeenThing& thing : seen.things)
            if (thing.kind == SeenThing::BOSS && m_Beats.find(thing.name) == m_Beats.end())
                m_Beats[thing.name];
        for (auto& beat : m_Beats)
            beat.second.Watch(BossIn(seen, beat.first.c_str()));
        m_Now = m_Reckoning.Now(m_Layout, *m_pEyes);
    }

    struct FightResult
    {
        bool bBossDown = false;
        int nFrames = 0;
        u32 nHurts = 0;     // hits the hero took
        u32 nHPLeft = 0;
        // Each boss of the stage (EnterBossStage names them) and the hit
        // points it has left (0 once it has gone).
        std::vector<std::pair<std::string, u32>> bossHPLeft;
        std::string Describe() const
        {
            char text[160];
            std::snprintf(text, sizeof(text), "after %.1f s: the hero hurt %u times, HP %u left", nFrames / double(SECOND),
                          nHurts, nHPLeft);
            std::string described = text;
            for (const auto& boss : bossHPLeft)
                described += "; " + (boss.first == "boss" ? std::string("the boss") : boss.first) + "'s HP " +
                             std::to_string(boss.second);
            return described;
        }
    };

    // Every frame the player's keys, until the boss (or what wins the stage:
    // both twins) or the hero is down or the limit is reached.
    FightResult Fight(const std::function<HeroKeys()>& player, int nLimit = 150 * SECOND,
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
            const HeroKeys keys = player();
            Hold(keys);
            m_Reckoning.Pressed(m_Layout, m_Now, keys, m_pEyes->DelayFrames());
            if (!m_pLoop->RunOnce())
                break;
            const bool bHurt = hero->m_nCurrentHP < nLastHP;
            if (bHurt)
                ++result.nHurts;
            nLastHP = hero->m_nCurrentHP;
            // The trace shows the boss's state for whoever reads it; the player sees the animation.
            if (nTraceEvery && (bHurt || result.nFrames % nTraceEvery == 0)) {
                const SeenThing* const seen = SeenBoss();
                std::printf("%6.2f %s%s; boss at %.0f, %.0f (%s, HP %u; seen %s %d, %.1f) | hero reckoned %.0f, %.0f%s | "
                            "keys %d%d%d%d\n",
                            result.nFrames / double(SECOND), bHurt ? "HURT " : "", Where().c_str(), BossAt().x,
                            BossAt().y, BossState().c_str(), BossHP(), seen ? seen->animation.c_str() : "-",
                            Beat().Frames(), seen ? seen->fOpacity : 0.0f, m_Now.x, m_Now.y, m_Now.bInAir ? " up" : "",
                            m_Held.bLeft, m_Held.bRight, m_Held.bJump, m_Held.bAttack);
            }
        }
        Hold(HeroKeys());
        result.bBossDown = won() && !HeroDown();
        result.nHPLeft = hero->m_nCurrentHP;
        for (const std::string& name : m_Bosses) {
            const Vozurur::Boss* const boss = BossNamed(name.c_str());
            result.bossHPLeft.emplace_back(name, boss ? boss->getHP() : 0u);
        }
        // Every fight's outcome in the log, so the margins of a run of seeds can be read.
        const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::printf("%s.%s: %s\n", test ? test->test_suite_name() : "fight", test ? test->name() : "",
                    result.Describe().c_str());
        return result;
    }

    // ---- the way in ----

    // The chapter's boss stage entered with what a player brings to it in
    // that difficulty (ChapterProgress.h), the hero as the saved game had it,
    // and each of the named bosses with its hit points from that
    // difficulty's table; the stage select shows the chapter's page, or
    // (bFromTheFirstPage) its first page, swiped to the chapter's. The
    // player's eyes get the difficulty's reaction and the arena's shape.
    void EnterBossStage(int nChapter, bool bNormal, const std::vector<const char*>& bosses = {"boss"},
                        bool bFromTheFirstPage = false)
    {
        const ChapterProgress& progress = ProgressAtBoss(nChapter, bNormal);
        m_pEyes.reset(new ReactionDelay<StageSight>(ReactionFrames(bNormal)));
        m_Layout = BossArena(nChapter);
        m_Reckoning.Forget();
        m_Beats.clear();
        m_Bosses.assign(bosses.begin(), bosses.end());
        SavedGame game = progress.AtTheBoss();
        if (bFromTheFirstPage)
            game.nCurrentPage = 0;
        ASSERT_NO_FATAL_FAILURE(PlayStage(game, nChapter, BOSS_STAGE));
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

    // The gem the boss leaves as the player sees it (an item of the gem's kind), or null.
    const SeenThing* SeenGem() const
    {
        for (const SeenThing& thing : Seen().things)
            if (thing.kind == SeenThing::ITEM && thing.nItemType == Vozurur::ThingRecord::TYPE_GEM)
                return &thing;
        return nullptr;
    }

    // After a nightmare win: the gem taken, the nightmare stage select on
    // top (bThroughTheTown: on the next chapter, kept through a trip to the
    // town), and, once the program has ended, the boss of the chapter (from
    // 0) saved as beaten and the game still in nightmare.
    void TakeTheGemAfterANightmareWin(int nChapter, bool bThroughTheTown = false)
    {
        ASSERT_NO_FATAL_FAILURE(TakeTheGem());
        EXPECT_TRUE(FramesUntil([] { return TopWindowName() == "hard"; }, 2 * SECOND))
            << "the nightmare stage select; top window \"" << TopWindowName() << "\"";
        if (bThroughTheTown) {
            ASSERT_NO_FATAL_FAILURE(TheNextChapterKeptThroughTheTown(nChapter));
        }
        Exit();
        EXPECT_EQ(BOSS_BEATEN, SavedInt(SavedGame::StageKey(nChapter, BOSS_STAGE).c_str()));
        EXPECT_FALSE(SavedBool("normal", true)) << "still nightmare";
        if (bThroughTheTown) {
            EXPECT_EQ(nChapter + 1, SavedInt("currentpage"));
        }
    }

    // The stage select after the chapter's boss is beaten for the first
    // time: it came up on the next chapter, as far as swipes reach, and
    // keeps it when opened again from the town (the caller's Exit saves it
    // as "currentpage").
    void TheNextChapterKeptThroughTheTown(int nChapter)
    {
        // The window's show (and a nightmare look pushed over it) settles.
        Frames(60);
        ASSERT_NE(nullptr, Pages());
        EXPECT_EQ(nChapter + 1, Pages()->GetCurrentPageIndex());
        EXPECT_EQ(nChapter + 1, Pages()->m_nMaxPage) << "swipes reach the next chapter";
        Tap(CentreOf(StageSelect(), "back"));
        ASSERT_TRUE(WaitFor([] { return SceneName() == "game" && TopWindowName() == "MainWindow" && Hero(); }))
            << "the town; " << Where();
        Frames(60);
        ASSERT_NO_FATAL_FAILURE(OpenTheStageSelect());
        ASSERT_NE(nullptr, Pages());
        EXPECT_EQ(nChapter + 1, Pages()->GetCurrentPageIndex()) << "the stage select forgot the chapter it moved to";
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
    // Only the taking, on what the player sees a reaction time late: it
    // goes under the gem once it shows, jumps for it when it floats, and
    // lets go of the keys once it sees it gone; the hero is then locked in
    // its victory.
    void PickUpTheGem()
    {
        bool bGemSeen = false;
        for (int i = 0; i < 20 * SECOND; ++i) {
            Look();
            const SeenThing* const gem = SeenGem();
            if (!gem && bGemSeen)
                break;
            HeroKeys keys;
            if (gem) {
                bGemSeen = true;
                keys = TowardsTheGem(gem->at);
            }
            Hold(keys);
            m_Reckoning.Pressed(m_Layout, m_Now, keys, m_pEyes->DelayFrames());
            ASSERT_TRUE(m_pLoop->RunOnce());
        }
        Hold(HeroKeys());
        ASSERT_TRUE(bGemSeen) << "no gem; " << Where();
        ASSERT_EQ("stop", HeroState()) << "the gem not taken; " << Where();
    }
    // Under the gem (off the nearer end of a plank the hero stands on over
    // it), and a jump up to it from there.
    HeroKeys TowardsTheGem(const Math::Vector3& gem) const
    {
        float fDx = gem.x - HeroX();
        for (const Ledge& ledge : m_Layout.ledges)
            if (ledge.bPlank && m_Now.y > ledge.fTop - 4.0f && m_Now.y > gem.y && HeroX() > ledge.fLeft - 12.0f &&
                HeroX() < ledge.fRight + 12.0f && gem.x > ledge.fLeft && gem.x < ledge.fRight)
                fDx = gem.x - ledge.fLeft < ledge.fRight - gem.x ? -100.0f : 100.0f;
        HeroKeys keys = HeroKeys::Towards(std::fabs(fDx) > 3.0f ? fDx : 0.0f);
        keys.bJump = !keys.bLeft && !keys.bRight && !HeroUp() && !m_Held.bJump;
        return keys;
    }

    // Shots are judged over this many frames.
    static constexpr int SHOT_APART = 3;

    HeroKeys m_Held;
    std::vector<Shot> m_Shots; // scratch of Dodging
    // The player's eyes (normal's reaction until a stage is entered), the
    // arena it knows, its hero reckoned now and how, each boss's beat.
    std::unique_ptr<ReactionDelay<StageSight>> m_pEyes{new ReactionDelay<StageSight>(NORMAL_REACTION)};
    MapLayout m_Layout = BossArena(0);
    HeroReckoning m_Reckoning;
    HeroMotion m_Now;
    std::map<std::string, SeenBeat> m_Beats;
    // The map's bosses the stage was entered for ("boss", or the twins "boss1" and "boss2").
    std::vector<std::string> m_Bosses{"boss"};
};

} // namespace ShippedGame

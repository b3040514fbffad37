#pragma once
// An ordinary stage played to its door through SDL input alone, every monster
// on the way fought: the player goes the stage's way (StageWay.h: the key,
// the chests and jars on it, the door) and meets what comes at it by walking,
// jumping and swinging. It acts as a person at the screen does, on the
// picture of a reaction time ago (ReactionDelay.h, StageSight.h): where the
// monsters, shots and things are, which way they face, what they look like
// and the animation they play, the hero's place and the display's figures.
// It knows the map's shape, its own keys and the hero's motion by heart
// (MapLayout.h, HeroMotion.h), how each monster moves and strikes as it
// learnt by watching (MonsterWays.h), counts the frames since it saw
// something happen, and weighs its moves a moment ahead (MoveWeigher.h). It
// reads no clock, table or velocity of the game.
//
//   class MyStage : public ShippedGame::StageFight {};
//   TEST_F(MyStage, ...)
//   {
//       ASSERT_NO_FATAL_FAILURE(PlayStage(game, 0, 1));
//       const StageResult result = PlayTheWay(HILLS, true);
//       ASSERT_TRUE(result.bCleared) << result.Describe();
//   }
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Vozurur/Game/voz_AMode.h"
#include "Vozurur/Game/voz_HeroData.h"

#include "ChapterProgress.h"
#include "HeroHands.h"
#include "HeroMotion.h"
#include "HeroReckoning.h"
#include "MonsterWays.h"
#include "MoveWeigher.h"
#include "PlayedStage.h"
#include "ReactionDelay.h"
#include "StageSight.h"
#include "StageWay.h"

namespace ShippedGame {

// How a stage went.
struct StageResult
{
    bool bCleared = false;
    int nFrames = 0;
    int nDeaths = 0;
    int nHurts = 0;
    int nSpikeHurts = 0;   // hurts taken standing in a spike pit
    u32 nHPLeft = 0;
    u32 nLowestHP = 0;
    int nMonstersLeft = 0; // by the game's count
    std::string failure;   // where it went wrong

    std::string Describe() const
    {
        char text[256];
        std::snprintf(text, sizeof(text),
                      "after %.1f s: %s; hurt %d times (%d in spikes), %d deaths, HP %u left (lowest %u), %d monsters alive%s%s",
                      nFrames / 60.0, bCleared ? "cleared" : "not cleared", nHurts, nSpikeHurts, nDeaths, nHPLeft, nLowestHP,
                      nMonstersLeft, failure.empty() ? "" : ": ", failure.c_str());
        return text;
    }
};

// A stage fought: which (chapter and stage from 0, the difficulty) and with
// what a player has on reaching it.
struct StageCase
{
    const char* what; // names the case
    int nChapter;
    int nStage;
    bool bNormal;
    bool bFirstLaunch = false; // the very first stage, reached as a new game reaches it: from the title and the intro

    // The saved game of a player who has just reached the stage: in chapter 1
    // normal as tools/chapter-progress.py --stages has it after the stages
    // before; in a later chapter with the hero of the chapter before's boss
    // door (ChapterProgress.h), that boss beaten, this chapter's stages before
    // it cleared with three stars.
    SavedGame Reaching() const
    {
        SavedGame game;
        if (nChapter > 0) {
            const ChapterProgress& row = ProgressAtBoss(nChapter - 1, bNormal);
            game = row.AtTheBoss();
            game.SetStage(nChapter - 1, BOSS_STAGE, BOSS_BEATEN);
        } else {
            // Level index, experience, gold and relive coins on reaching each
            // stage of chapter 1 (the first sword, nothing else worn).
            const u32 figures[STAGES][4] = {{0, 0, 0, 5},     {1, 68, 35, 5},   {2, 136, 76, 5},
                                            {3, 140, 106, 5}, {3, 200, 136, 6}, {4, 432, 176, 6}};
            const u32* const row = figures[std::min(std::max(nStage, 0), STAGES - 1)];
            game.nLevel = row[0];
            game.nExp = row[1];
            game.nGolds = row[2];
            game.nReliveCoins = row[3];
        }
        for (int k = 0; k < nStage; ++k)
            game.SetStage(nChapter, k, 3);
        game.nCurrentPage = u32(nChapter);
        game.bNormal = bNormal;
        return game;
    }
};

class StageFight : public PlayedStage
{
protected:
    // A long fight: the picture is read from the stage's state, so few frames need drawing.
    StageFight() { m_nDrawnFrameInterval = 60; }

    static constexpr int SECOND = 60;

    // ---- what it has seen of the monsters ----

    using MonsterKind = MonsterWays::MonsterKind;
    using Lunger = MonsterWays::Lunger;
    using Mover = MonsterWays::Mover;
    struct Remembered
    {
        std::string name;
        MonsterKind kind = MonsterWays::WALKER;
        Math::Vector3 at;       // where it was last seen
        Math::Vector3 velocity; // units a frame, judged from its motion
        bool bFacesRight = false;
        std::string animation;  // what its figure shows
        bool bAnimating = false;
        std::string started;    // the animation it last began
        int nStartedAt = 0;     // the seen frame it began
        int nLastSeen = 0;      // the seen frame it was last on the screen
        bool bDead = false;     // vanished while on the screen
        float fHealth = 1.0f;   // its health bar
    };

    // ---- the player ----

    // Plays the stage's way to its door, at most nLimit frames; back when the
    // stage is cleared or the hero fell.
    StageResult PlayTheWay(const StageWay& way, bool bNormal, int nLimit = 240 * SECOND)
    {
        m_pWay = &way;
        m_Weigher.reset(new MoveWeigher(way.layout));
        m_bNormal = bNormal;
        m_Eyes.reset(new ReactionDelay<StageSight>(ReactionFrames(bNormal)));
        m_nDelay = ReactionFrames(bNormal);
        m_Memory.clear();
        m_Reckoning.Forget();
        m_Held = HeroKeys();
        m_nStep = 0;
        m_fLevel = 1.0e6f;
        m_nStepFrames = 0;
        m_nFrame = 0;
        m_Leap = Leap();
        m_bNext = false;
        m_Target.clear();
        StageResult result;
        const Vozurur::HeroData* const data = Vozurur::HeroData::getInstance();
        u32 nLastHP = data->m_nCurrentHP;
        result.nLowestHP = nLastHP;
        // STAGE_TRACE=N in the environment prints the play every N frames, and every hurt.
        const char* const trace = std::getenv("STAGE_TRACE");
        const int nTraceEvery = trace ? std::max(1, std::atoi(trace)) : 0;
        for (; m_nFrame < nLimit; ++m_nFrame) {
            m_Eyes->See(StageSight::Look());
            Remember();
            const HeroMotion now = m_Reckoning.Now(way.layout, *m_Eyes);
            const HeroKeys keys = Decide(now);
            Hold(keys);
            m_Reckoning.Pressed(way.layout, now, keys, m_Eyes->DelayFrames());
            if (!m_pLoop->RunOnce()) {
                result.failure = "the program ended";
                break;
            }
            const u32 nHP = data->m_nCurrentHP;
            const bool bHurt = nHP < nLastHP;
            result.nHurts += bHurt ? 1 : 0;
            if (bHurt && OnTheGround() && MapLayout::In(way.layout.spikes, HeroAt().x, HeroMotion::HALF_WIDTH))
                ++result.nSpikeHurts;
            nLastHP = nHP;
            result.nLowestHP = std::min(result.nLowestHP, nHP);
            if (nTraceEvery && (bHurt || m_nFrame % nTraceEvery == 0))
                Trace(keys, bHurt);
            if (Cleared()) {
                result.bCleared = true;
                break;
            }
            if (nHP == 0) {
                ++result.nDeaths;
                result.failure = "the hero fell at step " + std::to_string(m_nStep) + ": " + Where();
                break;
            }
            if (m_nStep >= int(way.steps.size())) {
                result.failure = "the way ended without the door";
                break;
            }
        }
        Hold(HeroKeys());
        if (!result.bCleared && result.failure.empty())
            result.failure = "time ran out at step " + std::to_string(m_nStep) + " (target " + m_Target + "): " + Where();
        result.nFrames = m_nFrame;
        result.nHPLeft = data->m_nCurrentHP;
        result.nMonstersLeft = Vozurur::AMode::getInstance()->m_nLivingMonsters;
        return result;
    }

    // A line of the play, and what the player remembers of each monster.
    void Trace(const HeroKeys& keys, bool bHurt) const
    {
        std::printf("%6.2f %sstep %d%s target %s | %s | keys %d%d%d%d | dangers %d; the move: harm at %d, blow at %d\n",
                    m_nFrame / 60.0, bHurt ? "HURT " : "", m_nStep, m_Leap.Active() ? " (leap)" : "", m_Target.c_str(),
                    Where().c_str(), keys.bLeft, keys.bRight, keys.bJump, keys.bAttack, m_nDangers, m_Weigher->Chosen().nDanger,
                    m_Weigher->Chosen().nStrike);
        for (const auto& entry : m_Memory) {
            const Remembered& monster = entry.second;
            std::printf("        %s kind %d, health %.2f, at %.0f, %.0f moving %.2f, %.2f facing %s, began %s %d ago%s, "
                        "seen %d ago\n",
                        monster.name.c_str(), int(monster.kind), monster.fHealth, monster.at.x, monster.at.y,
                        monster.velocity.x, monster.velocity.y, monster.bFacesRight ? "right" : "left",
                        monster.started.c_str(), SeenFrame() - monster.nStartedAt, monster.bDead ? " (dead)" : "",
                        SeenFrame() - monster.nLastSeen);
        }
    }

    // The case's stage fought from the stage select (or the first launch's
    // intro) to its door, every monster on it beaten, the pits jumped; then
    // "next" (from the first stage: the town and its "Stages") leads to the
    // stage select, where the stage after it is open, and starts it; once the
    // program has ended, the saved game holds the stars.
    void FightThrough(const StageWay& way, const StageCase& stage)
    {
        const SavedGame game = stage.bFirstLaunch ? SavedGame() : stage.Reaching();
        if (stage.bFirstLaunch) {
            ASSERT_NO_FATAL_FAILURE(Launch());
            ASSERT_NO_FATAL_FAILURE(PlayIntoTheFirstStage());
            ASSERT_NO_FATAL_FAILURE(WaitUntilTheHeroCanAct());
        } else {
            ASSERT_NO_FATAL_FAILURE(PlayStage(game, stage.nChapter, stage.nStage));
            EXPECT_FALSE(PageButton(stage.nChapter, "level1")) << "the stage select is gone while the stage plays";
        }
        const StageResult result = PlayTheWay(way, stage.bNormal);
        std::printf("%s %s: %s\n", way.name, stage.what, result.Describe().c_str());
        ASSERT_TRUE(result.bCleared) << result.Describe();
        EXPECT_EQ(0, result.nMonstersLeft) << "every monster fought";
        EXPECT_EQ(0, result.nSpikeHurts) << "the pits jumped";
        const u32 nStars = Vozurur::HeroData::getInstance()->m_nStageStars;
        EXPECT_GE(nStars, 2u) << "the stage's star and one for leaving no monster alive";

        // On to the stage select, where the next stage is open.
        const std::string next = "level" + std::to_string(stage.nStage + 2);
        Frames(60);
        if (stage.nChapter == 0 && stage.nStage == 0) {
            const Core::Node* const panel = Window("sccussed") ? Window("sccussed")->GetControl(Utils::String("1-1")) : nullptr;
            ASSERT_NE(nullptr, panel);
            EXPECT_FALSE(panel->isVisible()) << "the very first stage offers only the way to the town";
            ASSERT_NO_FATAL_FAILURE(TapClearedButton("quit"));
            ASSERT_TRUE(WaitFor([] { return SceneName() == "game" && TopWindowName() == "MainWindow" && Hero(); }))
                << "the town";
            Frames(60);
            ASSERT_NO_FATAL_FAILURE(OpenTheStageSelect());
        } else {
            ASSERT_NO_FATAL_FAILURE(TapClearedButton("next"));
            ASSERT_TRUE(WaitFor([] { return StageSelect() && Pages(); })) << "the stage select";
            Frames(60);
        }
        ASSERT_EQ(stage.nChapter, Pages()->GetCurrentPageIndex());
        ASSERT_NE(nullptr, PageButton(stage.nChapter, next.c_str())) << next;
        EXPECT_TRUE(PageButton(stage.nChapter, next.c_str())->IsEnabled()) << next;
        const std::string later = "level" + std::to_string(stage.nStage + 3);
        if (stage.nStage + 3 <= STAGES) {
            EXPECT_FALSE(PageButton(stage.nChapter, later.c_str())->IsEnabled()) << later << " waits for " << next;
        }
        Tap(CentreOf(PageButton(stage.nChapter, next.c_str())));
        ASSERT_TRUE(WaitFor([] { return TopWindowName() == "game" && Hero(); })) << next << " starts";
        EXPECT_EQ(stage.nStage + 1, Vozurur::LevelTable::getInstance()->m_nStage);

        Exit();
        EXPECT_EQ(int(nStars), SavedInt(SavedGame::StageKey(stage.nChapter, stage.nStage).c_str()));
        EXPECT_EQ(int(game.Stars() + nStars), SavedInt("Stars"));
        EXPECT_EQ(stage.bNormal, SavedBool("normal", true));
    }

    // ---- the eyes ----

    // The seen frame: the frame the picture reacted to was taken.
    int SeenFrame() const { return m_nFrame - m_nDelay; }

    // Keeps track of the monsters in the picture a reaction time ago.
    void Remember()
    {
        const StageSight& seen = m_Eyes->Seen();
        const int nSeen = SeenFrame();
        for (const SeenThing& thing : seen.things) {
            if (thing.kind != SeenThing::MONSTER || !seen.OnScreen(thing.at))
                continue;
            Remembered& monster = m_Memory[thing.name];
            if (monster.name.empty()) {
                monster.name = thing.name;
                monster.kind = MonsterWays::KindOf(thing.look);
            }
            // An animation begun: another one, or the one played once played again.
            if (thing.bAnimating && (monster.animation != thing.animation || !monster.bAnimating ||
                                     monster.nLastSeen < nSeen - 1)) {
                monster.started = thing.animation;
                monster.nStartedAt = nSeen;
            }
            monster.animation = thing.animation;
            monster.bAnimating = thing.bAnimating;
            monster.at = thing.at;
            monster.bFacesRight = thing.bFacesRight;
            monster.nLastSeen = nSeen;
            monster.fHealth = thing.fHealth;
            monster.velocity = Motion(thing.name.c_str());
        }
        // What the screen showed a frame before and no longer shows, where it
        // would show it, died.
        const StageSight& before = m_Eyes->Seen(1);
        for (auto& entry : m_Memory) {
            Remembered& monster = entry.second;
            if (!monster.bDead && monster.nLastSeen == nSeen - 1 && !seen.Find(monster.name.c_str()) &&
                seen.OnScreen(monster.at) && before.Find(monster.name.c_str()))
                monster.bDead = true;
        }
    }

    // How far a thing in the picture moves a frame, from where it was a few frames before.
    Math::Vector3 Motion(const char* name) const
    {
        const StageSight& seen = m_Eyes->Seen();
        for (int k = int(ReactionDelay<StageSight>::MEMORY); k >= 1; --k)
            if (m_Eyes->Seen(size_t(k)).Find(name))
                return SeenVelocity(seen, m_Eyes->Seen(size_t(k)), name, k) / 60.0f;
        return Math::Vector3::ZERO;
    }

    // ---- the hands ----

    // The keys of this frame held, the others let go (key events only for changes).
    void Hold(const HeroKeys& keys)
    {
        HoldHeroKeys(m_Held, keys, [this](SDL_Scancode key) { KeyDown(key); }, [this](SDL_Scancode key) { KeyUp(key); });
    }

    // A jump of the way under way: the jump key held, the direction held until it lands.
    class Leap
    {
    public:
        bool Active() const { return m_nFrame >= 0; }
        void Start(int nDirection, int nHold)
        {
            m_nFrame = 0;
            m_nDirection = nDirection;
            m_nHold = nHold;
        }
        HeroKeys Next(const HeroMotion& hero)
        {
            HeroKeys keys = HeroKeys::Walking(m_nDirection);
            keys.bJump = m_nFrame < m_nHold;
            if (++m_nFrame > 8 && !hero.bInAir)
                m_nFrame = -1;
            return keys;
        }

    private:
        int m_nFrame = -1;
        int m_nDirection = 0;
        int m_nHold = 0;
    };

    // ---- deciding ----

    HeroKeys Decide(const HeroMotion& hero)
    {
        const StageSight& seen = m_Eyes->Seen();
        ++m_nStepFrames;
        if (m_bNext) {
            m_bNext = false;
            return m_Next;
        }
        std::vector<Mover> dangers;
        LookForDangers(hero, dangers);
        if (m_Leap.Active())
            return m_Leap.Next(hero);

        // A monster within reach is fought first; any left on the hero's ground
        // before it goes on up, over or through the door.
        Mover target;
        const bool bLeaving = m_nStep < int(m_pWay->steps.size()) && m_pWay->steps[size_t(m_nStep)].LeavesTheGround();
        const Remembered* const monster = ChooseTarget(hero, bLeaving);
        m_Target = monster ? monster->name : std::string();
        if (monster) {
            target = Predicted(*monster, hero);
            // One below: down to its ground first.
            float fEdge = 0.0f;
            if (DropTo(hero, *monster, fEdge))
                return BestMove(hero, dangers, nullptr, fEdge);
            const float fGoal = Approach(hero, target, MonsterWays::Flies(monster->kind));
            // With the key, the door takes the hero in as soon as it comes
            // near: a monster by the door is waited for out of its reach.
            const SeenThing* const door = seen.bHasKey ? ItemOfKind(Vozurur::ThingRecord::TYPE_DOOR) : nullptr;
            if (door && std::fabs(hero.y - door->at.y) < DOOR_REACH_Y && std::fabs(fGoal - door->at.x) < DOOR_KEEP)
                return BestMove(hero, dangers, nullptr, door->at.x + (hero.x < door->at.x ? -DOOR_KEEP : DOOR_KEEP));
            return BestMove(hero, dangers, &target, fGoal);
        }
        if (m_nStep >= int(m_pWay->steps.size()))
            return HeroKeys();
        // Fallen below the ground the way had reached (or the step goes down
        // to): back to the first climb up from where it stands.
        if (m_fLevel > 1.0e5f)
            m_fLevel = GroundOf(hero);
        const WayStep& next = m_pWay->steps[size_t(m_nStep)];
        // A lift is waited for on the ledge it comes up under.
        const float fStart = next.kind == WayStep::RIDE ? next.fY - 1.0f : m_fLevel + 1.0f;
        const float fExpected =
            std::min(next.kind == WayStep::RIDE ? fStart : m_fLevel,
                     m_pWay->layout.FloorUnder(next.fX, fStart, HeroMotion::HALF_WIDTH));
        if (!hero.bInAir && hero.y < fExpected - 8.0f) {
            for (int i = 0; i < m_nStep; ++i) {
                const WayStep& earlier = m_pWay->steps[size_t(i)];
                if ((earlier.kind == WayStep::CLIMB || earlier.kind == WayStep::LEAP || earlier.kind == WayStep::RIDE) &&
                    earlier.fY > hero.y + 8.0f) {
                    m_nStep = i;
                    break;
                }
            }
            m_fLevel = hero.y;
            Retry();
        }
        // Beyond the steps it is on (down off the way to fight): on from
        // the walk whose ground it stands on already, when only moves lie
        // between.
        if (!hero.bInAir) {
            for (int k = m_nStep; k + 1 < int(m_pWay->steps.size()) && m_pWay->steps[size_t(k)].Moves(); ++k) {
                const WayStep& later = m_pWay->steps[size_t(k + 1)];
                if (later.kind == WayStep::WALK &&
                    std::fabs(m_pWay->layout.FloorUnder(later.fX, hero.y + 1.0f, 1.0f) - hero.y) < 2.0f &&
                    WalkableBetween(hero.x, later.fX, hero.y)) {
                    m_nStep = k + 1;
                    m_fLevel = hero.y;
                    Retry();
                    break;
                }
            }
        }
        const WayStep& step = m_pWay->steps[size_t(m_nStep)];
        switch (step.kind) {
        case WayStep::WALK:
            if (std::fabs(hero.x - step.fX) < 4.0f)
                return NextStep(hero);
            return BestMove(hero, dangers, nullptr, step.fX);
        case WayStep::CLIMB:
            if (!hero.bInAir && hero.y >= step.fY - 4.0f)
                return NextStep(hero);
            if (std::fabs(hero.x - step.fX) > 3.0f || hero.bInAir)
                return BestMove(hero, dangers, nullptr, step.fX);
            return TakeOff(hero, dangers, 0, HeroMotion::JUMP_HOLD);
        case WayStep::LEAP: {
            const int nDirection = step.fTo > step.fX ? 1 : -1;
            if (m_bLeapt && !hero.bInAir && (hero.x - step.fTo) * float(nDirection) >= 0.0f)
                return hero.y >= step.fY - 4.0f ? NextStep(hero) : Retry();
            if ((hero.x - step.fX) * float(nDirection) < -40.0f)
                return BestMove(hero, dangers, nullptr, step.fX - float(nDirection) * 20.0f);
            if ((hero.x - step.fX) * float(nDirection) < 0.0f)
                return HeroKeys::Walking(nDirection);
            return TakeOff(hero, dangers, nDirection, HeroMotion::JUMP_HOLD);
        }
        case WayStep::KEY: {
            if (seen.bHasKey)
                return NextStep(hero);
            // Not taken on the way: looked for on the screen on the way to
            // where the map has it; then under it, and a jump up to it when
            // it hangs high.
            const SeenThing* const key = ItemOfKind(Vozurur::ThingRecord::TYPE_KEY);
            if (!key)
                return BestMove(hero, dangers, nullptr, step.fX);
            if (std::fabs(hero.x - key->at.x) > 4.0f || hero.bInAir)
                return BestMove(hero, dangers, nullptr, key->at.x);
            if (key->at.y > hero.y + 30.0f)
                return TakeOff(hero, dangers, 0, HeroMotion::JUMP_HOLD);
            return HeroKeys();
        }
        case WayStep::BREAK: {
            const SeenThing* const item = ItemNear(step.fX);
            // Gone (or never there) once the screen shows its place without it.
            if (!item && !seen.OnScreen(Math::Vector3(step.fX, hero.y, 0.0f)))
                return BestMove(hero, dangers, nullptr, step.fX);
            if (!item || m_nStepFrames > 20 * SECOND)
                return NextStep(hero);
            target = Still(item->at.x, item->at.y, 13.0f, 26.0f);
            return BestMove(hero, dangers, &target, Approach(hero, target, false));
        }
        case WayStep::RIDE:
            if (!hero.bInAir && seen.hero.y >= step.fY - 4.0f && !HeroSeenUp(*m_Eyes))
                return NextStep(hero);
            return BestMove(hero, dangers, nullptr, step.fX);
        case WayStep::DOOR:
            if (std::fabs(hero.x - step.fX) > 6.0f || hero.bInAir)
                return BestMove(hero, dangers, nullptr, step.fX);
            // A swing at the door takes the hero in.
            if (m_nStepFrames % 40 < 2) {
                HeroKeys keys;
                keys.bAttack = m_nStepFrames % 40 == 0;
                return keys;
            }
            return HeroKeys();
        }
        return HeroKeys();
    }

    // The step done: the ground the hero stands on now is where the way goes on.
    HeroKeys NextStep(const HeroMotion& hero)
    {
        m_fLevel = GroundOf(hero);
        ++m_nStep;
        m_nStepFrames = 0;
        m_bLeapt = false;
        return HeroKeys();
    }
    HeroKeys Retry()
    {
        m_nStepFrames = 0;
        m_bLeapt = false;
        return HeroKeys();
    }
    // A jump of the way, unless it would run into harm.
    HeroKeys TakeOff(const HeroMotion& hero, const std::vector<Mover>& dangers, int nDirection, int nHold)
    {
        MovePlan plan;
        plan.nDirection = nDirection;
        plan.nJumpAt = 0;
        plan.nHold = nHold;
        if (!hero.bInAir && !m_Held.bJump && m_Weigher->Weigh(hero, dangers, nullptr, hero.x, plan).nDanger < 0) {
            m_bLeapt = true;
            m_Leap.Start(nDirection, nHold);
            return m_Leap.Next(hero);
        }
        return BestMove(hero, dangers, nullptr, hero.x - float(nDirection) * 24.0f);
    }

    // The monster to fight: the nearest alive one seen lately that the hero can
    // walk to (on its ground with nothing between, or on the ground it drops
    // to) or that flies within a jump of it; before the hero leaves its
    // ground, any it remembers there.
    const Remembered* ChooseTarget(const HeroMotion& hero, bool bWholeGround)
    {
        const Remembered* best = nullptr;
        float fBest = 1.0e6f;
        for (const auto& entry : m_Memory) {
            const Remembered& monster = entry.second;
            if (monster.bDead || (!bWholeGround && SeenFrame() - monster.nLastSeen > 3 * SECOND))
                continue;
            const float fDx = std::fabs(monster.at.x - hero.x);
            if ((!bWholeGround && fDx > ENGAGE_RANGE) || !Reachable(hero, monster))
                continue;
            // Those on the hero's own ground first; and the one being fought
            // unless another is much nearer.
            const bool bBelow = !MonsterWays::Flies(monster.kind) && monster.at.y < GroundOf(hero) - 8.0f;
            const float fDistance = (monster.name == m_Target ? fDx * 0.5f : fDx) + (bBelow ? 1000.0f : 0.0f);
            if (fDistance < fBest) {
                best = &monster;
                fBest = fDistance;
            }
        }
        return best;
    }
    static constexpr float ENGAGE_RANGE = 260.0f;
    // The door's reach (48 across, 35 up or down) and the room a player keeps from it.
    static constexpr float DOOR_REACH_Y = 36.0f;
    static constexpr float DOOR_KEEP = 64.0f;

    // Whether the hero can fight it from where it stands.
    bool Reachable(const HeroMotion& hero, const Remembered& monster) const
    {
        const float fGround = GroundOf(hero);
        if (MonsterWays::Flies(monster.kind)) {
            const float fAbove = monster.at.y - fGround;
            return fAbove > 0.0f && fAbove < 200.0f;
        }
        if (std::fabs(monster.at.y - fGround) <= 8.0f)
            return WalkableBetween(hero.x, monster.at.x, fGround);
        float fEdge = 0.0f;
        return DropTo(hero, monster, fEdge);
    }
    // The ground the hero stands on, or will land on.
    float GroundOf(const HeroMotion& hero) const
    {
        return hero.bInAir ? m_pWay->layout.FloorUnder(hero.x, hero.y, HeroMotion::HALF_WIDTH) : hero.y;
    }
    // A walker on the ground below: the x off an end of the hero's ledge
    // from which the hero drops onto its ground.
    bool DropTo(const HeroMotion& hero, const Remembered& monster, float& fEdge) const
    {
        const MapLayout& layout = m_pWay->layout;
        const float fGround = GroundOf(hero);
        if (monster.at.y > fGround - 8.0f)
            return false;
        for (const Ledge& ledge : layout.ledges) {
            if (std::fabs(ledge.fTop - fGround) > 2.0f || hero.x + HeroMotion::HALF_WIDTH < ledge.fLeft ||
                hero.x - HeroMotion::HALF_WIDTH > ledge.fRight)
                continue;
            for (const float fEnd : {ledge.fLeft - 14.0f, ledge.fRight + 14.0f}) {
                fEdge = fEnd;
                if (std::fabs(layout.FloorUnder(fEdge, fGround - 1.0f, 1.0f) - monster.at.y) <= 8.0f &&
                    WalkableBetween(fEdge, monster.at.x, monster.at.y))
                    return true;
            }
        }
        return false;
    }
    // Nothing (a wall, spikes, a drop) between two x on the ground at that height.
    bool WalkableBetween(float fA, float fB, float fGround) const
    {
        const MapLayout& layout = m_pWay->layout;
        for (float x = std::min(fA, fB); x <= std::max(fA, fB); x += 8.0f)
            if (layout.Blocked(x, fGround + 1.0f, 1.0f) || (fGround < 4.0f && MapLayout::In(layout.spikes, x, 1.0f)) ||
                layout.FloorUnder(x, fGround + 1.0f, 1.0f) < fGround - 8.0f)
                return false;
        return true;
    }

    // The first thing of that kind in the picture, or null.
    const SeenThing* ItemOfKind(u32 nKind) const
    {
        for (const SeenThing& thing : m_Eyes->Seen().things)
            if (thing.kind == SeenThing::ITEM && thing.nItemType == nKind)
                return &thing;
        return nullptr;
    }

    // The breakable or closed chest nearest x (within 64), or null.
    const SeenThing* ItemNear(float x) const
    {
        const StageSight& seen = m_Eyes->Seen();
        const SeenThing* best = nullptr;
        for (const SeenThing& thing : seen.things)
            if (thing.kind == SeenThing::ITEM && (thing.nItemType == Vozurur::ThingRecord::TYPE_CHEST || thing.nItemType == Vozurur::ThingRecord::TYPE_BREAKABLE) && thing.animation != "open" &&
                std::fabs(thing.at.x - x) < 64.0f && (!best || std::fabs(thing.at.x - x) < std::fabs(best->at.x - x)))
                best = &thing;
        return best;
    }

    static Mover Still(float x, float y, float fHalfWidth, float fHeight)
    {
        Mover box;
        box.x = x;
        box.y = y;
        box.fHalfWidth = fHalfWidth;
        box.fTop = fHeight;
        return box;
    }

    // Where the hero should stand to strike it: on its near side, at a swing's length.
    float Approach(const HeroMotion& hero, const Mover& target, bool bFlies) const
    {
        const float x = target.X(20);
        const float fSide = hero.x < x ? -1.0f : 1.0f;
        return x + fSide * (bFlies ? 24.0f : 36.0f);
    }

    // The ledge a walker walks on: it turns at its ends.
    void WalkBounds(Mover& walker) const
    {
        for (const Ledge& ledge : m_pWay->layout.ledges)
            if (walker.x >= ledge.fLeft && walker.x <= ledge.fRight && std::fabs(ledge.fTop - walker.y) < 6.0f) {
                walker.fMinX = ledge.fLeft + 12.0f;
                walker.fMaxX = ledge.fRight - 12.0f;
            }
    }

    // A monster's body from now on, as its motion so far says.
    Mover Predicted(const Remembered& monster, const HeroMotion& hero) const
    {
        if (monster.kind == MonsterWays::MELEE)
            return Lunging(monster, hero);
        Mover body;
        body.x = monster.at.x;
        body.y = monster.at.y;
        body.nAge = m_nDelay + (SeenFrame() - monster.nLastSeen);
        if (monster.kind == MonsterWays::WALKER || monster.kind == MonsterWays::FLIER) {
            body.vx = monster.velocity.x;
            body.vy = monster.kind == MonsterWays::FLIER ? monster.velocity.y : 0.0f;
        }
        if (MonsterWays::Flies(monster.kind)) {
            body.fBottom = -12.0f;
            body.fTop = 12.0f;
        } else {
            WalkBounds(body);
        }
        return body;
    }

    // A lunging walker now: its phase as the picture showed it, carried on for
    // the frames since with the hero where it is.
    Mover Lunging(const Remembered& monster, const HeroMotion& hero) const
    {
        Mover walker;
        walker.x = monster.at.x;
        walker.y = monster.at.y;
        WalkBounds(walker);
        walker.nSeverity = 2;
        Lunger& l = walker.lunger;
        l.bOn = true;
        l.bTurns = !m_bNormal;
        l.fDirection = monster.bFacesRight ? 1.0f : -1.0f;
        l.fWalk = std::max(1.0f, std::fabs(monster.velocity.x));
        l.nInto = SeenFrame() - monster.nStartedAt;
        l.nPhase = monster.started == "atc"      ? Lunger::WIND_UP
                   : monster.started == "attack" ? Lunger::LUNGE
                   : monster.started == "stay"   ? Lunger::REST
                                                 : Lunger::WALK;
        for (int f = SeenFrame() - monster.nLastSeen + m_nDelay; f > 0; --f)
            walker.StepLunger(hero);
        return walker;
    }

    // What may hurt the hero from now on.
    void LookForDangers(const HeroMotion& hero, std::vector<Mover>& dangers) const
    {
        const StageSight& seen = m_Eyes->Seen();
        const int nSeen = SeenFrame();
        for (const auto& entry : m_Memory) {
            const Remembered& monster = entry.second;
            if (monster.bDead || nSeen - monster.nLastSeen > SECOND)
                continue;
            Mover body = Predicted(monster, hero);
            switch (monster.kind) {
            case MonsterWays::WALKER:
                body.nSeverity = 1;
                dangers.push_back(body);
                break;
            case MonsterWays::FLIER:
                body.nSeverity = 2;
                dangers.push_back(body);
                break;
            case MonsterWays::MELEE:
                dangers.push_back(Lunging(monster, hero));
                break;
            case MonsterWays::ARCHER: {
                // Each volley begins with the draw; the arrow leaves half a second into it.
                const int nLaunch = monster.nStartedAt + MonsterWays::ARROW_DRAW; // seen frame
                if (monster.started != "attack" || nLaunch <= nSeen)
                    break; // in the picture already (or gone)
                const float fDirection = hero.x > monster.at.x ? 1.0f : -1.0f;
                {
                    Mover arrow;
                    const int nAt = nLaunch - nSeen - m_nDelay; // frames from now
                    arrow.vx = fDirection * MonsterWays::ARROW_SPEED;
                    arrow.x = monster.at.x + fDirection * 10.0f - arrow.vx * float(nAt);
                    arrow.nAge = 0;
                    arrow.y = monster.at.y + 10.0f;
                    arrow.fHalfWidth = 10.0f;
                    arrow.fBottom = -3.0f;
                    arrow.fTop = 3.0f;
                    arrow.nFrom = nAt;
                    arrow.nSeverity = 2;
                    dangers.push_back(arrow);
                }
                break;
            }
            case MonsterWays::SHOOTER: {
                body.nSeverity = 1;
                dangers.push_back(body);
                // Its second shot follows the first after a second and a half, aimed.
                const int nSecond = monster.nStartedAt + MonsterWays::SHOT_INTERVAL; // seen frame
                if (monster.started != "attack" || nSecond <= nSeen)
                    break;
                Mover shot;
                shot.x = monster.at.x;
                shot.y = monster.at.y;
                shot.fHalfWidth = 6.0f;
                shot.fBottom = -6.0f;
                shot.fTop = 6.0f;
                shot.nFrom = nSecond - nSeen - m_nDelay;
                shot.fAimed = MonsterWays::FIREBALL_SPEED;
                shot.nSeverity = 2;
                dangers.push_back(shot);
                break;
            }
            }
        }
        for (const SeenThing& thing : seen.things) {
            if (thing.kind != SeenThing::SHOT)
                continue;
            const bool bArrow = thing.look.find("arrow") != std::string::npos;
            Mover shot;
            Math::Vector3 velocity = Motion(thing.name.c_str());
            if (velocity == Math::Vector3::ZERO) {
                // Just shot: an arrow flies away from its archer, a fireball at the hero.
                const Math::Vector3 aim = seen.hero + Math::Vector3(0.0f, 16.0f, 0.0f) - thing.at;
                velocity = bArrow ? Math::Vector3(aim.x > 0.0f ? MonsterWays::ARROW_SPEED : -MonsterWays::ARROW_SPEED, 0.0f, 0.0f)
                                  : aim * (MonsterWays::FIREBALL_SPEED / std::max(1.0f, aim.length()));
            }
            shot.vx = velocity.x;
            shot.vy = velocity.y;
            shot.x = thing.at.x;
            shot.y = thing.at.y;
            shot.nAge = m_nDelay;
            shot.fHalfWidth = bArrow ? 10.0f : 6.0f;
            shot.fBottom = bArrow ? -3.0f : -6.0f;
            shot.fTop = -shot.fBottom;
            shot.nSeverity = 2;
            dangers.push_back(shot);
        }
    }

    // The move that weighs best (MoveWeigher.h), and its next frame's keys too:
    // a move is weighed every other frame.
    HeroKeys BestMove(const HeroMotion& hero, const std::vector<Mover>& dangers, const Mover* target, float fGoal)
    {
        const MovePlan best = m_Weigher->Best(hero, dangers, target, fGoal);
        m_nDangers = int(dangers.size());
        HeroKeys keys = best.KeysAt(0, hero.bInAir);
        // At the goal already: no step further.
        if (std::fabs(hero.x - fGoal) < 1.5f && !hero.bInAir && best.nJumpAt != 0)
            keys.bLeft = keys.bRight = false;
        HeroMotion next = hero;
        next.Step(m_pWay->layout, keys);
        m_Next = best.KeysAt(1, next.bInAir);
        if (std::fabs(next.x - fGoal) < 1.5f && !next.bInAir && best.nJumpAt != 1)
            m_Next.bLeft = m_Next.bRight = false;
        m_bNext = true;
        return keys;
    }

    const StageWay* m_pWay = nullptr;
    std::unique_ptr<MoveWeigher> m_Weigher;
    bool m_bNormal = true;
    std::unique_ptr<ReactionDelay<StageSight>> m_Eyes;
    int m_nDelay = NORMAL_REACTION;
    std::map<std::string, Remembered> m_Memory;
    HeroReckoning m_Reckoning;
    HeroKeys m_Held;
    int m_nStep = 0;
    float m_fLevel = 0.0f; // the ground the way had reached
    int m_nStepFrames = 0;
    bool m_bLeapt = false;
    int m_nFrame = 0;
    Leap m_Leap;
    std::string m_Target;
    HeroKeys m_Next;     // the keys of the next frame, as the move weighed has them
    bool m_bNext = false;
    int m_nDangers = 0;
};

} // namespace ShippedGame

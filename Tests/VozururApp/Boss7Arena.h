#pragma once
// The last chapter's boss stage (map/boss7.tmap) played through input, and
// the ending it leads to. The boss hovers at places 104 to 136 over the
// floor, summons two walkers it cannot be hurt beside, then vanishes and
// shows itself again five times, shooting. A player who plays well, reacting
// a person's reaction time late to what it sees, fights the walkers down
// first; while the boss hovers between its flights it stands a swing's
// length beside it and strikes it with a swing and a jump, landing before
// it flies on; while it vanishes and shoots it keeps away and steps out of
// the way of the arrows it sees coming.
// The same player wins the nightmare fight (the nightmare tables, a quicker
// reaction) with what the nightmare chapters before it pay for.
#include <algorithm>
#include <cmath>
#include <string>

#include "BossFight.h"

namespace ShippedGame {

const int BOSS7_CHAPTER = 6; // the seventh chapter, counted from 0
// The hero's middle keeps between these (the arena's floor runs from 0 to 448).
const float BOSS7_LEFT = 14.0f;
const float BOSS7_RIGHT = 434.0f;
// A swing from this far beside the boss's middle reaches it (the swing box
// spans 10 to 42 ahead of the hero's, the boss is 32 wide) without touching;
// a walker is struck from this far.
const float BOSS7_SWING_DISTANCE = 40.0f;
const float BOSS7_WALKER_DISTANCE = 34.0f;
// While the boss vanishes and shoots the hero keeps this far from it.
const float BOSS7_AWAY = 170.0f;
// The rhythm a player learns, in seconds from the start of what it sees: the
// boss hovers 2 s where the stage starts it, 5 s where its first flight ends,
// 3 s once its walkers are down, and then flies or vanishes. A swing with a
// jump keeps the hero this long off the ground, into its way.
const float BOSS7_FIRST_HOVER = 2.0f;
const float BOSS7_HOVER = 5.0f;
const float BOSS7_LAST_HOVER = 3.0f;
const float BOSS7_IN_THE_AIR = 0.95f;

class Boss7Arena : public BossPlay
{
protected:
    // The walker (a summoned monster) seen nearest to the hero, or null.
    const ShippedGame::SeenThing* NearestWalker() const
    {
        const ShippedGame::SeenThing* nearest = nullptr;
        for (const ShippedGame::SeenThing& thing : Seen().things)
            if (thing.kind == ShippedGame::SeenThing::MONSTER &&
                (!nearest || std::fabs(thing.at.x - HeroX()) < std::fabs(nearest->at.x - HeroX())))
                nearest = &thing;
        return nearest;
    }

    // The swing with a jump, one frame's keys: J pressed, then space two
    // frames later, which makes the swing's jump (1.3 times a jump's speed,
    // no hold); both let go, and back when the hero is seen standing again.
    // The swing hits about 0.4 s after the press, near the top of the jump.
    // True while it lasts.
    bool JumpSwing(ShippedGame::HeroKeys& keys)
    {
        if (m_nJumpSwing == 0)
            return false;
        const int nFrame = m_nJumpSwing++;
        keys.bAttack = nFrame < 4;
        keys.bJump = nFrame >= 2 && nFrame < 4;
        if (nFrame > 8 && !HeroUp() && SwingOver())
            m_nJumpSwing = 0;
        return true;
    }

    // What the player follows of the fight: the boss vanishing (once seen,
    // no longer made out) starts its shooting series, which ends when it is
    // seen flying again; and where it was seen last.
    void Follow(const ShippedGame::SeenThing* boss)
    {
        if (!boss) {
            m_bSeries = m_bSeries || m_bSeen;
            return;
        }
        m_bSeen = true;
        m_LastSeen = boss->at;
        if (Beat().Animation() == "move")
            m_bSeries = false;
    }

    // The player who plays well, one frame's keys.
    ShippedGame::HeroKeys PlayWell()
    {
        const ShippedGame::SeenThing* const boss = SeenBoss();
        Follow(boss);
        ShippedGame::HeroKeys keys;
        if (JumpSwing(keys))
            return keys;
        return Dodging(m_bSeen ? Wanted(boss) : keys, m_Leap);
    }

    ShippedGame::HeroKeys Wanted(const ShippedGame::SeenThing* boss)
    {
        // The summons first: the boss takes no hurt until both are down.
        if (const ShippedGame::SeenThing* const walker = NearestWalker())
            return StrikeFrom(NowAt(*walker).x, BOSS7_WALKER_DISTANCE);
        // Vanished, or shooting between its vanishings: away from where it
        // was seen last, on the side with room.
        if (m_bSeries || !boss) {
            const float fRoomLeft = m_LastSeen.x - BOSS7_LEFT, fRoomRight = BOSS7_RIGHT - m_LastSeen.x;
            const float fSide = fRoomRight > fRoomLeft ? 1.0f : -1.0f;
            return Towards(std::min(std::max(m_LastSeen.x + fSide * BOSS7_AWAY, BOSS7_LEFT), BOSS7_RIGHT), 8.0f);
        }
        return Close(*boss);
    }

    // Flying or summoning: half as far off, out of its way. Hovering:
    // beside it, and a swing with a jump while the hover lasts longer than
    // the hero is up.
    ShippedGame::HeroKeys Close(const ShippedGame::SeenThing& boss)
    {
        if (Beat().Animation() != "stay")
            return Towards(boss.at.x + (HeroX() < boss.at.x ? -BOSS7_AWAY : BOSS7_AWAY) / 2.0f, 8.0f);
        const float fHover = Beat().Before().empty() ? BOSS7_FIRST_HOVER
                             : Beat().Before() == "attack1" ? BOSS7_LAST_HOVER
                                                            : BOSS7_HOVER;
        const float fSeconds = BeatSeconds();
        ShippedGame::HeroKeys keys = StrikeFrom(boss.at.x, BOSS7_SWING_DISTANCE, 4.0f);
        if (!keys.bAttack)
            return keys;
        if (fSeconds + BOSS7_IN_THE_AIR > fHover || HeroUp() || !SwingOver())
            return ShippedGame::HeroKeys();
        m_nJumpSwing = 1;
        return keys;
    }

    // The fight of the difficulty played by the player who plays well, for at
    // most nLimit frames.
    void PlayTheFight(bool bNormal, FightResult& fight, int nLimit = 180 * SECOND)
    {
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS7_CHAPTER, bNormal));
        RecordProperty("hero", HeroDescribed());
        m_Leap = Leap();
        m_nJumpSwing = 0;
        m_bSeries = false;
        m_bSeen = false;
        m_LastSeen = Math::Vector3::ZERO;
        fight = Fight([this] { return PlayWell(); }, nLimit);
    }
    // ... and won.
    void WinTheFight(bool bNormal)
    {
        FightResult fight;
        ASSERT_NO_FATAL_FAILURE(PlayTheFight(bNormal, fight));
        ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << ", boss " << BossState() << "; "
                                     << HeroDescribed();
        RecordProperty("fight", fight.Describe());
    }

    // The gem of the last boss leads to the ending, not back to the stage
    // select; a tap on the ending's background, once its lines are up, goes
    // to the title. Once the program has ended the saved game holds the last
    // boss beaten, the ending seen (the next start shows the intro) and the
    // difficulty the game was won in.
    void TakeTheGemToTheEnding(bool bNormal)
    {
        ASSERT_NO_FATAL_FAILURE(PickUpTheGem());
        ASSERT_TRUE(FramesUntil([] { return TopWindowName() == "end"; }, 600)) << Where();
        EXPECT_EQ("customs", SceneName());
        Frames(240);
        Tap(Math::Vector2(512.0f, 384.0f));
        ASSERT_TRUE(FramesUntil([] { return SceneName() == "main" && Window("MainWindow"); }))
            << "the title; scene \"" << SceneName() << "\", top window \"" << TopWindowName() << "\"";
        Exit();
        EXPECT_EQ(ShippedGame::BOSS_BEATEN,
                  ShippedGame::SavedInt(ShippedGame::SavedGame::StageKey(BOSS7_CHAPTER, ShippedGame::BOSS_STAGE).c_str()));
        EXPECT_TRUE(ShippedGame::SavedBool("pass", false));
        EXPECT_EQ(bNormal, ShippedGame::SavedBool("normal", !bNormal)) << (bNormal ? "still normal" : "still nightmare");
    }

    ShippedGame::Leap m_Leap;
    int m_nJumpSwing = 0; // frames into a swing with a jump, 0 when none
    bool m_bSeries = false; // vanishing and shooting, from its first vanishing until it flies again
    bool m_bSeen = false;   // the boss made out at least once
    Math::Vector3 m_LastSeen;
};

} // namespace ShippedGame

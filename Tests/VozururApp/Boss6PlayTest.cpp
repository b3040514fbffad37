// The sixth chapter's boss stage (map/boss6.tmap) played through input: two
// twins patrol the floor and two one-way planks above it, dash at a hero in
// front of them, and change tiers in the middle. A player who plays well
// fights the twin on the floor: strikes it from just outside its reach as it
// comes, jumps its dash and its arrow, and strikes its back.
// The same player wins the nightmare fight (the nightmare tables) with
// what the nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "BossFight.h"

namespace {

const int BOSS6_CHAPTER = 5; // the sixth chapter, counted from 0
// The tiers: the floor, and planks 60 and 120 up, from x to x.
const float BOSS6_TIER_HEIGHT = 60.0f;
const float TIER_LEFT[] = {0.0f, 288.0f, 320.0f};
const float TIER_RIGHT[] = {448.0f, 448.0f, 448.0f};
// The hero fights on the floor left of the planks, where nothing is over it.
const float BOSS6_FIGHT_RIGHT = 266.0f;
// A full jump: the space bar held 15 frames, about 0.9 s off the ground.
const int BOSS6_JUMP_FRAMES = 60;
const int BOSS6_JUMP_HOLD = 15;
// Seconds into a wind-up (0.6 and 0.8 s long) or "attack2" (the arrow
// leaves at 0.4 s) when the hero jumps; a dash still this near is jumped too.
const float BOSS6_WIND_UP1_JUMP = 0.5f;
const float BOSS6_WIND_UP3_JUMP = 0.45f;
// A swing started this early in the standing wind-up hits (0.43 s on) before the jump.
const float BOSS6_WIND_UP_SWING = 0.05f;
const float BOSS6_ARROW_JUMP = 0.3f;
const float BOSS6_DASH_JUMP_DISTANCE = 90.0f;
// Nearer than this to a twin the hero steps back (their boxes and skins
// touch nearer than about 29).
const float BOSS6_KEEP_OFF = 31.0f;
// A twin dashes at a hero in front of it 48 or nearer; a swing reaches a
// twin 58 off (the box spans the hero's middle to 42 ahead, the twin 16
// either side). In front of a twin the hero stands between the two.
const float BOSS6_FRONT = 54.0f;
const float BOSS6_SWING_REACH = 57.0f;
// Behind a twin: a swing's length from its middle.
const float BOSS6_BEHIND = 36.0f;
// Where a twin turning at the left wall (at 16) finds the hero out of its
// reach and in the swing's, and a twin dashing at the hero towards that
// wall stops clear of it.
const float BOSS6_LEFT_CORNER = 70.0f;
// A twin walking at the hero this near (past its reach, so not striking) is
// backed off from, or, with no room, jumped when this near: it walks 70
// units while the hero is up, and passes.
const float BOSS6_WALK_IN_BACK_OFF = 44.0f;
const float BOSS6_WALK_IN_JUMP = 36.0f;
// Off a plank's end by this much the hero falls.
const float BOSS6_OFF_THE_END = 20.0f;
// With both twins up the hero waits on the floor, clear of where they come down.
const float BOSS6_WAIT = 160.0f;

class Boss6Arena : public ShippedGame::BossPlay
{
protected:
    static Vozurur::Boss* Twin(int n) { return BossNamed(n == 0 ? "boss1" : "boss2"); }
    static u32 TwinHP(int n) { return Twin(n) ? Twin(n)->getHP() : 0; }
    static bool BothDown() { return TwinHP(0) == 0 && TwinHP(1) == 0; }

    static std::string FightWhere()
    {
        std::string text = "hero at " + std::to_string(int(HeroAt().x)) + ", " + std::to_string(int(HeroAt().y)) +
                           " (" + HeroState() + ", " + std::to_string(HeroHP()) + " HP)";
        for (int n = 0; n < 2; ++n) {
            const Math::Vector3 at = PositionOf(Twin(n));
            text += "; twin " + std::to_string(n + 1) + " at " + std::to_string(int(at.x)) + ", " +
                    std::to_string(int(at.y)) + " (" + StateOf(Twin(n)) + ", " + std::to_string(TwinHP(n)) + " HP)";
        }
        return text;
    }

    // The tier something standing at that height is on: 0 the floor, 1 and 2 the planks.
    static int TierAt(float y) { return y < BOSS6_TIER_HEIGHT / 2.0f ? 0 : y < BOSS6_TIER_HEIGHT * 1.5f ? 1 : 2; }
    // A living twin standing on the hero's tier (not between tiers).
    static bool OnTheHerosTier(const Vozurur::Boss* twin)
    {
        if (!twin || twin->getHP() == 0 || StateOf(twin).compare(0, 6, "change") == 0)
            return false;
        return TierAt(PositionOf(twin).y) == TierAt(HeroAt().y);
    }
    static bool FacesRight(const Vozurur::Boss* twin) { return twin->getFacing() == 1; }
    // The hero is behind the twin: on the side its back is turned to.
    static bool Behind(const Vozurur::Boss* twin)
    {
        return FacesRight(twin) ? HeroAt().x < PositionOf(twin).x : HeroAt().x > PositionOf(twin).x;
    }
    static bool Dashing(const Vozurur::Boss* twin)
    {
        const std::string state = StateOf(twin);
        return state == "attack1" || state == "attack3";
    }
    // What the twin facing the hero is about to do is best jumped now: a
    // dash, as its wind-up ends (it stands still 0.6 s before "attack1",
    // then crosses 48 units in a fifth of a second; it stands or walks on
    // during the 0.8 s before "attack3": one walking in is jumped when it
    // comes near), or its arrow, as it leaves 0.4 s into "attack2".
    static bool JumpNow(const Vozurur::Boss* twin)
    {
        const std::string state = StateOf(twin);
        const float t = StateTimeOf(twin);
        const float fDistance = std::fabs(PositionOf(twin).x - HeroAt().x);
        if (state == "beforeattack1")
            return t >= BOSS6_WIND_UP1_JUMP;
        if (state == "beforeattack3")
            return t >= BOSS6_WIND_UP3_JUMP;
        if (state == "attack2")
            return t >= BOSS6_ARROW_JUMP;
        return Dashing(twin) && fDistance < BOSS6_DASH_JUMP_DISTANCE;
    }
    // The player who plays well, one frame's keys. It fights on the floor
    // left of the planks: behind the twin there, which never turns to it, it
    // strikes its back; in front, it strikes it from just outside its reach,
    // jumps its dash (and its arrow) and strikes its back while it dashes on
    // and rests. A jump that lands it on a plank is walked off again.
    ShippedGame::HeldKeys PlayWell()
    {
        ShippedGame::HeldKeys keys;
        if (m_nJump > 0) {
            keys.bJump = m_nJump-- > BOSS6_JUMP_FRAMES - BOSS6_JUMP_HOLD;
            if (m_nJump == 0 && !OnTheGround())
                m_nJump = 1;
            return keys;
        }
        if (!OnTheGround())
            return keys;
        const float hx = HeroAt().x;
        const int nTier = TierAt(HeroAt().y);
        if (nTier > 0) {
            const bool bLeftEnd = hx - TIER_LEFT[nTier] < TIER_RIGHT[nTier] - hx;
            return KeysTowards(bLeftEnd ? TIER_LEFT[nTier] - BOSS6_OFF_THE_END : TIER_RIGHT[nTier] + BOSS6_OFF_THE_END);
        }
        // A twin on the floor: jumped when it strikes or walks in, kept off when too near.
        const Vozurur::Boss* target = nullptr;
        for (int n = 0; n < 2; ++n) {
            const Vozurur::Boss* const twin = Twin(n);
            // One changing tiers passes through the floor's height: kept off too.
            const float cx = PositionOf(twin).x;
            if (twin && twin->getHP() > 0 && StateOf(twin).compare(0, 6, "change") == 0 &&
                PositionOf(twin).y < BOSS6_TIER_HEIGHT && std::fabs(cx - hx) < BOSS6_KEEP_OFF)
                return KeysTowards(cx > hx ? cx - BOSS6_BEHIND : cx + BOSS6_BEHIND, 2.0f);
            if (!OnTheHerosTier(twin))
                continue;
            const float tx = PositionOf(twin).x;
            // Walking at the hero it touches it (after 10 s of patrol a twin
            // walks on to its change of tier, striking no one): over it first.
            const std::string state = StateOf(twin);
            const bool bWalking = state == "run" || state == "beforeattack3";
            if (!Behind(twin) && bWalking && std::fabs(tx - hx) < BOSS6_WALK_IN_BACK_OFF) {
                // Backed off while there is room (the hero walks twice as fast), else jumped.
                const float fAway = hx + (tx < hx ? BOSS6_BEHIND : -BOSS6_BEHIND);
                if (fAway > BOSS6_LEFT_CORNER && fAway < BOSS6_FIGHT_RIGHT)
                    return KeysTowards(fAway, 2.0f);
            }
            const bool bWalksIn = bWalking && std::fabs(tx - hx) < BOSS6_WALK_IN_JUMP;
            if (!Behind(twin) && (JumpNow(twin) || bWalksIn)) {
                m_nJump = BOSS6_JUMP_FRAMES;
                keys.bJump = true;
                return keys;
            }
            // Winding up in front, standing: a swing at it before the jump.
            if (!Behind(twin) && state == "beforeattack1" && StateTimeOf(twin) < BOSS6_WIND_UP_SWING &&
                std::fabs(tx - hx) < BOSS6_SWING_REACH && Faces(tx) && HeroState() != "attack") {
                keys.bAttack = true;
                return keys;
            }
            if (std::fabs(tx - hx) < BOSS6_KEEP_OFF)
                return KeysTowards(tx > BOSS6_WAIT ? tx - BOSS6_BEHIND : tx + BOSS6_BEHIND, 2.0f);
            if (!target || std::fabs(tx - hx) < std::fabs(PositionOf(target).x - hx))
                target = twin;
        }
        if (!target)
            return KeysTowards(BOSS6_WAIT, 8.0f);
        const float tx = PositionOf(target).x;
        if (!Behind(target)) {
            // In front: just out of its reach, in the swing's, striking it
            // as it comes, ready to jump. Not under the planks, nor pinned by
            // the wall behind: a dash would stop there, beside where the hero lands.
            const float fSpot = std::min(std::max(tx + (tx > hx ? -BOSS6_FRONT : BOSS6_FRONT), BOSS6_LEFT_CORNER),
                                         BOSS6_FIGHT_RIGHT);
            if (HeroState() != "attack" && std::fabs(hx - fSpot) > 4.0f)
                return KeysTowards(fSpot, 2.0f);
            if (!Faces(tx))
                return HeroState() == "attack" ? keys : KeysFacing(tx);
            keys.bAttack = std::fabs(tx - hx) < BOSS6_SWING_REACH && HeroState() != "attack";
            return keys;
        }
        if (Dashing(target))
            return keys;
        // Behind: a swing's length from its back, facing it, swinging.
        if (HeroState() == "attack") {
            keys.bRight = tx > hx;
            keys.bLeft = !keys.bRight;
            return keys;
        }
        // Not under the planks, nor into the corner the twin walks to: it
        // turns there and comes back at the hero, to be jumped.
        const float fSpot = FacesRight(target) ? std::min(tx - BOSS6_BEHIND, BOSS6_FIGHT_RIGHT)
                                               : std::max(tx + BOSS6_BEHIND, BOSS6_LEFT_CORNER);
        if (std::fabs(hx - fSpot) > 3.0f)
            return KeysTowards(fSpot, 2.0f);
        if (std::fabs(tx - hx) > BOSS6_SWING_REACH)
            return Faces(tx) ? keys : KeysFacing(tx);
        if (!Faces(tx))
            return KeysFacing(tx);
        keys.bAttack = true;
        return keys;
    }

    int m_nJump = 0; // frames left of a jump
};

TEST_F(Boss6Arena, boss6_BothTwinsAreBeatenByPlayWithChapterSixGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS6_CHAPTER, true, {"boss1", "boss2"}));
    const FightResult fight = Fight([this] { return PlayWell(); }, 180 * SECOND, BothDown);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << FightWhere();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s56"));
}

// In nightmare the same player beats its harder table with what the nightmare
// chapters before it pay for.
TEST_F(Boss6Arena, boss6_IsBeatenInNightmareByPlayWithChapterSixGear)
{
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS6_CHAPTER, false, {"boss1", "boss2"}));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); }, 180 * SECOND, BothDown);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << FightWhere() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(5));
}

} // namespace

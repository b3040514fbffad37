#pragma once
// The sixth chapter's boss stage (map/boss6.tmap) played through input: two
// twins patrol the floor and two one-way planks above it, dash at a hero in
// front of them, and change tiers in the middle. A player who plays well,
// reacting a person's reaction time late to what it sees, fights the twin on
// the floor: strikes it from just outside its reach as it comes, jumps its
// dash and its arrow on the beat of its wind-up, and strikes its back.
// The same player wins the nightmare fight (the nightmare tables, a quicker
// reaction) with what the nightmare chapters before it pay for.
#include <algorithm>
#include <cmath>
#include <string>

#include "BossFight.h"

namespace ShippedGame {

const int BOSS6_CHAPTER = 5; // the sixth chapter, counted from 0
// The tiers: the floor, and planks 60 and 120 up, from x to x.
const float BOSS6_TIER_HEIGHT = 60.0f;
const float TIER_LEFT[] = {0.0f, 288.0f, 320.0f};
const float TIER_RIGHT[] = {448.0f, 448.0f, 448.0f};
// The hero fights on the floor left of the planks, where nothing is over it.
const float BOSS6_FIGHT_RIGHT = 266.0f;
// A full jump: the space bar held 15 frames, about 0.9 s off the ground.
const int BOSS6_JUMP_HOLD = 15;
// The rhythm a player learns, in seconds from the start of what it sees: a
// twin standing still in its wind-up ("atc1", 0.6 s) dashes as it ends, one
// walking on in it ("atc3", 0.8 s) too; an arrow ("attack2") leaves 0.4 s
// in. The hero jumps this far in; a dash still this near is jumped too.
const float BOSS6_WIND_UP1_JUMP = 0.5f;
const float BOSS6_WIND_UP3_JUMP = 0.6f;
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

class Boss6Arena : public BossPlay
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

    // A twin as the player sees it: where it is now by its seen motion, the
    // way it faces, the beat of what it plays.
    struct SeenTwin
    {
        const ShippedGame::SeenThing* thing;
        Math::Vector3 at;
        const ShippedGame::SeenBeat* beat;
        // Seconds since what it plays started (the seen frames and the reaction).
        float fSeconds;
        bool Plays(const char* animation) const { return beat->Animation() == animation; }
        bool Changing() const { return Plays("jump-up") || Plays("jump-down"); }
        bool Dashing() const { return Plays("attack1") || Plays("attack3"); }
        bool Walking() const { return Plays("move") || Plays("atc3"); }
    };

    // The tier something standing at that height is on: 0 the floor, 1 and 2 the planks.
    static int TierAt(float y) { return y < BOSS6_TIER_HEIGHT / 2.0f ? 0 : y < BOSS6_TIER_HEIGHT * 1.5f ? 1 : 2; }
    // The hero is behind the twin: on the side its back is turned to.
    bool Behind(const SeenTwin& twin) const
    {
        return twin.thing->bFacesRight ? HeroX() < twin.at.x : HeroX() > twin.at.x;
    }
    // What the twin facing the hero is about to do is best jumped now: a
    // dash, as its wind-up ends (it crosses 48 units in a fifth of a second;
    // one walking in is jumped when it comes near), or its arrow, as it leaves.
    bool JumpNow(const SeenTwin& twin) const
    {
        if (twin.Plays("atc1"))
            return twin.fSeconds >= BOSS6_WIND_UP1_JUMP;
        if (twin.Plays("atc3"))
            return twin.fSeconds >= BOSS6_WIND_UP3_JUMP;
        if (twin.Plays("attack2"))
            return twin.fSeconds >= BOSS6_ARROW_JUMP;
        return twin.Dashing() && std::fabs(twin.at.x - HeroX()) < BOSS6_DASH_JUMP_DISTANCE;
    }
    ShippedGame::HeroKeys JumpOver() { return TakeOff(m_Leap, 0, BOSS6_JUMP_HOLD, false); }

    // The player who plays well, one frame's keys.
    ShippedGame::HeroKeys PlayWell() { return Dodging(Wanted(), m_Leap); }

    // It fights on the floor left of the planks: behind the twin there,
    // which never turns to it, it strikes its back; in front, it strikes it
    // from just outside its reach, jumps its dash (and its arrow) and strikes
    // its back while it dashes on and rests. A jump that lands it on a plank
    // is walked off again.
    ShippedGame::HeroKeys Wanted()
    {
        ShippedGame::HeroKeys keys;
        if (HeroUp())
            return keys;
        const float hx = HeroX();
        const int nTier = TierAt(Seen().hero.y);
        if (nTier > 0) {
            const bool bLeftEnd = hx - TIER_LEFT[nTier] < TIER_RIGHT[nTier] - hx;
            return Towards(bLeftEnd ? TIER_LEFT[nTier] - BOSS6_OFF_THE_END : TIER_RIGHT[nTier] + BOSS6_OFF_THE_END);
        }
        // A twin on the floor: jumped when it strikes or walks in, kept off when too near.
        const SeenTwin* target = nullptr;
        SeenTwin twins[2];
        for (int n = 0; n < 2; ++n) {
            const char* const name = n == 0 ? "boss1" : "boss2";
            const ShippedGame::SeenThing* const thing = SeenBoss(name);
            if (!thing)
                continue;
            SeenTwin& twin = twins[n];
            twin = {thing, NowAt(*thing), &Beat(name), BeatSeconds(name)};
            const float tx = twin.at.x;
            // One changing tiers passes through the floor's height: kept off too.
            if (twin.Changing()) {
                if (twin.at.y < BOSS6_TIER_HEIGHT && std::fabs(tx - hx) < BOSS6_KEEP_OFF)
                    return Towards(tx > hx ? tx - BOSS6_BEHIND : tx + BOSS6_BEHIND, 2.0f);
                continue;
            }
            if (TierAt(twin.at.y) != 0)
                continue;
            // Walking at the hero it touches it (after its patrol a twin
            // walks on to its change of tier, striking no one): over it first.
            if (!Behind(twin) && twin.Walking() && std::fabs(tx - hx) < BOSS6_WALK_IN_BACK_OFF) {
                // Backed off while there is room (the hero walks twice as fast), else jumped.
                const float fAway = hx + (tx < hx ? BOSS6_BEHIND : -BOSS6_BEHIND);
                if (fAway > BOSS6_LEFT_CORNER && fAway < BOSS6_FIGHT_RIGHT)
                    return Towards(fAway, 2.0f);
            }
            const bool bWalksIn = twin.Walking() && std::fabs(tx - hx) < BOSS6_WALK_IN_JUMP;
            if (!Behind(twin) && (JumpNow(twin) || bWalksIn))
                return JumpOver();
            if (std::fabs(tx - hx) < BOSS6_KEEP_OFF)
                return Towards(tx > BOSS6_WAIT ? tx - BOSS6_BEHIND : tx + BOSS6_BEHIND, 2.0f);
            if (!target || std::fabs(tx - hx) < std::fabs(target->at.x - hx))
                target = &twin;
        }
        if (!target)
            return Towards(BOSS6_WAIT, 8.0f);
        const float tx = target->at.x;
        if (!Behind(*target)) {
            // In front: just out of its reach, in the swing's, striking it
            // as it comes, ready to jump. Not under the planks, nor pinned by
            // the wall behind: a dash would stop there, beside where the hero lands.
            const float fSpot = std::min(std::max(tx + (tx > hx ? -BOSS6_FRONT : BOSS6_FRONT), BOSS6_LEFT_CORNER),
                                         BOSS6_FIGHT_RIGHT);
            if (SwingOver() && std::fabs(hx - fSpot) > 4.0f)
                return Towards(fSpot, 2.0f);
            if (!HeroFacesNow(tx))
                return SwingOver() ? ShippedGame::HeroKeys::Towards(tx - hx) : keys;
            keys.bAttack = std::fabs(tx - hx) < BOSS6_SWING_REACH;
            return keys;
        }
        if (target->Dashing())
            return keys;
        // Behind: a swing's length from its back, facing it, swinging. Not
        // under the planks, nor into the corner the twin walks to: it turns
        // there and comes back at the hero, to be jumped.
        const float fSpot = target->thing->bFacesRight ? std::min(tx - BOSS6_BEHIND, BOSS6_FIGHT_RIGHT)
                                                       : std::max(tx + BOSS6_BEHIND, BOSS6_LEFT_CORNER);
        if (SwingOver() && std::fabs(hx - fSpot) > 3.0f)
            return Towards(fSpot, 2.0f);
        if (std::fabs(tx - hx) > BOSS6_SWING_REACH)
            return HeroFacesNow(tx) || !SwingOver() ? keys : ShippedGame::HeroKeys::Towards(tx - hx);
        if (!HeroFacesNow(tx))
            return SwingOver() ? ShippedGame::HeroKeys::Towards(tx - hx) : keys;
        keys.bAttack = true;
        return keys;
    }

    // The fight of the difficulty played by the player who plays well, for at
    // most nLimit frames.
    void PlayTheFight(bool bNormal, FightResult& fight, int nLimit = 180 * SECOND)
    {
        ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS6_CHAPTER, bNormal, {"boss1", "boss2"}));
        RecordProperty("hero", HeroDescribed());
        m_Leap = Leap();
        fight = Fight([this] { return PlayWell(); }, nLimit, BothDown);
    }
    // ... and won.
    void WinTheFight(bool bNormal)
    {
        FightResult fight;
        ASSERT_NO_FATAL_FAILURE(PlayTheFight(bNormal, fight));
        ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << FightWhere() << "; " << HeroDescribed();
        RecordProperty("fight", fight.Describe());
    }

    ShippedGame::Leap m_Leap;
};

} // namespace ShippedGame

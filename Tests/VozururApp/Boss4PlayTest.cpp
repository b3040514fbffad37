// The fourth chapter's boss stage (map/boss4.tmap) played through input: the
// brute patrols, charges a hero standing in front of it at its height, and at
// each end of its patrol turns, throws, rises and sprints back. A player who
// plays well keeps behind it: it strikes it whenever it stands (its turn at a
// patrol's end, a wind-up, a charge spent against a wall) and follows it,
// striking its back, while it walks away; it hops over its sprint just
// before the sprint arrives, landing behind it again, and when the brute
// comes on from afar (the stage's start, or after a charge) it waits on a
// plank above its notice and drops down behind it once it has passed. The
// same player wins the nightmare fight (the nightmare tables) with what the
// nightmare chapters before it pay for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BossFight.h"

namespace {

const int BOSS4_CHAPTER = 3; // the fourth chapter, counted from 0

// The hero's swing box spans 10 to 42 units ahead of its centre, the brute is
// 36 wide: a swing lands between 28 (the bodies touch) and 60 apart.
const float BOSS4_STRIKE_DISTANCE = 48.0f;
const float BOSS4_STRIKE_NEAR = 30.0f;
const float BOSS4_STRIKE_FAR = 58.0f;
// Behind a brute walking away the swing starts nearer: it walks on before
// the swing lands.
const float BOSS4_CHASE_DISTANCE = 34.0f;
// A swing lands this long after the key (the hero's swing is sped up by its weapon).
const float BOSS4_SWING_LANDS = 0.45f;
// The fastest rush a player has seen from it (units a second), and how long
// before a rush reaches the hero the hop leaves the ground: a short hop is
// over the brute's 44 units a tenth of a second after it starts.
const float BOSS4_RUSH_SPEED = 384.0f;
const float BOSS4_HOP_LEAD = 0.18f;
const int BOSS4_HOP_HOLD = 5; // frames: rises about 115, under the planks

// The map's two one-way planks (left and right ends, their top), a full
// jump up: from one the hero is above the brute's notice.
struct Boss4Plank
{
    float fLeft, fRight;
};
const Boss4Plank BOSS4_PLANKS[] = {{64.0f, 192.0f}, {256.0f, 384.0f}};
const float BOSS4_PLANK_TOP = 128.0f;
// The ends of its patrol, where it turns and throws.
const float BOSS4_PATROL_ENDS[] = {72.0f, 376.0f};
// Where on a plank the hero waits: away from the patrol's ends beneath
// (72 and 376), where the brute rises.
const float BOSS4_PLANK_SPOTS[] = {150.0f, 298.0f};
const int BOSS4_FULL_JUMP_HOLD = 16; // frames: rises about 190

class Boss4Arena : public ShippedGame::BossPlay, public ::testing::WithParamInterface<bool>
{
protected:
    // The player who plays well, one frame's keys, from what it saw. The
    // brute charges only a hero in front of it at its own height: the player
    // keeps behind it, strikes while it stands or walks away, hops over its
    // sprint to stay behind, and lets it pass beneath a plank when it comes on.
    ShippedGame::HeldKeys PlayWell()
    {
        const ShippedGame::SeenThing* const seenBoss = BossIn(Seen());
        if (!seenBoss)
            return ShippedGame::HeldKeys();
        const std::string& pose = seenBoss->animation;
        LearnWindUps(pose);
        if (m_Leap.Active())
            return m_Leap.Next(SeenStanding());
        // How fast it moves, as the eye judges it, and where that has
        // carried it since the sight.
        const float fBossSpeed = SeenBossMotion().x;
        // It goes no farther than its patrol's ends, where it turns.
        Math::Vector3 boss = seenBoss->at;
        boss.x = std::min(std::max(boss.x + fBossSpeed * float(ReactionFramesOfThisFight()) / float(SECOND),
                                   std::min(boss.x, BOSS4_PATROL_ENDS[0])),
                          std::max(boss.x, BOSS4_PATROL_ENDS[1]));
        const Math::Vector3 hero(HeroX(), Seen().hero.y, 0.0f);
        const float dx = hero.x - boss.x;
        const float d = std::fabs(dx);

        const bool bBossFacesRight = seenBoss->bFacesRight;
        const bool bInFront = bBossFacesRight ? dx > 0.0f : dx < 0.0f;
        const bool bSwinging = Swinging();
        const bool bWindUp = pose == "act1" || pose == "act3";
        const bool bRushing = (pose == "attack1" || pose == "attack3") && std::fabs(fBossSpeed) > 30.0f;
        const int nPlank = PlankOver(hero.x, 8.0f);

        // Up on a plank: down behind it once it walks away beneath, off the
        // end it has gone past, or else off the other end; meanwhile away
        // from the patrol's end below, where it rises.
        if (hero.y > BOSS4_PLANK_TOP - 10.0f) {
            const int nUnder = PlankOver(hero.x, -12.0f); // the hero is 20 wide
            if (!SeenStanding() || nUnder < 0)
                return ShippedGame::HeldKeys();
            const Boss4Plank& plank = BOSS4_PLANKS[nUnder];
            const bool bWalksAway = (pose == "move" || pose == "attack3") && !bInFront;
            if (bWalksAway && bBossFacesRight && boss.x > plank.fRight + 40.0f)
                return ShippedGame::HeldKeys::Towards(1.0f);
            if (bWalksAway && !bBossFacesRight && boss.x < plank.fLeft - 40.0f)
                return ShippedGame::HeldKeys::Towards(-1.0f);
            if (bWalksAway && d > 60.0f)
                return ShippedGame::HeldKeys::Towards(dx);
            return KeysTowardsX(BOSS4_PLANK_SPOTS[nUnder], 4.0f);
        }
        const bool bLevel = std::fabs(boss.y - hero.y) < 40.0f;

        // Seconds until it runs at the hero: the end of a wind-up as the
        // player has learned its length, or now.
        float fUntilRush = -1.0f;
        if (bInFront && bWindUp)
            fUntilRush = std::max(0.0f, float(m_nWindUp[pose == "act1" ? 0 : 1] - FramesSinceSeen(pose.c_str()) -
                                              ReactionFramesOfThisFight()) /
                                            float(SECOND));
        else if (bInFront && bRushing)
            fUntilRush = 0.0f;
        if (fUntilRush >= 0.0f) {
            const float fUntilHop = fUntilRush + (d - BOSS4_STRIKE_NEAR) / BOSS4_RUSH_SPEED - BOSS4_HOP_LEAD;
            if (fUntilHop <= 0.0f) {
                if (!SeenStanding())
                    return ShippedGame::HeldKeys();
                // Over its sprint, to land behind it; over a charge, onto a
                // plank when there is one above, where it will not charge again.
                const bool bOntoPlank = pose == "act1" && nPlank >= 0;
                return TakeOff(m_Leap, 0, bOntoPlank ? BOSS4_FULL_JUMP_HOLD : BOSS4_HOP_HOLD, false);
            }
            // Till then a swing, when it lands before the rush.
            if (!bSwinging && bWindUp && bLevel && fUntilRush > BOSS4_SWING_LANDS && d > BOSS4_STRIKE_NEAR &&
                d < BOSS4_STRIKE_FAR)
                return Strike(dx);
            if (!bSwinging && d < BOSS4_STRIKE_NEAR)
                return ShippedGame::HeldKeys::Towards(dx); // out of its touch
            return ShippedGame::HeldKeys();
        }

        // Walking at the hero from afar: up the nearest plank before it is near.
        if (pose == "move" && bInFront) {
            if (bSwinging)
                return ShippedGame::HeldKeys();
            if (nPlank < 0)
                return KeysTowardsX(NearestUnderPlank(hero.x), 2.0f);
            if (!SeenStanding())
                return ShippedGame::HeldKeys();
            return TakeOff(m_Leap, 0, BOSS4_FULL_JUMP_HOLD, false);
        }

        // Standing still (its turn at a patrol end, a charge spent against a
        // wall): a swing from the side the hero is on.
        const bool bStill = std::fabs(fBossSpeed) < 30.0f;
        if (bStill && bLevel)
            return StrikeFrom(boss.x, dx > 0.0f ? 1.0f : -1.0f, BOSS4_STRIKE_DISTANCE);
        if (bStill) // up in its rise: out from under it
            return d < BOSS4_STRIKE_DISTANCE ? ShippedGame::HeldKeys::Towards(dx) : ShippedGame::HeldKeys();
        // Walking or rushing away: after it, swinging at its back; near a
        // patrol's end, where it will stop, from a swing's length.
        const float fEnd = BOSS4_PATROL_ENDS[bBossFacesRight ? 1 : 0];
        if (std::fabs(fEnd - boss.x) < 40.0f && bLevel)
            return StrikeFrom(boss.x, dx > 0.0f ? 1.0f : -1.0f, BOSS4_STRIKE_DISTANCE);
        if (bSwinging)
            return ShippedGame::HeldKeys::Towards(-dx); // keep up
        if (d < BOSS4_STRIKE_NEAR)
            return ShippedGame::HeldKeys::Towards(dx);
        if (d > BOSS4_CHASE_DISTANCE || !bLevel)
            return ShippedGame::HeldKeys::Towards(-dx);
        return Strike(dx);
    }

    // The length of each wind-up as the player has seen it (frames from
    // its start to the rush), the shortest seen; till then a quick guess.
    void LearnWindUps(const std::string& pose)
    {
        for (int i = 0; i < 2; ++i) {
            const char* const windUp = i == 0 ? "act1" : "act3";
            if (m_LastPose == windUp && pose != windUp && m_nWindUpSeen > 0)
                m_nWindUp[i] = std::min(m_nWindUp[i], m_nWindUpSeen);
        }
        m_nWindUpSeen = pose == m_LastPose ? m_nWindUpSeen + 1 : 1;
        m_LastPose = pose;
    }
    // Keys that take the hero (as reckoned) towards x, stopping within fSlack of it.
    ShippedGame::HeldKeys KeysTowardsX(float x, float fSlack) const
    {
        const float fDx = x - HeroX();
        return ShippedGame::HeldKeys::Towards(std::fabs(fDx) > fSlack ? fDx : 0.0f);
    }

    // The plank over x (its index), its ends taken in by fInset; or -1.
    static int PlankOver(float x, float fInset)
    {
        for (int i = 0; i < 2; ++i)
            if (x > BOSS4_PLANKS[i].fLeft + fInset && x < BOSS4_PLANKS[i].fRight - fInset)
                return i;
        return -1;
    }
    // The nearest x under a plank, a jump's drift inside its ends.
    static float NearestUnderPlank(float x)
    {
        float fBest = 0.0f;
        for (int i = 0; i < 2; ++i) {
            const float fUnder = std::min(std::max(x, BOSS4_PLANKS[i].fLeft + 16.0f), BOSS4_PLANKS[i].fRight - 16.0f);
            if (i == 0 || std::fabs(fUnder - x) < std::fabs(fBest - x))
                fBest = fUnder;
        }
        return fBest;
    }

    // A swing at the brute at dx from the hero (hero minus boss), turning first when needed.
    ShippedGame::HeldKeys Strike(float dx) const
    {
        if (HeroFacingRight() != (dx < 0.0f) && !Swinging())
            return ShippedGame::HeldKeys::Towards(-dx);
        ShippedGame::HeldKeys keys;
        keys.bAttack = true;
        return keys;
    }

    // To a swing's length from x on the side (+1 right, -1 left), and a swing.
    ShippedGame::HeldKeys StrikeFrom(float x, float fSide, float fGap)
    {
        const float fSpot = x + fSide * fGap;
        const float dx = HeroX() - x;
        if (Swinging())
            return ShippedGame::HeldKeys();
        if (std::fabs(HeroX() - fSpot) > 8.0f)
            return KeysTowardsX(fSpot, 4.0f);
        if (std::fabs(dx) <= BOSS4_STRIKE_NEAR || std::fabs(dx) >= BOSS4_STRIKE_FAR)
            return ShippedGame::HeldKeys();
        return Strike(dx);
    }

    ShippedGame::Leap m_Leap;
    std::string m_LastPose;
    int m_nWindUpSeen = 0;
    int m_nWindUp[2] = {24, 24}; // "act1", "act3"
};

TEST_P(Boss4Arena, boss4_IsBeatenByPlayWithItsChapterGear)
{
    const bool bNormal = GetParam();
    ASSERT_NO_FATAL_FAILURE(EnterBossStage(BOSS4_CHAPTER, bNormal));
    RecordProperty("hero", HeroDescribed());
    const FightResult fight = Fight([this] { return PlayWell(); }, 150 * SECOND);
    ASSERT_TRUE(fight.bBossDown) << fight.Describe() << "; " << Where() << "; " << HeroDescribed();
    RecordProperty("fight", fight.Describe());
    if (!bNormal) {
        ASSERT_NO_FATAL_FAILURE(TakeTheGemAfterANightmareWin(BOSS4_CHAPTER));
        return;
    }
    ASSERT_NO_FATAL_FAILURE(TakeTheGem());
    EXPECT_EQ(BOSS4_CHAPTER + 1, Pages()->GetCurrentPageIndex());
    Exit();
    EXPECT_EQ(ShippedGame::BOSS_BEATEN, ShippedGame::SavedInt("s36"));
}

INSTANTIATE_TEST_SUITE_P(Modes, Boss4Arena, ShippedGame::BothModes(), ShippedGame::ModeName);

} // namespace

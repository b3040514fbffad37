#pragma once
// The moves a player weighs, a frame at a time: walk either way or stand,
// jump (a tap, a short or a full rise) now or not, swing now or a few frames
// on, swing and jump out of the swing. Each is run forward a second and
// three quarters with the hero's motion by heart (HeroMotion.h) against what
// may hurt the hero and what it wants to strike (MonsterWays.h): the one
// that keeps out of harm, strikes soonest and comes nearest the goal wins.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HeroMotion.h"
#include "MapLayout.h"
#include "MonsterWays.h"

namespace ShippedGame {

// A move: the keys of each frame from now.
struct MovePlan
{
    int nDirection = 0;
    int nJumpAt = -1; // frame of the jump's press, -1 none
    int nHold = 0;    // frames the jump key is held
    int nSwingAt = -1;
    HeroKeys KeysAt(int f, bool bInAir) const
    {
        HeroKeys keys;
        const bool bWalking = nSwingAt < 0 || f < nSwingAt || bInAir || nJumpAt >= 0;
        if (bWalking) {
            keys.bLeft = nDirection < 0;
            keys.bRight = nDirection > 0;
        }
        keys.bJump = nJumpAt >= 0 && f >= nJumpAt && f < nJumpAt + nHold;
        keys.bAttack = nSwingAt >= 0 && f >= nSwingAt && f < nSwingAt + 2;
        return keys;
    }
};

class MoveWeigher
{
public:
    static constexpr int HORIZON = 45; // frames a move is weighed ahead
    using Mover = MonsterWays::Mover;

    explicit MoveWeigher(const MapLayout& layout) : m_Layout(layout) {}

    // What a move comes to.
    struct Outcome
    {
        int nDanger = -1;  // the first frame harm touches the hero, -1 none
        int nSeverity = 0;
        int nStrike = -1;  // the first frame a blow lands on the target, -1 none
        float fEndX = 0.0f;
        float fNearest = 1.0e6f; // the nearest the hero comes to the goal
        bool bJumps = false;
        bool bSwings = false;
    };

    Outcome Weigh(const HeroMotion& from, const std::vector<Mover>& dangers, const Mover* target, float fGoal,
                  const MovePlan& plan)
    {
        Outcome outcome;
        HeroMotion hero = from;
        m_Aimed = dangers;
        Mover aim = target ? *target : Mover();
        const int nTowards = fGoal > from.x ? 1 : -1;
        bool bThere = false;
        for (int f = 0; f < HORIZON; ++f) {
            HeroKeys keys = plan.KeysAt(f, hero.bInAir);
            // A walk towards the goal stops there.
            bThere |= plan.nDirection == nTowards && (hero.x - fGoal) * float(nTowards) >= -1.0f;
            if (bThere)
                keys.bLeft = keys.bRight = false;
            outcome.bJumps |= keys.bJump && !hero.bJumpKey && !hero.bInAir;
            outcome.bSwings |= keys.bAttack && !hero.bAttackKey && !hero.Swinging();
            hero.Step(m_Layout, keys);
            outcome.fNearest = std::min(outcome.fNearest, std::fabs(hero.x - fGoal));
            if (aim.lunger.bOn)
                aim.StepLunger(hero);
            if (hero.bHit && target && outcome.nStrike < 0) {
                const float fBottom = aim.Y(f + 1) + aim.fBottom;
                if (hero.Reaches(aim.X(f + 1), aim.fHalfWidth, fBottom, aim.Y(f + 1) + aim.fTop))
                    outcome.nStrike = f + 1;
            }
            if (outcome.nDanger >= 0)
                continue;
            if (!hero.bInAir && hero.y < 4.0f && MapLayout::In(m_Layout.spikes, hero.x, HeroMotion::HALF_WIDTH)) {
                outcome.nDanger = f + 1;
                outcome.nSeverity = 2;
            }
            for (Mover& danger : m_Aimed) {
                // Leaves now, at where the hero is, a little above its feet.
                if (danger.fAimed > 0.0f && (danger.nFrom == f + 1 || (f == 0 && danger.nFrom < 1))) {
                    const float fDx = hero.x - danger.x;
                    const float fDy = hero.y + 16.0f - danger.y;
                    const float fLength = std::max(1.0f, std::sqrt(fDx * fDx + fDy * fDy));
                    danger.vx = fDx / fLength * danger.fAimed;
                    danger.vy = fDy / fLength * danger.fAimed;
                    danger.x -= danger.vx * float(danger.nFrom);
                    danger.y -= danger.vy * float(danger.nFrom);
                    danger.fAimed = 0.0f;
                }
            }
            for (Mover& danger : m_Aimed) {
                if (danger.lunger.bOn) {
                    danger.StepLunger(hero);
                    if (outcome.nDanger < 0 && danger.Strikes(hero)) {
                        outcome.nDanger = f + 1;
                        outcome.nSeverity = 2;
                    }
                    continue;
                }
                if (!danger.There(f + 1) || danger.nSeverity == 0)
                    continue;
                const float fY = danger.Y(f + 1);
                if (hero.Touches(danger.X(f + 1), danger.fHalfWidth, fY + danger.fBottom, fY + danger.fTop)) {
                    outcome.nDanger = f + 1;
                    outcome.nSeverity = std::max(outcome.nSeverity, danger.nSeverity);
                }
            }
        }
        outcome.fEndX = hero.x;
        return outcome;
    }

    static float Cost(const Outcome& outcome, float fGoal)
    {
        float fCost = 0.0f;
        if (outcome.nDanger >= 0)
            fCost += (outcome.nSeverity >= 2 ? 200.0f : 40.0f) * (1.5f - float(outcome.nDanger) / float(HORIZON));
        if (outcome.nStrike >= 0)
            fCost -= 80.0f - float(outcome.nStrike);
        else if (outcome.bSwings)
            fCost += 6.0f;
        if (outcome.bJumps)
            fCost += 4.0f;
        fCost += 0.25f * outcome.fNearest + 0.05f * std::fabs(outcome.fEndX - fGoal);
        return fCost;
    }

    // The move that weighs best: towards the goal x, striking the target when
    // it can, out of harm's way first.
    MovePlan Best(const HeroMotion& hero, const std::vector<Mover>& dangers, const Mover* target, float fGoal)
    {
        std::vector<MovePlan>& plans = m_Plans;
        plans.clear();
        const int nJumpAts[] = {-1, 0};
        const int nHolds[] = {1, 8, 15};
        // Nothing to strike and nothing coming: only the walk is weighed (for spikes).
        const bool bCalm = !target && dangers.empty();
        // Swings are weighed when the target is near.
        const bool bStrike = target && std::fabs(target->X(0) - hero.x) < 160.0f;
        for (int nDirection = -1; nDirection <= 1; ++nDirection) {
            for (const int nJumpAt : nJumpAts) {
                if (nJumpAt >= 0 && (hero.bInAir || bCalm))
                    continue;
                for (const int nHold : nHolds) {
                    if (nJumpAt < 0 && nHold != nHolds[0])
                        continue;
                    MovePlan plan;
                    plan.nDirection = nDirection;
                    plan.nJumpAt = nJumpAt;
                    plan.nHold = nJumpAt >= 0 ? nHold : 0;
                    plan.nSwingAt = -1;
                    plans.push_back(plan);
                    if (!bStrike)
                        continue;
                    for (int nSwingAt = 0; nSwingAt <= 30; nSwingAt += 2) {
                        plan.nSwingAt = nSwingAt;
                        plans.push_back(plan);
                    }
                }
            }
            // A swing, and a jump out of it.
            if (bStrike && !hero.bInAir)
                for (const int nJumpAt : {2, 6, 10}) {
                    MovePlan plan;
                    plan.nDirection = nDirection;
                    plan.nSwingAt = 0;
                    plan.nJumpAt = nJumpAt;
                    plan.nHold = 1;
                    plans.push_back(plan);
                }
        }
        float fBest = 1.0e9f;
        MovePlan best;
        for (const MovePlan& plan : plans) {
            const Outcome outcome = Weigh(hero, dangers, target, fGoal, plan);
            const float fCost = Cost(outcome, fGoal);
            if (fCost < fBest - 0.01f) {
                fBest = fCost;
                best = plan;
                m_Chosen = outcome;
            }
        }
        return best;
    }
    // What the last best move came to (for a trace).
    const Outcome& Chosen() const { return m_Chosen; }

private:
    const MapLayout& m_Layout;
    std::vector<MovePlan> m_Plans;
    std::vector<Mover> m_Aimed; // scratch of Weigh: the dangers, aimed shots aimed
    Outcome m_Chosen;
};

} // namespace ShippedGame

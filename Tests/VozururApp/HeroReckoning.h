#pragma once
// Where a player believes its hero is now: where it saw it a reaction time
// ago (ReactionDelay.h, StageSight.h), moved on frame by frame with the hero's
// motion by heart (HeroMotion.h) by the keys it has pressed since. Whether
// the hero was off the ground it judges from the figure: the jump it shows,
// or a fall gathering speed. What the picture does not show, a swing or a
// held rise under way, comes from what its own keys had made of the hero then.
//
//   HeroReckoning reckoning;
//   const HeroMotion now = reckoning.Now(layout, eyes);   // every frame
//   reckoning.Pressed(layout, now, keys, eyes.DelayFrames());
#include <algorithm>
#include <cstddef>
#include <deque>

#include "HeroMotion.h"
#include "MapLayout.h"
#include "ReactionDelay.h"
#include "StageSight.h"

namespace ShippedGame {

// Whether the hero was off the ground in the sight nEarlier frames before the
// one reacted to (nEarlier up to MEMORY - 2), as a person tells it from the
// figure: it shows the jump, it has just shot up, or it drops faster from one
// frame to the next as a fall does (standing, walking or carried on a lift it
// moves at an even pace).
inline bool HeroSeenUp(const ReactionDelay<StageSight>& eyes, size_t nEarlier = 0)
{
    const StageSight& seen = eyes.Seen(nEarlier);
    const float fRise = seen.hero.y - eyes.Seen(nEarlier + 1).hero.y;
    const float fRiseBefore = eyes.Seen(nEarlier + 1).hero.y - eyes.Seen(nEarlier + 2).hero.y;
    return seen.HeroJumps() || fRise > HeroMotion::JUMP * 0.5f || fRise - fRiseBefore < -HeroMotion::GRAVITY * 0.5f;
}

class HeroReckoning
{
public:
    void Forget()
    {
        m_Beliefs.clear();
        m_Keys.clear();
    }

    // The hero now, as the player believes it.
    HeroMotion Now(const MapLayout& layout, const ReactionDelay<StageSight>& eyes) const
    {
        const StageSight& seen = eyes.Seen();
        const float fVy = seen.hero.y - eyes.Seen(1).hero.y;
        const bool bUp = HeroSeenUp(eyes);
        HeroMotion hero = HeroMotion::Seen(layout, seen.hero.x, seen.hero.y, bUp, fVy, seen.bHeroFacesRight);
        hero.nGrounded = 0;
        while (hero.nGrounded < HeroMotion::LANDING && !HeroSeenUp(eyes, size_t(hero.nGrounded + 1)))
            ++hero.nGrounded;
        const size_t nBack = std::min(m_Beliefs.size(), eyes.DelayFrames());
        if (m_Beliefs.size() > nBack) {
            const HeroMotion& then = m_Beliefs[m_Beliefs.size() - 1 - nBack];
            hero.nSwing = then.nSwing;
            hero.nRise = then.nRise;
            hero.vx = then.vx;
            hero.bJumping = then.bJumping && bUp;
            hero.bJumpKey = then.bJumpKey;
            hero.bAttackKey = then.bAttackKey;
        }
        for (size_t i = m_Keys.size() - nBack; i < m_Keys.size(); ++i)
            hero.Step(layout, m_Keys[i]);
        return hero;
    }

    // The keys of this frame, pressed on the hero believed now.
    void Pressed(const MapLayout& layout, HeroMotion now, const HeroKeys& keys, size_t nDelay)
    {
        now.Step(layout, keys);
        m_Beliefs.push_back(now);
        m_Keys.push_back(keys);
        while (m_Beliefs.size() > nDelay + 2) {
            m_Beliefs.pop_front();
            m_Keys.pop_front();
        }
    }

private:
    std::deque<HeroMotion> m_Beliefs; // the hero after each frame's keys, as the player believed it
    std::deque<HeroKeys> m_Keys;      // the keys of each frame
};

} // namespace ShippedGame

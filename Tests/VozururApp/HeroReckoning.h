#pragma once
// Where a player believes its hero is now: where it saw it a reaction time
// ago (ReactionDelay.h, StageSight.h), moved on frame by frame with the hero's
// motion by heart (HeroMotion.h) by the keys it has pressed since. What the
// picture does not show, a swing or a held rise under way, comes from what
// its own keys had made of the hero then.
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
        // Just taken off, the hero rises before the game calls it in the air.
        const bool bUp = seen.bHeroUp || fVy > HeroMotion::JUMP * 0.5f;
        HeroMotion hero = HeroMotion::Seen(layout, seen.hero.x, seen.hero.y, bUp, fVy, seen.bHeroFacesRight);
        hero.nGrounded = 0;
        while (hero.nGrounded < HeroMotion::LANDING && !eyes.Seen(size_t(hero.nGrounded + 1)).bHeroUp)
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

#pragma once
// The hero's motion as a player knows it by heart, frame by frame: how far a
// walk goes, how high a jump rises while the key is held, where a swing lands
// and when, on the floors and planks of a map as the screen shows them. A
// played test's player runs it forward from what it saw a moment ago with the
// keys it has pressed since, to know where its hero is now, and to weigh the
// moves it could make next.
//
//   MapLayout layout{{{0, 960, 0}, {320, 480, 128, true}}, {{1408, 1504}}, {{960, 1152}}, 0, 2560};
//   HeroMotion hero = HeroMotion::Seen(layout, 64, 0, false, 0, true);
//   hero.Step(layout, keys);
#include <algorithm>
#include <cmath>

#include "MapLayout.h"

namespace ShippedGame {

// The keys a player holds during one frame.
struct HeroKeys
{
    bool bLeft = false;
    bool bRight = false;
    bool bJump = false;
    bool bAttack = false;

    int Direction() const { return bRight ? 1 : bLeft ? -1 : 0; }
    static HeroKeys Walking(int nDirection)
    {
        HeroKeys keys;
        keys.bLeft = nDirection < 0;
        keys.bRight = nDirection > 0;
        return keys;
    }
    // The walk key of the way fDx points (none for 0).
    static HeroKeys Towards(float fDx) { return Walking(fDx > 0.0f ? 1 : fDx < 0.0f ? -1 : 0); }
};

// Where a swing reaches, beside the hero's middle and above its feet.
struct SwingReach
{
    float fNear, fFar, fLow, fHigh;
};

struct HeroMotion
{
    // ---- by heart (world units, frames of 1/60 s) ----
    static constexpr float WALK = 2.065f;
    static constexpr float JUMP = 7.1f;                   // the rise while the key is held
    static constexpr float ATTACK_JUMP = 9.4f;            // a jump out of a swing: higher at once, not held
    static constexpr int JUMP_HOLD = 15;                  // frames the rise lasts at most
    static constexpr float GRAVITY = 0.356f;              // a frame's loss of rise
    static constexpr int SWING_HIT = 27;                  // frames from the swing's start to its blow
    static constexpr int SWING_FRAMES = 39;
    static constexpr int SWING_STILL = 6;                 // a swing on the ground holds the hero this long
    static constexpr float SWING_WALK = 0.35f;            // and lets it creep after
    static constexpr float MUD_WALK = 0.33f;
    static constexpr int LANDING = 2;                     // frames after touching down before a jump takes
    static constexpr float HALF_WIDTH = 10.0f;
    static constexpr float HEIGHT = 44.0f;
    static constexpr SwingReach REACH{-10.0f, 42.0f, 2.0f, 42.0f};

    float x = 0.0f;
    float y = 0.0f;
    float vy = 0.0f;           // units a frame
    bool bInAir = false;
    bool bFacesRight = true;
    int nSwing = -1;           // frames into the swing, -1 for none
    int nRise = 0;             // frames of a held rise left
    float vx = 0.0f;           // the walk of the frame before: a walk key moves the hero a frame later
    bool bJumping = false;     // in the jump (till its top), not a swing
    bool bJumpKey = false;     // the keys of the frame before, for presses
    bool bAttackKey = false;
    bool bHit = false;         // this frame's step landed a blow
    bool bOnLayout = true;     // stands on a ledge of the layout (not on a lift)
    int nGrounded = 100;       // frames since it landed: a jump takes only from the third

    // Seen standing (or in the air, rising vy a frame) at x, y.
    static HeroMotion Seen(const MapLayout& layout, float fX, float fY, bool bInAir, float fVy, bool bFacesRight)
    {
        HeroMotion hero;
        hero.x = fX;
        hero.y = fY;
        hero.bInAir = bInAir;
        hero.vy = bInAir ? fVy : 0.0f;
        hero.bFacesRight = bFacesRight;
        hero.bOnLayout = std::fabs(layout.FloorUnder(fX, fY + 2.0f, HALF_WIDTH) - fY) < 3.0f;
        return hero;
    }

    bool Swinging() const { return nSwing >= 0; }

    void Step(const MapLayout& layout, const HeroKeys& keys)
    {
        bHit = false;
        const bool bJumpPress = keys.bJump && !bJumpKey;
        const bool bAttackPress = keys.bAttack && !bAttackKey;
        bJumpKey = keys.bJump;
        bAttackKey = keys.bAttack;
        if (bAttackPress && nSwing < 0) {
            nSwing = 0;
            bJumping = false;
            nRise = 0;
        }
        if (bJumpPress && !bInAir && nGrounded >= LANDING) {
            bInAir = true;
            if (nSwing >= 0) {
                vy = ATTACK_JUMP;
            } else {
                vy = JUMP;
                bJumping = true;
                nRise = JUMP_HOLD - 1;
            }
        }
        // Across, as the keys of the frame before had it.
        if (vx != 0.0f && !layout.Blocked(x + vx, y, HALF_WIDTH))
            x += vx;
        const int nDirection = keys.Direction();
        vx = float(nDirection) * WALK;
        if (nSwing >= 0) {
            if (!bInAir)
                vx = nSwing <= SWING_STILL ? 0.0f : vx * SWING_WALK;
        } else if (nDirection != 0) {
            bFacesRight = nDirection > 0;
        }
        if (!bInAir && MapLayout::In(layout.mud, x, HALF_WIDTH))
            vx *= MUD_WALK;
        // Up and down: the rise holds while the key is held, then falls off.
        if (bInAir) {
            const float fFrom = y;
            y += vy;
            if (bJumping && vy > 0.0f && keys.bJump && nRise > 0) {
                vy = JUMP;
                --nRise;
            } else {
                nRise = 0;
                vy -= GRAVITY;
            }
            if (vy <= 0.0f)
                bJumping = false;
            const float fFloor = layout.FloorUnder(x, fFrom, HALF_WIDTH);
            if (vy < 0.0f && y <= fFloor) {
                y = fFloor;
                vy = 0.0f;
                bInAir = false;
                bOnLayout = true;
                nGrounded = 0;
            }
        } else if (bOnLayout && layout.FloorUnder(x, y, HALF_WIDTH) < y - 1.0f) {
            // Off the end of the ledge (what the layout does not know, a lift, holds it).
            bInAir = true;
            vy = 0.0f;
        }
        if (!bInAir)
            ++nGrounded;
        // The swing.
        if (nSwing >= 0) {
            ++nSwing;
            bHit = nSwing == SWING_HIT;
            if (nSwing >= SWING_FRAMES)
                nSwing = keys.bAttack ? 0 : -1;
        }
    }

    // Whether the blow of a swing now reaches a box (its middle x, bottom and top).
    bool Reaches(float fX, float fHalfWidth, float fBottom, float fTop) const
    {
        const float fNear = bFacesRight ? x + REACH.fNear : x - REACH.fFar;
        const float fFar = bFacesRight ? x + REACH.fFar : x - REACH.fNear;
        return fX + fHalfWidth > fNear && fX - fHalfWidth < fFar && fTop > y + REACH.fLow && fBottom < y + REACH.fHigh;
    }
    // Whether the hero's body overlaps a box.
    bool Touches(float fX, float fHalfWidth, float fBottom, float fTop) const
    {
        return std::fabs(fX - x) < fHalfWidth + HALF_WIDTH && fTop > y && fBottom < y + HEIGHT;
    }
};

} // namespace ShippedGame

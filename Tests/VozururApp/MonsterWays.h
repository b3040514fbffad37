#pragma once
// What a player learns of the monsters by watching them: what each kind
// looks like and does, how long an archer draws before its arrow leaves and
// how fast it flies, how near a lunging walker lets the hero come before it
// winds up, how long the wind-up, the lunge and the rest last; and, from a
// thing seen a moment ago, where it will be: a box that moves straight on
// (a walker turning at its ledge's ends), or a lunging walker that answers
// the hero as it moves.
#include <algorithm>
#include <cmath>
#include <string>

#include "HeroMotion.h"

namespace ShippedGame {
namespace MonsterWays {

enum MonsterKind
{
    WALKER,  // walks to and fro, hurts by touch
    MELEE,   // walks, winds up, lunges and strikes
    ARCHER,  // stands, draws and shoots along the ground
    SHOOTER, // hovers, shoots at the hero
    FLIER,   // flies to and fro
};
inline MonsterKind KindOf(const std::string& look)
{
    if (look.find("archer") != std::string::npos)
        return ARCHER;
    if (look.find("shooter") != std::string::npos)
        return SHOOTER;
    if (look.find("flier") != std::string::npos)
        return FLIER;
    if (look.find("walker.obj") != std::string::npos)
        return WALKER;
    return MELEE;
}
inline bool Flies(MonsterKind kind) { return kind == SHOOTER || kind == FLIER; }

constexpr int ARROW_DRAW = 30;     // frames from an archer's draw to its arrow
constexpr float ARROW_SPEED = 384.0f / 60.0f;
constexpr int WIND_UP_FRAMES = 36; // frames of a lunging walker's wind-up
constexpr int LUNGE_FRAMES = 24;
constexpr float LUNGE_SPEED = 512.0f / 60.0f;
constexpr float FIREBALL_SPEED = 320.0f / 60.0f;
constexpr int SHOT_INTERVAL = 90; // frames between a shooter's two shots

// How far a lunging walker is through its way (frames of each phase by heart).
struct Lunger
{
    enum Phase
    {
        WALK,
        WIND_UP,
        LUNGE,
        REST,
    };
    bool bOn = false;
    int nPhase = WALK;
    int nInto = 0;            // frames into the phase
    float fDirection = -1.0f; // the way it faces and walks
    float fWalk = 1.53f;      // units a frame
    bool bTurns = false;      // turns to a hero behind it (nightmare)
};
constexpr float LUNGE_SIGHT = 32.0f; // how near in front it sees the hero
constexpr int REST_FRAMES = 60;

// A box moving straight on, as a picture showed it nAge frames ago,
// walking back between two x; frames count from now.
struct Mover
{
    float x = 0.0f, y = 0.0f;   // in the picture: its middle, and its bottom (or its middle)
    float vx = 0.0f, vy = 0.0f; // units a frame
    int nAge = 0;
    float fHalfWidth = 12.0f;
    float fBottom = 0.0f;       // above y (negative: below)
    float fTop = 28.0f;
    int nFrom = -1000;          // frames it is there (from, to)
    int nTo = 1 << 30;
    float fMinX = -1.0e6f, fMaxX = 1.0e6f;
    int nSeverity = 0;          // what a touch costs the hero: 0 nothing, 1 a little, 2 much
    float fAimed = 0.0f;        // a shot aimed at the hero when it leaves (at nFrom): its speed
    Lunger lunger;              // a lunging walker: stepped with the hero, x is where it is now

    bool There(int f) const { return f >= nFrom && f < nTo; }
    float X(int f) const
    {
        if (lunger.bOn)
            return x;
        const float px = x + vx * float(f + nAge);
        const float fSpan = fMaxX - fMinX;
        if (fSpan <= 0.0f || fSpan > 1.0e5f)
            return px;
        // Walked back at the ends.
        float t = std::fmod(px - fMinX, 2.0f * fSpan);
        if (t < 0.0f)
            t += 2.0f * fSpan;
        return fMinX + (t <= fSpan ? t : 2.0f * fSpan - t);
    }
    float Y(int f) const { return lunger.bOn ? y : y + vy * float(f + nAge); }

    // A lunging walker's frame, the hero where it is: it walks, stops
    // when the hero comes in sight in front of it (in nightmare on either
    // side, turning), winds up, lunges ahead to its ledge's end and rests.
    void StepLunger(const HeroMotion& hero)
    {
        Lunger& l = lunger;
        ++l.nInto;
        switch (l.nPhase) {
        case Lunger::WALK: {
            x += l.fDirection * l.fWalk;
            if (x < fMinX || x > fMaxX) {
                x = std::min(std::max(x, fMinX), fMaxX);
                l.fDirection = -l.fDirection;
            }
            const float fDx = hero.x - x;
            const float fDy = hero.y - y;
            const bool bInFront = (fDx > 0.0f) == (l.fDirection > 0.0f);
            if (std::fabs(fDy) < 14.0f && fDy > -5.0f && std::fabs(fDx) <= LUNGE_SIGHT && fDx != 0.0f &&
                (bInFront || l.bTurns)) {
                l.fDirection = fDx > 0.0f ? 1.0f : -1.0f;
                l.nPhase = Lunger::WIND_UP;
                l.nInto = 0;
            }
            break;
        }
        case Lunger::LUNGE:
            x = std::min(std::max(x + l.fDirection * LUNGE_SPEED, fMinX), fMaxX);
            break;
        }
        // The wind-up, the lunge and the rest each last their frames, then the next.
        const int phaseFrames[] = {0, WIND_UP_FRAMES, LUNGE_FRAMES, REST_FRAMES};
        if (l.nPhase != Lunger::WALK && l.nInto >= phaseFrames[l.nPhase]) {
            l.nPhase = (l.nPhase + 1) % 4;
            l.nInto = 0;
        }
    }
    // Its strike box while it lunges, ahead of it.
    bool Strikes(const HeroMotion& hero) const
    {
        return lunger.nPhase == Lunger::LUNGE && hero.Touches(x + lunger.fDirection * 24.0f, 14.0f, y, y + 28.0f);
    }
};

} // namespace MonsterWays
} // namespace ShippedGame

#pragma once
// The way through a stage as a player who knows it goes it: to the key, past
// the chests and jars on the way (a player breaks them), up planks and steps,
// over pits, onto a lift, to the door; with the map's shape (MapLayout.h).
// The monsters met on the way are fought wherever they come (StageFight.h).
#include <vector>

#include "MapLayout.h"

namespace ShippedGame {

// A step of a stage's way, as a player who knows the stage goes it.
struct WayStep
{
    enum Kind
    {
        WALK,  // to x
        CLIMB, // from x straight up through the plank above onto it (its top fY)
        LEAP,  // at a run from x over to fTo (a pit, a step up), landing at fY or higher
        KEY,   // to the key (by x), jumped for when it hangs high, until the display shows it
        BREAK, // the chest or jar by x broken with swings
        RIDE,  // waits at x until a lift has carried the hero to fY
        DOOR,  // through the door at x
    };
    Kind kind;
    float fX;
    float fY = 0.0f;
    float fTo = 0.0f;

    // It takes the hero up, over or out: what is left on the ground now stays there.
    bool LeavesTheGround() const { return kind == CLIMB || kind == LEAP || kind == RIDE || kind == DOOR; }
    // Only a way from one place to another: nothing to take or break.
    bool Moves() const { return kind == WALK || kind == CLIMB || kind == LEAP || kind == RIDE; }
};

// A map as a player knows it: its shape and its way.
struct StageWay
{
    const char* name;
    MapLayout layout;
    std::vector<WayStep> steps;
};

} // namespace ShippedGame

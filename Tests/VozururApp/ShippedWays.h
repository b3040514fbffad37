#pragma once
// The ways through the shipped ordinary maps (StageWay.h): their floors,
// pits, mud and planks, and the steps a player takes to the door.
#include "StageWay.h"

namespace ShippedGame {

// "map/stage1-1.tmap" (every chapter's first stage): the jar by the start, up
// through the plank to the key, the archer on the first floor, the chest,
// through the mud to the walker between it and the spike pit, the jar there,
// over the pit, the shooter hovering by the plank before the door and the
// flier that roams the stage, the door.
const StageWay STAGE1_1 = {
    "stage1-1",
    {
        {
            {0.0f, 960.0f, 0.0f},      // the first floor
            {960.0f, 1152.0f, 0.0f},   // mud
            {1152.0f, 1408.0f, 0.0f},  // the floor between the mud and the pit
            {1408.0f, 1504.0f, 0.0f},  // spikes
            {1504.0f, 2240.0f, 0.0f},  // the floor to the door
            {2240.0f, 2560.0f, 0.0f},  // the hidden room
            {2208.0f, 2240.0f, 128.0f}, // the wall over its entrance
            {320.0f, 480.0f, 128.0f, true},
            {1600.0f, 1728.0f, 128.0f, true},
        },
        {{1408.0f, 1504.0f}},
        {{960.0f, 1152.0f}},
        0.0f,
        2560.0f,
    },
    {
        {WayStep::BREAK, 256.0f},
        {WayStep::CLIMB, 380.0f, 128.0f}, // the key hangs over the plank
        {WayStep::KEY, 380.0f},
        {WayStep::WALK, 540.0f},
        {WayStep::BREAK, 832.0f},
        {WayStep::WALK, 1180.0f},
        {WayStep::BREAK, 1216.0f},
        {WayStep::LEAP, 1390.0f, 0.0f, 1520.0f},
        {WayStep::WALK, 1760.0f},
        {WayStep::DOOR, 2100.0f},
    },
};

// "map/stage-hills.tmap" (stages 2 and 5): the jar by the start and the walker
// on the first floor, up the step to the archer, through the plank to the key
// over the spike pit, down to the flier and the walker beyond the pit, the
// jar there, up the high step under the shooter to the chest, down into the
// mud, up through the plank over the second pit, the walker and the jar
// before the door.
const StageWay STAGE_HILLS = {
    "stage-hills",
    {
        {
            {0.0f, 640.0f, 0.0f},     // the first floor
            {640.0f, 960.0f, 64.0f},  // a step up
            {960.0f, 1088.0f, 0.0f},  // spikes
            {1088.0f, 1600.0f, 0.0f},
            {1600.0f, 1920.0f, 96.0f}, // a high step
            {1920.0f, 2112.0f, 0.0f}, // mud
            {2112.0f, 2208.0f, 0.0f}, // spikes
            {2208.0f, 2880.0f, 0.0f}, // the floor to the door
            {896.0f, 1152.0f, 192.0f, true},
            {2048.0f, 2272.0f, 160.0f, true},
        },
        {{960.0f, 1088.0f}, {2112.0f, 2208.0f}},
        {{1920.0f, 2112.0f}},
        0.0f,
        2880.0f,
    },
    {
        {WayStep::BREAK, 192.0f},
        {WayStep::WALK, 560.0f},
        {WayStep::LEAP, 590.0f, 64.0f, 660.0f}, // up the step at a run
        {WayStep::CLIMB, 920.0f, 192.0f},       // through the plank over the pit
        {WayStep::KEY, 1024.0f},                // the key hangs over it
        {WayStep::WALK, 1200.0f}, // off its end, past the pit
        {WayStep::BREAK, 1472.0f},
        {WayStep::LEAP, 1540.0f, 96.0f, 1615.0f}, // up the high step
        {WayStep::BREAK, 1792.0f},
        {WayStep::WALK, 2000.0f}, // down into the mud
        {WayStep::CLIMB, 2080.0f, 160.0f},
        {WayStep::WALK, 2300.0f}, // off the plank's end, past the second pit
        {WayStep::BREAK, 2528.0f},
        {WayStep::DOOR, 2720.0f},
    },
};

// "map/stage-tower.tmap" (stages 3, 4 and 6): the walker and the jar on the
// ground, climbed plank by plank with the hero's real jump past the walker of
// the second, the archer of the third, the shooter hovering over the fourth
// and the walker of the fifth, the key at its left end, back down to the
// fourth, its jar, the lift to the top floor, its chest and its door.
const StageWay STAGE_TOWER = {
    "stage-tower",
    {
        {
            {0.0f, 1280.0f, 0.0f},    // the ground
            {960.0f, 1280.0f, 768.0f}, // the top floor, a wall below it
            {128.0f, 480.0f, 160.0f, true},
            {416.0f, 928.0f, 288.0f, true},
            {192.0f, 544.0f, 416.0f, true},
            {480.0f, 960.0f, 544.0f, true},
            {64.0f, 544.0f, 672.0f, true},
        },
        {},
        {},
        0.0f,
        1280.0f,
    },
    {
        {WayStep::BREAK, 768.0f},
        // Up the zigzag: each plank overlaps the next one up, where the hero jumps.
        {WayStep::CLIMB, 448.0f, 160.0f},
        {WayStep::CLIMB, 448.0f, 288.0f},
        {WayStep::CLIMB, 512.0f, 416.0f},
        {WayStep::CLIMB, 512.0f, 544.0f},
        {WayStep::CLIMB, 512.0f, 672.0f},
        {WayStep::KEY, 128.0f}, // at the fifth plank's left end
        {WayStep::WALK, 600.0f}, // off its right end, down to the fourth
        {WayStep::BREAK, 896.0f},
        // At the fourth's end the lift comes up from under the plank.
        {WayStep::RIDE, 920.0f, 768.0f},
        {WayStep::BREAK, 1056.0f},
        {WayStep::DOOR, 1184.0f},
    },
};

} // namespace ShippedGame

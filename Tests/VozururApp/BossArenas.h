#pragma once
// The shape of each chapter's boss arena (map/bossN.tmap) as a player sees
// it: the floor, the one-way planks over it and the walls at its ends.
#include "MapLayout.h"

namespace ShippedGame {

// The arena of the chapter's boss (chapters from 0).
inline MapLayout BossArena(int nChapter)
{
    switch (nChapter) {
    case 0:
        return {{{-32.0f, 448.0f, 0.0f}, {0.0f, 96.0f, 96.0f, true}, {320.0f, 416.0f, 96.0f, true}}, {}, {}, 0.0f, 416.0f};
    case 1:
        return {{{-32.0f, 448.0f, 0.0f}, {32.0f, 128.0f, 96.0f, true}, {288.0f, 384.0f, 96.0f, true}}, {}, {}, 0.0f, 416.0f};
    case 2:
        return {{{-32.0f, 448.0f, 0.0f}, {160.0f, 256.0f, 96.0f, true}}, {}, {}, 0.0f, 416.0f};
    case 3:
    case 4:
        return {{{0.0f, 448.0f, 0.0f}, {64.0f, 192.0f, 128.0f, true}, {256.0f, 384.0f, 128.0f, true}}, {}, {}, 0.0f, 448.0f};
    case 5:
        return {{{0.0f, 448.0f, 0.0f}, {288.0f, 448.0f, 60.0f, true}, {320.0f, 448.0f, 120.0f, true}}, {}, {}, 0.0f, 448.0f};
    default:
        return {{{0.0f, 448.0f, 0.0f}, {0.0f, 64.0f, 96.0f, true}, {384.0f, 448.0f, 96.0f, true}}, {}, {}, 0.0f, 448.0f};
    }
}

} // namespace ShippedGame

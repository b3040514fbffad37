#pragma once
// A map's shape as a player sees it on the screen: the floors, steps and
// one-way planks stood on, the spike floors that hurt, the mud that slows,
// and the walls at its ends. A played test gives each map it plays one.
#include <algorithm>
#include <utility>
#include <vector>

namespace ShippedGame {

// A floor, a step or a one-way plank: its top between two x (world units).
// Solid ones reach down to the ground and stop a hero walking into their side.
struct Ledge
{
    float fLeft;
    float fRight;
    float fTop;
    bool bPlank = false; // jumped through from below, stood on from above
};

// What a player sees of a map's shape.
struct MapLayout
{
    std::vector<Ledge> ledges;
    std::vector<std::pair<float, float>> spikes; // x ranges of the spike floors
    std::vector<std::pair<float, float>> mud;    // x ranges of the slow ground
    float fLeftWall = 0.0f;
    float fRightWall = 0.0f;

    // The top of what stands under x at or below y (the highest), or a very low value.
    float FloorUnder(float x, float y, float fHalfWidth) const
    {
        float fBest = -1.0e6f;
        for (const Ledge& ledge : ledges)
            if (x + fHalfWidth > ledge.fLeft && x - fHalfWidth < ledge.fRight && ledge.fTop <= y + 0.5f)
                fBest = std::max(fBest, ledge.fTop);
        return fBest;
    }
    static bool In(const std::vector<std::pair<float, float>>& ranges, float x, float fHalfWidth)
    {
        for (const auto& range : ranges)
            if (x + fHalfWidth > range.first && x - fHalfWidth < range.second)
                return true;
        return false;
    }
    // A hero at x with its feet at y would stand in the side of a solid ledge.
    bool Blocked(float x, float y, float fHalfWidth) const
    {
        if (x - fHalfWidth < fLeftWall || x + fHalfWidth > fRightWall)
            return true;
        for (const Ledge& ledge : ledges)
            if (!ledge.bPlank && y < ledge.fTop - 1.0f && x + fHalfWidth > ledge.fLeft && x - fHalfWidth < ledge.fRight)
                return true;
        return false;
    }
};

} // namespace ShippedGame

#pragma once
// The back-to-front order of an isometric layer's draw list. Object b stands
// in front of object a (is drawn after it) when b's footprint minimum lies
// below a's footprint maximum in both column and row. A depth-first numbering
// over that relation, starting from each object in draw-list order, gives
// every object a number above the numbers of all objects in front of it, as
// far as cycles allow; an object already reached is not entered again, so a
// cycle (overlapping footprints) is broken in favour of the object reached
// first. The list is then ordered by number, highest first.
//
// The relation itself is never built: each step of the walk asks a tree over
// the footprint minima, kept in column order, for the unvisited object with
// the lowest row among those whose column lies below the current object's
// maximum; it stands in front when that row lies below the maximum's row too.
// So ordering n objects takes O(n log n) time. The working arrays keep their
// storage from frame to frame.
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Core {

class IsoObject;

class IsoFrontOrder
{
public:
    // Numbers the objects (their draw number and visited mark) and orders the
    // list highest number first.
    void Order(std::vector<IsoObject*>& drawList);

private:
    // Builds the column order and the tree over every entry.
    void Prepare(const std::vector<IsoObject*>& drawList);
    // An unvisited entry in front of the entry, or NONE.
    u32 FindInFront(u32 nEntry) const;
    // Takes the entry out of the tree.
    void MarkVisited(u32 nEntry);

    static constexpr u32 NONE = 0xFFFFFFFFu;

    // Per entry, by draw-list index.
    std::vector<i32> m_MaxColumn;
    std::vector<i32> m_MaxRow;
    std::vector<i32> m_MinRow;
    std::vector<u64> m_ColumnKeys; // (minimum column, entry), sorted into column order
    std::vector<u32> m_Place; // the entry's place in column order
    std::vector<u32> m_Number;
    // Per place in column order.
    std::vector<i32> m_Columns; // footprint minimum columns, ascending
    std::vector<u32> m_Entries; // draw-list index at each place
    // Minimum tree over the places: the leaves hold (minimum row, place)
    // keys, so equal rows go to the place first in column order; a visited
    // place holds VISITED.
    std::vector<u64> m_Tree;
    u32 m_nLeaves = 0;
    std::vector<u32> m_Stack;
    std::vector<IsoObject*> m_Ordered;
};

} // namespace Core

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
    // Per place in column order, what each step of the walk reads.
    struct Place
    {
        u32 nEnd;      // the places whose column lies below this one's maximum column: [0, nEnd)
        u32 nRowLimit; // a tree key stands in front when its row part lies below this
    };
    // Per entry, by draw-list index: the footprint as read from the object.
    struct Entry
    {
        i32 nMinColumn;
        i32 nMinRow;
        i32 nMaxColumn;
        i32 nMaxRow;
        u32 nPlace; // its place in column order
    };

    // Reads the objects once, puts them in column order and builds the tree
    // over every place.
    void Prepare(const std::vector<IsoObject*>& drawList);
    // Column orders: by counting where the columns span a range not much
    // larger than the count, else by sorting.
    void CountColumns(i32 nLowColumn, i32 nHighColumn);
    void SortColumns();
    template <typename KEY> void BuildTree(std::vector<KEY>& tree, i32 nLowRow);
    template <typename KEY> void Number(std::vector<KEY>& tree);
    // An unvisited place in front of the place, or NONE.
    template <typename KEY> u32 FindInFront(const std::vector<KEY>& tree, u32 nPlace) const;
    // Takes the place out of the tree.
    template <typename KEY> void MarkVisited(std::vector<KEY>& tree, u32 nPlace);

    static constexpr u32 NONE = 0xFFFFFFFFu;

    std::vector<Entry> m_Entries;
    std::vector<Place> m_Places;
    std::vector<u32> m_PlaceEntries; // the entry at each place
    std::vector<u32> m_ColumnCounts; // counting: places by column, then their running sums
    std::vector<u64> m_ColumnKeys;   // sorting: (minimum column, entry), into column order
    // Minimum tree over the places: the leaves hold (minimum row, place)
    // keys, so equal rows go to the place first in column order; a visited
    // place holds all ones. Keys are 32 bits when the rows' spread and the
    // place fit (the rows taken from the lowest), otherwise 64 bits; a
    // smaller tree stays in the first-level cache for more objects.
    std::vector<u32> m_NarrowTree;
    std::vector<u64> m_WideTree;
    bool m_bNarrow = false;
    u32 m_nShift = 0;     // bits of the place in a key
    u32 m_nPlaceMask = 0; // the place bits of a key
    u32 m_nLeaves = 0;
    std::vector<u32> m_Stack;       // places
    std::vector<u32> m_DrawEntries; // entries, highest number first
    std::vector<IsoObject*> m_Ordered;
};

} // namespace Core

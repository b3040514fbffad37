#include "Engine/Level/core_IsoFrontOrder.h"

#include <algorithm>

#include "Engine/Level/core_IsoObject.h"

namespace Core {

namespace {

// The objects lie anywhere in memory: the passes over them fetch a few ahead.
const u32 AHEAD = 8;

// A coordinate and an index as one key whose unsigned order is the
// coordinate's signed order, then the index's.
u64 Key(i32 nValue, u32 nIndex)
{
    return (u64(u32(nValue) ^ 0x80000000u) << 32) | nIndex;
}

// A row as the wide tree's keys order it.
u32 WideRow(i32 nRow)
{
    return u32(nRow) ^ 0x80000000u;
}

// How many of the sorted keys lie below the key, with no branch to mispredict.
u32 CountBelow(const std::vector<u64>& sorted, u64 key)
{
    if (sorted.empty())
        return 0;
    const u64* base = sorted.data();
    for (size_t nLength = sorted.size(); nLength > 1;) {
        const size_t nHalf = nLength / 2;
        base = base[nHalf] < key ? base + nHalf : base;
        nLength -= nHalf;
    }
    return u32(base - sorted.data()) + (*base < key ? 1u : 0u);
}

} // namespace

void IsoFrontOrder::Prepare(const std::vector<IsoObject*>& drawList)
{
    const u32 n = u32(drawList.size());
    m_Entries.resize(n);
    m_Places.resize(n);
    m_PlaceEntries.resize(n);
    // The objects are read once; ordering and the tree work on these arrays.
    i32 nLowRow = 0, nHighRow = 0, nLowColumn = 0, nHighColumn = 0;
    for (u32 i = 0; i < n; ++i) {
        if (i + AHEAD < n)
            __builtin_prefetch(drawList[i + AHEAD]);
        const IsoObject* const object = drawList[i];
        Entry& entry = m_Entries[i];
        entry.nMinColumn = object->getFootprintMin().x;
        entry.nMinRow = object->getFootprintMin().y;
        entry.nMaxColumn = object->getFootprintMax().x;
        entry.nMaxRow = object->getFootprintMax().y;
        nLowRow = i == 0 ? entry.nMinRow : std::min(nLowRow, entry.nMinRow);
        nHighRow = i == 0 ? entry.nMinRow : std::max(nHighRow, entry.nMinRow);
        nLowColumn = i == 0 ? entry.nMinColumn : std::min(nLowColumn, entry.nMinColumn);
        nHighColumn = i == 0 ? entry.nMinColumn : std::max(nHighColumn, entry.nMinColumn);
    }
    // By column, equal columns in draw-list order.
    if (n > 0 && i64(nHighColumn) - i64(nLowColumn) < 4 * i64(n) + 64)
        CountColumns(nLowColumn, nHighColumn);
    else
        SortColumns();

    // Narrow keys hold the row above the lowest, then the place; the all-ones
    // key of a visited place must stay above every row.
    m_nShift = 0;
    while (m_nShift < 32 && (u64(1) << m_nShift) < n)
        ++m_nShift;
    const u64 nRowCap = (u64(1) << (32 - m_nShift)) - 1; // the row part of the all-ones key
    m_bNarrow = u64(i64(nHighRow) - i64(nLowRow)) < nRowCap;
    if (!m_bNarrow)
        m_nShift = 32;
    m_nPlaceMask = m_nShift == 32 ? 0xFFFFFFFFu : u32((u64(1) << m_nShift) - 1);
    // In front: a row below the maximum row, so a row part below the limit.
    for (u32 place = 0; place < n; ++place) {
        const i32 nMaxRow = m_Entries[m_PlaceEntries[place]].nMaxRow;
        const i64 nAbove = i64(nMaxRow) - i64(nLowRow);
        m_Places[place].nRowLimit =
            m_bNarrow ? u32(std::min<i64>(std::max<i64>(nAbove, 0), i64(nRowCap))) : WideRow(nMaxRow);
    }
    m_nLeaves = 1;
    while (m_nLeaves < n)
        m_nLeaves *= 2;
    if (m_bNarrow)
        BuildTree(m_NarrowTree, nLowRow);
    else
        BuildTree(m_WideTree, nLowRow);
}

void IsoFrontOrder::CountColumns(i32 nLowColumn, i32 nHighColumn)
{
    const u32 n = u32(m_Entries.size());
    m_ColumnCounts.assign(u32(i64(nHighColumn) - i64(nLowColumn)) + 1, 0);
    for (const Entry& entry : m_Entries)
        ++m_ColumnCounts[u32(i64(entry.nMinColumn) - i64(nLowColumn))];
    u32 nBelow = 0;
    for (u32& count : m_ColumnCounts) {
        const u32 nHere = count;
        count = nBelow;
        nBelow += nHere;
    }
    // Placing each entry moves its column's count on to the places with
    // columns up to that column.
    for (u32 i = 0; i < n; ++i) {
        const u32 place = m_ColumnCounts[u32(i64(m_Entries[i].nMinColumn) - i64(nLowColumn))]++;
        m_Entries[i].nPlace = place;
        m_PlaceEntries[place] = i;
    }
    for (u32 place = 0; place < n; ++place) {
        const i64 nAbove = i64(m_Entries[m_PlaceEntries[place]].nMaxColumn) - i64(nLowColumn);
        if (nAbove <= 0)
            m_Places[place].nEnd = 0;
        else if (nAbove > i64(nHighColumn) - i64(nLowColumn))
            m_Places[place].nEnd = n;
        else
            m_Places[place].nEnd = m_ColumnCounts[u32(nAbove - 1)];
    }
}

void IsoFrontOrder::SortColumns()
{
    const u32 n = u32(m_Entries.size());
    m_ColumnKeys.resize(n);
    for (u32 i = 0; i < n; ++i)
        m_ColumnKeys[i] = Key(m_Entries[i].nMinColumn, i);
    std::sort(m_ColumnKeys.begin(), m_ColumnKeys.end());
    for (u32 place = 0; place < n; ++place) {
        const u32 nEntry = u32(m_ColumnKeys[place]);
        m_Entries[nEntry].nPlace = place;
        m_PlaceEntries[place] = nEntry;
        m_Places[place].nEnd = CountBelow(m_ColumnKeys, Key(m_Entries[nEntry].nMaxColumn, 0));
    }
}

template <typename KEY> void IsoFrontOrder::BuildTree(std::vector<KEY>& tree, i32 nLowRow)
{
    const u32 n = u32(m_Places.size());
    tree.assign(size_t(m_nLeaves) * 2, ~KEY(0));
    for (u32 place = 0; place < n; ++place) {
        const i32 nRow = m_Entries[m_PlaceEntries[place]].nMinRow;
        if (m_bNarrow)
            tree[m_nLeaves + place] = KEY((u64(i64(nRow) - i64(nLowRow)) << m_nShift) | place);
        else
            tree[m_nLeaves + place] = KEY((u64(WideRow(nRow)) << 32) | place);
    }
    for (u32 node = m_nLeaves; node-- > 1;)
        tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
}

template <typename KEY> u32 IsoFrontOrder::FindInFront(const std::vector<KEY>& tree, u32 nPlace) const
{
    const Place& record = m_Places[nPlace];
    // The minimum over the places [0, nEnd): a prefix, so it is covered by
    // one node for each bit set in nEnd, the left neighbour of the right
    // edge on that level.
    KEY best = ~KEY(0);
    if (record.nEnd == m_nLeaves) {
        best = tree[1];
    } else {
        const u32 hi = m_nLeaves + record.nEnd;
        for (u32 bits = record.nEnd; bits != 0; bits &= bits - 1)
            best = std::min(best, tree[(hi >> __builtin_ctz(bits)) - 1]);
    }
    if (KEY(best >> m_nShift) >= record.nRowLimit)
        return NONE;
    return u32(best) & m_nPlaceMask;
}

template <typename KEY> void IsoFrontOrder::MarkVisited(std::vector<KEY>& tree, u32 nPlace)
{
    u32 node = m_nLeaves + nPlace;
    const KEY taken = tree[node];
    tree[node] = ~KEY(0);
    // Keys are unique: only the ancestors that held this key change.
    for (node /= 2; node >= 1 && tree[node] == taken; node /= 2)
        tree[node] = std::min(tree[2 * node], tree[2 * node + 1]);
}

template <typename KEY> void IsoFrontOrder::Number(std::vector<KEY>& tree)
{
    const u32 n = u32(m_Places.size());
    m_DrawEntries.resize(n);
    // Depth first through a stack of our own: a long chain of objects does not
    // deepen the call stack. A place is numbered when nothing unvisited is
    // left in front of it; the highest number is drawn first.
    u32 nCounter = 0;
    m_Stack.clear();
    for (u32 root = 0; root < n; ++root) {
        const u32 nRootPlace = m_Entries[root].nPlace;
        if (tree[m_nLeaves + nRootPlace] == ~KEY(0))
            continue;
        MarkVisited(tree, nRootPlace);
        m_Stack.push_back(nRootPlace);
        while (!m_Stack.empty()) {
            const u32 top = m_Stack.back();
            const u32 front = FindInFront(tree, top);
            if (front != NONE) {
                MarkVisited(tree, front);
                m_Stack.push_back(front);
            } else {
                m_Stack.pop_back();
                m_DrawEntries[n - 1 - nCounter++] = m_PlaceEntries[top];
            }
        }
    }
}

void IsoFrontOrder::Order(std::vector<IsoObject*>& drawList)
{
    const u32 n = u32(drawList.size());
    Prepare(drawList);
    if (m_bNarrow)
        Number(m_NarrowTree);
    else
        Number(m_WideTree);
    m_Ordered.resize(n);
    for (u32 i = 0; i < n; ++i) {
        if (i + AHEAD < n)
            __builtin_prefetch(drawList[m_DrawEntries[i + AHEAD]], 1);
        IsoObject* const object = drawList[m_DrawEntries[i]];
        object->m_bVisited = true;
        object->m_nDrawNumber = n - 1 - i;
        m_Ordered[i] = object;
    }
    drawList.swap(m_Ordered);
}

} // namespace Core

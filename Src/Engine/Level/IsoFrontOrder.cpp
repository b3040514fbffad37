#include "Engine/Level/core_IsoFrontOrder.h"

#include <algorithm>

#include "Engine/Level/core_IsoObject.h"

namespace Core {

namespace {

const u64 VISITED = ~u64(0);
// The objects lie anywhere in memory: the passes over them fetch a few ahead.
const u32 AHEAD = 8;

// A coordinate and an index as one key whose unsigned order is the
// coordinate's signed order, then the index's.
u64 Key(i32 nValue, u32 nIndex)
{
    return (u64(u32(nValue) ^ 0x80000000u) << 32) | nIndex;
}

i32 ValueOf(u64 key)
{
    return i32(u32(key >> 32) ^ 0x80000000u);
}

} // namespace

void IsoFrontOrder::Prepare(const std::vector<IsoObject*>& drawList)
{
    const u32 n = u32(drawList.size());
    m_MaxColumn.resize(n);
    m_MaxRow.resize(n);
    m_MinRow.resize(n);
    m_Place.resize(n);
    m_Number.resize(n);
    m_Entries.resize(n);
    m_Columns.resize(n);
    m_ColumnKeys.resize(n);
    // The objects are read once; sorting and the tree work on these arrays.
    for (u32 i = 0; i < n; ++i) {
        if (i + AHEAD < n)
            __builtin_prefetch(drawList[i + AHEAD]);
        const IsoObject* const object = drawList[i];
        m_MaxColumn[i] = object->getFootprintMax().x;
        m_MaxRow[i] = object->getFootprintMax().y;
        m_MinRow[i] = object->getFootprintMin().y;
        m_ColumnKeys[i] = Key(object->getFootprintMin().x, i);
    }
    // By column, equal columns in draw-list order.
    std::sort(m_ColumnKeys.begin(), m_ColumnKeys.end());
    m_nLeaves = 1;
    while (m_nLeaves < n)
        m_nLeaves *= 2;
    m_Tree.assign(size_t(m_nLeaves) * 2, VISITED);
    for (u32 place = 0; place < n; ++place) {
        const u32 entry = u32(m_ColumnKeys[place]);
        m_Entries[place] = entry;
        m_Place[entry] = place;
        m_Columns[place] = ValueOf(m_ColumnKeys[place]);
        m_Tree[m_nLeaves + place] = Key(m_MinRow[entry], place);
    }
    for (u32 node = m_nLeaves; node-- > 1;)
        m_Tree[node] = std::min(m_Tree[2 * node], m_Tree[2 * node + 1]);
}

u32 IsoFrontOrder::FindInFront(u32 nEntry) const
{
    // The places whose column lies below the maximum column: [0, nEnd).
    const u32 nEnd = u32(std::lower_bound(m_Columns.begin(), m_Columns.end(), m_MaxColumn[nEntry]) - m_Columns.begin());
    u64 best = VISITED;
    for (u32 lo = m_nLeaves, hi = m_nLeaves + nEnd; lo < hi; lo /= 2, hi /= 2) {
        if (lo & 1)
            best = std::min(best, m_Tree[lo++]);
        if (hi & 1)
            best = std::min(best, m_Tree[--hi]);
    }
    if (best == VISITED || ValueOf(best) >= m_MaxRow[nEntry])
        return NONE;
    return m_Entries[u32(best)];
}

void IsoFrontOrder::MarkVisited(u32 nEntry)
{
    u32 node = m_nLeaves + m_Place[nEntry];
    m_Tree[node] = VISITED;
    for (node /= 2; node >= 1; node /= 2)
        m_Tree[node] = std::min(m_Tree[2 * node], m_Tree[2 * node + 1]);
}

void IsoFrontOrder::Order(std::vector<IsoObject*>& drawList)
{
    const u32 n = u32(drawList.size());
    Prepare(drawList);
    // Depth first through a stack of our own: a long chain of objects does not
    // deepen the call stack. An entry is numbered when nothing unvisited is
    // left in front of it.
    u32 nCounter = 0;
    m_Stack.clear();
    for (u32 root = 0; root < n; ++root) {
        if (m_Tree[m_nLeaves + m_Place[root]] == VISITED)
            continue;
        MarkVisited(root);
        m_Stack.push_back(root);
        while (!m_Stack.empty()) {
            const u32 top = m_Stack.back();
            const u32 front = FindInFront(top);
            if (front != NONE) {
                MarkVisited(front);
                m_Stack.push_back(front);
            } else {
                m_Stack.pop_back();
                m_Number[top] = nCounter++;
            }
        }
    }
    // Every number is given once: the highest is drawn first.
    m_Ordered.resize(n);
    for (u32 i = 0; i < n; ++i) {
        if (i + AHEAD < n)
            __builtin_prefetch(drawList[i + AHEAD], 1);
        IsoObject* const object = drawList[i];
        object->m_bVisited = true;
        object->m_nDrawNumber = m_Number[i];
        m_Ordered[n - 1 - m_Number[i]] = object;
    }
    drawList.swap(m_Ordered);
}

} // namespace Core

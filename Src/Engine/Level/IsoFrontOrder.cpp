#include "Engine/Level/core_IsoFrontOrder.h"

#include <algorithm>

#include "Engine/Level/core_IsoObject.h"

namespace Core {

namespace {

const u64 VISITED = ~u64(0);

// A row and a place as one key whose unsigned order is the row's signed
// order, then the place's: equal rows go to the place first in column order.
u64 Key(i32 nRow, u32 nPlace)
{
    return (u64(u32(nRow) ^ 0x80000000u) << 32) | nPlace;
}

i32 RowOf(u64 key)
{
    return i32(u32(key >> 32) ^ 0x80000000u);
}

} // namespace

void IsoFrontOrder::Prepare(const std::vector<IsoObject*>& drawList)
{
    const u32 n = u32(drawList.size());
    m_MaxColumn.resize(n);
    m_MaxRow.resize(n);
    m_Place.resize(n);
    m_Number.resize(n);
    m_Entries.resize(n);
    m_Columns.resize(n);
    for (u32 i = 0; i < n; ++i) {
        m_MaxColumn[i] = drawList[i]->getFootprintMax().x;
        m_MaxRow[i] = drawList[i]->getFootprintMax().y;
        m_Entries[i] = i;
    }
    // Equal columns keep draw-list order (a plain sort: a stable one would allocate).
    std::sort(m_Entries.begin(), m_Entries.end(), [&drawList](u32 a, u32 b) {
        const i32 ca = drawList[a]->getFootprintMin().x, cb = drawList[b]->getFootprintMin().x;
        return ca < cb || (ca == cb && a < b);
    });
    m_nLeaves = 1;
    while (m_nLeaves < n)
        m_nLeaves *= 2;
    m_Tree.assign(size_t(m_nLeaves) * 2, VISITED);
    for (u32 place = 0; place < n; ++place) {
        const IsoObject* const object = drawList[m_Entries[place]];
        m_Place[m_Entries[place]] = place;
        m_Columns[place] = object->getFootprintMin().x;
        m_Tree[m_nLeaves + place] = Key(object->getFootprintMin().y, place);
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
    if (best == VISITED || RowOf(best) >= m_MaxRow[nEntry])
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
        IsoObject* const object = drawList[i];
        object->m_bVisited = true;
        object->m_nDrawNumber = m_Number[i];
        m_Ordered[n - 1 - m_Number[i]] = object;
    }
    drawList.swap(m_Ordered);
}

} // namespace Core

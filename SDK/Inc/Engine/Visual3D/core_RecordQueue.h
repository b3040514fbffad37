#pragma once
// A first-in-first-out list of pool records (the free particles or billboards)
// in an array reserved to the pool's size: taking from the front moves a head
// instead of the records, and appending closes the taken gap before the array
// would grow, so neither allocates nor costs more than the records it moves.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Engine/Visual3D/core_RecordList.h"

namespace Core {

template <class T> class RecordQueue
{
public:
    void reserve(size_t n) { m_Items.reserve(n); }
    void clear()
    {
        m_Items.clear();
        m_nHead = 0;
    }
    size_t size() const { return m_Items.size() - m_nHead; }
    bool empty() const { return m_nHead == m_Items.size(); }
    T* front() const { return m_Items[m_nHead]; }
    RecordList<T> list() const { return RecordList<T>(m_Items.data() + m_nHead, m_Items.data() + m_Items.size()); }

    void push_back(T* record)
    {
        makeRoom(1);
        m_Items.push_back(record);
    }
    void append(T* const* first, T* const* last)
    {
        makeRoom(size_t(last - first));
        m_Items.insert(m_Items.end(), first, last);
    }
    // The first n records (all when fewer) go, in order, to the end of target.
    void moveFrontTo(std::vector<T*>& target, size_t n)
    {
        n = std::min(n, size());
        const auto first = m_Items.begin() + std::ptrdiff_t(m_nHead);
        target.insert(target.end(), first, first + std::ptrdiff_t(n));
        m_nHead += n;
        if (m_nHead == m_Items.size())
            clear();
    }

private:
    void makeRoom(size_t n)
    {
        if (m_Items.size() + n <= m_Items.capacity() || m_nHead == 0)
            return;
        m_Items.erase(m_Items.begin(), m_Items.begin() + std::ptrdiff_t(m_nHead));
        m_nHead = 0;
    }

    std::vector<T*> m_Items;
    size_t m_nHead = 0; // records before it were taken
};

} // namespace Core

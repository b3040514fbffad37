#pragma once
// The records of a pool that sit in one of its lists (live particles, free
// billboards, ...), in list order: a view into the owner's array of record
// pointers, valid until that list changes. The owner's pool owns the records.
#include <cstddef>

namespace Core {

template <class T> class RecordList
{
public:
    RecordList(T* const* first, T* const* last) : m_pFirst(first), m_pLast(last) {}

    T* const* begin() const { return m_pFirst; }
    T* const* end() const { return m_pLast; }
    size_t size() const { return size_t(m_pLast - m_pFirst); }
    bool empty() const { return m_pFirst == m_pLast; }
    T* front() const { return *m_pFirst; }
    T* back() const { return m_pLast[-1]; }
    T* operator[](size_t i) const { return m_pFirst[i]; }

private:
    T* const* m_pFirst;
    T* const* m_pLast;
};

} // namespace Core

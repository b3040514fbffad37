#pragma once
// A set of small values kept in one sorted vector: the part of std::set that
// per-frame code uses (insert, count, find, erase, ordered walk), with no
// allocation per element and none at all once its capacity is warm, since
// clear() keeps the storage.
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Utils {

// Compare orders the elements (std::less by default: total even for
// pointers, as in std::set).
template <class T, class Compare = std::less<T>> class FlatSet
{
public:
    typedef T value_type;
    typedef T key_type;
    typedef size_t size_type;
    typedef typename std::vector<T>::const_iterator iterator; // elements stay sorted: read-only
    typedef typename std::vector<T>::const_iterator const_iterator;

    FlatSet() = default;
    FlatSet(std::initializer_list<T> values) { insert(values.begin(), values.end()); }

    const_iterator begin() const { return m_Items.begin(); }
    const_iterator end() const { return m_Items.end(); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }
    // Keeps the capacity.
    void clear() { m_Items.clear(); }
    void reserve(size_t nCount) { m_Items.reserve(nCount); }

    std::pair<iterator, bool> insert(const T& value)
    {
        const typename std::vector<T>::iterator it = std::lower_bound(m_Items.begin(), m_Items.end(), value, Less());
        if (it != m_Items.end() && !Less()(value, *it))
            return std::make_pair(iterator(it), false);
        return std::make_pair(iterator(m_Items.insert(it, value)), true);
    }
    template <class InputIt> void insert(InputIt first, InputIt last)
    {
        for (; first != last; ++first)
            insert(*first);
    }

    const_iterator find(const T& value) const
    {
        const const_iterator it = std::lower_bound(m_Items.begin(), m_Items.end(), value, Less());
        return it != m_Items.end() && !Less()(value, *it) ? it : m_Items.end();
    }
    size_t count(const T& value) const { return find(value) != end() ? 1 : 0; }

    // The element after the erased one.
    iterator erase(const_iterator it) { return m_Items.erase(it); }
    size_t erase(const T& value)
    {
        const const_iterator it = find(value);
        if (it == end())
            return 0;
        m_Items.erase(it);
        return 1;
    }

    bool operator==(const FlatSet& other) const { return m_Items == other.m_Items; }
    bool operator!=(const FlatSet& other) const { return m_Items != other.m_Items; }

private:
    typedef Compare Less;

    std::vector<T> m_Items; // ascending, unique
};

} // namespace Utils

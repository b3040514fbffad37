#pragma once
// A growable array of plain elements that starts in a fixed buffer its owner
// holds and moves to cache-line-aligned heap blocks only when it outgrows it.
// An object that usually needs a few elements (a sprite's one quad) then keeps
// them beside its own fields: walking many such objects reads one run of
// adjacent lines each, with no second pointer to chase.
#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "Tier0/Utils/util_Types.h"

namespace Utils {

template <typename T>
class BufferedVector
{
    static_assert(std::is_trivially_copyable<T>::value, "elements are moved as bytes");

public:
    static constexpr std::size_t LINE_BYTES = 64;

    // The buffer (capacity elements) outlives the vector and does not move.
    BufferedVector(T* buffer, u32 capacity) : m_pData(buffer), m_pBuffer(buffer), m_nCapacity(capacity) {}
    ~BufferedVector() { Free(); }
    BufferedVector(const BufferedVector&) = delete;
    BufferedVector& operator=(const BufferedVector&) = delete;

    std::size_t size() const { return m_nSize; }
    bool empty() const { return m_nSize == 0; }
    T* data() { return m_pData; }
    const T* data() const { return m_pData; }
    T& operator[](std::size_t index) { return m_pData[index]; }
    const T& operator[](std::size_t index) const { return m_pData[index]; }
    T* begin() { return m_pData; }
    T* end() { return m_pData + m_nSize; }
    const T* begin() const { return m_pData; }
    const T* end() const { return m_pData + m_nSize; }

    // Keeps the storage, as a vector keeps its capacity.
    void clear() { m_nSize = 0; }

    void assign(std::size_t count, const T& value)
    {
        if (count > m_nCapacity)
            Grow(u32(count), false);
        for (std::size_t i = 0; i < count; ++i)
            m_pData[i] = value;
        m_nSize = u32(count);
    }

    void push_back(const T& value)
    {
        if (m_nSize == m_nCapacity) {
            const T copy = value; // the value may live in the storage about to move
            Grow(m_nCapacity ? m_nCapacity * 2 : 4, true);
            m_pData[m_nSize++] = copy;
            return;
        }
        m_pData[m_nSize++] = value;
    }

private:
    void Grow(u32 capacity, bool keep)
    {
        T* const block = static_cast<T*>(::operator new(std::size_t(capacity) * sizeof(T), std::align_val_t(LINE_BYTES)));
        if (keep && m_nSize)
            std::memcpy(static_cast<void*>(block), m_pData, std::size_t(m_nSize) * sizeof(T));
        Free();
        m_pData = block;
        m_nCapacity = capacity;
    }
    void Free()
    {
        if (m_pData != m_pBuffer)
            ::operator delete(m_pData, std::align_val_t(LINE_BYTES));
    }

    T* m_pData;
    T* m_pBuffer; // the owner's; never freed
    u32 m_nSize = 0;
    u32 m_nCapacity;
};

} // namespace Utils

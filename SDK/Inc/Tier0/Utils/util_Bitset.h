#pragma once
// A fixed run of bits in 32-bit words, sized once and then set and tested.
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Utils {

class CBitset
{
public:
    // Drops the old bits and makes bits / 32 + 1 zeroed words.
    void Resize(u32 bits) { m_Words.assign(bits / 32 + 1, 0u); }
    void ClearAll() { m_Words.assign(m_Words.size(), 0u); }

    // Bits past the end read as clear and are not stored.
    bool Test(u32 bit) const { return bit / 32 < m_Words.size() && (m_Words[bit / 32] >> (bit % 32)) & 1u; }
    void Set(u32 bit)
    {
        if (bit / 32 < m_Words.size())
            m_Words[bit / 32] |= 1u << (bit % 32);
    }
    void Clear(u32 bit)
    {
        if (bit / 32 < m_Words.size())
            m_Words[bit / 32] &= ~(1u << (bit % 32));
    }

    u32 GetWordCount() const { return u32(m_Words.size()); }
    const u32* GetWords() const { return m_Words.data(); }

private:
    std::vector<u32> m_Words;
};

} // namespace Utils

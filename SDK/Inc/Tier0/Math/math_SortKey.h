#pragma once
// Draw-order keys: a float (a position, a distance) with the place the item
// was gathered at. std::sort needs a comparator that is a strict weak order on
// every input; plain float comparison is not one once a key is NaN (a damaged
// transform), and the sort may then read past its range. These keys compare
// as numbers, put NaN after every number and break every tie by the gathered
// place, so the order is total: sorting is defined on any input and equal
// keys keep the order they were gathered in, without a stable sort's buffer.
#include <cmath>

#include "Tier0/Utils/util_Types.h"

namespace Math {

struct SortKey
{
    float m_fKey;  // may be NaN
    u32 m_nIndex;  // the item's place when gathered
};

inline bool operator<(const SortKey& a, const SortKey& b)
{
    const bool aNaN = std::isnan(a.m_fKey);
    const bool bNaN = std::isnan(b.m_fKey);
    if (aNaN != bNaN)
        return bNaN;
    if (!aNaN && a.m_fKey != b.m_fKey)
        return a.m_fKey < b.m_fKey;
    return a.m_nIndex < b.m_nIndex;
}

} // namespace Math

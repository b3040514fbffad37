#pragma once
// The draw of a weighted table (the chest contents): with r drawn from 0 to
// the sum of the weights, the first row whose running sum, its own weight
// included, reaches r. Weights 1, 1: r 0 or 1 gives row 0, r 2 row 1.
#include <vector>

#include "Tier0/Utils/util_Types.h"

namespace Vozurur {

// The row for r; the last row when no running sum reaches r; 0 for no rows.
u32 WeightedRow(const std::vector<i32>& weights, i64 r);

} // namespace Vozurur

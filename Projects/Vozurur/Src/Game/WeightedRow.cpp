#include "Vozurur/Game/voz_WeightedRow.h"

namespace Vozurur {

u32 WeightedRow(const std::vector<i32>& weights, i64 r)
{
    i64 runningSum = 0;
    for (size_t row = 0; row < weights.size(); ++row) {
        runningSum += weights[row];
        if (runningSum >= r)
            return u32(row);
    }
    return weights.empty() ? 0 : u32(weights.size() - 1);
}

} // namespace Vozurur

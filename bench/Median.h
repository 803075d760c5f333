#pragma once
// The median of measured values: what the table and the benchmarks that repeat a measurement
// read, so that one slow run among several does not move the result.

#include <algorithm>
#include <vector>

namespace ReusoBench {

// Of an even count, the mean of the middle two; of no values, 0.
inline double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace ReusoBench

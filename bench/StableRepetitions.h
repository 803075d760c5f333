#pragma once
// How many repetitions a benchmark takes whose row swings between runs when it is measured
// once (short look-ups, short processes, readers): the table reads the median of them.

namespace ReusoBench {

inline constexpr int kStableRepetitions = 5;

}  // namespace ReusoBench

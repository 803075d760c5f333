#pragma once
// Two or more pieces of work measured in turns (A B, B A, A B, ...), each side's time the
// median of its turns. The machine's speed drifts over seconds and minutes (the work of
// other cores fills the shared cache and the memory bus): two benchmarks run one after the
// other each meet another stretch of it, and their ratio swings between runs by up to two
// times. Sides that take turns meet the same stretches, so their ratio holds.

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ReusoBench {

struct Side {
    std::string counter;                         // gets the side's median time, in milliseconds
    std::function<std::optional<double>()> run;  // does the work once: its time in seconds,
                                                 // or nothing when it failed
};

// One side's time over another's, turn by turn: the median of the turns' ratios. A drift that
// lasts a turn slows both sides of that turn, and leaves the ratio of that turn as it is;
// the ratio of the sides' medians can pair the floor of one turn with the work of another.
struct TurnRatio {
    std::string counter;    // gets the median of the turns' ratios
    std::string numerator;  // the counters of the two sides
    std::string denominator;
};

// Runs each side once a turn, `turns` turns an iteration of the state (give the benchmark
// Iterations(1)), each turn starting at the next side; sets each side's counter and each
// ratio's. A side that fails ends the benchmark with an error naming its counter.
void MeasureInTurns(benchmark::State& state, const std::vector<Side>& sides, int turns,
                    const std::vector<TurnRatio>& ratios = {});

// The time of the work, by the steady clock.
double SecondsOf(const std::function<void()>& work);

}  // namespace ReusoBench

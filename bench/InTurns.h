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

// Runs each side once a turn, `turns` turns an iteration of the state (give the benchmark
// Iterations(1)), each turn starting at the next side; sets each side's counter. A side that
// fails ends the benchmark with an error naming its counter.
void MeasureInTurns(benchmark::State& state, const std::vector<Side>& sides, int turns);

// The time of the work, by the steady clock.
double SecondsOf(const std::function<void()>& work);

}  // namespace ReusoBench

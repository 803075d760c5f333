#include "InTurns.h"

#include <chrono>

#include "Median.h"

namespace ReusoBench {

void MeasureInTurns(benchmark::State& state, const std::vector<Side>& sides, int turns) {
    std::vector<std::vector<double>> times(sides.size());
    for (auto _ : state) {
        for (int turn = 0; turn < turns; ++turn) {
            for (std::size_t step = 0; step < sides.size(); ++step) {
                // Each turn starts one side later, so that no side always follows the same one
                // (whose leftovers in the caches it would pay for).
                const std::size_t side = (static_cast<std::size_t>(turn) + step) % sides.size();
                const std::optional<double> seconds = sides[side].run();
                if (!seconds) {
                    state.SkipWithError((sides[side].counter + ": the work failed").c_str());
                    return;
                }
                times[side].push_back(*seconds);
            }
        }
    }
    for (std::size_t side = 0; side < sides.size(); ++side) {
        state.counters[sides[side].counter] = Median(times[side]) * 1000;
    }
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace ReusoBench

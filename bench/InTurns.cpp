/*
 * Times several pieces of work in rotation and turns the samples into benchmark counters. Samples
 * gather per side in seconds, in turn order, across every iteration of the state; only when the
 * loop has ended are they reduced to medians and ratios, so a failed side leaves no counter set
 * here.
 */
#include "InTurns.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "Median.h"

namespace ReusoBench {

namespace {

// Takes the first side with that counter name. An unknown name throws, and since ratios are
// resolved last, only after all turns have run.
std::size_t SideOf(const std::vector<Side>& sides, const std::string& counter) {
    const auto side = std::find_if(sides.begin(), sides.end(), [&counter](const Side& each) {
        return each.counter == counter;
    });
    if (side == sides.end()) {
        throw std::invalid_argument("no side measures " + counter);
    }
    return static_cast<std::size_t>(side - sides.begin());
}

// Pairs samples by index, so both lists must be in turn order: 2, 6, 9 over 1, 2, 3 gives 2, 3, 3,
// median 3.
double MedianOfTurnRatios(const std::vector<double>& numerators,
                          const std::vector<double>& denominators) {
    std::vector<double> ratios;
    for (std::size_t turn = 0; turn < numerators.size() && turn < denominators.size(); ++turn) {
        ratios.push_back(numerators[turn] / denominators[turn]);
    }
    return Median(ratios);
}

}  // namespace

void MeasureInTurns(benchmark::State& state, const std::vector<Side>& sides, int turns,
                    const std::vector<TurnRatio>& ratios) {
    std::vector<std::vector<double>> times(sides.size());
    for (auto _ : state) {
        for (int turn = 0; turn < turns; ++turn) {
            // With three sides, turn 0 runs 0, 1, 2 and turn 1 runs 1, 2, 0.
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
        // Seconds to milliseconds; the ratios below have no unit and stay unscaled.
        state.counters[sides[side].counter] = Median(times[side]) * 1000;
    }
    for (const TurnRatio& ratio : ratios) {
        state.counters[ratio.counter] = MedianOfTurnRatios(times[SideOf(sides, ratio.numerator)],
                                                           times[SideOf(sides, ratio.denominator)]);
    }
}

// An exception from the work passes through, and no time is returned.
double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace ReusoBench

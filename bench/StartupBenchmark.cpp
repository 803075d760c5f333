// Start-up: the whole `reuso-inspect identity` command on the bundled native example, against
// a process that only loads the plug-in. Both are started without a shell, their output
// thrown away.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RunProgram.h"
#include "StableRepetitions.h"

namespace {

void InspectorIdentity(benchmark::State& state) {
    ReusoBench::RunEachIteration(state, {REUSO_INSPECT_PATH, "identity"});
}
void BareLoadOfThePlugin(benchmark::State& state) {
    ReusoBench::RunEachIteration(state, {REUSO_DLOPEN_PATH, REUSO_PLUGIN_PATH});
}

BENCHMARK(InspectorIdentity)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(ReusoBench::kStableRepetitions);
BENCHMARK(BareLoadOfThePlugin)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5)
    ->Repetitions(ReusoBench::kStableRepetitions);

}  // namespace

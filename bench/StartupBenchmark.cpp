// Start-up: the whole `reuso-inspect identity` command on the bundled native example, against
// a process that only loads the plug-in. Both are started without a shell, their output
// thrown away, in turns (InTurns.h): a start-up of a few milliseconds is at the mercy of what
// the other cores do to the shared cache, and two benchmarks one after the other read 1.3 to
// 3.4 times of each other for the same code.
//
// Counters: identityMs and bareLoadMs, the median of each side's turns; versionMs, the inspector
// started with no plug-in (`--version`), parts identity's time into the inspector's own start
// and what the command does, with the plug-in and its inspection module loaded.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "InTurns.h"
#include "RunProgram.h"

namespace {

constexpr int kTurns = 301;

void StartUpInTurns(benchmark::State& state) {
    ReusoBench::MeasureInTurns(
        state,
        {ReusoBench::ProcessSide("identityMs", {REUSO_INSPECT_PATH, "identity"}),
         ReusoBench::ProcessSide("bareLoadMs", {REUSO_DLOPEN_PATH, REUSO_PLUGIN_PATH}),
         ReusoBench::ProcessSide("versionMs", {REUSO_INSPECT_PATH, "--version"})},
        kTurns);
}

BENCHMARK(StartUpInTurns)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

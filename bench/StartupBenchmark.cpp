// Start-up: the whole `reuso-inspect identity` command on the bundled native example, against
// a process that only loads the plug-in. Both are started without a shell, their output
// thrown away.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "RunProgram.h"

namespace {

void Command(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        if (ReusoBench::RunProgram(command) != 0) {
            state.SkipWithError("the command failed");
            break;
        }
    }
}

void InspectorIdentity(benchmark::State& state) {
    Command(state, {REUSO_INSPECT_PATH, "identity"});
}
void BareLoadOfThePlugin(benchmark::State& state) {
    Command(state, {REUSO_DLOPEN_PATH, REUSO_PLUGIN_PATH});
}

BENCHMARK(InspectorIdentity)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BareLoadOfThePlugin)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace

// Loading a managed-server snapshot of 10,000 to 1,000,000 classes, each below the root: the
// duplicate-key pass, the parse and the building of the model together, against the number of
// classes. Each step is linear in the snapshot's size; what the time per class gains towards
// 1,000,000 is the memory the hash tables of the model reach beyond the caches. The load runs
// without an index (its cache folder cannot be made), as a snapshot's first load does.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchDirectory.h"
#include "host/reference/ManagedServer.h"

namespace {

// A snapshot of a root class and classes - 1 classes below it.
std::string WriteSnapshot(const std::filesystem::path& directory, long classes) {
    const std::filesystem::path path = directory / ("server-" + std::to_string(classes) + ".json");
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << R"({"serverVersion": [5, 3, 0], "classes": [{"id": "C0"})";
    for (long i = 1; i < classes; ++i) {
        file << R"(, {"id": "C)" << i << R"(", "parents": ["C0"]})";
    }
    file << "]}";
    return path.string();
}

void SnapshotLoad(benchmark::State& state) {
    const ReusoBench::ScratchDirectory directory("snapshot-load");
    const std::string snapshot = WriteSnapshot(directory.path, state.range(0));
    const std::string cache =
        ::getenv("XDG_CACHE_HOME") != nullptr ? ::getenv("XDG_CACHE_HOME") : "";
    ::setenv("XDG_CACHE_HOME", "/dev/null/no-index", 1);
    for (auto _ : state) {
        Vantor::Reference::ManagedServer::LoadSnapshot(snapshot);
    }
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    Vantor::Reference::ManagedServer::Clear();
    state.SetComplexityN(state.range(0));
    state.counters["classes"] = static_cast<double>(state.range(0));
    state.counters["bytes"] =
        static_cast<double>(std::filesystem::file_size(std::filesystem::path(snapshot)));
}
// Google Benchmark fits the curve that suits the times best (SnapshotLoad_BigO).
BENCHMARK(SnapshotLoad)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(300000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

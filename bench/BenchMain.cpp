// Runs every benchmark of the executable as Google Benchmark does (its console output first),
// then prints the table of ratios against their targets; with --benchmark_repetitions=N each
// benchmark's time and counters in the table are the median of its N repetitions. Exit status 0
// whatever the table says, so that a run that measured is not taken for one that failed; 1 when a
// benchmark reported an error.
//
// malloc's thresholds are fixed before anything runs. glibc moves its mmap threshold up each
// time a large mapped block is freed and trims the top of the heap as soon as enough of it is
// free, so whether an allocation of a few hundred kilobytes costs fresh pages from the kernel
// depends on what the benchmarks before it happened to free; a reader that frees a file's
// buffer and a document per iteration then measured 2 to 3 times its own cost. With large
// fixed thresholds every benchmark measures its own work on a heap in a steady state, as in a
// host process that has long been running.

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "BenchTable.h"

namespace {

// The console reporter that also keeps each run's time and counters for the table.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only for a terminal.
    CollectingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                failed = true;
                continue;
            }
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            std::map<std::string, double> counters;
            for (const auto& [name, counter] : run.counters) {
                counters[name] = counter.value;
            }
            results[NameOf(run)].Add(run.GetAdjustedRealTime() / TimeUnitSeconds(run.time_unit),
                                     counters);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    ReusoBench::Results results;
    bool failed = false;

private:
    // The function and its arguments, without the run's options (minimum time, ...).
    static std::string NameOf(const Run& run) {
        const std::string& arguments = run.run_name.args;
        return run.run_name.function_name + (arguments.empty() ? "" : "/" + arguments);
    }
    static double TimeUnitSeconds(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kNanosecond:
                return 1e9;
            case benchmark::kMicrosecond:
                return 1e6;
            case benchmark::kMillisecond:
                return 1e3;
            default:
                return 1;
        }
    }
};

void SteadyHeap() {
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}

}  // namespace

int main(int argc, char** argv) {
    SteadyHeap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    CollectingReporter reporter;
    // The cached answers fill the caches of 111,000 symbols amid the host's exports and leave
    // a heap of millions of freed blocks behind: unless a filter picks the benchmarks, they
    // run after all the others, so that no other benchmark measures that heap.
    const std::string filter = benchmark::GetBenchmarkFilter();
    if (filter.empty() || filter == "." || filter == "all") {
        const std::string last = "^Cached[A-Z]|^HeapBytesPerSymbol";
        benchmark::RunSpecifiedBenchmarks(&reporter, "-" + last);
        benchmark::RunSpecifiedBenchmarks(&reporter, last);
    } else {
        benchmark::RunSpecifiedBenchmarks(&reporter);
    }
    // Nothing measured (--benchmark_list_tests, a filter that matches nothing): no table.
    if (!reporter.results.empty()) {
        ReusoBench::PrintTable(ReusoBench::TableRows(), reporter.results);
    }
    benchmark::Shutdown();
    return reporter.failed ? 1 : 0;
}

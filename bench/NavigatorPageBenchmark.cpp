// A navigator page: CacheSymbolFile of 1,000 managed objects (ten classes of the generated
// library), every tenth sharing the first of its ten as its proxy, in an application of its
// own; against the reference host exporting the same datasets itself (each distinct
// source's definition and image, named after its item), which the page cannot do without.
//
// Counters: exports (export requests per dataset kind: one per source whose files the page
// exported), distinctSources, hostCalls.

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "host/classification/IClassificationObject.h"
#include "host/datamanagement/DatabaseIdentifier.h"
#include "host/files/CFI.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

using ReusoBench::BenchApplication;
using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Reference::HostCalls;
using ObjectPtr = BenchApplication::ObjectPtr;

constexpr int kPageObjects = 1000;

const std::vector<ObjectPtr>& PageObjects() {
    static const ReusoBench::ScratchDirectory scratch("reuso-page-bench");
    static std::vector<ObjectPtr> objects;
    Vantor::Reference::HostApplication::SetManagedMode(true);
    ReusoBench::UseSnapshot(scratch, [] { return ReusoBench::SymbolSnapshot(kPageObjects); });
    if (objects.empty()) {
        for (int first = 0; first < kPageObjects; first += ReusoBench::kSymbolsPerClass) {
            const auto ofClass = ReusoUtils::GetClassICOsByClassId(
                ReusoBench::ClassId(first / ReusoBench::kSymbolsPerClass), true);
            objects.insert(objects.end(), ofClass.begin(), ofClass.end());
        }
    }
    return objects;
}

// The sources whose files the page needs: each object, or its proxy when it has one.
std::vector<ObjectPtr> DistinctSources() {
    std::vector<ObjectPtr> sources;
    std::set<std::string> seen;
    for (int symbol = 0; symbol < kPageObjects; ++symbol) {
        const int source = ReusoBench::ProxyOf(symbol) >= 0 ? ReusoBench::ProxyOf(symbol) : symbol;
        if (seen.insert(ReusoBench::ObjectId(source)).second) {
            sources.push_back(PageObjects()[static_cast<std::size_t>(source)]);
        }
    }
    return sources;
}

void CachePageOfSymbolFiles(benchmark::State& state) {
    const std::vector<ObjectPtr>& objects = PageObjects();
    std::uint64_t exports = 0;
    std::uint64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<BenchApplication>();
        HostCalls::Reset();
        state.ResumeTiming();
        app->Navigator().CacheSymbolFile(objects);
        state.PauseTiming();
        exports = HostCalls::Of("REUSO_ask_exported_dataset") / 2;
        calls = HostCalls::Total();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["exports"] = static_cast<double>(exports);
    state.counters["distinctSources"] = static_cast<double>(DistinctSources().size());
    state.counters["hostCalls"] = static_cast<double>(calls);
}

// The host's own export of the page's datasets: each source's definition and image into the
// temporary directory, each named after its item.
void HostExportOfThePage(benchmark::State& state) {
    const std::vector<ObjectPtr> sources = DistinctSources();
    const UString directory = CFI_ask_temporary_directory();
    for (auto _ : state) {
        for (const ObjectPtr& source : sources) {
            const std::vector<Vantor::DataManagement::DatabaseIdentifier> identifiers{
                source->GetDatabaseIdentifier()};
            const UString item =
                REUSO_QUARN_decode_cli_part_file(ReusoUtils::GetICOItemRevPathId(source));
            for (const char* kind : {"Text", "Image"}) {
                const auto exported = REUSO_ask_exported_dataset(identifiers, kind, directory);
                benchmark::DoNotOptimize(
                    ReusoUtils::MakeDownloadedFileUnique(item, exported.front()));
            }
        }
    }
    state.counters["distinctSources"] = static_cast<double>(sources.size());
}

BENCHMARK(CachePageOfSymbolFiles)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(HostExportOfThePage)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

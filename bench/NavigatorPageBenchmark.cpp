// A navigator page: CacheSymbolFile of 1,000 managed objects (ten classes of the generated
// library), every tenth sharing the first of its ten as its proxy, in an application of its
// own; against the reference host exporting the same datasets itself (each distinct
// source's definition and image, named after its item), which the page cannot do without.
// The two take turns (InTurns.h), so that the machine's drift over seconds slows them alike.
//
// Counters: pageMs and hostExportMs (the median time of a turn), exports (export requests per
// dataset kind of the last page: one per source whose files the page exported),
// distinctSources, hostCalls.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BenchApplication.h"
#include "InTurns.h"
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

// The host's own export of the page's datasets: each source's definition and image into the
// temporary directory, each named after its item.
void ExportThePage(const std::vector<ObjectPtr>& sources, const UString& directory) {
    for (const ObjectPtr& source : sources) {
        const std::vector<Vantor::DataManagement::DatabaseIdentifier> identifiers{
            source->GetDatabaseIdentifier()};
        const UString item =
            REUSO_QUARN_decode_cli_part_file(ReusoUtils::GetICOItemRevPathId(source));
        for (const char* kind : {"Text", "Image"}) {
            const auto exported = REUSO_ask_exported_dataset(identifiers, kind, directory);
            benchmark::DoNotOptimize(ReusoUtils::MakeDownloadedFileUnique(item, exported.front()));
        }
    }
}

constexpr int kPageTurns = 9;

// Each turn the page in an application of its own (made and dropped untimed), and the host's
// own export of the same sources.
void CachePageOfSymbolFiles(benchmark::State& state) {
    const std::vector<ObjectPtr>& objects = PageObjects();
    const std::vector<ObjectPtr> sources = DistinctSources();
    const UString directory = CFI_ask_temporary_directory();
    std::uint64_t exports = 0;
    std::uint64_t calls = 0;
    const ReusoBench::Side page{"pageMs", [&]() -> std::optional<double> {
                                    const auto app = std::make_unique<BenchApplication>();
                                    HostCalls::Reset();
                                    const double seconds = ReusoBench::SecondsOf(
                                        [&] { app->Navigator().CacheSymbolFile(objects); });
                                    exports = HostCalls::Of("REUSO_ask_exported_dataset") / 2;
                                    calls = HostCalls::Total();
                                    return seconds;
                                }};
    const ReusoBench::Side hostExport{
        "hostExportMs", [&] {
            return std::optional(ReusoBench::SecondsOf([&] { ExportThePage(sources, directory); }));
        }};
    ReusoBench::MeasureInTurns(state, {page, hostExport}, kPageTurns);
    state.counters["exports"] = static_cast<double>(exports);
    state.counters["distinctSources"] = static_cast<double>(sources.size());
    state.counters["hostCalls"] = static_cast<double>(calls);
}

BENCHMARK(CachePageOfSymbolFiles)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Native listings of a folder of 10,000 symbol files, each in an application of its own:
// GetLineTypes over a line-type directory of connection symbols, and
// SchematicApp::GetPortEquipments over a nozzle directory of port symbols (every tenth an
// equipment file of three objects). Against what the listing cannot do without: a scan of
// the directory and one raw pugixml parse of each file. Between two listings the host's
// symbol reader forgets the files, so that every listing reads them. The files are two
// seconds old when the listings start, as a library's files are (the host remembers only
// files that had settled when it read them). The routing side asks for a listing as the
// reference host's callers do, in one look at the files (Reference::FileListing), so the
// host validates each file once per listing. The listing and its floor take turns
// (InTurns.h), so that the machine's drift over seconds slows them alike.
//
// Counters: listingMs and scanAndParseMs (the median time of a turn), files, entries (what
// the listing gave), hostCalls (of the last listing).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "BenchApplication.h"
#include "InTurns.h"
#include "ScratchDirectory.h"
#include "host/reference/FileListing.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/symbollibrary/FileReader.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace {

namespace fs = std::filesystem;
using Vantor::UString;
using Vantor::Reference::HostCalls;

constexpr int kFiles = 10000;

// A directory of symbol files; writes returns each file's text.
class SymbolFolder {
public:
    template <typename Text>
    SymbolFolder(const std::string& name, Text text) : scratch(name) {
        for (int i = 0; i < kFiles; ++i) {
            const fs::path path = scratch.path / ("symbol-" + std::to_string(i) + ".xml");
            std::ofstream(path, std::ios::binary) << text(i);
            files.push_back(path.string());
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    std::string Directory() const { return scratch.path.string(); }
    // Has the host's symbol reader forget every file.
    void ForgetInHost() const {
        auto* reader = Vantor::Diagramming::SymbolLibrary::FileReader::GetFileReader();
        for (const std::string& file : files) {
            reader->path = file;
            reader->ClearCacheData();
        }
    }

private:
    ReusoBench::ScratchDirectory scratch;
    std::vector<std::string> files;
};

const SymbolFolder& LineTypeFolder() {
    static const SymbolFolder folder("reuso-linetypes-bench", [](int i) {
        return "<?xml version=\"1.0\"?>\n<Symbol name=\"Line " + std::to_string(i) +
               "\" type=\"2\"/>\n";
    });
    return folder;
}

const SymbolFolder& NozzleFolder() {
    static const SymbolFolder folder("reuso-nozzles-bench", [](int i) {
        const std::string objects =
            i % 10 == 0 ? " main=\"A\"><Object name=\"A\"/><Object name=\"B\"/><Object name=\"C\"/>"
                        : ">";
        return "<?xml version=\"1.0\"?>\n<Symbol name=\"Nozzle " + std::to_string(i) +
               "\" type=\"4\"" + objects + "</Symbol>\n";
    });
    return folder;
}

class ListingApp : public Vantor::SchematicReuso::SchematicApp {
public:
    using Application::lineTypeDirs;
    using Application::nozzleDirs;
};

constexpr int kListingTurns = 41;

// What no listing can do without: the names in the directory and one parse of each file.
void ScanAndParse(const SymbolFolder& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Directory())) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_file(entry.path().c_str()));
    }
}

// Each turn one listing in an application of its own, made (and afterwards dropped) untimed
// after the host's reader forgot the files, and one scan with a parse of each file.
template <typename List>
void ListingInTurns(benchmark::State& state, const SymbolFolder& folder, List list) {
    Vantor::Reference::HostApplication::SetManagedMode(false);
    std::size_t entries = 0;
    std::uint64_t calls = 0;
    const ReusoBench::Side listing{"listingMs", [&]() -> std::optional<double> {
                                       folder.ForgetInHost();
                                       const auto app = std::make_unique<ListingApp>();
                                       HostCalls::Reset();
                                       const double seconds = ReusoBench::SecondsOf([&] {
                                           const Vantor::Reference::FileListing oneLook;
                                           entries = list(*app).size();
                                       });
                                       calls = HostCalls::Total();
                                       return seconds;
                                   }};
    const ReusoBench::Side floor{
        "scanAndParseMs",
        [&folder] { return std::optional(ReusoBench::SecondsOf([&] { ScanAndParse(folder); })); }};
    ReusoBench::MeasureInTurns(state, {listing, floor}, kListingTurns);
    state.counters["files"] = kFiles;
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["hostCalls"] = static_cast<double>(calls);
}

void NativeLineTypes(benchmark::State& state) {
    ListingInTurns(state, LineTypeFolder(), [](ListingApp& app) {
        app.lineTypeDirs = {UString(LineTypeFolder().Directory())};
        Vantor::CavelReuso::IApplication& routing = app;
        return routing.GetLineTypes(false);
    });
}
void NativePortEquipments(benchmark::State& state) {
    ListingInTurns(state, NozzleFolder(), [](ListingApp& app) {
        app.nozzleDirs = {UString(NozzleFolder().Directory())};
        Vantor::DiagrammingReuso::IApplication& navigator = app;
        return navigator.GetPortEquipments();
    });
}

BENCHMARK(NativeLineTypes)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NativePortEquipments)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

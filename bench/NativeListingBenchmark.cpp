// Native listings of a folder of 10,000 symbol files, each in an application of its own:
// GetLineTypes over a line-type directory of connection symbols, and
// SchematicApp::GetPortEquipments over a nozzle directory of port symbols (every tenth an
// equipment file of three objects). Against what the listing cannot do without: a scan of
// the directory and one raw pugixml parse of each file. Between two listings the host's
// symbol reader forgets the files, so that every listing reads them. The files are two
// seconds old when the listings start, as a library's files are (the host remembers only
// files that had settled when it read them). The routing side asks for a listing as the
// reference host's callers do, in one look at the files (Reference::FileListing), so the
// host validates each file once per listing.
//
// Counters: files, entries (what the listing gave), hostCalls.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "BenchApplication.h"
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

template <typename List>
void Listing(benchmark::State& state, const SymbolFolder& folder, List list) {
    Vantor::Reference::HostApplication::SetManagedMode(false);
    std::size_t entries = 0;
    std::uint64_t calls = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.ForgetInHost();
        auto app = std::make_unique<ListingApp>();
        HostCalls::Reset();
        state.ResumeTiming();
        {
            const Vantor::Reference::FileListing listing;
            entries = list(*app).size();
        }
        state.PauseTiming();
        calls = HostCalls::Total();
        app.reset();
        state.ResumeTiming();
    }
    state.counters["files"] = kFiles;
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["hostCalls"] = static_cast<double>(calls);
}

// What no listing can do without: the names in the directory and one parse of each file.
void ScanAndParse(benchmark::State& state, const SymbolFolder& folder) {
    for (auto _ : state) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.Directory())) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_file(entry.path().c_str()));
        }
    }
    state.counters["files"] = kFiles;
}

void NativeLineTypes(benchmark::State& state) {
    Listing(state, LineTypeFolder(), [](ListingApp& app) {
        app.lineTypeDirs = {UString(LineTypeFolder().Directory())};
        Vantor::CavelReuso::IApplication& routing = app;
        return routing.GetLineTypes(false);
    });
}
void NativePortEquipments(benchmark::State& state) {
    Listing(state, NozzleFolder(), [](ListingApp& app) {
        app.nozzleDirs = {UString(NozzleFolder().Directory())};
        Vantor::DiagrammingReuso::IApplication& navigator = app;
        return navigator.GetPortEquipments();
    });
}
void ScanAndParseLineTypes(benchmark::State& state) {
    ScanAndParse(state, LineTypeFolder());
}
void ScanAndParseNozzles(benchmark::State& state) {
    ScanAndParse(state, NozzleFolder());
}

BENCHMARK(NativeLineTypes)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(ScanAndParseLineTypes)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(NativePortEquipments)->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(ScanAndParseNozzles)->Unit(benchmark::kMillisecond)->MinTime(1);

}  // namespace

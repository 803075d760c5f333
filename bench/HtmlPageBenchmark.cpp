// What a library administrator waits for with `reuso-inspect tree --html`: the page of
// a large library (10,000 items: 99 class folders of 100 symbols below the root), its
// previews read and inlined, written to a file. Once with a preview file of its own for
// every symbol (each read once), once with the few previews the symbols share.

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "HtmlPage.h"
#include "ScratchDirectory.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The root, 99 folders and 99 * 100 = 9,900 symbols make 1 + 99 + 9,900 = 10,000 items. The
// assertion stops the build if a changed constant would make the benchmarks' names and the items
// counter disagree.
constexpr int kFolders = 99;
constexpr int kSymbolsPerFolder = 100;
constexpr int kItems = 1 + kFolders + kFolders * kSymbolsPerFolder;
static_assert(kItems == 10000);

// Both benchmarks pick from this list with symbol % 3, so it must keep at least three entries; a
// fourth would not be used until that divisor changes too.
const std::vector<std::string> kExamplePreviews = {
    std::string(REUSO_EXAMPLES_DIR) + "/managed/data/gate_valve.png",
    std::string(REUSO_EXAMPLES_DIR) + "/managed/data/ball_valve.jpg",
    std::string(REUSO_EXAMPLES_DIR) + "/managed/data/globe_valve_proxy.bmp",
};

// The name carries <, > and &, which HTML text has to escape, so the page's cost includes such
// names. The id is unique through its class prefix: symbol 5 of folder 2 is PID_CLASS_2::ICO-5,
// while ICO-5 recurs in every folder.
ordered_json Symbol(int folder, int symbol, std::string imageFile) {
    const std::string id =
        "PID_CLASS_" + std::to_string(folder) + "::ICO-" + std::to_string(symbol);
    ordered_json item = {{"kind", "object"},
                         {"name", "Valve <" + std::to_string(symbol) + "> & fittings"},
                         {"id", id},
                         {"shown", symbol % 4 != 0}};
    // Every fourth symbol is hidden and carries a reason: 0, 4, ... 96, which is 25 in each
    // folder. The counts in Report rest on this rule.
    if (symbol % 4 == 0) {
        item["reason"] = {
            {"code", "no-row-for-object"},
            {"text", "node PID_CLASS_" + std::to_string(folder) +
                         " of specification CS150 has no row for ICO-" + std::to_string(symbol)}};
        item["decidedBy"] = "IsICOFilterOut";
    }
    item["symbolType"] = 1;
    item["imageFile"] = std::move(imageFile);
    // An explicit empty array, since a default-constructed JSON value would be null.
    item["children"] = ordered_json::array();
    return item;
}

// The tree report; imageFile(folder, symbol) names each symbol's preview.
template <typename ImageFile>
ordered_json Report(ImageFile imageFile) {
    ordered_json folders = ordered_json::array();
    for (int folder = 0; folder < kFolders; ++folder) {
        ordered_json symbols = ordered_json::array();
        for (int symbol = 0; symbol < kSymbolsPerFolder; ++symbol) {
            symbols.push_back(Symbol(folder, symbol, imageFile(folder, symbol)));
        }
        folders.push_back({{"kind", "folder"},
                           {"name", "Class " + std::to_string(folder)},
                           {"id", "PID_CLASS_" + std::to_string(folder)},
                           {"shown", true},
                           {"hasRelationship", false},
                           {"children", std::move(symbols)}});
    }
    // The counts are computed, not tallied from the tree: 9,900 / 4 = 2,475 hidden and 10,000 -
    // 2,475 = 7,525 shown, the root and folders among the shown. They must change together with
    // the symbol % 4 rule in Symbol.
    return {{"mode", "managed"},
            {"authoringType", -1},
            {"specification", "CS150"},
            {"designer", false},
            {"tree",
             {{"kind", "folder"},
              {"name", "PID_ROOT"},
              {"id", "PID_ROOT"},
              {"shown", true},
              {"hasRelationship", true},
              {"children", std::move(folders)}}},
            {"shownCount", kItems - kFolders * kSymbolsPerFolder / 4},
            {"hiddenCount", kFolders * kSymbolsPerFolder / 4},
            {"memberViewItemTitle", "Schematic Specifications (CS150)"}};
}

// The report is built by the caller, so the loop times only making the page and writing it out.
void WritePage(benchmark::State& state, const ordered_json& report, const fs::path& file) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string page = ReusoInspect::HtmlPage(report);
        // The temporary stream closes at the end of this statement, so flushing to the file falls
        // within the timed iteration. Each iteration overwrites the same file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << page;
        bytes = page.size();
    }
    state.counters["items"] = kItems;
    state.counters["pageBytes"] = static_cast<double>(bytes);
}

void PageOfTenThousandItemsWithAPreviewEach(benchmark::State& state) {
    const ReusoBench::ScratchDirectory scratch("reuso-html-bench");
    const auto source = [](int symbol) {
        return fs::path(kExamplePreviews[static_cast<std::size_t>(symbol) % 3]);
    };
    // Keeps the source's extension, so the name still matches the image format: symbol 4 takes 4 %
    // 3 = 1, the JPEG, and in folder 0 becomes preview-0-4.jpg.
    const auto imageFile = [&](int folder, int symbol) {
        const std::string name = "preview-" + std::to_string(folder) + "-" + std::to_string(symbol);
        return (scratch.path / (name + source(symbol).extension().string())).string();
    };
    // The copies are made before the timed loop, and must exist before the page is built from
    // their paths.
    for (int folder = 0; folder < kFolders; ++folder) {
        for (int symbol = 0; symbol < kSymbolsPerFolder; ++symbol) {
            fs::copy_file(source(symbol), imageFile(folder, symbol));
        }
    }
    WritePage(state, Report(imageFile), scratch.path / "page.html");
}
BENCHMARK(PageOfTenThousandItemsWithAPreviewEach)->Unit(benchmark::kMillisecond);

void PageOfTenThousandItemsSharingPreviews(benchmark::State& state) {
    const ReusoBench::ScratchDirectory scratch("reuso-html-bench");
    // The folder is ignored, so all 9,900 symbols refer to just three paths.
    const auto imageFile = [](int, int symbol) {
        return kExamplePreviews[static_cast<std::size_t>(symbol) % 3];
    };
    WritePage(state, Report(imageFile), scratch.path / "page.html");
}
BENCHMARK(PageOfTenThousandItemsSharingPreviews)->Unit(benchmark::kMillisecond);

}  // namespace

// What a library administrator waits for with `reuso-inspect diff` before a release: two managed
// libraries of 100,000 classified symbols each (ManagedLibrary.h's symbols, with a managed
// library configuration, the disciplines' default file and two specifications whose reuse
// trees hold every other class, rows for half of its symbols), the new one with 1 % of the
// symbols renamed, 0.1 % removed and 0.1 % added. The whole command, against the release view
// of one of the libraries: what diff asks of each library, in a process of its own, the two
// commands in turns. Beside them
// the comparison alone, in this process: two release views of 100,000 symbols with their
// visibility under three specifications, compared and written as diff's text.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "InTurns.h"
#include "ManagedLibrary.h"
#include "RunProgram.h"
#include "ScratchDirectory.h"
#include "release/DiffReport.h"
#include "release/ReleaseComparison.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

constexpr int kSymbols = 100000;
constexpr int kRenamedEvery = 100;   // 1 %
constexpr int kRemovedEvery = 1000;  // 0.1 %
constexpr int kAdded = kSymbols / kRemovedEvery;
constexpr const char* kSpecifications[] = {"CS150", "SS316"};
// Each side's turns: a release view takes about a minute, the diff two (A B, then B A).
constexpr int kCommandTurns = 2;

void WriteFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

ordered_json Item(const std::string& id, const char* file) {
    return {{"id", id},
            {"revision", "A"},
            {"name", id},
            {"datasets", {{{"kind", "Text"}, {"file", file}}}}};
}

// A specification's reuse tree: every other class from first, each with all its members and
// rows for every other one.
ordered_json Tree(const ordered_json& objects, int first) {
    std::map<std::string, ordered_json> nodes;
    for (const ordered_json& object : objects) {
        const std::string classId = object["class"];
        const int index = std::stoi(classId.substr(classId.size() - 4));
        if (index % 2 != first) {
            continue;
        }
        ordered_json& node = nodes[classId];
        if (node.is_null()) {
            node = {{"id", classId},
                    {"members", ordered_json::array()},
                    {"rows", ordered_json::object()}};
        }
        const std::string id = object["id"];
        node["members"].push_back(classId + "::" + id);
        if (node["members"].size() % 2 == 1) {
            node["rows"][id] = {{"NPS", "2"}};
        }
    }
    ordered_json children = ordered_json::array();
    for (auto& [id, node] : nodes) {
        children.push_back(std::move(node));
    }
    return {{"id", "PID_ROOT"}, {"members", ordered_json::array()}, {"children", children}};
}

// The release's changes to the symbols: renamed, removed, added.
void Release(ordered_json& snapshot) {
    ordered_json kept = ordered_json::array();
    for (ordered_json& object : snapshot["objects"]) {
        const int symbol = std::stoi(object["id"].get<std::string>().substr(4));
        if (symbol % kRemovedEvery == 5) {
            continue;
        }
        if (symbol % kRenamedEvery == 7) {
            object["attributes"][std::to_string(ReusoBench::kNameAttribute)] =
                "Valve " + std::to_string(symbol) + ", renamed";
        }
        kept.push_back(std::move(object));
    }
    for (int added = 0; added < kAdded; ++added) {
        const std::string id = "ICO-9" + std::to_string(100000 + added).substr(1);
        kept.push_back(
            {{"class", ReusoBench::ClassId(added)},
             {"id", id},
             {"name", "Added valve"},
             {"item", "SYM-000000/A"},
             {"attributes", {{std::to_string(ReusoBench::kNameAttribute), "Added valve"}}}});
    }
    snapshot["objects"] = std::move(kept);
}

// One version of the library in its folder: the profile, the snapshot and its files.
void WriteLibrary(const fs::path& folder, bool released) {
    ordered_json snapshot = ReusoBench::SymbolSnapshot(kSymbols);
    if (released) {
        Release(snapshot);
    }
    snapshot["items"].push_back(Item("CFG", "data/configuration.xml"));
    ordered_json specifications = ordered_json::array();
    for (int index = 0; index < 2; ++index) {
        const std::string name = kSpecifications[index];
        snapshot["items"].push_back(Item("SPEC-" + name, "data/specification.xml"));
        specifications.push_back({{"name", name},
                                  {"part", "SPEC-" + name + "/A"},
                                  {"disciplines", {1}},
                                  {"relationships", {ReusoBench::ClassId(index)}},
                                  {"tree", Tree(snapshot["objects"], index)}});
        WriteFile(folder / "app/library/specifications" / (name + ".xml"),
                  "<Specification name=\"" + name + "\" disciplines=\"1\"/>\n");
    }
    snapshot["folders"] = {{{"id", "FLD-SPECS"}, {"items", {"SPEC-CS150/A", "SPEC-SS316/A"}}}};
    snapshot["routing"] = {{"currentSpecification", "None"},
                           {"currentDiscipline", 1},
                           {"libraryRootClassId", "PID_ROOT"},
                           {"specifications", specifications}};
    WriteFile(folder / "server.json", snapshot.dump());
    WriteFile(folder / "data/symbol.xml",
              "<?xml version=\"1.0\"?>\n<Symbol name=\"Valve\" type=\"1\"><Object "
              "name=\"BODY\"/></Symbol>\n");
    WriteFile(folder / "data/symbol.png", "\x89PNG\r\n\x1a\n");
    WriteFile(folder / "data/specification.xml", "<Specification/>\n");
    WriteFile(folder / "data/configuration.xml",
              "<PIDQuarnLibraryConfiguration>\n"
              "  <Classification_Root_ID>PID_ROOT</Classification_Root_ID>\n"
              "  <Symbol_Name_Attribute_ID>1001</Symbol_Name_Attribute_ID>\n"
              "  <Proxy_Attribute_ID>1002</Proxy_Attribute_ID>\n"
              "  <Pipe_Stock_Class_List><Class ID=\"PID_CLASS_0000\"/></Pipe_Stock_Class_List>\n"
              "  <Generic_Tee_Instance_ID>ICO-000001</Generic_Tee_Instance_ID>\n"
              "  <Generic_Nozzle_Instance_ID>ICO-000002</Generic_Nozzle_Instance_ID>\n"
              "  <Specification_Folder>FLD-SPECS</Specification_Folder>\n"
              "</PIDQuarnLibraryConfiguration>\n");
    WriteFile(folder / "app/library/configure/SchematicLibraryConfiguration.xml",
              "<DiagrammingConfiguration><Disciplines><Discipline><Name>Piping</Name>"
              "</Discipline></Disciplines></DiagrammingConfiguration>\n");
    WriteFile(folder / "profile.json", R"({
  "mode": "managed",
  "environment": { "SCHEMATIC_APP_DIR": "${PROFILE_DIR}/app" },
  "preferences": {
    "Schematic_Library_ConfigurationFile_Rules": 0,
    "Schematic_Library_ConfigurationFile_Quarn": "@DB/CFG/A",
    "Schematic_SpecificationsFolder_WIN": "$SCHEMATIC_APP_DIR/library/specifications"
  },
  "server": "server.json"
})");
}

class TwoLibraries {
public:
    TwoLibraries() : scratch("reuso-diff-bench") {
        WriteLibrary(scratch.path / "old", false);
        WriteLibrary(scratch.path / "new", true);
    }
    std::string Profile(const char* version) const {
        return (scratch.path / version / "profile.json").string();
    }

private:
    ReusoBench::ScratchDirectory scratch;
};

const TwoLibraries& Libraries() {
    static const TwoLibraries libraries;
    return libraries;
}

// The two whole commands take turns (InTurns.h): run once each, minutes apart, their ratio
// read 1.9 to 2.9 times in three runs of the same code on a busy machine. Exit status 1 of the
// diff: the libraries differ.
void ReleaseCommandsInTurns(benchmark::State& state) {
    ReusoBench::MeasureInTurns(
        state,
        {ReusoBench::ProcessSide("releaseViewMs", {REUSO_INSPECT_PATH, "--json", "--profile",
                                                   Libraries().Profile("old"), "release-view"}),
         ReusoBench::ProcessSide(
             "diffMs",
             {REUSO_INSPECT_PATH, "diff", Libraries().Profile("old"), Libraries().Profile("new")},
             1)},
        kCommandTurns);
    state.counters["symbols"] = kSymbols;
}
BENCHMARK(ReleaseCommandsInTurns)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

// A release view of the symbols as release-view writes it, the released one with the changes.
nlohmann::json SymbolView(bool released) {
    nlohmann::json symbols = nlohmann::json::array();
    for (int symbol = 0; symbol < kSymbols; ++symbol) {
        if (released && symbol % kRemovedEvery == 5) {
            continue;
        }
        const std::string name = "Valve " + std::to_string(symbol) +
                                 (released && symbol % kRenamedEvery == 7 ? ", renamed" : "");
        const nlohmann::json hidden = {{"shown", false},
                                       {"code", "no-row-for-object"},
                                       {"reason", "node of specification CS150 has no row"}};
        symbols.push_back(
            {{"key", {ReusoBench::SymbolId(symbol).utf8()}},
             {"value",
              {{"name", name},
               {"kind", "object"},
               {"symbolType", 1},
               {"definition", {{"sha256", std::string(64, 'a')}, {"bytes", 83}}},
               {"preview", {{"sha256", std::string(64, 'b')}, {"bytes", 8}}},
               {"attributes", {{"Symbol name", name}}},
               {"visibility",
                {{"None", {{"shown", true}}}, {"CS150", hidden}, {"SS316", {{"shown", true}}}}}}}});
    }
    return {{"specifications", {"None", "CS150", "SS316"}}, {"kinds", {{"symbols", symbols}}}};
}

void CompareTwoReleaseViews(benchmark::State& state) {
    const nlohmann::json before = SymbolView(false);
    const nlohmann::json after = SymbolView(true);
    ReusoInspect::DiffSide old;
    ReusoInspect::DiffSide released;
    old.profile = "old/profile.json";
    released.profile = "new/profile.json";
    std::size_t changes = 0;
    for (auto _ : state) {
        const auto difference = ReusoInspect::ReleaseDifference::Between(before, after);
        std::ostringstream text;
        ReusoInspect::WriteDiffText(text, difference, old, released);
        changes = difference.kinds.front().changed.size() + difference.kinds.front().removed.size();
        benchmark::DoNotOptimize(text.str().size());
    }
    state.counters["symbols"] = kSymbols;
    state.counters["differences"] = static_cast<double>(changes);
}
BENCHMARK(CompareTwoReleaseViews)->Unit(benchmark::kMillisecond);

}  // namespace

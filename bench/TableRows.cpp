// The rows of the table `make bench` prints, with their targets.

#include <string>
#include <vector>

#include "BenchTable.h"

namespace ReusoBench {

namespace {

using Kind = Row::Kind;
using Goal = Row::Goal;

// Builds the fixed list of table rows that TableRows() hands out. Each Add function appends the
// rows of one subject to a shared vector, and a row only names a benchmark, the counters to read
// from it, a goal and a target, so nothing is measured here. The names are plain strings: a
// benchmark's size follows its stem after a slash, and both have to match what the benchmarks
// register and count. The order in which TableRows() calls the functions is the order of the rows.
const char* const kCachedSection =
    "Cached answers (random order of the ids, caches filled in the host's order)";

// One operation in its two spellings: name goes into the benchmark's name, display into the label
// people read. SymbolName gives CachedSymbolName/1000 beside "GetSymbolName, 1k ids".
struct Answer {
    const char* name;     // the benchmarks' stem
    const char* display;  // the operation
};

// Each entry yields nine rows, three for each of the three sizes, so a new operation needs its
// Cached benchmark at all of those sizes.
const Answer kAnswers[] = {
    {"SymbolName", "GetSymbolName"},     {"DisplayName", "GetSymbolICODisplayName"},
    {"SymbolType", "GetSymbolType"},     {"XmlFile", "GetSymbolXMLFile"},
    {"ImageFile", "GetSymbolImageFile"}, {"SymbolAttrs", "GetSymbolAttrs"},
};

// For labels only. The division drops the remainder, so 10000 gives 10k but 1500 would give 1k;
// sizes that are not whole thousands need std::to_string instead. Below 1000 the number stays as
// it is.
std::string Thousands(long size) {
    return size >= 1000 ? std::to_string(size / 1000) + "k" : std::to_string(size);
}

// The three rows of an operation read counters of the same benchmark, so the cached time and the
// two times it is held against come from one place.
void AddCachedAnswers(std::vector<Row>& rows) {
    for (const long size : {1000L, 10000L, 100000L}) {
        for (const Answer& answer : kAnswers) {
            // The benchmark's name carries the size in full digits, /10000, while the label
            // shortens it to 10k; using the short form here would name no benchmark.
            const std::string at = "/" + std::to_string(size);
            const std::string cached = std::string("Cached") + answer.name + at;
            const std::string what = std::string(answer.display) + ", " + Thousands(size) + " ids";
            // The ratio is cachedMs over bareMs: with 10 ms for the bare look-ups, the cached
            // answers may take 11 ms.
            rows.push_back({kCachedSection, what + ": against bare look-ups, same containers",
                            Kind::CounterRatio, cached, "bareMs", "cachedMs", Goal::AtMost, 1.1});
            rows.push_back({kCachedSection, what + ": against std::map<std::string> look-ups",
                            Kind::CounterRatio, cached, "plainMs", "cachedMs", Goal::AtMost, 1.5});
            // A plain counter has no denominator, hence the empty string. The goal is exactly
            // zero: a single call to the host means an answer did not come from the cache.
            rows.push_back({kCachedSection, what + ": host calls", Kind::Counter, cached, "",
                            "hostCalls", Goal::Equal, 0});
        }
    }
}

// Goes through the same readers and sizes twice, once for each yardstick, which gives two sections
// of nine rows.
void AddReaders(std::vector<Row>& rows) {
    // The benchmark is held without its size, which is added for each entry of sizes; unit says
    // what those sizes count and appears only in the label.
    struct Reader {
        const char* benchmark;
        const char* display;
        const char* unit;
        std::vector<long> sizes;
    };
    const Reader readers[] = {
        {"ConnectionAttributes",
         "GetConnectionAttributeDefinitions",
         "instances",
         {1500, 15000, 150000}},
        {"SchematicConfigurationReading",
         "SchematicApp::ReadApplicationData",
         "disciplines",
         {100, 1000, 10000}},
        {"ManagedConfigurationReading",
         "managed configuration reader",
         "class ids",
         {1200, 12000, 120000}},
    };
    // The quotient is counter over denominator, so the caller decides by their order whether a
    // high or a low value is good, and has to pass the goal that fits.
    const auto addRows = [&](const char* section, const char* counter, const char* denominator,
                             Goal goal, double target) {
        for (const Reader& reader : readers) {
            for (long size : reader.sizes) {
                // Full digits in the label too, since Thousands would turn 1500 into 1k.
                const std::string at = "/" + std::to_string(size);
                // The row takes the denominator before the counter, the reverse of the lambda's
                // parameters. Both are strings, so a swap would still compile and turn the ratio
                // upside down.
                rows.push_back(
                    {section,
                     std::string(reader.display) + ", " + std::to_string(size) + " " + reader.unit,
                     Kind::CounterRatio, reader.benchmark + at, denominator, counter, goal,
                     target});
            }
        }
    };
    // Speed is the raw parse's time over the reader's, so higher is better and the goal is a lower
    // bound: at 0.5, a raw parse of 10 ms allows the reader 20 ms.
    addRows("Readers (speed relative to a raw pugixml parse of the same bytes)", "rawParseMs",
            "readerMs", Goal::AtLeast, 0.5);
    // Here the reader's time is on top, so lower is better: 10 ms for parsing and copying allows
    // the reader 13 ms.
    addRows("Readers (against a raw parse with the same texts copied into the same kind of lists)",
            "readerMs", "parseAndCopyMs", Goal::AtMost, 1.3);
}

void AddListingsAndPage(std::vector<Row>& rows) {
    const char* listing =
        "Native listings of 10,000 symbol files (against a scan and one parse per file)";
    rows.push_back({listing, "GetLineTypes", Kind::CounterRatio, "NativeLineTypes",
                    "scanAndParseMs", "listingMs", Goal::AtMost, 2});
    rows.push_back({listing, "SchematicApp::GetPortEquipments", Kind::CounterRatio,
                    "NativePortEquipments", "scanAndParseMs", "listingMs", Goal::AtMost, 2});
    const char* page = "Navigator page: CacheSymbolFile of 1,000 objects, 10 % sharing proxies";
    rows.push_back({page, "against the host's own export of the same datasets", Kind::CounterRatio,
                    "CachePageOfSymbolFiles", "hostExportMs", "pageMs", Goal::AtMost, 1.2});
    // Objects that share a proxy share a source, so the exports are counted against the distinct
    // sources and not against the objects. A repeated export of one source lifts the ratio above
    // 1.
    rows.push_back({page, "exports per distinct source", Kind::CounterRatio,
                    "CachePageOfSymbolFiles", "distinctSources", "exports", Goal::Equal, 1});
}

void AddFilters(std::vector<Row>& rows) {
    const char* section = "Filters (exponent of the cost of a whole library, 1k to 100k ids)";
    // The exponent of a benchmark's cost, or with bare that of its cost per the bare one's.
    const auto exponent = [&](std::string label, std::string benchmark, std::string bare = "") {
        // The benchmark and the bare one are given without a size, because the exponent is fitted
        // over the sizes listed last.
        rows.push_back({section,
                        std::move(label),
                        Kind::FittedExponent,
                        std::move(benchmark),
                        std::move(bare),
                        "",
                        Goal::AtMost,
                        0,
                        {1000, 10000, 100000}});
    };
    // The types are strings because they become part of the benchmark's name, as in
    // FolderFilter/-1.
    for (const std::string type : {"-1", "0", "1"}) {
        const std::string label = "IsFolderFilterOut, authoring type " + type;
        exponent(label, "FolderFilter/" + type);
        // Beside the two whose questions are hash look-ups alone: the same look-ups in bare
        // containers of as many ids.
        if (type != "1") {
            // Types -1 and 0 are both divided by the same bare benchmark.
            exponent(label + ", per bare containers' look-ups", "FolderFilter/" + type,
                     "BareFolderFilterLookUps");
        }
    }
    // Without a third argument bare stays empty, and the row is about the cost itself.
    exponent("IsICOFilterOut over a reuse tree", "ObjectFilter");
    // A relationship at every class: the cost itself, and the cost per what bare containers
    // pay for the same copies and hash look-ups over as many ids (the machine's caches make
    // those grow faster than n at 100k ids).
    const struct {
        // Each entry becomes two rows: label goes with the cost alone, againstBare with the cost
        // per the bare benchmark's.
        const char* label;
        const char* againstBare;
        const char* benchmark;
        const char* bare;
    } related[] = {
        {"ApplyFilter recording a relationship at every class",
         "ApplyFilter recording them, per bare containers doing the same", "RelationshipNodes",
         "BareRelationshipNodes"},
        {"IsFolderFilterOut of every class, each with a relationship",
         "IsFolderFilterOut of those classes, per bare containers' look-ups", "RelatedFolderFilter",
         "BareFolderLookUps"},
    };
    for (const auto& row : related) {
        exponent(row.label, row.benchmark);
        exponent(row.againstBare, row.benchmark, row.bare);
    }
}

// A snapshot of the managed server: reading it stays linear in its size.
void AddSnapshotLoad(std::vector<Row>& rows) {
    // SnapshotLoad also runs at 30,000 and 300,000 classes; the row names only the three sizes a
    // factor of ten apart.
    rows.push_back({"Snapshot (exponent of the cost of a load, 10k to 1M classes)",
                    "ManagedServer::LoadSnapshot",
                    Kind::FittedExponent,
                    "SnapshotLoad",
                    "",
                    "",
                    Goal::AtMost,
                    0,
                    {10000, 100000, 1000000}});
}

// Generated libraries (bench/make-library.py): each command as a person runs it.
void AddLargeLibraries(std::vector<Row>& rows) {
    const char* managed = "Managed libraries of 10k to 1M objects (each command a process)";
    const std::vector<long> sizes = {10000, 100000, 1000000};
    // Pairs of a benchmark's stem and the command as it appears in the labels.
    const std::pair<const char*, const char*> commands[] = {
        {"ManagedLineTypes", "line-types"},
        {"ManagedPipeStocks", "pipe-stocks"},
        {"ManagedTreeJson", "tree --json"},
        {"ManagedCheck", "check"},
    };
    for (const auto& [benchmark, command] : commands) {
        const std::string at = std::string(benchmark) + "/1000000";
        // Wrapped in std::string so that the text is compared and not the two pointers. The tree
        // gets one row, fitted up to 100k, and skips the rows for a million objects; its time is
        // bounded further down against the work of its exports.
        if (std::string(benchmark) == "ManagedTreeJson") {
            rows.push_back({managed,
                            "tree --json: exponent of the cost, 10k to 100k",
                            Kind::FittedExponent,
                            benchmark,
                            "",
                            "",
                            Goal::AtMost,
                            0,
                            {10000, 100000}});
            continue;
        }
        rows.push_back({managed, std::string(command) + ": exponent of the cost, 10k to 1M",
                        Kind::FittedExponent, benchmark, "", "", Goal::AtMost, 0, sizes});
        // Absolute limits, not ratios: ten seconds here and 1.5 GB (1536 MB) in the next row.
        rows.push_back({managed, std::string(command) + ", 1M objects: milliseconds", Kind::Counter,
                        at, "", "milliseconds", Goal::AtMost, 10000});
        rows.push_back({managed, std::string(command) + ", 1M objects: peak MB", Kind::Counter, at,
                        "", "peakMB", Goal::AtMost, 1536});
    }
    rows.push_back({managed, "check against line-types of the same library, 100k objects",
                    Kind::CounterRatio, "ManagedCheckAgainstLineTypes/100000", "lineTypesMs",
                    "checkMs", Goal::AtMost, 2});
    for (const long size : {10000L, 100000L}) {
        rows.push_back({managed,
                        "tree --json, " + Thousands(size) +
                            " objects: against the file system's work for its exports (each "
                            "dataset file copied, renamed, removed)",
                        Kind::CounterRatio, "ManagedTreeAgainstItsExports/" + std::to_string(size),
                        "exportsMs", "treeMs", Goal::AtMost, 2});
    }
    const std::string inTurns = "SnapshotOfAMillionInTurns/1000000";
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // second, in bare braces, takes it over.
    for (const auto& [command, counter] :
         {std::pair{"ManagedLineTypes", "lineTypesMs"}, {"ManagedPipeStocks", "pipeStocksMs"}}) {
        rows.push_back({managed,
                        std::string(command) + "/1M against nlohmann-json's plain parse of the "
                                               "snapshot",
                        Kind::CounterRatio, inTurns, "plainParseMs", counter, Goal::AtMost, 3});
    }
    rows.push_back({managed, "line-types, 1M objects, first (writes the index): milliseconds",
                    Kind::Counter, inTurns, "", "firstLineTypesMs", Goal::AtMost, 10000});
    rows.push_back({managed, "line-types, 1M objects, first (writes the index): peak MB",
                    Kind::Counter, inTurns, "", "firstLineTypesPeakMB", Goal::AtMost, 1536});
    const char* snapshot = "The 1M-object snapshot's load (ManagedServer::LoadSnapshot)";
    rows.push_back({snapshot,
                    "from its index, against nlohmann-json's plain parse into a json value",
                    Kind::CounterRatio, inTurns, "plainParseMs", "loadMs", Goal::AtMost, 1.3});
    rows.push_back({snapshot, "from its index, against the file's read", Kind::CounterRatio,
                    inTurns, "fileReadMs", "loadMs", Goal::AtMost, 10});
    rows.push_back({snapshot,
                    "first load (parsing, writing its index), against nlohmann-json's "
                    "plain parse",
                    Kind::CounterRatio, inTurns, "plainParseMs", "firstLoadMs", Goal::AtMost, 1.3});
    // At 1024 bytes an object, a million objects may hold about 1.02 GB of heap.
    rows.push_back({snapshot, "heap bytes per object, from its index", Kind::Counter, inTurns, "",
                    "bytesPerObject", Goal::AtMost, 1024});
    rows.push_back({snapshot, "heap bytes per object, first load", Kind::Counter, inTurns, "",
                    "firstLoadBytesPerObject", Goal::AtMost, 1024});
    const char* native = "Native libraries of 10k and 100k symbol files (each command a process)";
    for (const long size : {10000L, 100000L}) {
        const std::string turns = "NativeCommandsInTurns/" + std::to_string(size);
        const std::string files = Thousands(size) + " files";
        // Each turn's command over the same turn's walk, the median of the turns.
        rows.push_back({native, "tree --json, " + files + ": against a walk and one parse per file",
                        Kind::RatioCounter, turns, "", "treePerWalk", Goal::AtMost, 2});
        rows.push_back({native, "check, " + files + ": against a walk and one parse per file",
                        Kind::RatioCounter, turns, "", "checkPerWalk", Goal::AtMost, 2});
    }
    // Only the larger library has absolute limits; 3000 ms for 100k files is 0.03 ms a file.
    const std::string largest = "NativeCommandsInTurns/100000";
    rows.push_back({native, "tree --json, 100k files: milliseconds", Kind::Counter, largest, "",
                    "treeMs", Goal::AtMost, 3000});
    rows.push_back({native, "tree --json, 100k files: peak MB", Kind::Counter, largest, "",
                    "treePeakMB", Goal::AtMost, 300});
    rows.push_back({native, "check, 100k files: against xmllint --noout of the same files",
                    Kind::CounterRatio, largest, "xmllintMs", "checkMs", Goal::AtMost, 1.5});
}

void AddMemoryAndStartUp(std::vector<Row>& rows) {
    rows.push_back({"Memory (heap per cached symbol, 100k ids)",
                    "the application's symbol caches against bare containers of the same entries",
                    Kind::CounterRatio, "HeapBytesPerSymbol", "bareBytesPerSymbol",
                    "bytesPerSymbol", Goal::AtMost, 1.1});
    // With 4 ms for the bare load, identity may take 6 ms. The versionMs that the benchmark also
    // measures has no row.
    rows.push_back({"Start-up", "reuso-inspect identity against a bare load of the plug-in",
                    Kind::CounterRatio, "StartUpInTurns", "bareLoadMs", "identityMs", Goal::AtMost,
                    1.5});
}

// The tree page in headless Chromium (BrowserPageBenchmark.cpp), against a plain page of the
// same names as static rows, and the inspector's tree --html against its tree --json.
void AddBrowserPage(std::vector<Row>& rows) {
    const char* section = "Tree page in headless Chromium (against a plain page of the names)";
    for (const long size : {10000L, 100000L}) {
        const std::string benchmark = "BrowserPage/" + std::to_string(size);
        const std::string at = Thousands(size) + " items: ";
        rows.push_back({section, at + "page bytes per item, previews excluded", Kind::CounterRatio,
                        benchmark, "plainBytesPerItem", "pageBytesPerItem", Goal::AtMost, 3});
        // A target of 1 means the tree page may take no longer than the plain page.
        rows.push_back({section, at + "DOMContentLoaded", Kind::CounterRatio, benchmark,
                        "plainDomContentLoadedMs", "pageDomContentLoadedMs", Goal::AtMost, 1});
        rows.push_back({section, at + "keystroke to the painted filtered view, ms", Kind::Counter,
                        benchmark, "", "pageKeystrokeMs", Goal::AtMost, 50});
        rows.push_back({section, at + "keystroke against the plain page's", Kind::CounterRatio,
                        benchmark, "plainKeystrokeMs", "pageKeystrokeMs", Goal::AtMost, 1});
    }
    const std::string inspector = "InspectorTreeHtml/100000";
    const char* command = "reuso-inspect tree --html of 100k items against tree --json";
    // Both counters of a ratio are in the same unit, so seconds and kilobytes cancel out and need
    // no conversion.
    rows.push_back({command, "time", Kind::CounterRatio, inspector, "jsonSeconds", "htmlSeconds",
                    Goal::AtMost, 1.5});
    rows.push_back({command, "peak memory", Kind::CounterRatio, inspector, "jsonPeakKb",
                    "htmlPeakKb", Goal::AtMost, 1.5});
}

// diff of two managed libraries (DiffBenchmark.cpp): both inspected, each in a process of its
// own, and compared, against the inspection of one.
void AddLibraryReleases(std::vector<Row>& rows) {
    // If one release view takes 4 s, the diff may take 10 s: 8 s for two inspections one after the
    // other, and 2 s for the comparison.
    rows.push_back({"Library releases (100,000 managed symbols a library)",
                    "reuso-inspect diff OLD NEW against the release view of one library",
                    Kind::CounterRatio, "ReleaseCommandsInTurns", "releaseViewMs", "diffMs",
                    Goal::AtMost, 2.5});
}

}  // namespace

// The rows are built at the first call and kept until the program ends, so the reference stays
// valid and later calls cost nothing. C++ makes the initialisation of a local static happen once
// even when threads call at the same time. A new Add function has no effect until it is called
// here.
const std::vector<Row>& TableRows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> all;
        AddCachedAnswers(all);
        AddReaders(all);
        AddListingsAndPage(all);
        AddFilters(all);
        AddSnapshotLoad(all);
        AddLargeLibraries(all);
        AddMemoryAndStartUp(all);
        AddBrowserPage(all);
        AddLibraryReleases(all);
        return all;
    }();
    return rows;
}

}  // namespace ReusoBench

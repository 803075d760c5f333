// What the navigator pays while it draws: a symbol's name, type, files and attributes asked
// again and again, at 1,000, 10,000 and 100,000 managed ids. The caches are filled through
// the application's own interface in the host's order (a page of a class at a time: the
// files of the page, then each object's id, name, member-view check, display name,
// attributes and image), amid the host's export work. Each answer is then asked in a random
// order of the ids, against the same look-ups in bare containers of the same types filled in
// the same order without other work, and against std::map<std::string> look-ups. The three
// take turns (InTurns.h), each turn 10,000 look-ups of the same ids, so that the machine's
// drift over seconds slows them alike.
//
// Counters: cachedMs, bareMs and plainMs (the median time of a turn of 10,000 look-ups) and
// hostCalls (host calls during the cached answer's turns: 0 for a cached answer). The last
// benchmark, HeapBytesPerSymbol, gives the heap the 100,000-id caches hold per symbol
// (bytesPerSymbol) against the same entries in bare containers (bareBytesPerSymbol), each
// side's distinct texts counted once; it releases the filled libraries, and the heap they
// held goes back to the system.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "BenchApplication.h"
#include "HeapBytes.h"
#include "InTurns.h"
#include "ManagedLibrary.h"
#include "host/classification/IClassificationObject.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"
#include "schematicreuso/no/ind/SchematicReuso_HashMap.h"

namespace {

using ReusoBench::BenchApplication;
using Vantor::UString;
using Vantor::UStringNoCaseMap;
using Vantor::Reference::HostCalls;
using Vantor::SchematicReuso::HashMap;
using Vantor::SchematicReuso::MakeHashMap;
using ObjectPtr = BenchApplication::ObjectPtr;
using Attributes = std::map<int, UString>;

constexpr int kLargest = 100000;

// What the navigator hands over when it names an item.
struct Item {
    UString id;
    ObjectPtr object;
    UString pathId;
};

// Bare containers holding the application's entries, filled in the host's order.
struct Bare {
    UStringNoCaseMap displayNames;
    UStringNoCaseMap symbolPathIds;
    UStringNoCaseMap symbolXmlFiles;
    UStringNoCaseMap symbolImageFiles;
    HashMap<UString, ObjectPtr> symbolIcos = MakeHashMap<HashMap<UString, ObjectPtr>>();
    HashMap<UString, ObjectPtr> proxySymbolIcos = MakeHashMap<HashMap<UString, ObjectPtr>>();
    HashMap<UString, int> symbolTypes = MakeHashMap<HashMap<UString, int>>();
    HashMap<UString, Attributes> symbolAttrs = MakeHashMap<HashMap<UString, Attributes>>();
};

// The same entries keyed by std::string in std::map.
struct Plain {
    std::map<std::string, std::string> displayNames;
    std::map<std::string, std::string> symbolPathIds;
    std::map<std::string, std::string> symbolXmlFiles;
    std::map<std::string, std::string> symbolImageFiles;
    std::map<std::string, ObjectPtr> symbolIcos;
    std::map<std::string, int> symbolTypes;
    std::map<std::string, std::map<int, std::string>> symbolAttrs;
};

template <typename Map>
auto Copied(const Map& map, const UString& key) {
    return map.find(key)->second;
}

// One application filled for a number of ids, its items in fill order and in look-up order,
// and the bare copies of its caches.
class FilledLibrary {
public:
    explicit FilledLibrary(int symbols) {
        for (int first = 0; first < symbols; first += ReusoBench::kSymbolsPerClass) {
            FillPage(first / ReusoBench::kSymbolsPerClass);
        }
        lookups = items;
        std::shuffle(lookups.begin(), lookups.end(), std::mt19937(20260301));
        for (const Item& item : items) {
            CopyEntries(item.id);
        }
    }

    BenchApplication& App() { return *app; }
    const std::vector<Item>& Lookups() const { return lookups; }
    const std::vector<Item>& Items() const { return items; }
    const Bare& BareCopy() const { return bare; }
    const Plain& PlainCopy() const { return plain; }
    void ReleaseApp() { app.reset(); }

private:
    // A class's page as the navigator draws it.
    void FillPage(int classIndex) {
        using Vantor::Cavel::Core::ReusoUtils;
        const auto objects =
            ReusoUtils::GetClassICOsByClassId(ReusoBench::ClassId(classIndex), true);
        app->Navigator().CacheSymbolFile(objects);
        for (const ObjectPtr& object : objects) {
            const UString id = app->Navigator().GetSymbolId(object);
            const UString pathId = ReusoUtils::GetICOItemRevPathId(object);
            app->Navigator().GetSymbolName(id, object, pathId);
            ObjectPtr proxy;
            app->Navigator().CheckReuseMemberViewItem(object, proxy);
            app->Routing().GetSymbolICODisplayName(id);
            app->Routing().GetSymbolAttrs(id);
            app->Navigator().GetSymbolImageFile(id);
            items.push_back({id, object, pathId});
        }
    }

    void CopyEntries(const UString& id) {
        BenchApplication& cached = *app;
        bare.displayNames.emplace(id, Copied(cached.displayNames, id));
        bare.symbolPathIds.emplace(id, Copied(cached.symbolPathIds, id));
        bare.symbolXmlFiles.emplace(id, Copied(cached.symbolXmlFiles, id));
        bare.symbolImageFiles.emplace(id, Copied(cached.symbolImageFiles, id));
        bare.symbolIcos.emplace(id, Copied(cached.symbolIcos, id));
        bare.proxySymbolIcos.emplace(id, Copied(cached.proxySymbolIcos, id));
        bare.symbolTypes.emplace(id, Copied(cached.symbolTypes, id));
        bare.symbolAttrs.emplace(id, Copied(cached.symbolAttrs, id));
        const std::string& key = id.utf8();
        plain.displayNames.emplace(key, Copied(cached.displayNames, id).utf8());
        plain.symbolPathIds.emplace(key, Copied(cached.symbolPathIds, id).utf8());
        plain.symbolXmlFiles.emplace(key, Copied(cached.symbolXmlFiles, id).utf8());
        plain.symbolImageFiles.emplace(key, Copied(cached.symbolImageFiles, id).utf8());
        plain.symbolIcos.emplace(key, Copied(cached.symbolIcos, id));
        plain.symbolTypes.emplace(key, Copied(cached.symbolTypes, id));
        auto& attributes = plain.symbolAttrs[key];
        for (const auto& [attribute, value] : Copied(cached.symbolAttrs, id)) {
            attributes.emplace(attribute, value.utf8());
        }
    }

    std::unique_ptr<BenchApplication> app = std::make_unique<BenchApplication>();
    std::vector<Item> items;
    std::vector<Item> lookups;
    Bare bare;
    Plain plain;
};

std::map<int, std::unique_ptr<FilledLibrary>>& Libraries() {
    static std::map<int, std::unique_ptr<FilledLibrary>> libraries;
    return libraries;
}

// The managed server of the largest library, loaded once; each size fills its own
// application from its first classes.
FilledLibrary& Library(int symbols) {
    static const ReusoBench::ScratchDirectory scratch("reuso-cache-bench");
    auto& library = Libraries()[symbols];
    if (library == nullptr) {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        ReusoBench::UseSnapshot(scratch, [] { return ReusoBench::SymbolSnapshot(kLargest); });
        library = std::make_unique<FilledLibrary>(symbols);
    }
    return *library;
}

constexpr std::size_t kLookUpsATurn = 10000;
constexpr int kLookUpTurns = 61;

// A side that asks the next kLookUpsATurn items of the look-up order each turn. Every side
// walks the same order from its start, so that the sides of a turn ask the same ids.
template <typename Ask>
ReusoBench::Side LookUpSide(std::string counter, FilledLibrary& library, Ask ask) {
    return {std::move(counter), [&library, ask, next = std::size_t{0}]() mutable {
                const std::vector<Item>& items = library.Lookups();
                return std::optional(ReusoBench::SecondsOf([&] {
                    for (std::size_t asked = 0; asked < kLookUpsATurn; ++asked) {
                        ask(library, items[next]);
                        next = next + 1 == items.size() ? 0 : next + 1;
                    }
                }));
            }};
}

// The cached answer, the bare containers' look-ups and std::map's in turns; the host calls
// of the cached answer's turns.
template <typename AskCached, typename AskBare, typename AskPlain>
void LookUpsInTurns(benchmark::State& state, AskCached cached, AskBare bare, AskPlain plain) {
    FilledLibrary& library = Library(static_cast<int>(state.range(0)));
    std::uint64_t hostCalls = 0;
    ReusoBench::Side cachedSide = LookUpSide("cachedMs", library, cached);
    cachedSide.run = [turn = cachedSide.run, &hostCalls] {
        HostCalls::Reset();
        const std::optional<double> seconds = turn();
        hostCalls += HostCalls::Total();
        return seconds;
    };
    ReusoBench::MeasureInTurns(
        state,
        {cachedSide, LookUpSide("bareMs", library, bare), LookUpSide("plainMs", library, plain)},
        kLookUpTurns);
    state.counters["hostCalls"] = static_cast<double>(hostCalls);
}

#define REUSO_LOOKUP_BENCHMARK(name)                                            \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(kLargest)->Iterations(1)->Unit( \
        benchmark::kMillisecond)

// GetSymbolName: its name, and the path id and object it must already hold.
void CachedSymbolName(benchmark::State& state) {
    LookUpsInTurns(
        state,
        [](FilledLibrary& library, const Item& item) {
            benchmark::DoNotOptimize(
                library.App().Navigator().GetSymbolName(item.id, item.object, item.pathId));
        },
        [](FilledLibrary& library, const Item& item) {
            const Bare& bare = library.BareCopy();
            benchmark::DoNotOptimize(bare.symbolIcos.find(item.id));
            benchmark::DoNotOptimize(bare.symbolPathIds.find(item.id));
            benchmark::DoNotOptimize(UString(bare.displayNames.find(item.id)->second));
        },
        [](FilledLibrary& library, const Item& item) {
            const Plain& plain = library.PlainCopy();
            benchmark::DoNotOptimize(plain.symbolIcos.find(item.id.utf8()));
            benchmark::DoNotOptimize(plain.symbolPathIds.find(item.id.utf8()));
            benchmark::DoNotOptimize(std::string(plain.displayNames.find(item.id.utf8())->second));
        });
}
REUSO_LOOKUP_BENCHMARK(CachedSymbolName);

// The one-look-up answers: the cached answer, the bare container's, std::map's.
#define REUSO_ONE_LOOKUP(answer, call, bareMap, plainMap, Value)                       \
    void Cached##answer(benchmark::State& state) {                                     \
        LookUpsInTurns(                                                                \
            state,                                                                     \
            [](FilledLibrary& library, const Item& item) {                             \
                benchmark::DoNotOptimize(library.App().call(item.id));                 \
            },                                                                         \
            [](FilledLibrary& library, const Item& item) {                             \
                benchmark::DoNotOptimize(Copied(library.BareCopy().bareMap, item.id)); \
            },                                                                         \
            [](FilledLibrary& library, const Item& item) {                             \
                benchmark::DoNotOptimize(                                              \
                    Value(library.PlainCopy().plainMap.find(item.id.utf8())->second)); \
            });                                                                        \
    }                                                                                  \
    REUSO_LOOKUP_BENCHMARK(Cached##answer)

using PlainAttributes = std::map<int, std::string>;
REUSO_ONE_LOOKUP(DisplayName, Routing().GetSymbolICODisplayName, displayNames, displayNames,
                 std::string);
REUSO_ONE_LOOKUP(SymbolType, Navigator().GetSymbolType, symbolTypes, symbolTypes, int);
REUSO_ONE_LOOKUP(XmlFile, Navigator().GetSymbolXMLFile, symbolXmlFiles, symbolXmlFiles,
                 std::string);
REUSO_ONE_LOOKUP(ImageFile, Navigator().GetSymbolImageFile, symbolImageFiles, symbolImageFiles,
                 std::string);
REUSO_ONE_LOOKUP(SymbolAttrs, Routing().GetSymbolAttrs, symbolAttrs, symbolAttrs, PlainAttributes);

// The distinct texts a side's caches refer to, each held once however many entries share it,
// and the heap they take when held once each: fresh copies of their bytes, as malloc counts
// them. Copies of a text share its bytes, so a side's own heap leaves out what it shares with
// the other side, the list of ids or the host; both sides add this in full.
class DistinctTexts {
public:
    template <typename Cache>
    void AddKeysAndValues(const Cache& cache) {
        for (const auto& [key, value] : cache) {
            Add(key);
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, UString>) {
                Add(value);
            } else if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Attributes>) {
                for (const auto& attribute : value) {
                    Add(attribute.second);
                }
            }
        }
    }

    template <typename Caches>
    void AddAll(const Caches& caches) {
        AddKeysAndValues(caches.displayNames);
        AddKeysAndValues(caches.symbolPathIds);
        AddKeysAndValues(caches.symbolXmlFiles);
        AddKeysAndValues(caches.symbolImageFiles);
        AddKeysAndValues(caches.symbolIcos);
        AddKeysAndValues(caches.proxySymbolIcos);
        AddKeysAndValues(caches.symbolTypes);
        AddKeysAndValues(caches.symbolAttrs);
    }

    double HeapBytes() const {
        std::vector<UString> copies;
        copies.reserve(texts.size());
        const std::size_t before = ReusoBench::LiveHeapBytes();
        for (const UString& text : texts) {
            copies.emplace_back(std::string(text.utf8()));
        }
        return static_cast<double>(ReusoBench::LiveHeapBytes() - before);
    }

private:
    void Add(const UString& text) {
        if (!text.empty() && seen.insert(text.utf8().data()).second) {
            texts.push_back(text);
        }
    }

    std::unordered_set<const char*> seen;
    std::vector<UString> texts;
};

// The heap the caches of the largest library hold per symbol, each distinct text counted
// once: what releasing the application gives back while its texts are held elsewhere, and
// its texts held once; against what bare copies of the same entries take so.
void HeapBytesPerSymbol(benchmark::State& state) {
    FilledLibrary& library = Library(kLargest);
    const double symbols = static_cast<double>(library.Items().size());
    double bareBytes = 0;
    double appBytes = 0;
    for (auto _ : state) {
        {
            const std::size_t beforeCopy = ReusoBench::LiveHeapBytes();
            const Bare copy = library.BareCopy();
            bareBytes = static_cast<double>(ReusoBench::LiveHeapBytes() - beforeCopy);
            DistinctTexts bareTexts;
            bareTexts.AddAll(copy);
            bareBytes += bareTexts.HeapBytes();
        }
        DistinctTexts appTexts;
        appTexts.AddAll(library.App());
        const std::size_t beforeRelease = ReusoBench::LiveHeapBytes();
        library.ReleaseApp();
        appBytes = static_cast<double>(beforeRelease - ReusoBench::LiveHeapBytes());
        appBytes += appTexts.HeapBytes();
    }
    state.counters["bytesPerSymbol"] = appBytes / symbols;
    state.counters["bareBytesPerSymbol"] = bareBytes / symbols;
    // The later benchmarks get a heap without the libraries' leftovers.
    Libraries().clear();
    malloc_trim(0);
}
BENCHMARK(HeapBytesPerSymbol)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

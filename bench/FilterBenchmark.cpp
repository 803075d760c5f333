// The navigator's filter predicates over a whole library, at 1,000, 10,000 and 100,000 ids,
// so that the table can fit the exponent of their cost against the size: n log n at most.
//
// - IsFolderFilterOut of every class of a classification (classes of 100 below the root, a
//   pipe-stock class with ten subclasses, ten hidden classes), for authoring types -1, 0
//   and 1, with a current specification whose reuse tree holds every other group of classes
//   and whose relationships lie at the library root, the pipe stocks and one group. Beside
//   authoring types -1 and 0, whose questions are hash look-ups alone, the same look-ups in
//   bare containers of as many ids: their growth too is what the machine's caches give.
// - Application::IsICOFilterOut of every member of a reuse tree whose nodes hold 100 members
//   each.
// - A specification with an attribute relationship at every class, 1,000 to 100,000 of them:
//   the routing side's ApplyFilter recording its relationship nodes, and IsFolderFilterOut of
//   every class, each asking whether the specification holds relationships there or below.
//   Beside them the same work in bare containers of the same ids (a copy of the list and an
//   index built; two hash look-ups per class), whose own growth is what the machine's caches
//   give any hash look-up over that many ids.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "BenchApplication.h"
#include "host/reference/HostApplication.h"
#include "host/routing/ReuseLibraryDatabase.h"

namespace {

using nlohmann::ordered_json;
using ReusoBench::BenchApplication;
using Vantor::UString;

constexpr int kGroup = 100;

std::string Numbered(const char* prefix, int number) {
    return prefix + std::to_string(number);
}

// The group classes hold kGroup - 1 classes each, so that every group is kGroup classes.
std::string GroupClass(int group) {
    return Numbered("PID_GROUP_", group);
}
std::string LeafClass(int group, int leaf) {
    return GroupClass(group) + "_" + std::to_string(leaf);
}

// The routing section: CS150 current, with its relationships at these library nodes.
ordered_json Specification(ordered_json tree, ordered_json relationships) {
    return {{"currentSpecification", "CS150"},
            {"currentDiscipline", 1},
            {"libraryRootClassId", "PID_ROOT"},
            {"specifications",
             {{{"name", "CS150"},
               {"disciplines", {1}},
               {"relationships", std::move(relationships)},
               {"tree", std::move(tree)}}}}};
}

// The library nodes that the specification relates in a classification without
// relatedEverywhere.
std::vector<std::string> RelatedNodes() {
    return {"ROUTING_PART_LIBRARY_ROOT_ID", "PID_PIPE_STOCK", GroupClass(0)};
}

// The hidden classes of the folder filter's application: the first leaf of ten groups.
std::vector<std::string> HiddenClassIds() {
    std::vector<std::string> hidden;
    for (int group = 1; group <= 10; ++group) {
        hidden.push_back(LeafClass(group, 1));
    }
    return hidden;
}

// classes classes: the root, the pipe stocks with ten subclasses, and groups of kGroup. The
// specification relates the library root, the pipe stocks and the first group, or with
// relatedEverywhere the library root and every class. treeIds, when given, receives the ids
// of the reuse tree's nodes.
ordered_json Classification(int classes, std::vector<std::string>& ids,
                            bool relatedEverywhere = false,
                            std::vector<std::string>* treeIds = nullptr) {
    ordered_json list = ordered_json::array(
        {{{"id", "PID_ROOT"}}, {{"id", "PID_PIPE_STOCK"}, {"parents", {"PID_ROOT"}}}});
    ids = {"PID_ROOT", "PID_PIPE_STOCK"};
    for (int leaf = 0; leaf < 10; ++leaf) {
        list.push_back(
            {{"id", Numbered("PID_PIPE_STOCK_", leaf)}, {"parents", {"PID_PIPE_STOCK"}}});
        ids.push_back(Numbered("PID_PIPE_STOCK_", leaf));
    }
    ordered_json treeChildren = ordered_json::array({{{"id", "PID_PIPE_STOCK"}}});
    for (int group = 0; static_cast<int>(ids.size()) < classes; ++group) {
        list.push_back({{"id", GroupClass(group)}, {"parents", {"PID_ROOT"}}});
        ids.push_back(GroupClass(group));
        ordered_json leaves = ordered_json::array();
        for (int leaf = 1; leaf < kGroup && static_cast<int>(ids.size()) < classes; ++leaf) {
            list.push_back({{"id", LeafClass(group, leaf)}, {"parents", {GroupClass(group)}}});
            ids.push_back(LeafClass(group, leaf));
            leaves.push_back({{"id", LeafClass(group, leaf)}});
        }
        if (group % 2 == 0) {
            treeChildren.push_back({{"id", GroupClass(group)}, {"children", leaves}});
            if (treeIds != nullptr) {
                treeIds->push_back(GroupClass(group));
                for (const auto& leaf : leaves) {
                    treeIds->push_back(leaf["id"].get<std::string>());
                }
            }
        }
    }
    if (treeIds != nullptr) {
        treeIds->insert(treeIds->end(), {"PID_ROOT", "PID_PIPE_STOCK"});
    }
    ordered_json relationships = RelatedNodes();
    if (relatedEverywhere) {
        relationships = ordered_json::array({"ROUTING_PART_LIBRARY_ROOT_ID"});
        for (const std::string& id : ids) {
            relationships.push_back(id);
        }
    }
    return {{"serverVersion", {5, 3, 0}},
            {"classes", list},
            {"routing", Specification({{"id", "PID_ROOT"}, {"children", treeChildren}},
                                      std::move(relationships))}};
}

// members members in classes of kGroup, every class a node of the tree holding them all.
ordered_json ReuseTree(int members, std::vector<UString>& ids) {
    ordered_json classes = ordered_json::array(
        {{{"id", "PID_ROOT"}}, {{"id", "PID_PIPE_STOCK"}, {"parents", {"PID_ROOT"}}}});
    ordered_json objects = ordered_json::array();
    ordered_json nodes = ordered_json::array();
    for (int first = 0; first < members; first += kGroup) {
        const std::string classId = ReusoBench::ClassId(first / kGroup);
        classes.push_back({{"id", classId}, {"parents", {"PID_ROOT"}}});
        ordered_json nodeMembers = ordered_json::array();
        for (int member = first; member < first + kGroup && member < members; ++member) {
            objects.push_back({{"class", classId}, {"id", ReusoBench::ObjectId(member)}});
            nodeMembers.push_back(ReusoBench::SymbolId(member).utf8());
            ids.push_back(ReusoBench::SymbolId(member));
        }
        nodes.push_back({{"id", classId}, {"members", nodeMembers}});
    }
    return {{"serverVersion", {5, 3, 0}},
            {"classes", classes},
            {"objects", objects},
            {"routing", Specification({{"id", "PID_ROOT"}, {"children", nodes}},
                                      {"ROUTING_PART_LIBRARY_ROOT_ID"})}};
}

// Loads the snapshot of one size, activates the routing side (once for the process) and
// makes the specification current.
template <typename Make>
void UseLibrary(const std::string& kind, int size, Make make) {
    static std::map<std::string, std::unique_ptr<ReusoBench::ScratchDirectory>> scratches;
    auto& scratch = scratches[kind + std::to_string(size)];
    if (scratch == nullptr) {
        scratch = std::make_unique<ReusoBench::ScratchDirectory>("reuso-filter-bench");
    }
    Vantor::Reference::HostApplication::SetManagedMode(true);
    ReusoBench::UseSnapshot(*scratch, make);
    static bool activated = [] {
        BenchApplication app;
        return app.Navigator().Activate();
    }();
    (void)activated;
    Vantor::Routing::ReuseLibraryDatabase::Get()->SetCurrentSpecification("CS150");
}

void FolderFilter(benchmark::State& state) {
    const int authoringType = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    std::vector<std::string> ids;
    UseLibrary("classes", size, [&] { return Classification(size, ids); });
    if (ids.empty()) {
        Classification(size, ids);
    }
    BenchApplication app;
    app.SetAuthoringType(authoringType);
    app.pipeStockClassIds = {"PID_PIPE_STOCK"};
    app.teeClassIds = {GroupClass(1)};
    for (const std::string& id : HiddenClassIds()) {
        app.hiddenClassIds.push_back(id);
    }
    const std::vector<UString> folders(ids.begin(), ids.end());
    int hidden = 0;
    for (auto _ : state) {
        hidden = 0;
        for (const UString& folder : folders) {
            int type = 0;
            bool relationship = false;
            hidden += app.Navigator().IsFolderFilterOut(folder, &type, &relationship) ? 1 : 0;
        }
    }
    state.counters["folders"] = static_cast<double>(folders.size());
    state.counters["hidden"] = hidden;
}

void ObjectFilter(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<UString> ids;
    UseLibrary("members", size, [&] { return ReuseTree(size, ids); });
    if (ids.empty()) {
        ordered_json unused = ReuseTree(size, ids);
    }
    BenchApplication app;
    int hidden = 0;
    for (auto _ : state) {
        hidden = 0;
        for (const UString& id : ids) {
            hidden += app.Navigator().IsICOFilterOut(id) ? 1 : 0;
        }
    }
    state.counters["members"] = static_cast<double>(ids.size());
    state.counters["hidden"] = hidden;
}

// The ids of a classification of size classes with a relationship at every class.
std::vector<UString> UseRelatedEverywhere(int size) {
    std::vector<std::string> ids;
    UseLibrary("related", size, [&] { return Classification(size, ids, true); });
    if (ids.empty()) {
        Classification(size, ids, true);
    }
    return {ids.begin(), ids.end()};
}

// The filter run that a specification change starts, without the navigator's walk (as while
// a change made without refresh is announced): the relationship nodes are recorded anew.
void RelationshipNodes(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    UseRelatedEverywhere(size);
    BenchApplication app;
    app.applyNavigatorFilter = false;
    for (auto _ : state) {
        app.Routing().ApplyFilter();
    }
    state.counters["relationships"] = size + 1;
}

// The bare form of recording: the list copied, each id copied into a new list beside an index.
void BareRelationshipNodes(benchmark::State& state) {
    const std::vector<UString> relationships =
        UseRelatedEverywhere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::vector<UString> copied = relationships;
        std::vector<UString> nodes;
        std::unordered_map<UString, std::size_t, UString::Hash> positions;
        for (const UString& relationship : copied) {
            UString node = relationship;
            if (positions.try_emplace(node, nodes.size()).second) {
                nodes.push_back(std::move(node));
            }
        }
        benchmark::DoNotOptimize(nodes.data());
    }
}

void RelatedFolderFilter(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const std::vector<UString> folders = UseRelatedEverywhere(size);
    BenchApplication app;
    app.applyNavigatorFilter = false;
    app.Routing().ApplyFilter();
    int related = 0;
    for (auto _ : state) {
        related = 0;
        for (const UString& folder : folders) {
            int type = 0;
            bool relationship = false;
            app.Navigator().IsFolderFilterOut(folder, &type, &relationship);
            related += relationship ? 1 : 0;
        }
    }
    state.counters["folders"] = static_cast<double>(folders.size());
    state.counters["related"] = related;
}

// The bare form of a folder's question: its node in the tree and its relationships, each a
// hash look-up among as many ids.
void BareFolderLookUps(benchmark::State& state) {
    const std::vector<UString> folders = UseRelatedEverywhere(static_cast<int>(state.range(0)));
    std::unordered_map<UString, int, UString::Hash> nodes;
    std::unordered_map<UString, int, UString::Hash> relationships;
    for (const UString& folder : folders) {
        nodes.emplace(folder, 1);
    }
    for (const UString& folder : folders) {
        relationships.emplace(folder, 1);
    }
    for (auto _ : state) {
        int found = 0;
        for (const UString& folder : folders) {
            found += static_cast<int>(nodes.count(folder) + relationships.count(folder));
        }
        benchmark::DoNotOptimize(found);
    }
}

// The bare form of a folder's question at authoring types -1 and 0: the hidden classes
// scanned, then for a shown folder its node in the reuse tree, the relationships at it and
// the parents of the related nodes, each a hash look-up (the tree's among as many ids as the
// tree has nodes). The containers hold texts of their own, as the tree and the
// specification hold theirs.
void BareFolderFilterLookUps(benchmark::State& state) {
    std::vector<std::string> ids;
    std::vector<std::string> treeIds;
    const ordered_json unused =
        Classification(static_cast<int>(state.range(0)), ids, false, &treeIds);
    const std::vector<UString> folders(ids.begin(), ids.end());
    const auto own = [](const std::vector<std::string>& texts) {
        std::unordered_set<UString, UString::Hash> set;
        for (const std::string& text : texts) {
            set.insert(UString(text));
        }
        return set;
    };
    const std::unordered_set<UString, UString::Hash> nodes = own(treeIds);
    const std::unordered_set<UString, UString::Hash> related = own(RelatedNodes());
    const std::unordered_set<UString, UString::Hash> parentsOfRelated = own({"PID_ROOT"});
    const std::vector<std::string> hiddenTexts = HiddenClassIds();
    const std::vector<UString> hidden(hiddenTexts.begin(), hiddenTexts.end());
    for (auto _ : state) {
        int found = 0;
        for (const UString& folder : folders) {
            if (std::find(hidden.begin(), hidden.end(), folder) != hidden.end()) {
                ++found;
                continue;
            }
            found += static_cast<int>(nodes.count(folder) + related.count(folder) +
                                      parentsOfRelated.count(folder));
        }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(FolderFilter)
    ->ArgsProduct({{-1, 0, 1}, {1000, 10000, 100000}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ObjectFilter)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RelationshipNodes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareRelationshipNodes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RelatedFolderFilter)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BareFolderFilterLookUps)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BareFolderLookUps)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

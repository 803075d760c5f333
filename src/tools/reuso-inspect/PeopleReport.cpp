#include "PeopleReport.h"

#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "DomainWords.h"
#include "JsonMembers.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Configuration members that only one mode fills (the others both modes fill).
const std::set<std::string> kManagedMembers = {
    "classificationRootId",     "symbolNameAttributeId", "proxyAttributeId",
    "lineTypeFolderIds",        "pipeStockClassIds",     "overStockClassIds",
    "pipeStockNameAttributeId", "teeClassIds",           "nozzleClassIds",
    "instrumentationClassIds",  "pipeSpecQuarnFolder",   "defaultSpecification",
    "hiddenClassIds",           "symbolDatasetType",
};
const std::set<std::string> kNativeMembers = {
    "libraryDir", "lineTypeDirs", "teeDirs", "nozzleDirs", "instrumentationDirs",
};

// A member shown under another key, so that it is labelled in the domain's words.
const std::pair<const char*, const char*> kRelabelled[] = {
    {"listenersTold", "changeAnnounced"},
    {"instrumentations", "instrumentationSymbols"},
    {"classification", "opened"},
};

// Members for scripts only: the host's placement button (beside it "placement" says what it
// places) and the navigator's expansion mode; the command's note, which is said apart.
const std::set<std::string> kForScriptsOnly = {"activatedButton", "note"};

ordered_json Words(const std::string& key, const ordered_json& value) {
    if (key == "memberViewSymbolTypes" && value.is_number_integer()) {
        return SymbolTypeName(value.get<int>());
    }
    if (key == "authoringType" && value.is_number_integer()) {
        return AuthoringTypeName(value.get<int>());
    }
    if (key == "classification" && value.is_boolean()) {
        return value.get<bool>() ? "the classification" : "the library folder";
    }
    return value;
}

std::string ShownKey(const std::string& key) {
    for (const auto& [from, to] : kRelabelled) {
        if (key == from) {
            return to;
        }
    }
    return key;
}

bool LeftOut(const std::string& key, const ordered_json& value) {
    // An expansion's mode is a number; the tree's "mode" ("native", "managed") is a word.
    return kForScriptsOnly.count(key) > 0 || (key == "mode" && value.is_number());
}

ordered_json InWords(const ordered_json& value);

// Each member in words; a code with a word beside it ("symbolType" and "symbolTypeName") is
// shown as the word under the code's label. A tree is drawn as it is (TreeText.h).
//
// A listing is an object of one member per item, so the members are found through an index
// of their own: ordered_json looks a key up among all the members, which made a listing of n
// items cost n² comparisons (a million-object library's pipe stocks: minutes).
ordered_json ObjectInWords(const ordered_json& object) {
    std::unordered_map<std::string_view, const ordered_json*> members;
    members.reserve(object.size());
    for (const auto& [key, value] : object.items()) {
        members.emplace(key, &value);
    }
    const auto member = [&members](const std::string& key) -> const ordered_json* {
        const auto found = members.find(key);
        return found != members.end() ? found->second : nullptr;
    };
    ordered_json shown = ordered_json::object();
    std::unordered_set<std::string> shownKeys;
    for (const auto& [key, value] : object.items()) {
        if (LeftOut(key, value) || (key.size() > 4 && key.ends_with("Name") &&
                                    member(key.substr(0, key.size() - 4)) != nullptr)) {
            continue;
        }
        const ordered_json* word = member(key + "Name");
        ordered_json words = key == "tree" ? value : InWords(Words(key, word ? *word : value));
        std::string label = ShownKey(key);
        // A relabelled member may meet a member of that label: the later one's words win.
        if (shownKeys.insert(label).second) {
            AppendDistinctMember(shown, std::move(label), std::move(words));
        } else {
            shown[label] = std::move(words);
        }
    }
    return shown;
}

ordered_json InWords(const ordered_json& value) {
    if (value.is_object()) {
        return ObjectInWords(value);
    }
    if (value.is_array()) {
        ordered_json shown = ordered_json::array();
        for (const ordered_json& element : value) {
            shown.push_back(InWords(element));
        }
        return shown;
    }
    return value;
}

// A list entry that the application holds twice (a tee folder that TEE_DIR and PID_TEE_DIR both
// name) says so where it comes again.
void MarkRepeats(ordered_json& list) {
    std::set<std::string> seen;
    for (ordered_json& entry : list) {
        if (entry.is_string() && !seen.insert(entry.get<std::string>()).second) {
            entry = entry.get<std::string>() + " (again)";
        }
    }
}

void ShowModeMembers(ordered_json& configuration, bool managed) {
    const std::set<std::string>& otherMode = managed ? kNativeMembers : kManagedMembers;
    ordered_json shown = ordered_json::object();
    for (auto& [key, value] : configuration.items()) {
        if (otherMode.count(key) == 0) {
            if (value.is_array()) {
                MarkRepeats(value);
            }
            shown[key] = std::move(value);
        }
    }
    configuration = std::move(shown);
}

void MarkMainObject(ordered_json& report) {
    const auto main = report.find("mainSymbolId");
    if (main == report.end()) {
        return;
    }
    ordered_json& ids = report["symbolIds"];
    if (main->is_string() && !ids.empty() && ids[0] == *main) {
        ids[0] = ids[0].get<std::string>() + " (main object)";
    }
    report.erase(main);
}

}  // namespace

ordered_json ReportForPeople(const std::string& command, bool managed, ordered_json& report) {
    // The tree is drawn as it is: it moves over instead of being copied.
    ordered_json tree;
    if (const auto found = report.find("tree"); found != report.end()) {
        tree = std::move(*found);
    }
    ordered_json shown = InWords(report);
    if (!tree.is_null()) {
        shown["tree"] = std::move(tree);
    }
    if (command == "attributes" || command == "connection-line-types") {
        if (shown.value("discipline", "x").empty()) {
            shown["discipline"] = "all disciplines";
        }
    } else if (command == "config") {
        ShowModeMembers(shown, managed);
    } else if (command == "equipment-ids") {
        MarkMainObject(shown);
    }
    return shown;
}

}  // namespace ReusoInspect

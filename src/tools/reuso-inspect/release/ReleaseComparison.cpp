#include "ReleaseComparison.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <unordered_map>

namespace ReusoInspect {

namespace {

using nlohmann::json;

// How a kind depends on the specifications.
enum class BySpecification {
    No,
    KeyFirst,        // the key's first text is a specification name
    VisibilityField  // the value's "visibility" maps specification names
};

struct KindRule {
    const char* name;
    BySpecification bySpecification = BySpecification::No;
    bool valueCompared = true;  // false: only the key tells an item (findings)
    bool onlyWhenHeld = false;  // compared only when a view holds the kind (findings)
};

constexpr KindRule kRules[] = {
    {"symbols", BySpecification::VisibilityField},
    {"lineTypes"},
    {"connectionLineTypes"},
    {"pipeStocks", BySpecification::KeyFirst},
    {"overStocks"},
    {"portEquipments"},
    {"instrumentations"},
    {"pipeSpecifications"},
    {"configuration"},
    {"disciplines"},
    {"findings", BySpecification::No, false, true},
};

const KindRule& RuleOf(const std::string& name) {
    for (const KindRule& rule : kRules) {
        if (name == rule.name) {
            return rule;
        }
    }
    throw std::logic_error("no rule for the kind " + name);
}

// One text for a key: each part with its length before it, so that no two keys meet.
std::string Joined(const std::vector<std::string>& key) {
    std::string joined;
    for (const std::string& part : key) {
        joined += std::to_string(part.size()) + ":" + part;
    }
    return joined;
}

const json& Member(const json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) {
        throw std::runtime_error("the release view has no " + where + name);
    }
    return object.at(name);
}

std::vector<ReleaseItem> ItemsOf(const json& view, const char* kind) {
    const json& kinds = Member(view, "kinds", "");
    std::vector<ReleaseItem> items;
    if (!kinds.contains(kind)) {
        return items;
    }
    const json& list = kinds.at(kind);
    if (!list.is_array()) {
        throw std::runtime_error(std::string("the release view's kinds.") + kind + " is no list");
    }
    items.reserve(list.size());
    for (const json& item : list) {
        const json& key = Member(item, "key", std::string("kinds.") + kind + "[].");
        if (!key.is_array() || !std::all_of(key.begin(), key.end(),
                                            [](const json& part) { return part.is_string(); })) {
            throw std::runtime_error(std::string("the release view's kinds.") + kind +
                                     "[].key is no list of texts");
        }
        items.push_back({key.get<std::vector<std::string>>(), item.value("value", json())});
    }
    return items;
}

class KindComparison {
public:
    KindComparison(const KindRule& rule, const std::set<std::string>& common)
        : rule(rule), common(common) {}

    KindDifference Compare(const ReleaseKind& kind, std::vector<ReleaseItem> olds,
                           std::vector<ReleaseItem> news) const {
        KindDifference difference{&kind, {}, {}, {}};
        std::unordered_map<std::string, std::size_t> oldIndex;
        for (std::size_t i = 0; i < olds.size(); ++i) {
            if (Compared(olds[i])) {
                oldIndex.emplace(Joined(olds[i].key), i);
            }
        }
        std::vector<bool> matched(olds.size(), false);
        for (ReleaseItem& item : news) {
            if (!Compared(item)) {
                continue;
            }
            const auto found = oldIndex.find(Joined(item.key));
            if (found == oldIndex.end()) {
                difference.added.push_back(std::move(item));
                continue;
            }
            matched[found->second] = true;
            json before = Restricted(olds[found->second].value);
            json after = Restricted(item.value);
            if (rule.valueCompared && before != after) {
                std::vector<std::string> fields = FieldsThatDiffer(before, after);
                difference.changed.push_back(
                    {std::move(item.key), std::move(fields), std::move(before), std::move(after)});
            }
        }
        for (std::size_t i = 0; i < olds.size(); ++i) {
            if (!matched[i] && Compared(olds[i])) {
                difference.removed.push_back(std::move(olds[i]));
            }
        }
        return difference;
    }

private:
    // Items of a specification that one of the views does not have are left to the
    // specifications' own kind.
    bool Compared(const ReleaseItem& item) const {
        return rule.bySpecification != BySpecification::KeyFirst ||
               (!item.key.empty() && common.count(item.key.front()) > 0);
    }

    json Restricted(const json& value) const {
        if (rule.bySpecification != BySpecification::VisibilityField || !value.is_object() ||
            !value.contains("visibility") || !value.at("visibility").is_object()) {
            return value;
        }
        json restricted = value;
        json& visibility = restricted["visibility"];
        for (auto entry = visibility.begin(); entry != visibility.end();) {
            entry = common.count(entry.key()) > 0 ? std::next(entry) : visibility.erase(entry);
        }
        return restricted;
    }

    static std::vector<std::string> FieldsThatDiffer(const json& before, const json& after) {
        std::vector<std::string> fields;
        if (!before.is_object() || !after.is_object()) {
            return fields;
        }
        for (const auto& [name, value] : after.items()) {
            if (!before.contains(name) || before.at(name) != value) {
                fields.push_back(name);
            }
        }
        for (const auto& [name, value] : before.items()) {
            if (!after.contains(name)) {
                fields.push_back(name);
            }
        }
        return fields;
    }

    const KindRule& rule;
    const std::set<std::string>& common;
};

std::vector<std::string> SpecificationsOf(const json& view) {
    const json& list = Member(view, "specifications", "");
    if (!list.is_array()) {
        throw std::runtime_error("the release view's specifications is no list");
    }
    return list.get<std::vector<std::string>>();
}

bool HoldsKind(const json& view, const char* kind) {
    return Member(view, "kinds", "").contains(kind);
}

}  // namespace

const std::vector<ReleaseKind>& ReleaseKinds() {
    static const std::vector<ReleaseKind> kinds = {
        {"symbols", "Symbols", {"id"}},
        {"lineTypes", "Line types", {"id"}},
        {"connectionLineTypes", "Connection line types", {"discipline", "id"}},
        {"pipeStocks", "Pipe stocks", {"specification", "discipline", "id"}},
        {"overStocks", "Over stocks", {"id"}},
        {"portEquipments", "Port equipments", {"id"}},
        {"instrumentations", "Instrumentation", {"id"}},
        {"pipeSpecifications", "Pipe specifications", {"name"}},
        {"configuration", "Configuration", {"member"}},
        {"disciplines", "Disciplines", {"name"}},
        {"findings", "Check findings", {"severity", "code", "file", "message"}},
    };
    return kinds;
}

ReleaseDifference ReleaseDifference::Between(const json& oldView, const json& newView) {
    ReleaseDifference difference;
    const std::vector<std::string> newSpecifications = SpecificationsOf(newView);
    for (const std::string& name : SpecificationsOf(oldView)) {
        if (std::find(newSpecifications.begin(), newSpecifications.end(), name) !=
            newSpecifications.end()) {
            difference.specifications.push_back(name);
        }
    }
    const std::set<std::string> common(difference.specifications.begin(),
                                       difference.specifications.end());
    for (const ReleaseKind& kind : ReleaseKinds()) {
        const KindRule& rule = RuleOf(kind.name);
        if (rule.onlyWhenHeld && !HoldsKind(oldView, kind.name) && !HoldsKind(newView, kind.name)) {
            continue;
        }
        difference.kinds.push_back(
            KindComparison(rule, common)
                .Compare(kind, ItemsOf(oldView, kind.name), ItemsOf(newView, kind.name)));
    }
    return difference;
}

bool ReleaseDifference::Differs() const {
    return std::any_of(kinds.begin(), kinds.end(),
                       [](const KindDifference& kind) { return !kind.Empty(); });
}

}  // namespace ReusoInspect

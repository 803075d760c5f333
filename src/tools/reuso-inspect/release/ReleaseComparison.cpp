/*
 * Compares two release views and collects, for each kind, the added, removed and changed items.
 * Between first works out which specifications both views have, then takes the kinds in the order
 * of ReleaseKinds() and looks up in kRules how each is to be compared. ItemsOf checks the shape of
 * the items and gives each a joined key, by which KindComparison matches them. While comparing,
 * items are only pointers into the views; what ends up in the result is copied, so the views may
 * go afterwards.
 */
#include "ReleaseComparison.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace ReusoInspect {

namespace {

using nlohmann::json;

// How a kind depends on the specifications.
enum class BySpecification {
    // Every item of the kind is compared, whatever specifications the views have.
    No,
    KeyFirst,        // the key's first text is a specification name
    VisibilityField  // the value's "visibility" maps specification names
};

struct KindRule {
    const char* name;
    // The defaults describe the ordinary kind, so a row of kRules only states where it departs
    // from them.
    BySpecification bySpecification = BySpecification::No;
    bool valueCompared = true;  // false: only the key tells an item (findings)
    bool onlyWhenHeld = false;  // compared only when a view holds the kind (findings)
};

// Each name in ReleaseKinds() needs a row here, since RuleOf throws for a kind without one. A new
// kind has to be added to both tables.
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
    // A missing row is a mistake in the tables and not in a view, hence logic_error where bad
    // views give runtime_error.
    throw std::logic_error("no rule for the kind " + name);
}

// Returns a reference into object, so the view must outlive it. The where text is put before the
// name in the message.
const json& Member(const json& object, const char* name, const std::string& where) {
    if (!object.is_object() || !object.contains(name)) {
        throw std::runtime_error("the release view has no " + where + name);
    }
    return object.at(name);
}

// An item of a view, its value where the view holds it.
struct ViewItem {
    std::string joined;  // the key as one text
    // Points into the view, which must stay alive and unchanged while the item is in use.
    const json* item;
};

// One text for a key: each part with its length before it, so that no two keys meet.
std::string Joined(const json& key) {
    std::string joined;
    joined.reserve(32);
    for (const json& part : key) {
        const std::string& text = part.get_ref<const std::string&>();
        // The key "ab", "c" becomes "2:ab1:c" and the key "a", "bc" becomes "1:a2:bc", whereas
        // plain joining would give "abc" for both.
        joined += std::to_string(text.size()) + ":" + text;
    }
    return joined;
}

std::vector<ViewItem> ItemsOf(const json& view, const char* kind) {
    const json& kinds = Member(view, "kinds", "");
    std::vector<ViewItem> items;
    // A kind the view lacks counts as an empty list. If only the new view holds it, all its
    // compared items are reported as added.
    if (!kinds.contains(kind)) {
        return items;
    }
    const json& list = kinds.at(kind);
    if (!list.is_array()) {
        throw std::runtime_error(std::string("the release view's kinds.") + kind + " is no list");
    }
    items.reserve(list.size());
    for (const json& item : list) {
        // An item that is no object gets end() as well, so both cases end in the same error below.
        const auto key = item.is_object() ? item.find("key") : item.end();
        if (key == item.end()) {
            throw std::runtime_error(std::string("the release view has no kinds.") + kind +
                                     "[].key");
        }
        // Checked before Joined runs, because its get_ref throws the JSON library's own error for
        // a part that is no string.
        if (!key->is_array() || !std::all_of(key->begin(), key->end(),
                                             [](const json& part) { return part.is_string(); })) {
            throw std::runtime_error(std::string("the release view's kinds.") + kind +
                                     "[].key is no list of texts");
        }
        items.push_back({Joined(*key), &item});
    }
    return items;
}

// An item without a "value" reads as null, so it equals one whose value is null.
const json& ValueOf(const ViewItem& item) {
    static const json kNone;
    const auto value = item.item->find("value");
    return value == item.item->end() ? kNone : *value;
}

ReleaseItem Copied(const ViewItem& item) {
    return {item.item->at("key").get<std::vector<std::string>>(), ValueOf(item)};
}

// Compares the items of one kind under one rule. It keeps references to the rule and to the common
// specifications, so both must outlive it.
class KindComparison {
public:
    KindComparison(const KindRule& rule, const std::set<std::string>& common)
        : rule(rule), common(common) {}

    // Indexes the old items by key and then walks the new ones, which puts added and changed items
    // in the new view's order. Old items that no new one matched are collected last, in the old
    // view's order.
    KindDifference Compare(const ReleaseKind& kind, const std::vector<ViewItem>& olds,
                           const std::vector<ViewItem>& news) const {
        KindDifference difference{&kind, {}, {}, {}};
        // The index holds views of the joined texts in olds, so olds must not change while the
        // index is in use.
        std::unordered_map<std::string_view, std::size_t> oldIndex;
        for (std::size_t i = 0; i < olds.size(); ++i) {
            if (Compared(olds[i])) {
                // emplace keeps the first of several old items with the same key. The later ones
                // are never marked as matched and end up among the removed.
                oldIndex.emplace(olds[i].joined, i);
            }
        }
        std::vector<bool> matched(olds.size(), false);
        for (const ViewItem& item : news) {
            if (!Compared(item)) {
                continue;
            }
            const auto found = oldIndex.find(item.joined);
            if (found == oldIndex.end()) {
                difference.added.push_back(Copied(item));
                continue;
            }
            matched[found->second] = true;
            const json& before = ValueOf(olds[found->second]);
            const json& after = ValueOf(item);
            // Without valueCompared a match ends here: a finding whose line moved from 10 to 12 is
            // no change.
            if (rule.valueCompared && !SameUnderCommonSpecifications(before, after)) {
                ReleaseChange change{Copied(item).key, {}, Restricted(before), Restricted(after)};
                // Taken from the restricted copies, so "visibility" is named only if it differs
                // under a common specification.
                change.fields = FieldsThatDiffer(change.before, change.after);
                difference.changed.push_back(std::move(change));
            }
        }
        for (std::size_t i = 0; i < olds.size(); ++i) {
            if (!matched[i] && Compared(olds[i])) {
                difference.removed.push_back(Copied(olds[i]));
            }
        }
        return difference;
    }

private:
    // Items of a specification that one of the views does not have are left to the
    // specifications' own kind.
    bool Compared(const ViewItem& item) const {
        // If the old view has specifications A and B and the new one B and C, only items whose key
        // starts with B are compared; those of A and C show up neither as removed nor as added. An
        // empty key names no specification and is left out too.
        if (rule.bySpecification != BySpecification::KeyFirst) {
            return true;
        }
        const json& key = item.item->at("key");
        return !key.empty() && common.count(key.front().get_ref<const std::string&>()) > 0;
    }

    bool HasVisibility(const json& value) const {
        return rule.bySpecification == BySpecification::VisibilityField && value.is_object() &&
               value.contains("visibility") && value.at("visibility").is_object();
    }

    // Equal but for what the visibility says under specifications one side lacks; without a
    // copy, since nearly every item is.
    bool SameUnderCommonSpecifications(const json& before, const json& after) const {
        // If one side has no visibility object there is nothing to restrict on it, and the values
        // must be equal as a whole.
        if (!HasVisibility(before) || !HasVisibility(after)) {
            return before == after;
        }
        // With equal sizes, finding each old name on the new side proves that the names are the
        // same, so no second walk over the new members is needed.
        if (before.size() != after.size()) {
            return false;
        }
        for (const auto& [name, value] : before.items()) {
            const auto other = after.find(name);
            if (other == after.end()) {
                return false;
            }
            if (name != "visibility" && value != *other) {
                return false;
            }
        }
        const json& oldVisibility = before.at("visibility");
        const json& newVisibility = after.at("visibility");
        for (const std::string& specification : common) {
            const auto oldState = oldVisibility.find(specification);
            const auto newState = newVisibility.find(specification);
            const bool oldHas = oldState != oldVisibility.end();
            // The states differ when only one side has the specification, or when both have it
            // with different values. With A as the only common one, {"A": 1, "B": 2} and {"A": 1,
            // "C": 3} count as the same.
            if (oldHas != (newState != newVisibility.end()) || (oldHas && *oldState != *newState)) {
                return false;
            }
        }
        return true;
    }

    // Drops the visibility entries of specifications that are not common: {"A": 1, "B": 2} becomes
    // {"A": 1} when only A is. A value without a visibility object is returned as it is.
    json Restricted(const json& value) const {
        if (!HasVisibility(value)) {
            return value;
        }
        json restricted = value;
        json& visibility = restricted["visibility"];
        for (auto entry = visibility.begin(); entry != visibility.end();) {
            // erase invalidates the iterator and returns the next one, so the loop advances here
            // and not in its head.
            entry = common.count(entry.key()) > 0 ? std::next(entry) : visibility.erase(entry);
        }
        return restricted;
    }

    // Lists the names that are new or differ first, then those only the old value has. The result
    // is empty unless both values are objects, which FieldChanges reads as a change of the whole
    // value.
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
    // Static because each KindDifference keeps a pointer to its ReleaseKind. The key names follow
    // the order of the texts in a view's keys.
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
    // The set serves the lookups, while the vector keeps the old view's order for the report.
    const std::set<std::string> common(difference.specifications.begin(),
                                       difference.specifications.end());
    for (const ReleaseKind& kind : ReleaseKinds()) {
        const KindRule& rule = RuleOf(kind.name);
        // If just one view holds the findings, the kind is still compared, and its findings all
        // show as added or all as removed.
        if (rule.onlyWhenHeld && !HoldsKind(oldView, kind.name) && !HoldsKind(newView, kind.name)) {
            continue;
        }
        // The item lists are temporaries that live until this statement ends; the stored result
        // holds no pointer into them.
        difference.kinds.push_back(
            KindComparison(rule, common)
                .Compare(kind, ItemsOf(oldView, kind.name), ItemsOf(newView, kind.name)));
    }
    return difference;
}

bool ReleaseDifference::Differs() const {
    // Only the kinds decide. A specification that one view lacks counts through the items it
    // changes, not through the list of names.
    return std::any_of(kinds.begin(), kinds.end(),
                       [](const KindDifference& kind) { return !kind.Empty(); });
}

}  // namespace ReusoInspect

/*
 * Turns a finished ReleaseDifference into either a JSON document or lines of text; it compares no
 * views itself. Both reports walk difference.kinds in its stored order. The JSON path copies
 * values as they are, while the text path sends names, keys and values through ReadableText.h in
 * the form for people. In the text, a changed item is first split by FieldChanges into one line
 * per differing member, and ValueText and QuotedText then render the parts as JSON on a single
 * line.
 */
#include "DiffReport.h"

#include <algorithm>
#include <cctype>

#include "ReadableText.h"

namespace ReusoInspect {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// Pairs the key's texts with the kind's key names by position and stops at the shorter list. A
// pipeStocks key of "A", "B", "C" becomes {"specification": "A", "discipline": "B", "id": "C"}.
ordered_json Keyed(const ReleaseKind& kind, const std::vector<std::string>& key) {
    ordered_json item = ordered_json::object();
    for (std::size_t i = 0; i < kind.keyNames.size() && i < key.size(); ++i) {
        item[kind.keyNames[i]] = key[i];
    }
    return item;
}

ordered_json SideDocument(const DiffSide& side) {
    ordered_json document = {{"profile", side.profile}};
    // The work tree is tested first and gets an explicit null revision. A side that is neither a
    // work tree nor a commit keeps its profile alone.
    if (side.workTree) {
        document["revision"] = nullptr;
        document["workTree"] = true;
    } else if (!side.commit.empty()) {
        document["revision"] = side.revision;
        document["commit"] = side.commit;
    }
    return document;
}

ordered_json KindDocument(const KindDifference& difference) {
    const ReleaseKind& kind = *difference.kind;
    ordered_json added = ordered_json::array();
    ordered_json removed = ordered_json::array();
    ordered_json changed = ordered_json::array();
    // The pairs hold pointers, so one loop fills both arrays without copying the item lists.
    for (const auto& [items, list] :
         {std::pair{&difference.added, &added}, std::pair{&difference.removed, &removed}}) {
        for (const ReleaseItem& item : *items) {
            ordered_json entry = Keyed(kind, item.key);
            entry["value"] = ordered_json(item.value);
            list->push_back(std::move(entry));
        }
    }
    for (const ReleaseChange& change : difference.changed) {
        ordered_json entry = Keyed(kind, change.key);
        entry["fields"] = change.fields;
        entry["before"] = ordered_json(change.before);
        entry["after"] = ordered_json(change.after);
        changed.push_back(std::move(entry));
    }
    return {{"added", added}, {"removed", removed}, {"changed", changed}};
}

bool IsFindings(const ReleaseKind& kind) {
    // The name is a C string, so it is wrapped to compare its characters; a bare == would compare
    // addresses.
    return std::string_view(kind.name) == "findings";
}

std::string Count(std::size_t count, const char* what) {
    return std::to_string(count) + " " + what;
}

std::string Summary(const KindDifference& difference) {
    if (difference.Empty()) {
        return "no change";
    }
    // Findings are matched by key alone, so their changed list stays empty and a count of it would
    // say nothing.
    if (IsFindings(*difference.kind)) {
        return Count(difference.added.size(), "new") + ", " +
               Count(difference.removed.size(), "gone");
    }
    return Count(difference.added.size(), "added") + ", " +
           Count(difference.removed.size(), "removed") + ", " +
           Count(difference.changed.size(), "changed");
}

bool IsWord(const std::string& name) {
    // std::isalnum is undefined for negative values, hence the unsigned char parameter. An empty
    // name is no word, so FieldText shows it as a quoted empty string instead of nothing.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || c == '_' || c == '-';
    });
}

std::string FieldText(const std::string& name) {
    return IsWord(name) ? name : QuotedText(name);
}

// Returns a reference, either into object, which must outlive it, or to a static null that lasts
// for the whole run. A value that is no object is treated as having no members.
const json& MemberOrNull(const json& object, const std::string& name) {
    static const json kNull;
    return object.is_object() && object.contains(name) ? object.at(name) : kNull;
}

class TextWriter {
public:
    explicit TextWriter(std::ostream& out) : out(out) {}

    void Write(const ReleaseDifference& difference, const DiffSide& before, const DiffSide& after) {
        out << "Old  " << ReadableText(before.Description(), TextFor::People) << '\n';
        out << "New  " << ReadableText(after.Description(), TextFor::People) << '\n';
        // The summaries line up two columns after the longest title. With "Connection line types"
        // (21 characters) as the longest, "Symbols" (7) is followed by 21 + 2 - 7 = 16 spaces. As
        // width is the maximum, the subtraction can't wrap below zero.
        std::size_t width = 0;
        for (const KindDifference& kind : difference.kinds) {
            width = std::max(width, std::string_view(kind.kind->title).size());
        }
        for (const KindDifference& kind : difference.kinds) {
            const std::string title = kind.kind->title;
            out << title << std::string(width + 2 - title.size(), ' ') << Summary(kind) << '\n';
        }
        for (const KindDifference& kind : difference.kinds) {
            Items(kind);
        }
    }

private:
    void Items(const KindDifference& difference) {
        const std::string kind = difference.kind->name;
        for (const auto& [sign, items] :
             {std::pair{'+', &difference.added}, std::pair{'-', &difference.removed}}) {
            for (const ReleaseItem& item : *items) {
                out << sign << ' ' << kind << Key(item.key);
                // An object without a text "name" has an empty summary, and the line then ends
                // after the key. Findings take this way, since their value holds only a line
                // number.
                if (const std::string summary = SummaryOf(item.value); !summary.empty()) {
                    out << ": " << summary;
                }
                out << '\n';
            }
        }
        for (const ReleaseChange& change : difference.changed) {
            // The head is repeated on each line of the change, so that every line can be read or
            // searched for by itself.
            const std::string head = "~ " + kind + Key(change.key);
            for (const FieldChange& line : FieldChanges(change)) {
                out << head << (line.field.empty() ? "" : " " + line.field) << ": "
                    << ValueText(line.before) << " -> " << ValueText(line.after) << '\n';
            }
        }
    }

    static std::string Key(const std::vector<std::string>& key) {
        std::string text;
        for (const std::string& part : key) {
            text += " " + QuotedText(part);
        }
        return text;
    }

    std::ostream& out;
};

// The members of two objects that differ, each after prefix.
void AddMemberChanges(std::vector<FieldChange>& lines, const std::string& prefix,
                      const json& before, const json& after) {
    // The new side's members come first, then those only the old side has. Before {"A": 1, "B": 2}
    // and after {"A": 1, "C": 3} give C: null -> 3, then B: 2 -> null, and nothing for A.
    for (const auto& [name, value] : after.items()) {
        if (!before.contains(name) || before.at(name) != value) {
            lines.push_back({prefix + FieldText(name), MemberOrNull(before, name), value});
        }
    }
    for (const auto& [name, value] : before.items()) {
        if (!after.contains(name)) {
            lines.push_back({prefix + FieldText(name), value, json()});
        }
    }
}

}  // namespace

std::vector<FieldChange> FieldChanges(const ReleaseChange& change) {
    std::vector<FieldChange> lines;
    // The comparison names no fields when at least one side is no object. The two values are then
    // shown whole, under an empty field name.
    if (change.fields.empty()) {
        lines.push_back({"", change.before, change.after});
    }
    for (const std::string& field : change.fields) {
        const json& before = MemberOrNull(change.before, field);
        const json& after = MemberOrNull(change.after, field);
        // Only one level is opened: a change of CS150 inside "visibility" becomes the field
        // "visibility.CS150", but an object below that is shown whole. If just one side is an
        // object, the member also stays in one piece.
        if (before.is_object() && after.is_object()) {
            AddMemberChanges(lines, FieldText(field) + ".", before, after);
        } else {
            lines.push_back({FieldText(field), before, after});
        }
    }
    return lines;
}

std::string DiffSide::Description() const {
    if (workTree) {
        return "work tree " + profile;
    }
    if (!commit.empty()) {
        // substr accepts a commit shorter than 12 characters and then gives all of it.
        return revision + " (" + commit.substr(0, 12) + ") " + profile;
    }
    return profile;
}

std::string ValueText(const json& value) {
    // dump without an indent writes no line breaks and escapes those inside texts, so a value
    // can't break the one line per entry format.
    return ReadableDocument(ordered_json(value), TextFor::People).dump();
}

std::string QuotedText(const std::string& text) {
    // Going through a JSON string adds the quotes and the escapes, so a key part with spaces or
    // quotes still has clear ends.
    return ordered_json(ReadableText(text, TextFor::People)).dump();
}

std::string SummaryOf(const json& value) {
    if (!value.is_object()) {
        return ValueText(value);
    }
    const auto name = value.find("name");
    return name != value.end() && name->is_string() ? ValueText(*name) : std::string();
}

ordered_json DiffDocument(const ReleaseDifference& difference, const DiffSide& before,
                          const DiffSide& after) {
    ordered_json document = {{"old", SideDocument(before)},
                             {"new", SideDocument(after)},
                             {"specifications", difference.specifications},
                             {"differs", difference.Differs()}};
    for (const KindDifference& kind : difference.kinds) {
        // Kinds sit beside the four members above, so no kind may be named "old", "new",
        // "specifications" or "differs", or it would replace that member.
        document[kind.kind->name] = KindDocument(kind);
    }
    return document;
}

void WriteDiffText(std::ostream& out, const ReleaseDifference& difference, const DiffSide& before,
                   const DiffSide& after) {
    TextWriter(out).Write(difference, before, after);
}

}  // namespace ReusoInspect

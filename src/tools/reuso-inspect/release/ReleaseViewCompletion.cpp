/*
 * Completes a release view in place: it adds the lint findings, if there is a report, and then
 * rewrites paths at or below the profile's folder as relative ones. MakeRelative walks the whole
 * document, keys included, and leaves the text work to RelativeToFolder.
 */
#include "ReleaseViewCompletion.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Tells where a path ends inside a longer text. Characters outside this set, such as spaces,
// quotes, colons and non-ASCII bytes, count as a boundary.
bool IsPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-' || c == '~' || c == '/';
}

void MakeRelative(ordered_json& value, const std::string& folder) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        if (text.find(folder) != std::string::npos) {
            text = RelativeToFolder(text, folder);
        }
    } else if (value.is_array()) {
        for (ordered_json& element : value) {
            MakeRelative(element, folder);
        }
    } else if (value.is_object()) {
        bool keysNamePlaces = false;
        for (auto& [key, member] : value.items()) {
            MakeRelative(member, folder);
            // A key can't be changed while it is in the object, so this only notes that one needs
            // it. The object is then rebuilt below with its members in the same order.
            keysNamePlaces = keysNamePlaces || key.find(folder) != std::string::npos;
        }
        if (keysNamePlaces) {
            ordered_json relative = ordered_json::object();
            for (auto& [key, member] : value.items()) {
                relative[RelativeToFolder(key, folder)] = std::move(member);
            }
            value = std::move(relative);
        }
    }
}

ordered_json Findings(const LintReport& lint) {
    ordered_json items = ordered_json::array();
    for (const Finding& finding : lint.findings) {
        const char* severity = finding.severity == Finding::Severity::Error ? "error" : "warning";
        // The key's order has to match the key names of "findings" in ReleaseKinds(). The line
        // goes into the value, where it plays no part in matching.
        items.push_back({{"key", {severity, finding.code, finding.place.file, finding.message}},
                         {"value",
                          {{"line", finding.place.line ? ordered_json(*finding.place.line)
                                                       : ordered_json(nullptr)}}}});
    }
    return items;
}

}  // namespace

// With folder "/a/b", the text "/a/b/c.json: /a/b" becomes "c.json: .", while "/a/bc" and "/x/a/b"
// stay as they are, because the match there is only part of a longer name.
std::string RelativeToFolder(const std::string& text, const std::string& folder) {
    // An empty folder would match at every position, and "/" at every slash.
    if (folder.empty() || folder == "/") {
        return text;
    }
    std::string relative;
    std::size_t copied = 0;
    for (std::size_t at = text.find(folder); at != std::string::npos;
         at = text.find(folder, at + 1)) {
        const std::size_t end = at + folder.size();
        const bool starts = at == 0 || !IsPathCharacter(text[at - 1]);
        const bool below = end < text.size() && text[end] == '/';
        const bool whole = end == text.size() || !IsPathCharacter(text[end]);
        if (at < copied || !starts || !(below || whole)) {
            continue;
        }
        relative.append(text, copied, at - copied);
        relative += below ? "" : ".";
        copied = below ? end + 1 : end;
    }
    relative.append(text, copied, std::string::npos);
    return relative;
}

void CompleteReleaseView(ordered_json& view, const std::optional<LintReport>& lint,
                         const std::string& profileFolder) {
    if (lint) {
        view["kinds"]["findings"] = Findings(*lint);
    }
    // Runs after the findings are added, so that their files and messages become relative too.
    // Otherwise the same finding in two folders would have two different keys.
    MakeRelative(view, profileFolder);
}

}  // namespace ReusoInspect

/*
 * Prints a JSON report as indented text for people. WriteObject and WriteValue call each other
 * down the document, two spaces a level, and hand trees to WriteTree and lists of pairs to
 * WritePairs. Field names become labels through LabelOf, while keys that are data are printed as
 * they stand; the dataKeys flag carries that choice one level down. WriteDiagnostics prints the
 * diagnostics on its own, one entry after another.
 */
#include "TextReport.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

#include "DisplayWidth.h"
#include "TreeItems.h"
#include "TreeText.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Members whose keys are data (names, ids), not field names.
const std::set<std::string> kDataMaps = {
    "environmentVariables",   "processVariables", "lineTypes",  "lineTypeImages",
    "connectionLineTypes",    "pipeStocks",       "overStocks", "portEquipments",
    "instrumentationSymbols", "symbols",          "ports",
};

// What every command prints where there is no value: an empty text, null, an empty list.
constexpr const char* kNoValue = "(none)";

// The words of member names that say one thing several ways, as the text says it.
const std::map<std::string, std::string> kLabelWords = {
    {"dir", "folder"},           {"dirs", "folders"},
    {"config", "configuration"}, {"configure", "configuration"},
    {"spec", "specification"},   {"specs", "specifications"},
    {"quarn", "managed"},
};

// A data key as it is; the empty one (the "no stock" entry of a listing) readably.
std::string DataLabel(const std::string& key) {
    return key.empty() ? kNoValue : key;
}

// Strings come out without JSON quotes, and numbers as JSON writes them. Expects no object or
// array; callers test with IsScalar first.
std::string Scalar(const ordered_json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        return text.empty() ? kNoValue : text;
    }
    if (value.is_boolean()) {
        return value.get<bool>() ? "yes" : "no";
    }
    if (value.is_null()) {
        return kNoValue;
    }
    return value.dump();
}

// The label with each word of kLabelWords said the one way ("Library dir" -> "Library
// folder"); the first word keeps its capital.
std::string OneWordForEachThing(const std::string& label) {
    std::istringstream words(label);
    std::string result;
    for (std::string word; words >> word;) {
        std::string lower = word;
        // Only the first letter is lowered for the lookup, so "Dir" finds "dir" while an acronym
        // such as "XML" keeps its other capitals and matches no entry.
        lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
        const auto said = kLabelWords.find(lower);
        std::string written = said == kLabelWords.end() ? word : said->second;
        if (result.empty()) {
            // The replacement words are in lower case, so a replaced first word needs its capital
            // again: "Config file" becomes "Configuration file".
            written[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(written[0])));
        }
        result += (result.empty() ? "" : " ") + written;
    }
    return result;
}

bool IsScalar(const ordered_json& value) {
    return !value.is_object() && !value.is_array();
}

// Declared ahead because WriteObject and WriteValue are mutually recursive.
void WriteValue(std::ostream& out, const ordered_json& value, int depth, bool dataKeys);

void WriteObject(std::ostream& out, const ordered_json& object, int depth, bool dataKeys) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    // A first pass finds the widest label among the scalars, so that their values line up. Members
    // holding objects or lists do not count, as their values do not share the label's column. With
    // the labels "Name" and "Line type" the width is 9 and both values start 11 columns after the
    // indent.
    std::size_t width = 0;
    for (const auto& [key, value] : object.items()) {
        if (IsScalar(value)) {
            width = std::max(width, DisplayWidth(dataKeys ? DataLabel(key) : LabelOf(key)));
        }
    }
    for (const auto& [key, value] : object.items()) {
        const std::string label = dataKeys ? DataLabel(key) : LabelOf(key);
        if (IsScalar(value)) {
            // This label must be chosen the same way as in the width pass above, or the columns
            // would no longer line up.
            out << indent << PaddedTo(label, width + 2) << Scalar(value) << '\n';
        } else if (value.empty()) {
            out << indent << label << ": " << kNoValue << "\n";
        } else if (IsTree(value) || IsTreeText(value)) {
            out << indent << label << ":\n";
            WriteTree(out, value, indent + "  ", object);
        } else {
            out << indent << label << ":\n";
            // The lookup takes the raw key, not the label. It holds for the direct members of that
            // object only: the objects inside it are judged by their own keys again.
            WriteValue(out, value, depth + 1, kDataMaps.count(key) > 0);
        }
    }
}

// True for an empty list as well, since all_of holds when there is nothing to test.
bool IsPairList(const ordered_json& value) {
    return value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& element) {
               return element.is_array() && element.size() == 2 && IsScalar(element[0]) &&
                      IsScalar(element[1]);
           });
}

// [[key, value], ...]: aligned like an object's scalars, keys as they are.
void WritePairs(std::ostream& out, const ordered_json& pairs, const std::string& indent) {
    // Measured on the text that Scalar gives, so an empty key counts with the width of its
    // "(none)".
    std::size_t width = 0;
    for (const auto& pair : pairs) {
        width = std::max(width, DisplayWidth(Scalar(pair[0])));
    }
    for (const auto& pair : pairs) {
        out << indent << PaddedTo(Scalar(pair[0]), width + 2) << Scalar(pair[1]) << '\n';
    }
}

void WriteValue(std::ostream& out, const ordered_json& value, int depth, bool dataKeys) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_object()) {
        WriteObject(out, value, depth, dataKeys);
        return;
    }
    // Has to come before the loop, which would print each pair as a nested list with dashes.
    if (IsPairList(value)) {
        WritePairs(out, value, indent);
        return;
    }
    for (const auto& element : value) {
        if (IsScalar(element)) {
            out << indent << "- " << Scalar(element) << '\n';
            continue;
        }
        // The element's first line follows the dash: "- Name  Piping".
        std::ostringstream nested;
        // Written one level deeper, so each line starts with two more spaces than indent.
        // Replacing those on the first line with "- " keeps the width, and the element's other
        // lines stay aligned below it: at depth 0, "  Name" becomes "- Name".
        WriteValue(nested, element, depth + 1, false);
        std::string text = nested.str();
        text.replace(0, indent.size() + 2, indent + "- ");
        out << text;
    }
}

}  // namespace

std::string LabelOf(const std::string& key) {
    // False past the end, so looking one character ahead is fine at the last one.
    auto upper = [&](std::size_t i) {
        return i < key.size() && std::isupper(static_cast<unsigned char>(key[i]));
    };
    std::string label;
    for (std::size_t i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (i == 0) {
            // A space goes in only where a capital follows a character that is none, so the
            // capitals of an acronym stay together. "libraryDir" becomes "Library dir" here and
            // "Library folder" in OneWordForEachThing.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        } else if (upper(i) && !upper(i - 1)) {
            label += ' ';
            // An acronym ("teeIds" -> "Tee ids", "lineTypeXMLPath" keeps "XML").
            if (!upper(i + 1)) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        label += c;
    }
    return OneWordForEachThing(label);
}

void WriteTextReport(std::ostream& out, const ordered_json& report) {
    // The report's top-level keys are field names, hence false.
    WriteObject(out, report, 0, false);
}

void WriteDiagnostics(std::ostream& out, const ordered_json& diagnostics) {
    for (const auto& diagnostic : diagnostics) {
        out << diagnostic.at("display").get<std::string>();
        // Code 0 is left out: "warning: text", but "error 12: text".
        if (const int code = diagnostic.at("code").get<int>(); code != 0) {
            out << ' ' << code;
        }
        out << ": " << diagnostic.at("text").get<std::string>() << '\n';
    }
}

}  // namespace ReusoInspect

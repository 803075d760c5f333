#include "TreeText.h"

#include <algorithm>
#include <vector>

#include "Colour.h"
#include "DisplayWidth.h"
#include "TreeItems.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Columns wider than these are not padded further: one long name or id must not push
// every other line to the right.
constexpr std::size_t kMaxNameColumn = 56;
constexpr std::size_t kMaxIdColumn = 96;

struct Line {
    std::string name;  // indented, a folder's with "/"
    std::string id;
    std::string reason;  // empty for a shown item
};

std::string Text(const ordered_json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Line LineOf(const ordered_json& item, std::size_t depth) {
    Line line;
    line.name = std::string(depth * 2, ' ') + Text(item, "name");
    if (line.name.size() == depth * 2) {
        line.name += "(unnamed)";
    }
    if (Text(item, "kind") == "folder") {
        line.name += '/';
    }
    line.id = Text(item, "id");
    if (!item.value("shown", true)) {
        const auto reason = item.find("reason");
        const std::string text = reason != item.end() ? Text(*reason, "text") : std::string();
        const std::string code = reason != item.end() ? Text(*reason, "code") : std::string();
        line.reason = "hidden: " + (text.empty() ? std::string("(no reason)") : text) +
                      (code.empty() ? "" : " [" + code + "]");
    }
    return line;
}

// The text and the two spaces that part it from the next column, padded to the column's width
// (a text wider than a column that stopped growing is parted all the same).
std::string Padded(const std::string& text, std::size_t width) {
    return PaddedTo(text, std::max(width, DisplayWidth(text)) + 2);
}

// "... cut short: the first 100 items", or empty for a whole tree.
std::string CutLine(const ordered_json& report) {
    if (!report.value("truncated", false)) {
        return std::string();
    }
    std::string line = "... cut short";
    if (const auto limit = report.find("limit"); limit != report.end()) {
        line += ": the first " + limit->dump() + " items";
    }
    if (const auto depth = report.find("depthLimit"); depth != report.end()) {
        line += std::string(report.contains("limit") ? "," : ":") + " no more than " +
                depth->dump() + " levels";
    }
    return line;
}

}  // namespace

bool IsTree(const ordered_json& value) {
    return value.is_object() && value.contains("kind") && value.contains("children");
}

void WriteTree(std::ostream& out, const ordered_json& root, const std::string& indent,
               const ordered_json& report) {
    std::vector<Line> lines;
    ForEachTreeItem(root, [&lines](const ordered_json& item, int level) {
        lines.push_back(LineOf(item, static_cast<std::size_t>(level)));
        return true;
    });
    std::size_t nameWidth = 0;
    std::size_t idWidth = 0;
    for (const Line& line : lines) {
        nameWidth = std::max(nameWidth, std::min(DisplayWidth(line.name), kMaxNameColumn));
        idWidth = std::max(idWidth, std::min(DisplayWidth(line.id), kMaxIdColumn));
    }
    for (const Line& line : lines) {
        std::string text = indent + Padded(line.name, nameWidth);
        if (line.reason.empty()) {
            out << text << line.id << '\n';
            continue;
        }
        out << text << Padded(line.id, idWidth);
        Colour::Write(out, Colour::Style::Quiet, line.reason);
        out << '\n';
    }
    if (const std::string cut = CutLine(report); !cut.empty()) {
        out << indent << cut << '\n';
    }
}

}  // namespace ReusoInspect

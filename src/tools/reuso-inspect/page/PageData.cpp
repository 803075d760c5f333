#include "PageData.h"

#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "ReadableText.h"
#include "TreeItems.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

std::string TextOf(const ordered_json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return {};
    }
    // A value that is no text (a number; anything else only in a report of another shape) is
    // written as JSON, a byte that is no UTF-8 in it replaced.
    return found->is_string() ? found->get<std::string>()
                              : found->dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string Readable(const std::string& text) {
    return ReadableText(text, TextFor::People);
}

const ordered_json& Children(const ordered_json& item) {
    static const ordered_json kNone = ordered_json::array();
    const auto children = item.find("children");
    return children != item.end() && children->is_array() ? *children : kNone;
}

// The views of a report: its own "views", else the report itself as the one view.
std::vector<const ordered_json*> ViewsOf(const ordered_json& report) {
    std::vector<const ordered_json*> views;
    if (const auto found = report.find("views"); found != report.end() && found->is_array()) {
        for (const ordered_json& view : *found) {
            if (view.is_object()) {
                views.push_back(&view);
            }
        }
    }
    if (views.empty()) {
        views.push_back(&report);
    }
    return views;
}

// The view's tree as its values or its text (TreeItems.h); null when it has none.
const ordered_json& TreeMember(const ordered_json& view) {
    static const ordered_json kNone;
    const auto tree = view.find("tree");
    return tree != view.end() ? *tree : kNone;
}

const ordered_json* TreeOf(const ordered_json& view) {
    const ordered_json& tree = TreeMember(view);
    return tree.is_object() ? &tree : nullptr;
}

// The items of every view in one tree: a node per distinct item, children in the order the
// views list them (an item only a later view has goes after its predecessor there).
class MergedTree {
public:
    explicit MergedTree(std::size_t views) : views(views) {}

    void AddView(std::size_t view, const ordered_json& tree) {
        if (nodes.empty()) {
            nodes.push_back(Node{&tree, std::vector<int>(views, 0), {}, {}});
        }
        Merge(0, tree, view);
    }

    // Calls visit(item, level, states) in preorder.
    template <typename Visit>
    void Walk(Visit visit) const {
        if (!nodes.empty()) {
            Walk(0, 0, visit);
        }
    }

    std::function<int(const ordered_json&)> state;  // an item's state in a view

private:
    struct Node {
        const ordered_json* item;  // as the first view that has it lists it
        std::vector<int> states;
        std::vector<int> children;
        std::unordered_map<std::string, int> byKey;
    };

    void Merge(int node, const ordered_json& item, std::size_t view) {
        nodes[static_cast<std::size_t>(node)].states[view] = state(item);
        std::unordered_map<std::string, int> seen;
        std::size_t next = 0;  // where the next child of this view goes in the merged list
        for (const ordered_json& child : Children(item)) {
            if (!child.is_object()) {
                continue;
            }
            const std::string id = TextOf(child, "id");
            const std::string key = id + '\n' + std::to_string(seen[id]++);
            // The first view's items are all new; only a later view's are looked up.
            int index = view == 0 ? -1 : Find(node, key);
            std::vector<int>& children = nodes[static_cast<std::size_t>(node)].children;
            if (index < 0) {
                index = static_cast<int>(nodes.size());
                nodes.push_back(Node{&child, std::vector<int>(views, 0), {}, {}});
                std::vector<int>& list = nodes[static_cast<std::size_t>(node)].children;
                list.insert(list.begin() + static_cast<std::ptrdiff_t>(next), index);
                if (views > 1) {
                    nodes[static_cast<std::size_t>(node)].byKey.emplace(key, index);
                }
                ++next;
            } else {
                next = Position(children, index, next) + 1;
            }
            Merge(index, child, view);
        }
    }

    int Find(int node, const std::string& key) const {
        const auto& byKey = nodes[static_cast<std::size_t>(node)].byKey;
        const auto found = byKey.find(key);
        return found == byKey.end() ? -1 : found->second;
    }

    // The position of index in children, looked for from `from` on first (the views mostly
    // agree on the order).
    static std::size_t Position(const std::vector<int>& children, int index, std::size_t from) {
        for (std::size_t i = from; i < children.size(); ++i) {
            if (children[i] == index) {
                return i;
            }
        }
        for (std::size_t i = 0; i < from && i < children.size(); ++i) {
            if (children[i] == index) {
                return i;
            }
        }
        return from;
    }

    template <typename Visit>
    void Walk(int node, int level, Visit& visit) const {
        const Node& n = nodes[static_cast<std::size_t>(node)];
        visit(*n.item, level, n.states);
        for (const int child : n.children) {
            Walk(child, level + 1, visit);
        }
    }

    const std::size_t views;
    std::vector<Node> nodes;
};

// JSON that may stand inside a <script> element: a "<" (only ever inside a JSON text) is
// written as its escape, so no "</script>" or "<!--" can end or change the element.
void AppendScriptJson(std::string& out, const ordered_json& value) {
    const std::string json = value.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    out.reserve(out.size() + json.size());
    for (const char c : json) {
        if (c == '<') {
            out += "\\u003c";
        } else {
            out += c;
        }
    }
}

// Appends the member key (plain ASCII) of an object being written, after a member or "{".
void Member(std::string& out, const char* key, const ordered_json& value) {
    out += !out.empty() && out.back() == '{' ? "\"" : ",\"";
    out += key;
    out += "\":";
    AppendScriptJson(out, value);
}

// How much of the text is held before it is handed on.
constexpr std::size_t kPieceBytes = 1u << 16;

int KindCode(const std::string& kind) {
    return kind == "folder" ? 0 : kind == "object" ? 1 : 2;
}

class DataWriter {
public:
    DataWriter(const ordered_json& report, const PageFacts& facts, PreviewTable& previews)
        : report(report), facts(facts), previews(previews), views(ViewsOf(report)) {}

    // The document as compact JSON text to sink, each item's row written as it is made and
    // handed on in pieces: a library's rows as JSON values would take several times the
    // text's memory, and the text is no longer held than the page's writer needs it.
    void Write(std::ostream& sink) {
        FindLibraryFolder();
        std::string out = "{";
        Member(out, "facts", Facts());
        Member(
            out, "libraryFolder",
            libraryFolder.empty() ? ordered_json(nullptr) : ordered_json(Readable(libraryFolder)));
        Member(out, "idPrefix", Readable(prefix));
        out += ",\"items\":[";
        bool first = true;
        const auto row = [&](const ordered_json& item, int level) {
            out += first ? "" : ",";
            first = false;
            AppendScriptJson(out, Item(item, level));
            if (out.size() >= kPieceBytes) {
                sink.write(out.data(), static_cast<std::streamsize>(out.size()));
                out.clear();
            }
        };
        std::vector<ordered_json> states(views.size(), ordered_json::array());
        if (views.size() == 1) {
            // One view's items are its tree's, read an item at a time.
            ForEachTreeItem(TreeMember(*views.front()), [&](const ordered_json& item, int level) {
                states.front().push_back(State(item));
                row(item, level);
                return true;
            });
        } else {
            WriteMergedRows(states, row);
        }
        out += ']';
        // What the rows refer to, complete only now.
        Member(out, "views", Views(std::move(states)));
        Member(out, "reasons", reasons);
        Member(out, "shared", shared);
        Member(out, "previews", previews.Entries());
        Member(out, "previewNote", previews.Note());
        Member(out, "truncatedNote", TruncatedNote());
        out += '}';
        sink.write(out.data(), static_cast<std::streamsize>(out.size()));
    }

private:
    // The views' trees (their values) merged, each item's row written by row(item, level).
    template <typename Row>
    void WriteMergedRows(std::vector<ordered_json>& states, Row& row) {
        MergedTree tree(views.size());
        tree.state = [this](const ordered_json& item) { return State(item); };
        for (std::size_t view = 0; view < views.size(); ++view) {
            if (const ordered_json* root = TreeOf(*views[view])) {
                tree.AddView(view, *root);
            }
        }
        tree.Walk([&](const ordered_json& item, int level, const std::vector<int>& itemStates) {
            row(item, level);
            for (std::size_t view = 0; view < views.size(); ++view) {
                states[view].push_back(itemStates[view]);
            }
        });
    }

    // The report's libraryFolder, else in native mode the folder the tree shows.
    void FindLibraryFolder() {
        libraryFolder = TextOf(report, "libraryFolder");
        if (libraryFolder.empty() && TextOf(report, "mode") == "native") {
            ForEachTreeItem(TreeMember(*views.front()), [this](const ordered_json& root, int) {
                libraryFolder = TextOf(root, "id");
                return false;
            });
        }
        if (!libraryFolder.empty()) {
            prefix = libraryFolder.back() == '/' ? libraryFolder : libraryFolder + '/';
        }
    }

    // What the page says when the report stopped short at a limit on its items.
    std::string TruncatedNote() const {
        if (!report.value("truncated", false)) {
            return {};
        }
        const std::string limit = TextOf(report, "limit");
        return "The report stopped at " + (limit.empty() ? std::string("a limit of") : limit) +
               " items: what lies beyond is not in this page.";
    }

    ordered_json Facts() const {
        const auto either = [&](const char* key, const std::string& fallback) {
            const std::string given = TextOf(report, key);
            return Readable(given.empty() ? fallback : given);
        };
        return {{"mode", Readable(TextOf(report, "mode"))},
                {"profile", either("profile", facts.profile)},
                {"library", either("library", facts.library)},
                {"generated", Readable(facts.generated)},
                {"command", Readable(facts.command)},
                {"authoringType", Readable(TextOf(report, "authoringType"))},
                {"designer", report.value("designer", false)}};
    }

    // A path or id as the page stores it (PageData.h).
    std::string Stored(const std::string& id) const {
        if (prefix.empty()) {
            return id;
        }
        if (id == libraryFolder || id + '/' == prefix) {
            return {};
        }
        if (id.compare(0, prefix.size(), prefix) == 0) {
            return id.substr(prefix.size());
        }
        return id;
    }

    // What the page's script reads a stored id as.
    std::string Decoded(const std::string& stored) const {
        if (prefix.empty()) {
            return stored;
        }
        if (stored.empty()) {
            return libraryFolder;
        }
        return stored[0] == '/' ? stored : prefix + stored;
    }

    ordered_json Item(const ordered_json& item, int level) {
        const std::string kind = TextOf(item, "kind");
        const std::string id = TextOf(item, "id");
        const bool folder = kind == "folder";
        int preview = -1;
        if (const std::string image = TextOf(item, "imageFile"); !folder && !image.empty()) {
            preview = previews.Add(image);
        }
        const auto type = item.find("symbolType");
        ordered_json row = {level,
                            KindCode(kind),
                            Readable(TextOf(item, "name")),
                            Readable(Stored(id)),
                            type != item.end() && type->is_number_integer() ? type->get<int>() : -1,
                            preview};
        ordered_json extra = Extra(item, id);
        if (!extra.empty()) {
            row.push_back(std::move(extra));
        }
        return row;
    }

    ordered_json Extra(const ordered_json& item, const std::string& id) {
        ordered_json extra = ordered_json::object();
        if (Decoded(Stored(id)) != id) {
            extra["id"] = Readable(id);
        }
        if (const std::string path = TextOf(item, "path"); !path.empty()) {
            extra["path"] = Readable(path);
        }
        for (const auto& [key, stored] :
             {std::pair{"definitionFile", "def"}, {"imageFile", "img"}}) {
            if (const std::string file = TextOf(item, key); !file.empty()) {
                extra[stored] = Shared(file);
            }
        }
        if (const auto attributes = item.find("attributes");
            attributes != item.end() && attributes->is_array() && !attributes->empty()) {
            ordered_json list = ordered_json::array();
            for (const ordered_json& attribute : *attributes) {
                if (attribute.is_object()) {
                    list.push_back({Readable(TextOf(attribute, "id")),
                                    Shared(TextOf(attribute, "name")),
                                    Readable(TextOf(attribute, "value"))});
                }
            }
            extra["attrs"] = std::move(list);
        }
        return extra;
    }

    // The index of a text many items share (a file, an attribute's name) in the page's table.
    int Shared(const std::string& text) {
        const auto [entry, added] = sharedIndex.try_emplace(text, static_cast<int>(shared.size()));
        if (added) {
            shared.push_back(Readable(text));
        }
        return entry->second;
    }

    int State(const ordered_json& item) {
        if (item.value("shown", true)) {
            return 1;
        }
        std::string code;
        std::string text;
        if (const auto reason = item.find("reason"); reason != item.end() && reason->is_object()) {
            code = TextOf(*reason, "code");
            text = TextOf(*reason, "text");
        }
        const auto key = std::make_tuple(code, text, TextOf(item, "decidedBy"));
        const auto [entry, added] = reasonIndex.try_emplace(key, static_cast<int>(reasons.size()));
        if (added) {
            reasons.push_back({Readable(code), Readable(text), Readable(std::get<2>(key))});
        }
        return 2 + entry->second;
    }

    // The view's note, and whether the routing side made its specification current.
    static std::string ViewNote(const ordered_json& view) {
        std::string note = TextOf(view, "note");
        if (const std::string kept = TextOf(view, "routingSideSpecification"); !kept.empty()) {
            note += (note.empty() ? "" : " ") +
                    std::string(
                        "The routing side did not make this specification current; "
                        "this is the tree under its current one, ") +
                    kept + ".";
        }
        return note;
    }

    ordered_json Views(std::vector<ordered_json> states) const {
        ordered_json list = ordered_json::array();
        for (std::size_t view = 0; view < views.size(); ++view) {
            const ordered_json& source = *views[view];
            list.push_back({{"specification", Readable(TextOf(source, "specification"))},
                            {"title", Readable(TextOf(source, "memberViewItemTitle"))},
                            {"shownCount", source.value("shownCount", 0)},
                            {"hiddenCount", source.value("hiddenCount", 0)},
                            {"note", Readable(ViewNote(source))},
                            {"states", std::move(states[view])}});
        }
        return list;
    }

    const ordered_json& report;
    const PageFacts& facts;
    PreviewTable& previews;
    const std::vector<const ordered_json*> views;
    std::string libraryFolder;
    std::string prefix;
    ordered_json reasons = ordered_json::array();
    std::map<std::tuple<std::string, std::string, std::string>, int> reasonIndex;
    ordered_json shared = ordered_json::array();
    std::unordered_map<std::string, int> sharedIndex;
};

}  // namespace

void WritePageData(std::ostream& out, const ordered_json& report, const PageFacts& facts,
                   PreviewTable& previews) {
    DataWriter(report, facts, previews).Write(out);
}

std::string PageData(const ordered_json& report, const PageFacts& facts, PreviewTable& previews) {
    std::ostringstream out;
    WritePageData(out, report, facts, previews);
    return std::move(out).str();
}

}  // namespace ReusoInspect

// release-view: everything `diff` compares of one library, gathered in this one process by
// asking the application through the inspector's own commands, as one document:
//   {"mode", "specifications": [the trees' specifications, "None" first],
//    "kinds": {KIND: [{"key": [TEXT, ...], "value": ...}, ...], ...},
//    "previewFiles": [[SYMBOL ID, FILE], ...], "notes": [what limits the view, ...]}
// Kinds and their keys: symbols [id] (name, kind, symbol type, the definition's and the
// preview's SHA-256 and size, attributes by name, and per specification whether the navigator
// shows it and why not); lineTypes [id]; connectionLineTypes [discipline, id]; pipeStocks
// [specification, discipline, id]; overStocks, portEquipments, instrumentations [id];
// pipeSpecifications [name] (id, marked); configuration [member]; disciplines [name].
// A tree the navigator cut short (it fills at most Navigator::MaxItems items) holds only the
// symbols it reached, and a note says so. The listings of the active specification and the
// tree as the navigator opens are taken
// first, before the pipe-stock visits and the other trees make other specifications current.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Commands.h"
#include "FileDigest.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

constexpr const char* kNoSpecification = "None";

// Members of the configuration report that are no configuration of the library: the
// application's names, the disciplines (a kind of their own) and what the reading made of
// the environment, which names the paths of this process.
const std::set<std::string> kNotConfiguration = {"appName", "appDisplayName", "disciplines",
                                                 "environmentVariables", "processVariables"};

ordered_json Item(std::vector<std::string> key, ordered_json value) {
    return {{"key", std::move(key)}, {"value", std::move(value)}};
}

// A listing's entries as items, each key after the prefix.
void AddListing(ordered_json& items, const ordered_json& listing,
                const std::vector<std::string>& prefix) {
    for (const auto& [id, name] : listing.items()) {
        std::vector<std::string> key = prefix;
        key.push_back(id);
        items.push_back(Item(std::move(key), name));
    }
}

// What a tree shows of an item.
ordered_json StateOf(const ordered_json& item) {
    if (item.value("shown", true)) {
        return {{"shown", true}};
    }
    const ordered_json reason = item.value("reason", ordered_json::object());
    return {
        {"shown", false}, {"code", reason.value("code", "")}, {"reason", reason.value("text", "")}};
}

// A symbol as the trees list it.
struct ListedSymbol {
    std::string name;
    std::string kind;
    std::vector<std::string> folders;  // the folders above it, the root first
};

// Every item of every tree: the symbols in the order they are first listed, and what each
// tree shows of each item.
class ListedTrees {
public:
    void Add(const std::string& specification, const ordered_json& tree) {
        auto& states = shown[specification];
        std::vector<std::string> folders;
        if (tree.is_object()) {
            Walk(tree, folders, states);
        }
        specifications.push_back(specification);
    }

    // What the tree of specification shows of the symbol: its own state, else that of the
    // nearest folder above it that the tree lists, hidden (the navigator opens no hidden folder).
    ordered_json StateIn(const std::string& specification, const std::string& id) const {
        const auto& states = shown.at(specification);
        if (const auto own = states.find(id); own != states.end()) {
            return own->second;
        }
        const ListedSymbol& symbol = symbols.at(id);
        for (auto folder = symbol.folders.rbegin(); folder != symbol.folders.rend(); ++folder) {
            const auto found = states.find(*folder);
            if (found == states.end()) {
                continue;
            }
            if (!found->second.at("shown").get<bool>()) {
                return {{"shown", false},
                        {"code", found->second.at("code")},
                        {"reason", "in folder " + *folder + ", which is hidden: " +
                                       found->second.at("reason").get<std::string>()}};
            }
            break;
        }
        return {
            {"shown", false}, {"code", "not-listed"}, {"reason", "the navigator does not list it"}};
    }

    std::vector<std::string> order;
    std::unordered_map<std::string, ListedSymbol> symbols;
    std::vector<std::string> specifications;

private:
    void Walk(const ordered_json& item, std::vector<std::string>& folders,
              std::unordered_map<std::string, ordered_json>& states) {
        const std::string id = item.value("id", "");
        const std::string kind = item.value("kind", "");
        states.emplace(id, StateOf(item));
        if (kind != "folder") {
            if (symbols.emplace(id, ListedSymbol{item.value("name", ""), kind, folders}).second) {
                order.push_back(id);
            }
            return;
        }
        folders.push_back(id);
        for (const ordered_json& child : item.value("children", ordered_json::array())) {
            Walk(child, folders, states);
        }
        folders.pop_back();
    }

    std::unordered_map<std::string, std::unordered_map<std::string, ordered_json>> shown;
};

ordered_json DigestOf(const ordered_json& path) {
    const auto digest = FileDigest::Of(path.is_string() ? path.get<std::string>() : "");
    if (!digest) {
        return nullptr;
    }
    return {{"sha256", digest->sha256}, {"bytes", digest->bytes}};
}

// The attributes by name (by id where the server names none), a name given twice with its id.
ordered_json AttributesByName(const ordered_json& attributes) {
    ordered_json byName = ordered_json::object();
    for (const ordered_json& attribute : attributes) {
        const std::string id = std::to_string(attribute.value("id", 0));
        const ordered_json& name = attribute.at("name");
        std::string key =
            name.is_string() && !name.get<std::string>().empty() ? name.get<std::string>() : id;
        if (byName.contains(key)) {
            key += " (" + id + ")";
        }
        byName[key] = attribute.at("value");
    }
    return byName;
}

class ReleaseView {
public:
    ReleaseView(CommandContext& context, const CommandTable& commands)
        : context(context), commands(commands) {}

    ordered_json Gather() {
        const ordered_json configuration = Ask("config", Request());
        const bool managed = configuration.value("managed", false);
        const std::vector<std::string> disciplines = DisciplineNames(configuration);
        ordered_json kinds = ordered_json::object();
        kinds["lineTypes"] = Listing("line-types", "lineTypes");
        kinds["connectionLineTypes"] = ConnectionLineTypes(disciplines);
        kinds["overStocks"] = Listing("over-stocks", "overStocks");
        kinds["portEquipments"] = Listing("ports", "portEquipments");
        kinds["instrumentations"] = Listing("instruments", "instrumentations");
        const ordered_json specifications = Ask("pipe-specs", Request()).at("pipeSpecifications");
        kinds["pipeSpecifications"] = Specifications(specifications);
        // The tree as the navigator opens, before anything made a specification current (to make
        // "None" current again would have the routing side ask for filtering).
        ListedTrees trees;
        trees.Add(kNoSpecification, Tree(std::nullopt, kNoSpecification));
        kinds["pipeStocks"] = PipeStocks(specifications, disciplines);
        kinds["configuration"] = ConfigurationMembers(configuration, managed);
        kinds["disciplines"] = Disciplines(configuration);
        // The navigator's specification changes only in managed mode.
        for (const ordered_json& specification : managed ? specifications : ordered_json::array()) {
            const std::string name = specification.at("name").get<std::string>();
            if (name != kNoSpecification) {
                trees.Add(name, Tree(specification.at("id").get<std::string>(), name));
            }
        }
        ordered_json previews = ordered_json::array();
        kinds["symbols"] = Symbols(trees, previews);
        return {{"mode", managed ? "managed" : "native"},
                {"specifications", trees.specifications},
                {"kinds", std::move(kinds)},
                {"previewFiles", std::move(previews)},
                {"notes", notes}};
    }

private:
    static InspectionRequest Request() { return {}; }

    ordered_json Ask(const std::string& command, const InspectionRequest& request) {
        CommandContext asked{context.app, request, context.announcements, context.unknownNames};
        return commands.at(command)(asked);
    }

    ordered_json Listing(const std::string& command, const char* key) {
        ordered_json items = ordered_json::array();
        AddListing(items, Ask(command, Request()).at(key), {});
        return items;
    }

    static std::vector<std::string> DisciplineNames(const ordered_json& configuration) {
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (const ordered_json& discipline : configuration.at("disciplines")) {
            const std::string name = discipline.at("name").get<std::string>();
            if (seen.insert(name).second) {
                names.push_back(name);
            }
        }
        return names;
    }

    ordered_json ConnectionLineTypes(const std::vector<std::string>& disciplines) {
        ordered_json items = ordered_json::array();
        for (const std::string& discipline : disciplines) {
            InspectionRequest request;
            request.discipline = discipline;
            AddListing(items, Ask("connection-line-types", request).at("connectionLineTypes"),
                       {discipline});
        }
        return items;
    }

    static ordered_json Specifications(const ordered_json& specifications) {
        ordered_json items = ordered_json::array();
        for (const ordered_json& specification : specifications) {
            items.push_back(
                Item({specification.at("name").get<std::string>()},
                     {{"id", specification.at("id")}, {"marked", specification.at("marked")}}));
        }
        return items;
    }

    ordered_json PipeStocks(const ordered_json& specifications,
                            const std::vector<std::string>& disciplines) {
        ordered_json items = ordered_json::array();
        for (const ordered_json& specification : specifications) {
            for (const std::string& discipline : disciplines) {
                InspectionRequest request;
                request.specification = specification.at("id").get<std::string>();
                request.discipline = discipline;
                AddListing(items, Ask("pipe-stocks", request).at("pipeStocks"),
                           {specification.at("name").get<std::string>(), discipline});
            }
        }
        return items;
    }

    // In managed mode the configuration file is a download into this process's temporary
    // folder, so its path tells nothing of the library.
    static ordered_json ConfigurationMembers(const ordered_json& configuration, bool managed) {
        ordered_json items = ordered_json::array();
        for (const auto& [member, value] : configuration.items()) {
            if (kNotConfiguration.count(member) == 0 &&
                !(managed && member == "schematicLibraryConfigureFile")) {
                items.push_back(Item({member}, value));
            }
        }
        return items;
    }

    // A name given twice is the second entry of that name: the application uses the first.
    static ordered_json Disciplines(const ordered_json& configuration) {
        ordered_json items = ordered_json::array();
        std::set<std::string> seen;
        for (ordered_json discipline : configuration.at("disciplines")) {
            std::string name = discipline.at("name").get<std::string>();
            for (int occurrence = 2; !seen.insert(name).second; ++occurrence) {
                name = discipline.at("name").get<std::string>() + " (" +
                       std::to_string(occurrence) + ")";
            }
            discipline.erase("name");
            items.push_back(Item({name}, std::move(discipline)));
        }
        return items;
    }

    // The tree with the specification of that id current (unset: as the navigator opens); a
    // tree the navigator cut short or could not make is noted.
    ordered_json Tree(const std::optional<std::string>& specificationId, const std::string& name) {
        InspectionRequest request;
        request.specification = specificationId;
        ordered_json tree = Ask("tree", request);
        if (tree.contains("note")) {
            notes.push_back(tree.at("tree").is_null()
                                ? "no navigator tree under " + name +
                                      ", so none of its symbols is compared: "
                                : "the navigator's tree under " + name +
                                      " is cut short, so the symbols beyond are not compared: ");
            notes.back() += tree.at("note").get<std::string>();
        }
        return std::move(tree.at("tree"));
    }

    ordered_json Symbols(const ListedTrees& trees, ordered_json& previews) {
        ordered_json items = ordered_json::array();
        for (const std::string& id : trees.order) {
            InspectionRequest request;
            request.symbolIds = {id};
            const ordered_json symbol = Ask("symbol", request);
            ordered_json visibility = ordered_json::object();
            for (const std::string& specification : trees.specifications) {
                visibility[specification] = trees.StateIn(specification, id);
            }
            const ListedSymbol& listed = trees.symbols.at(id);
            const ordered_json image = symbol.at("imageFile");
            if (image.is_string() && !image.get<std::string>().empty()) {
                previews.push_back({id, image});
            }
            items.push_back(Item({id}, {{"name", listed.name},
                                        {"kind", listed.kind},
                                        {"symbolType", symbol.at("symbolType")},
                                        {"definition", DigestOf(symbol.at("definitionFile"))},
                                        {"preview", DigestOf(image)},
                                        {"attributes", AttributesByName(symbol.at("attributes"))},
                                        {"visibility", std::move(visibility)}}));
        }
        return items;
    }

    CommandContext& context;
    const CommandTable& commands;
    std::vector<std::string> notes;
};

}  // namespace

void AddReleaseViewCommand(CommandTable& table) {
    // The commands as they are now, every other one added.
    const auto commands = std::make_shared<const CommandTable>(table);
    table.insert({"release-view", [commands](CommandContext& context) {
                      return ReleaseView(context, *commands).Gather();
                  }});
}

}  // namespace ReusoInspect

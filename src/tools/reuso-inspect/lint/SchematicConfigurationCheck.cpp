/*
 * Walks the configuration from its root down: the library first, then each discipline with its
 * fittings and its connection. An Element carries the path, the parsed file and the current node
 * together, so that every level can place its findings. NamedPaths turns the texts into files and
 * folders; those found are recorded in context.folders with the use that later decides how their
 * symbols are judged. Duplicate names are caught by a NameRegister made anew for each list.
 */
#include "SchematicConfigurationCheck.h"

#include <set>

#include "ClassDefinitionCheck.h"
#include "DocumentCheck.h"
#include "NamedPaths.h"
#include "ServerView.h"
#include "XmlText.h"

namespace ReusoInspect {

namespace {

// Folds the letters A to Z alone, whatever the locale; other bytes, such as those of UTF-8
// letters, stay as they are. "Tee" and "TEE" both become "tee".
std::string Folded(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Warns of the second element of a kind whose name (letter case ignored) came before.
class NameRegister {
public:
    NameRegister(LintContext& context, std::string kind)
        : context(context), kind(std::move(kind)) {}

    // Whether the name is new; a name given before is warned of.
    bool Add(const std::string& name, const Place& place, const std::string& consequence) {
        // The set keeps folded names while the warning shows the name as written. An empty name
        // counts like another, so two elements without a name are a duplicate.
        if (names.insert(Folded(name)).second) {
            return true;
        }
        context.findings.Warning("duplicate-entry", place,
                                 kind + " \"" + name + "\" is given twice; " + consequence);
        return false;
    }

private:
    LintContext& context;
    std::string kind;
    std::set<std::string> names;
};

// The use chosen here decides which symbol type the folder's files must have: Ports asks for type
// 4, Fittings accepts any valid type.
FolderUse FittingUse(const std::string& kind) {
    const std::string folded = Folded(kind);
    return folded == "nozzle" ? FolderUse::Ports : FolderUse::Fittings;
}

}  // namespace

int SchematicConfigurationCheck::Check(const std::string& path, const LibraryFile& file) {
    const pugi::xml_node root = file.Root();
    if (const pugi::xml_node library = root.child("Library")) {
        CheckLibrary({path, file, library});
    }
    int count = 0;
    NameRegister disciplines(context, "the discipline");
    for (const pugi::xml_node discipline : root.child("Disciplines").children("Discipline")) {
        ++count;
        const pugi::xml_node nameElement = discipline.child("Name");
        const Element element{path, file, discipline};
        const std::string name = ElementText(nameElement);
        // The finding points at the Name element, or at the Discipline itself when it has none. A
        // repeated discipline is still counted and still checked, with first false.
        const bool first =
            disciplines.Add(name, element.At(nameElement ? nameElement : discipline),
                            "the application takes the fittings of the first and ignores these, "
                            "but offers the line types and attributes of both");
        CheckDiscipline(element, name, first);
    }
    return count;
}

// Config and Path are judged independently, so a configuration file that cannot be found does not
// keep the library folder from being checked.
void SchematicConfigurationCheck::CheckLibrary(const Element& library) {
    NamedPaths paths(context);
    const pugi::xml_node config = library.node.child("Config");
    const Place configPlace = library.At(config);
    if (const auto file = paths.File(ElementText(config), configPlace, "Library/Config")) {
        context.folders.SetOtherRole(*file);
        DocumentCheck(context).Open(*file, "library configuration file", {"LibraryConfiguration"});
    }
    const pugi::xml_node folder = library.node.child("Path");
    if (const auto found = paths.Folder(ElementText(folder), library.At(folder), "Library/Path")) {
        AddSymbolFolder(*found, FolderUse::Library);
    }
}

void SchematicConfigurationCheck::CheckDiscipline(const Element& discipline,
                                                  const std::string& name, bool fittingsUsed) {
    // The register belongs to one discipline: the same kind in two disciplines is no duplicate.
    NameRegister fittings(context, "the fitting");
    for (const pugi::xml_node fitting : discipline.node.child("Fittings").children("Fitting")) {
        const std::string kind = fitting.attribute("name").value();
        // What the application ignores is warned of as given twice, and judged no further.
        if (fittings.Add(kind, discipline.At(fitting), "the application uses the first") &&
            fittingsUsed) {
            CheckFitting({discipline.path, discipline.file, fitting},
                         kind + " of discipline " + name);
        }
    }
    // The connection is checked for a repeated discipline too, because its line types and
    // attributes are offered beside those of the first.
    if (const pugi::xml_node connection = discipline.node.child("Connection")) {
        CheckConnection({discipline.path, discipline.file, connection}, name);
    }
}

void SchematicConfigurationCheck::CheckFitting(const Element& fitting, const std::string& label) {
    const FolderUse use = FittingUse(fitting.node.attribute("name").value());
    const pugi::xml_node generic = fitting.node.child("Generic");
    const std::string genericText = ElementText(generic);
    const std::string genericWhat = "the generic " + label;
    // The same text is an object id for a managed source and a file path for a native one. An
    // empty or missing Generic is accepted in both cases.
    if (managedSource) {
        if (!genericText.empty() && !ServerView().HasObject(genericText)) {
            context.findings.Error(
                "unknown-instance", fitting.At(generic),
                genericWhat + " is " + genericText + ", an instance the server does not have");
        }
    } else if (!genericText.empty()) {
        if (const auto file =
                NamedPaths(context).File(genericText, fitting.At(generic), genericWhat)) {
            AddSymbolFile(*file, use);
        }
    }
    const pugi::xml_node folder = fitting.node.child("Path");
    // Fitting folders are looked up for both kinds of source; AddSymbolFolder decides whether
    // their symbols are checked.
    for (const std::string& found : NamedPaths(context).Folders(
             ElementText(folder), fitting.At(folder), "the folder of fitting " + label)) {
        AddSymbolFolder(found, use);
    }
}

void SchematicConfigurationCheck::CheckConnection(const Element& connection,
                                                  const std::string& discipline) {
    const pugi::xml_node lineTypePath = connection.node.child("LineTypePath");
    for (const std::string& found :
         NamedPaths(context).Folders(ElementText(lineTypePath), connection.At(lineTypePath),
                                     "the line-type path of discipline " + discipline)) {
        // Connection line types are read from these folders in either mode.
        context.folders.Add(found, FolderUse::LineTypes);
    }
    NameRegister definitions(context, "the attribute definition");
    for (const pugi::xml_node definition : connection.node.children("AttributeDefinition")) {
        // The result of Add is not needed: both definitions of one name are offered, so the second
        // one's folder is checked as well.
        definitions.Add(definition.attribute("name").value(), connection.At(definition),
                        "the attribute is offered twice");
        CheckAttributeDefinition({connection.path, connection.file, definition}, discipline);
    }
}

void SchematicConfigurationCheck::CheckAttributeDefinition(const Element& definition,
                                                           const std::string& discipline) {
    const std::string attribute = "attribute " +
                                  std::string(definition.node.attribute("name").value()) +
                                  " of discipline " + discipline;
    const pugi::xml_node folder = definition.node.child("Path");
    // The place of the Path element also serves the check of the folder's class definitions, so
    // that it can refer back to this setting.
    const Place place = definition.At(folder);
    // The application uses this path as written.
    if (const auto found = NamedPaths(context).Folder(ElementText(folder), place,
                                                      "the folder of " + attribute, false)) {
        ClassDefinitionCheck(context).CheckFolder(*found, place, attribute);
    }
}

// Callers have already looked the path up, so in managed mode its existence is still judged and
// just the recording is left out. Line-type folders do not come through here, since they are read
// in both modes.
void SchematicConfigurationCheck::AddSymbolFolder(const std::string& folder, FolderUse use) {
    if (!context.settings.managed) {
        context.folders.Add(folder, use);
    }
}

void SchematicConfigurationCheck::AddSymbolFile(const std::string& file, FolderUse use) {
    if (!context.settings.managed) {
        context.folders.AddFile(file, use);
    }
}

}  // namespace ReusoInspect

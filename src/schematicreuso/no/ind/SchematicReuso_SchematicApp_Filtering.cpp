// The schematic application's own navigator predicates: equipment files and
// the specification's rows, tee directories, and valid part symbols.

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/application/APP.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/reusecore/ReuseCore.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"
#include "host/symbollibrary/SymbolParts.h"
#include "host/uiapp/UI_APP.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace Vantor::SchematicReuso {

using Routing::ReuseLibraryDatabase;

namespace {

constexpr const char* kSymbolDesigner = "BRIX_APP_SYMBOL_DESIGNER";

bool InSymbolDesigner() {
    return UI_APP_ask_task_environment_id() == APP_get_id(kSymbolDesigner);
}

// The components of a path: the texts between separators, without empty and "."
// components, and whether the path starts at the root.
struct PathComponents {
    bool absolute = false;
    std::vector<std::string_view> names;
};

PathComponents ComponentsOf(const std::string& path) {
    PathComponents components;
    components.absolute = !path.empty() && path.front() == '/';
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view name(path.data() + start, end - start);
        if (!name.empty() && name != ".") {
            components.names.push_back(name);
        }
        start = end + 1;
    }
    return components;
}

// A file lies inside a directory when the directory's components lead its path:
// ".../tees" holds ".../tees/a.xml", not ".../tees_old/a.xml".
bool IsInsideDirectory(const UString& file, const UString& directory) {
    const PathComponents path = ComponentsOf(file.utf8());
    const PathComponents leading = ComponentsOf(directory.utf8());
    if (leading.names.empty() || path.absolute != leading.absolute ||
        leading.names.size() > path.names.size()) {
        return false;
    }
    return std::equal(leading.names.begin(), leading.names.end(), path.names.begin());
}

}  // namespace

bool SchematicApp::IsICOFilterOut(const UString& symbolId) {
    if (symbolId.empty()) {
        return false;
    }
    UString file;
    UString objectName;
    DiagrammingLibAuthor::SeparateSymbolIdForICO(symbolId, file, objectName);
    DiagrammingReuso::IApplication& navigatorSide = *this;
    if (!navigatorSide.GetSymbolIdsOfEquipments(file).empty()) {
        const bool bareFile = symbolId == file;
        if (InSymbolDesigner() ? !bareFile : bareFile) {
            return true;
        }
    }
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    const UString name = database->GetSpecificationName();
    Routing::Specification specification;
    if (ReuseLibraryDatabase::IsEmptySpecificationName(name) ||
        !Routing::XMLSpecificationsManager::GetSpecificationByName(name, specification)) {
        return false;
    }
    const UString rowName = RowNameOf(symbolId, file, objectName);
    const std::vector<Routing::AttributeRelationship> relationships =
        specification.GetAttributeRelationships();
    Routing::ReuseNode* root = database->GetMasterRoot();
    for (const Routing::AttributeRelationship& relationship : relationships) {
        const Routing::ReuseNode* node = root->FindNode(relationship.GetLibraryNodeId());
        if (node != nullptr && node->FindRow(rowName) == nullptr) {
            return true;
        }
    }
    return false;
}

// Rows are kept under an object's name. Which name a symbol id gives follows its form,
// whatever the mode: a classified id (CLASS::OBJECT) gives its object part, a symbol-in-file
// id (FILE|OBJECT) its object, a plain file or a managed part-file name nothing. Only a
// text of both forms (a path holding "::" before the bar, a server id holding a bar) is read
// as the form of the mode.
UString SchematicApp::RowNameOf(const UString& symbolId, const UString& file,
                                const UString& objectName) const {
    const bool symbolInFile = file != symbolId;
    UString classId;
    UString objectId;
    if (!IsManagedPartFileName(symbolId)) {
        SeparateSymbolId(symbolId, classId, objectId);
    }
    const bool classified = !classId.empty();
    return classified && (!symbolInFile || RTENV_ask_brixmanager_active()) ? objectId : objectName;
}

bool SchematicApp::IsFileFilterOut(const UString& file) {
    DiagrammingReuso::IApplication& navigatorSide = *this;
    if (!navigatorSide.CheckReuseMemberViewItem(file)) {
        return true;
    }
    const UStringList teeDirectories = GetTeeFolderList();
    return std::any_of(teeDirectories.begin(), teeDirectories.end(), [&](const UString& directory) {
        return IsInsideDirectory(file, directory);
    });
}

bool SchematicApp::IsValidPartSymbol(const UString& symbolId) {
    if (symbolId.empty()) {
        return false;
    }
    UString partName;
    if (RTENV_ask_brixmanager_active()) {
        if (IsManagedPartFileName(symbolId)) {
            partName = REUSO_QUARN_decode_cli_part_file(symbolId);
        }
    } else {
        UString objectName;
        DiagrammingLibAuthor::SeparateSymbolIdForICO(symbolId, partName, objectName);
    }
    return Diagramming::SymbolLibrary::IsValidSymbolPart(partName);
}

}  // namespace Vantor::SchematicReuso

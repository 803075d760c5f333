// The schematic application's own routing data: the connection line types of
// its disciplines and the port equipments of equipment files.

#include "host/application/APP.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/symbollibrary/FileReader.h"
#include "schematicreuso/no/ind/SchematicReuso_HostText.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;
using Diagramming::SymbolLibrary::ConnectionSymbol;
using Diagramming::SymbolLibrary::PortSymbol;
using Files::FileTypes;

namespace {

// The existing directories of a line-type path, in the order it names them.
void AppendExistingDirectories(const UString& pathList, UStringList& directories) {
    // Expands the environment references first and splits afterwards, since a single variable may
    // stand for several directories. Entries that do not exist are dropped silently.
    HostText expanded;
    ReusoUtils::AskFullPathOfEnv(pathList.utf8_str(), expanded.Out());
    HostTextArray unpacked;
    ReusoUtils::UnpackPathToDirs(expanded.Get(), unpacked.OutCount(), unpacked.Out());
    for (int index = 0; index < unpacked.Count(); ++index) {
        if (CFI_ask_directory_exist(unpacked[index]) == 0) {
            // The host's text is in the locale's encoding and is converted here.
            directories.push_back(UString::from_locale(unpacked[index]));
        }
    }
}

}  // namespace

// Gathers the directories of the selected disciplines, then lists the connection symbols of each
// into one map whose keys ignore case. An empty name selects every discipline. When nothing is
// found, be it for lack of a matching discipline, a directory or a symbol, the routing side's
// general line types are returned instead.
UStringNoCaseMap SchematicApp::GetConnectionLineTypes(const UString& disciplineName) {
    UStringList directories;
    for (const SharedPtr<DisciplineData>& discipline : disciplines) {
        const bool selected = disciplineName.empty() || disciplineName.equal_i(discipline->name);
        if (selected && !discipline->lineTypePath.empty()) {
            AppendExistingDirectories(discipline->lineTypePath, directories);
        }
    }
    UStringNoCaseMap lineTypes;
    for (const UString& directory : directories) {
        AddNativeSymbols(directory, FileTypes::PartFile, ConnectionSymbol, lineTypes);
    }
    if (!lineTypes.empty()) {
        return lineTypes;
    }
    CavelReuso::IApplication& routingSide = *this;
    return routingSide.GetLineTypes(false);
}

// Lists the port symbols in the nozzle directories, keyed by symbol id, and keeps the result for
// later calls. In managed mode the base class answers alone.
UStringNoCaseMap SchematicApp::GetPortEquipments() {
    if (RTENV_ask_brixmanager_active()) {
        return Application::GetPortEquipments();
    }
    UStringNoCaseMap* cached = GetCachedPortEquipments();
    // An empty record means "not listed yet", so a search that finds no ports is repeated on the
    // next call. Without nozzle directories there is nothing to search.
    if (!cached->empty() || nozzleDirs.empty()) {
        return *cached;
    }
    DiagrammingReuso::IApplication& navigatorSide = *this;
    // Filled apart from the kept record: an exception halfway through must not leave a partial
    // list there, as the test above would take it for a complete one.
    UStringNoCaseMap ports;
    for (const UString& directory : nozzleDirs) {
        std::vector<UString> files;
        ReusoUtils::AskNativeFolderContents(directory, FileTypes::PartFile, files);
        ReusoUtils::AskNativeFolderContents(directory, FileTypes::SymbolArchive, files);
        for (const UString& file : files) {
            if (navigatorSide.GetSymbolType(file) != PortSymbol) {
                continue;
            }
            const std::vector<UString> objectIds = navigatorSide.GetSymbolIdsOfEquipments(file);
            // A file without objects is itself the port and is entered under its path; a file with
            // objects is entered once per object and not under its own name.
            if (objectIds.empty()) {
                // One walk down the map finds the file's entry or the place for it.
                const auto at = ports.lower_bound(file);
                // The display name is worked out only for a new key. Paths that differ only in
                // case are one key, and the first one met stays.
                if (at == ports.end() || ports.key_comp()(file, at->first)) {
                    ports.emplace_hint(at, file, GetNativeDisplayName(file));
                }
                continue;
            }
            for (const UString& objectId : objectIds) {
                UString symbolFile;
                UString objectName;
                DiagrammingLibAuthor::SeparateSymbolIdForICO(objectId, symbolFile, objectName);
                if (!objectName.empty()) {
                    // The key is the whole id, the shown text just the object's name; an id
                    // already present keeps its first text.
                    ports.try_emplace(objectId, objectName);
                }
            }
        }
    }
    // Kept only once complete; the record is the one the listing was made for.
    *cached = std::move(ports);
    return *cached;
}

// Builds one id per object, the main one first: main name M with objects A and "" gives the ids of
// M and A. No object names gives an empty list even if there is a main name, and callers such as
// IsICOFilterOut rely on empty meaning a plain file.
std::vector<UString> SchematicApp::GetSymbolIdsOfEquipments(const UString& symbolFile) {
    UString mainName;
    std::vector<UString> objectNames;
    DiagrammingLibAuthor::GetIcoNamesInSymbolFile(symbolFile, mainName, objectNames);
    std::vector<UString> objectIds;
    if (objectNames.empty()) {
        return objectIds;
    }
    if (!mainName.empty()) {
        objectIds.push_back(DiagrammingLibAuthor::CombineSymbolIdForICO(symbolFile, mainName));
    }
    for (const UString& objectName : objectNames) {
        if (!objectName.empty()) {
            objectIds.push_back(
                DiagrammingLibAuthor::CombineSymbolIdForICO(symbolFile, objectName));
        }
    }
    return objectIds;
}

}  // namespace Vantor::SchematicReuso

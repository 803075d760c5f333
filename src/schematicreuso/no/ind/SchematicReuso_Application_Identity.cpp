// Construction, copying and the trivial accessors of the application object.

#include <utility>

#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace Vantor::SchematicReuso {

// Each map is made from its member's own type through decltype, so changing a member's type in the
// header needs no edit here.
Application::Application()
    : specificationData(MakeHashMap<decltype(specificationData)>()),
      symbolAttrs(MakeHashMap<decltype(symbolAttrs)>()),
      attrDefinitions(MakeHashMap<decltype(attrDefinitions)>()),
      symbolIcos(MakeHashMap<decltype(symbolIcos)>()),
      proxySymbolIcos(MakeHashMap<decltype(proxySymbolIcos)>()),
      symbolTypes(MakeHashMap<decltype(symbolTypes)>()),
      classSymbolIcos(MakeHashMap<decltype(classSymbolIcos)>()) {}

// Member-wise, in declaration order after the two bases; a copied hash map keeps
// the source's maximum load factor.
Application::Application(const Application& other) = default;
// The caches travel with the configuration, so a copy starts with what the source had gathered.
// The routing view is a namespace variable and is shared by all instances.
Application& Application::operator=(const Application& other) = default;
Application::~Application() = default;

UString Application::GetAppName() const {
    return appName;
}
// The name is the key in both registries. Set it before RegisterApplication: UnregisterApplication
// erases by the name held at that time and would miss an entry made under an earlier one.
void Application::SetAppName(UString name) {
    appName = std::move(name);
}
UString Application::GetAppDisplayName() const {
    return appDisplayName;
}
// Shown in the member view title, which changes only when the filter is next applied.
void Application::SetAppDisplayName(UString name) {
    appDisplayName = std::move(name);
}
UString Application::GetClassificationRootId() const {
    return classificationRootId;
}

int Application::GetAuthoringType() const {
    return authoringType;
}
// Not checked here: IsHiddenByClassRule has rules of its own for 0 and 1 and treats any other
// value by the plain hidden list.
void Application::SetAuthoringType(int type) {
    authoringType = type;
}
bool Application::GetPipeSpecUseNativeFolder() const {
    return pipeSpecUseNativeFolder;
}
// Decides what GetPipeSpecifications uses as ids: file paths when true, names of part objects when
// false. Ids obtained under one setting do not match those of the other.
void Application::SetPipeSpecUseNativeFolder(bool useNativeFolder) {
    pipeSpecUseNativeFolder = useNativeFolder;
}
UString Application::GetPipeSpecNativeFolder() const {
    return pipeSpecNativeFolder;
}
// GetPipeSpecifications joins this folder with each specification name and leaves out those whose
// file does not exist.
void Application::SetPipeSpecNativeFolder(const UString& folder) {
    pipeSpecNativeFolder = folder;
}
UString Application::GetPipeSpecQuarnFolder() const {
    return pipeSpecQuarnFolder;
}

// IsTee searches for this text anywhere inside a name, as it does for the two instrument tee ids
// below, so a short id matches many names.
UString Application::GetGenericTeeSymbolId() const {
    return genericTeeId;
}
UString Application::GetGenericInstrumentTeeSymbolId() const {
    return genericInstrumentTeeId;
}
UString Application::GetGenericInstrumentPipingTeeSymbolId() const {
    return genericInstrumentPipingTeeId;
}
UString Application::GetGenericPortEquipmentSymbolId() const {
    return genericNozzleId;
}
UString Application::GetGenericInstrumentPortEquipmentSymbolId() const {
    return genericInstrumentNozzleId;
}
UString Application::GetGenericInstrumentSymbolId() const {
    return genericInstrumentationId;
}

UString Application::GetSelectedItemSymbolId() const {
    return selectedItemSymbolId;
}
void Application::SetSelectedItemSymbolId(const UString& symbolId) {
    selectedItemSymbolId = symbolId;
}
void Application::OnSelected(const UString& symbolId) {
    SetSelectedItemSymbolId(symbolId);
}
// Clears only the symbol that is still selected. If B is selected before A's deselection arrives,
// the ids differ and B stays.
void Application::OnDeselected(const UString& symbolId) {
    if (selectedItemSymbolId == symbolId) {
        selectedItemSymbolId = UString();
    }
}
UString Application::GetSelectedAutomaticTableTemplateFile() const {
    return selectedAutomaticTableTemplateFile;
}
void Application::SetSelectedAutomaticTableTemplateFile(const UString& file) {
    selectedAutomaticTableTemplateFile = file;
}

// Hands out the member itself, so a caller's edits change the configuration of this object.
UStringList& Application::GetTeeFolderList() {
    return teeDirs;
}
// The pointer is valid only while this object lives. Edits reach GetPortEquipments only where no
// ports are cached yet for the active specification.
UStringList* Application::GetPortEquipmentFolderList() {
    return &nozzleDirs;
}

// A second value under the same name replaces the first, which emplace would not do. Only this
// object's map changes, not the environment of the process.
void Application::SetEnvironmentVariable(UString name, UString value) {
    environmentVariables[std::move(name)] = std::move(value);
}

UStringNoCaseMap Application::GetEnvironmentVariables() const {
    return environmentVariables;
}

// The values are matched by position. Their order must follow that of ApplicationConfiguration:
// swapping two neighbours of the same type, such as genericTeeId and genericInstrumentTeeId, still
// compiles and silently exchanges them.
ApplicationConfiguration Application::GetConfiguration() const {
    return {classificationRootId,
            symbolNameAttributeId,
            proxyAttributeId,
            lineTypeFolderIds,
            pipeStockClassIds,
            overStockClassIds,
            pipeStockNameAttributeId,
            teeClassIds,
            genericTeeId,
            genericInstrumentTeeId,
            genericInstrumentPipingTeeId,
            nozzleClassIds,
            genericNozzleId,
            genericInstrumentNozzleId,
            instrumentationClassIds,
            genericInstrumentationId,
            pipeSpecUseNativeFolder,
            pipeSpecNativeFolder,
            pipeSpecQuarnFolder,
            defaultSpecification,
            savedSpecificationName,
            hiddenClassIds,
            libraryConfigFile,
            libraryDir,
            lineTypeDirs,
            teeDirs,
            nozzleDirs,
            instrumentationDirs,
            symbolDatasetType,
            memberViewSymbolTypes};
}

bool Application::IsContextMenuNeeded() {
    return true;
}

// The id is ignored; each symbol gets an empty list.
std::vector<UString> Application::GetSymbolIdsOfEquipments(const UString& /*symbolId*/) {
    return {};
}

bool Application::IsValidPartSymbol(const UString& /*symbolId*/) {
    return false;
}

}  // namespace Vantor::SchematicReuso

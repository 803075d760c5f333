#pragma once
// The application object through which the host's reuse-library navigator and
// its schematic and routing side talk to this library. It holds the library
// configuration, the navigator and specification switches and the caches that
// make repeated questions cheap. Operations call one another through the two
// host interfaces, so that a derived application's overrides take effect.
// Getters return copies; no member is guarded by a lock (host thread only).

#include <map>
#include <set>
#include <vector>

#include "host/cavelreuso/ApplicationRegistry.h"
#include "host/cavelreuso/IApplication.h"
#include "host/core/SharedPtr.h"
#include "host/core/UString.h"
#include "host/core/UStringContainers.h"
#include "host/datamanagement/DatabaseIdentifier.h"
#include "host/diagrammingreuso/ApplicationRegistry.h"
#include "host/diagrammingreuso/IApplication.h"
#include "host/routing/ApplicationView.h"
#include "schematicreuso/no/ind/SchematicReuso_ApplicationConfiguration.h"
#include "schematicreuso/no/ind/SchematicReuso_HashMap.h"
#include "schematicreuso/no/ind/SchematicReuso_ICOType.h"
#include "schematicreuso/no/ind/SchematicReuso_SpecificationData.h"

namespace Vantor::SchematicReuso {

class Application : public DiagrammingReuso::IApplication, public CavelReuso::IApplication {
public:
    using ObjectPtr = SharedPtr<Classification::IClassificationObject>;
    using AttributePtr = SharedPtr<Classification::ClassificationAttribute>;

    Application();
    Application(const Application& other);
    Application& operator=(const Application& other);
    ~Application() override;

    // Identity.
    UString GetAppName() const override;
    void SetAppName(UString name);
    UString GetAppDisplayName() const override;
    void SetAppDisplayName(UString name);
    UString GetClassificationRootId() const override;

    // Switches and settings.
    int GetAuthoringType() const;
    void SetAuthoringType(int type);
    bool GetPipeSpecUseNativeFolder() const override;
    UString GetPipeSpecNativeFolder() const override;
    UString GetPipeSpecQuarnFolder() const override;

    // Generic symbols of the configuration.
    UString GetGenericTeeSymbolId() const;
    UString GetGenericInstrumentTeeSymbolId() const;
    UString GetGenericInstrumentPipingTeeSymbolId() const;
    UString GetGenericPortEquipmentSymbolId() const;
    UString GetGenericInstrumentPortEquipmentSymbolId() const;
    UString GetGenericInstrumentSymbolId() const;

    // Navigator selection. SetSelectedItemSymbolId and OnSelected are one operation.
    UString GetSelectedItemSymbolId() const;
    void SetSelectedItemSymbolId(const UString& symbolId);
    void OnSelected(const UString& symbolId) override;
    // Clears the selection only when it is exactly this id.
    void OnDeselected(const UString& symbolId) override;
    UString GetSelectedAutomaticTableTemplateFile() const;
    void SetSelectedAutomaticTableTemplateFile(const UString& file);

    // Records a logical variable name (letter case ignored) and the text that
    // configuration reading expands for it; the process environment is not touched.
    void SetEnvironmentVariable(UString name, UString value);
    // A copy of the table of logical variable names (for inspection).
    UStringNoCaseMap GetEnvironmentVariables() const;
    // A copy of the configuration members (for inspection).
    ApplicationConfiguration GetConfiguration() const;

    bool IsContextMenuNeeded() override;
    // An application without equipment files names no symbols inside them.
    std::vector<UString> GetSymbolIdsOfEquipments(const UString& symbolId) override;
    // An application without part symbols has no valid one.
    bool IsValidPartSymbol(const UString& symbolId) override;

    // Registration with the host's two registries. The first registration under
    // appName reads the configuration (ReadApplicationData) and registers the
    // library configuration file; a name already registered is left unchanged.
    void RegisterApplication(DiagrammingReuso::ApplicationRegistry* navigatorRegistry,
                             CavelReuso::ApplicationRegistry* routingRegistry);
    void UnregisterApplication(DiagrammingReuso::ApplicationRegistry* navigatorRegistry,
                               CavelReuso::ApplicationRegistry* routingRegistry) const;
    // In managed mode: installs the routing application view and restores the
    // pipe specification remembered at deactivation. Always true; a failure is shown.
    bool Activate() override;
    // In managed mode: remembers the current pipe specification. Always true.
    bool Deactivate() override;
    // A new, persistent routing application-view record filled from the configuration.
    ROUTE_application_view_s* CreateRoutingAppView() const;

    // Configuration.
    // True when the managed library configuration is used: managed mode is active.
    bool UseQuarnLibraryConfiguration() const override;
    // The disciplines of an application without a schematic configuration file.
    std::vector<UString> GetDisciplines() const override;

    // Symbol identifiers and names. Every answer for a non-empty id is cached,
    // the empty one too; a cached answer is returned without asking the host.
    UString CombineSymbolId(const UString& classId, const UString& objectId) const override;
    // The classified symbol id of an object (empty in native mode); the object is
    // remembered for the id.
    UString GetSymbolId(const ObjectPtr& object) override;
    // The managed path id of the item revision that holds the symbol's files (its
    // proxy's, when it has one); in native mode the id itself when the file exists.
    UString GetSymbolPathId(const UString& symbolId);
    // The navigator's name of an item, given its object and path id, which are remembered.
    UString GetSymbolName(const UString& symbolId, const ObjectPtr& object,
                          const UString& pathId) override;
    // The symbol type bits of the symbol's definition file (1 node, 2 connection, 4 port).
    int GetSymbolType(const UString& symbolId) override;
    // The display name of a symbol for a kind of item; "None" for the empty id.
    UString GetSymbolICODisplayName(const UString& symbolId, ICOType type);
    UString GetSymbolICODisplayName(const UString& symbolId) override;
    // The display name of an item revision (a pipe specification's part).
    UString GetItemRevDisplayName(const UString& itemRevisionId);
    // The display name of a native symbol file; cached for every path (in managed
    // mode the empty name). Empty for the empty path, which is not cached.
    UString GetNativeDisplayName(const UString& path);

    // Symbol objects and files. Managed files are exported from the server into
    // local files; a symbol with a proxy uses its proxy's files.
    ObjectPtr GetSymbolICO(const UString& symbolId) override;
    ObjectPtr GetProxySymbolICO(const UString& symbolId) override;
    UString GetSymbolXMLFile(const UString& symbolId) override;
    UString GetSymbolImageFile(const UString& symbolId) override;
    // Prepares the files of a page of navigator items in one pass (managed mode):
    // each source's datasets are exported once, symbols sharing a proxy share it.
    void CacheSymbolFile(const std::vector<ObjectPtr>& objects) override;
    // Forgets what was cached for one symbol id (names, path id, attributes,
    // objects, files, type), and tells the symbol-file reader to forget its file.
    void ClearCacheData(const UString& symbolId) override;

    // Symbol attributes.
    std::map<int, UString> GetSymbolAttrs(const UString& symbolId) override;
    AttributePtr GetAttrDefinition(int attributeId) override;

    // Authoring hooks.
    // Selects the symbol and starts the schematic application's placement command
    // for a node or port symbol, when a work part and an active sheet allow it.
    void InsertSymbol(const UString& symbolId) override;
    // Opens the symbol's file in the symbol designer.
    void EditSymbol(const UString& symbolId) override;
    void AddModifiedSymbol(const UString& symbolId) override;
    bool IsDiagrammingMemeberItemModified(const UString& symbolId) override;
    void ClearModifiedSymbols();

protected:
    // Fills the configuration from the environment table (native mode) or from
    // the managed library configuration, checked against the server (managed mode).
    void ReadApplicationData() override;

    void SetPipeSpecUseNativeFolder(bool useNativeFolder);
    void SetPipeSpecNativeFolder(const UString& folder);
    UStringList& GetTeeFolderList();
    UStringList* GetPortEquipmentFolderList();

    // Configuration.
    UString appName;
    UString appDisplayName;
    UString classificationRootId;
    int symbolNameAttributeId = 0;
    int proxyAttributeId = 0;
    UStringList lineTypeFolderIds;
    UStringList pipeStockClassIds;
    UStringList overStockClassIds;
    int pipeStockNameAttributeId = 0;
    UStringList teeClassIds;
    UString genericTeeId;
    UString genericInstrumentTeeId;
    UString genericInstrumentPipingTeeId;
    UStringList nozzleClassIds;
    UString genericNozzleId;
    UString genericInstrumentNozzleId;
    UStringList instrumentationClassIds;
    UString genericInstrumentationId;
    bool pipeSpecUseNativeFolder = true;
    UString pipeSpecNativeFolder;
    UString pipeSpecQuarnFolder;
    UString defaultSpecification;
    UString savedSpecificationName;
    UStringList hiddenClassIds;
    std::set<UString, UString::CollatingComparator> modifiedSymbols;
    int authoringType = -1;
    UString libraryConfigFile;
    UString libraryDir;
    UStringList lineTypeDirs;
    UStringList teeDirs;
    UStringList nozzleDirs;
    UStringList instrumentationDirs;
    UString symbolDatasetType;
    int memberViewSymbolTypes = 0;

    // Caches.
    UStringNoCaseMap lineTypes;
    UStringNoCaseMap assignedLineTypes;
    UStringNoCaseMap lineTypeImages;
    HashMap<UString, SpecificationData> specificationData;
    std::map<UString, UStringList, UString::BytewiseComparator> parentClassIds;
    UStringNoCaseMap displayNames;
    UStringNoCaseMap symbolPathIds;
    HashMap<UString, std::map<int, UString>> symbolAttrs;
    HashMap<int, AttributePtr> attrDefinitions;
    HashMap<UString, ObjectPtr> symbolIcos;
    HashMap<UString, ObjectPtr> proxySymbolIcos;
    UStringNoCaseMap symbolXmlFiles;
    UStringNoCaseMap symbolImageFiles;
    HashMap<UString, int> symbolTypes;
    HashMap<UString, std::vector<ObjectPtr>> classSymbolIcos;

    // Navigator and specification state.
    UString selectedItemSymbolId;
    UString selectedAutomaticTableTemplateFile;
    bool applyNavigatorFilter = true;
    bool specificationFilterDeferred = false;
    bool routingFilterRequested = false;
    UStringNoCaseMap environmentVariables;

private:
    DiagrammingReuso::IApplication& NavigatorSide() { return *this; }
    CavelReuso::IApplication& RoutingSide() { return *this; }
    // Splits a classified symbol id into its class id and object id.
    void SeparateSymbolId(const UString& symbolId, UString& classId, UString& objectId) const;
    UString ExportManagedSymbolImage(const UString& symbolId);
    UString NativeSymbolImage(const UString& symbolId);
    // Exports the definition and image of a source object (a symbol or its proxy)
    // and caches them under the source key.
    void CacheSourceFiles(const UString& sourceKey,
                          const std::vector<DataManagement::DatabaseIdentifier>& identifiers);

    // Reads the managed library configuration file in either format; 0, or the
    // code of the error it reported.
    int ReadPIDQuarnLibraryConfiguration();
    // Drops what the server does not know; 0, or the code of the first failed check,
    // which is shown through the message display.
    int CheckPIDQuarnLibraryConfiguration();
    void ReadNativeConfiguration();
    void ReadManagedConfiguration();
    void HideActuatorClasses();
};

// True once the managed server was found recent enough for instrumentation
// symbols; asked of the server at the first managed-mode call only.
bool IsInstrumentationEnabled();

}  // namespace Vantor::SchematicReuso

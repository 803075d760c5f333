#pragma once
// The application object through which the host's reuse-library navigator and
// its schematic and routing side talk to this library. It holds the library
// configuration, the navigator and specification switches and the caches that
// make repeated questions cheap. Operations call one another through the two
// host interfaces, so that a derived application's overrides take effect.
// Getters return copies; no member is guarded by a lock (host thread only).

#include <map>
#include <optional>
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
#include "host/routing/AttributeRelationship.h"
#include "host/routing/ReuseNode.h"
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

    // Folder and classification contents. A listing maps symbol id to display
    // name (letter case ignored); listings only add, an id keeps its first name.
    // Every symbol of one class (managed mode), the listing emptied first; the
    // pipe specification never narrows these two.
    void GetAllSymbolsByClass(UString classId, UStringNoCaseMap& listing);
    void GetAllPortsByClass(UString classId, UStringNoCaseMap& listing);
    // The parent class ids of a class, asked of the server once per class id
    // (letter case significant). Empty for the empty id.
    UStringList GetParentClassIds(const UString& classId);

    // Line types: symbol id to display name. Native mode: the connection symbols
    // of the line-type directories; managed mode: those of the line-type folders,
    // without the unassigned and unnamed ones unless all is asked for.
    UStringNoCaseMap GetLineTypes(bool all) override;
    // Forgets the line types; the assigned ones and the images stay.
    void ClearCacheLineTypes() override;
    // The image file of every line type gathered so far (none before GetLineTypes).
    UStringNoCaseMap GetLineTypeImages();
    // Managed mode: the display name of the host's line type that stands for an
    // unassigned line; empty in native mode or when there is none.
    UString GetUnassignedLineType();

    // Pipe specifications. A specification id is the path of its file in the
    // native specification folder, or its part's name; the empty id stands for
    // no specification. What was gathered for an id is kept in its record.
    bool IsSpecificationAvailable() const override;
    // The id of the routing side's current specification; empty for none.
    UString GetActivePipeSpecification() const;
    // Makes the specification current on the routing side and announces it; with
    // refresh false the announcement does not filter the navigator, and the next
    // call with refresh true filters it. True when the current specification changed.
    bool SetActivePipeSpecification(const UString& specificationId, bool refresh) override;
    // The specifications of the routing side's current discipline: id to name.
    // markedId receives the id of the one the routing side marks (untouched when
    // it is not listed).
    UStringNoCaseMap GetPipeSpecifications(UString& markedId) override;
    UString GetClassificationRootIdForPipeSpec() const override;
    // Always "ROUTING_PART_LIBRARY_ROOT_ID".
    UString GetLibraryRootIdForPipeSpecXML() const override;
    // The pipe stocks of a discipline (exact name) that the active specification
    // allows, with the entry "" -> "None"; gathered once per specification.
    UStringNoCaseMap GetPipeStocks(const UString& discipline) override;
    // As GetPipeStocks for any specification: one that is not active is made
    // current for the gathering and the one that was current (by name) made
    // current again, both without navigator filtering; every switched value is
    // restored on every way out. Without a routing view nothing is switched.
    UStringNoCaseMap GetPipeStocksWithSpecification(const UString& specificationId,
                                                    const UString& discipline) override;
    // The over stocks of the active specification, with the entry "" -> "None".
    UStringNoCaseMap GetOverStocks() override;
    // Appends the specification's relationships at the library root, at the node
    // and at its parents that hold relationships (managed mode with a routing view).
    void GetAttributeRelationships(
        const UString& specificationName, const UString& libraryNodeId,
        std::vector<Routing::AttributeRelationship>& relationships) const override;
    // The parents of a class at which the active specification holds relationships.
    UStringList GetParentWithAttributeRelationship(const UString& classId);
    // True when the class is a parent of a node at which the active specification
    // holds relationships.
    bool IsChildrenWithAttributeRelationship(const UString& classId);

    // Port equipments and instrumentation symbols of the active specification,
    // gathered once per specification: symbol id to display name.
    UStringNoCaseMap GetPortEquipments() override;
    UStringNoCaseMap GetInstrumentions();
    // True when the name contains the generic tee, "Equal_Tee", the generic
    // instrument piping tee or the generic instrument tee (letter case
    // significant), as they were at the first call; an empty pattern matches nothing.
    bool IsTee(const UString& name) const;

    // Navigator filter predicates: true hides the item. A folder is a class of the
    // classification; the outputs are set to 0 and false first, and the second says
    // whether the active specification holds attribute relationships there or below.
    bool IsFolderFilterOut(const UString& folderId, int* folderType,
                           bool* hasRelationship) const override;
    bool IsICOFilterOut(const UString& symbolId) override;
    // A member view item is one whose symbol type shares a bit with memberViewSymbolTypes.
    // The object form also hands out the symbol's proxy (managed mode).
    bool CheckReuseMemberViewItem(const ObjectPtr& object, ObjectPtr& proxy) override;
    bool CheckReuseMemberViewItem(const UString& symbolId) override;

    // Applying the filter: records the active specification's relationship nodes, has the
    // navigator filter the classification root and retitles the specification member view
    // item. The navigator's default filter runs only while its run-filter flag is clear;
    // the routing side's request also marks that the routing side asked for filtering.
    void ApplyDefaultFilter(ToolingUI::REUSONAVNavBase* navigator) override;
    void ApplyFilter() override;
    // Opens the navigator down to the symbol.
    void ExpandReuseLibrary(const UString& symbolId, bool select) override;
    void RefreshClassificationNode(const UString& classId) override;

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

    // Splits a classified symbol id into its class id and object id.
    void SeparateSymbolId(const UString& symbolId, UString& classId, UString& objectId) const;
    // The port equipments of the active specification's record, filled in place.
    UStringNoCaseMap* GetCachedPortEquipments();
    // Adds the files of one file type in a native directory whose symbol type is
    // exactly symbolType, with their native display names (in either mode).
    void AddNativeSymbols(const UString& directory, int fileTypeCode, int symbolType,
                          UStringNoCaseMap& listing);
    // The record of a specification id, created empty on first use.
    SpecificationData& SpecificationRecord(const UString& specificationId);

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
    // The name a repeated GetSymbolName gives without asking the host; nothing when the
    // request may still change a cache or depends on the mode.
    std::optional<UString> CachedSymbolName(const UString& symbolId, const ObjectPtr& object,
                                            const UString& pathId) const;
    UString ExportManagedSymbolImage(const UString& symbolId);
    UString NativeSymbolImage(const UString& symbolId);
    // Exports the definition and image of a source object (a symbol or its proxy)
    // and caches them under the source key.
    void CacheSourceFiles(const UString& sourceKey, const ObjectPtr& source,
                          const std::vector<DataManagement::DatabaseIdentifier>& identifiers);

    // Folder and classification listings (the symbol type must match exactly;
    // classification listings leave out objects without a name).
    void AskNativeFolderContents(const UString& folder, int symbolType, UStringNoCaseMap& listing);
    void AskQuarnFolderContents(const UStringList& folderIds, int symbolType,
                                UStringNoCaseMap& listing);
    // The objects of the classes, in class order; only the classes not cached
    // yet are asked of the server, all in one request.
    std::vector<ObjectPtr> AskSymbolICOs(const UStringList& classIds);
    // With useSpecification and a current pipe specification, a class that has a
    // node in the specification's tree is listed from that node and below only.
    void AskQuarnClassificationContents(const UStringList& classIds, bool useSpecification,
                                        ICOType type, UStringNoCaseMap& listing);
    void AddSpecificationNode(const Routing::ReuseNode* node, ICOType type,
                              UStringNoCaseMap& listing);
    // Adds the object's symbol id with its display name for the type, unless unnamed.
    void AddNamedObject(const ObjectPtr& object, ICOType type, UStringNoCaseMap& listing);

    // The pipe stocks the specification allows, asked with proxies off; a
    // specification that is not active is visited for it (with a routing view).
    // Empty, and not to be kept, when the visit did not reach it.
    std::optional<UStringNoCaseMap> GatherPipeStocks(const UString& specificationId);
    UStringNoCaseMap PipeStocksOfCurrentSpecification();
    // Makes the specification of this name current and announces it, as
    // SetActivePipeSpecification does for an id (managed mode with a routing view).
    bool MakeSpecificationCurrent(const UString& name, bool refresh);
    // The id of a specification name: its part object's name; empty without one.
    UString SpecificationIdOfPart(const UString& specificationName) const;

    // Applies the filter to one navigator (managed mode only).
    void ApplyFilter(ToolingUI::REUSONAVNavBase* navigator);
    // Rebuilds the active specification's list of nodes with attribute relationships.
    void RecordRelationshipNodes();
    // Shows the application's name and the current specification on the member view item.
    void RetitleSpecificationMemberViewItem();
    // Whether the authoring type's class rule hides a folder.
    bool IsHiddenByClassRule(const UString& folderId) const;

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

// Pipe specifications: their ids and names, the active one and how it changes,
// and what each specification allows (pipe stocks per discipline, over stocks,
// attribute relationships), gathered once per specification id.

#include <algorithm>
#include <typeinfo>

#include "host/application/APP.h"
#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/part/PartContext.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/reuseutils/Utils.h"
#include "host/routing/MechanicalServiceFactory.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/SettingsManager.h"
#include "host/routing/XMLSpecificationsManager.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_HostText.h"
#include "schematicreuso/no/ind/SchematicReuso_RoutingAppView.h"
#include "schematicreuso/no/ind/SchematicReuso_ScopedValue.h"

namespace Vantor::SchematicReuso {

using Routing::ReuseLibraryDatabase;
using Routing::XMLSpecificationsManager;

namespace {

constexpr const char* kLibraryRootNodeId = "ROUTING_PART_LIBRARY_ROOT_ID";
constexpr const char* kDisciplineAttribute = "Discipline";
constexpr const char* kDisciplineOfUnmarkedStock = "Piping";
constexpr const char* kNoStockName = "None";

ReuseLibraryDatabase& Database() {
    return *ReuseLibraryDatabase::Get();
}

// Names come from the routing side and end up in a path: only one plain path
// component (no separator, no "." or "..", no control character) is joined.
bool IsPlainFileName(const UString& name) {
    const std::string& text = name.utf8();
    if (text.empty() || text == "." || text == "..") {
        return false;
    }
    return std::none_of(text.begin(), text.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7f;
    });
}

// The file of a specification in the native folder; empty when it does not exist.
UString NativeSpecificationFile(const UString& folder, const UString& name) {
    if (!IsPlainFileName(name)) {
        return {};
    }
    HostText path;
    CFI_merge_filespec(folder.utf8_str(), name.utf8_str(), Files::FileTypes::PartFile, path.Out());
    if (path.IsNull() || CFI_ask_file_exist(path.Get()) != 0) {
        return {};
    }
    return path.ToUString();
}

Routing::Mechanical::IServices* MechanicalServices() {
    using Routing::Mechanical::ServiceFactory;
    auto* factory =
        static_cast<ServiceFactory*>(System::LibraryCallbackRegistrant::GetInterfaceInternal(
            Routing::Mechanical::MechanicalRoutingLibraryName, typeid(ServiceFactory).name()));
    return factory != nullptr ? factory->GetServices() : nullptr;
}

// The pipe stocks of a discipline, plus the entry "" -> "None". A stock without
// a discipline attribute belongs to piping; the discipline is compared exactly.
UStringNoCaseMap StocksOfDiscipline(const UStringNoCaseMap& pipeStocks, const UString& discipline) {
    UStringNoCaseMap stocks;
    for (const auto& [symbolId, displayName] : pipeStocks) {
        const auto attributes = Cavel::Core::Utils::GetSymbolAttrs(symbolId);
        const auto value = attributes.find(kDisciplineAttribute);
        UString stockDiscipline = value != attributes.end() ? value->second : UString();
        if (stockDiscipline.empty()) {
            stockDiscipline = kDisciplineOfUnmarkedStock;
        }
        if (stockDiscipline == discipline) {
            stocks.try_emplace(symbolId, displayName);
        }
    }
    stocks.try_emplace(UString(), kNoStockName);
    return stocks;
}

}  // namespace

SpecificationData& Application::SpecificationRecord(const UString& specificationId) {
    return specificationData.try_emplace(specificationId).first->second;
}

bool Application::IsSpecificationAvailable() const {
    return RTENV_ask_brixmanager_active() && routingAppView != nullptr;
}

UString Application::SpecificationIdOfPart(const UString& specificationName) const {
    Routing::Specification specification;
    if (!XMLSpecificationsManager::GetSpecificationByName(specificationName, specification)) {
        return {};
    }
    const DataManagement::PartIdentifier part = specification.GetPartIdentifier();
    if (part.IsNull()) {
        return {};
    }
    const auto partObject = part.GetPartObject();
    return partObject != nullptr ? partObject->GetName() : UString();
}

UString Application::GetActivePipeSpecification() const {
    const DiagrammingReuso::IApplication& navigatorSide = *this;
    if (!navigatorSide.IsSpecificationAvailable()) {
        return {};
    }
    const UString name = Database().GetSpecificationName();
    if (ReuseLibraryDatabase::IsEmptySpecificationName(name)) {
        return {};
    }
    return SpecificationIdOfPart(name);
}

bool Application::SetActivePipeSpecification(const UString& specificationId, bool refresh) {
    if (!RTENV_ask_brixmanager_active() || routingAppView == nullptr) {
        return false;
    }
    return MakeSpecificationCurrent(GetItemRevDisplayName(specificationId), refresh);
}

// A change made without refresh leaves the navigator unfiltered; the next
// request with refresh announces the specification again even when it is
// still current, and only an announcement with refresh ends the deferral.
bool Application::MakeSpecificationCurrent(const UString& name, bool refresh) {
    ReuseLibraryDatabase& database = Database();
    const bool reapply = specificationFilterDeferred && refresh;
    const bool alreadyCurrent = database.GetSpecificationName().equal_i(name);
    if (alreadyCurrent && !reapply) {
        return false;
    }
    const bool changed = database.SetCurrentSpecification(name);
    const bool announce = changed || alreadyCurrent;
    if (announce) {
        const ScopedValue<bool> filter(applyNavigatorFilter, refresh);
        database.UpdateSpecificationChanged();
    }
    if (!refresh) {
        specificationFilterDeferred = true;
    } else if (announce) {
        specificationFilterDeferred = false;
    }
    return changed;
}

UStringNoCaseMap Application::GetPipeSpecifications(UString& markedId) {
    UStringNoCaseMap specifications;
    const DiagrammingReuso::IApplication& navigatorSide = *this;
    if (!navigatorSide.IsSpecificationAvailable()) {
        return specifications;
    }
    Routing::Mechanical::IServices* services = MechanicalServices();
    if (services == nullptr) {
        return specifications;
    }
    UString markedName;
    const std::vector<UString> names = Database().GetSpecificationNamesForDiscipline(
        services->GetCurrentDiscipline(), markedName,
        Routing::RaiseLoadSpecErrorOption::DoNotRaise);
    for (const UString& name : names) {
        UString id;
        if (!ReuseLibraryDatabase::IsEmptySpecificationName(name)) {
            id = pipeSpecUseNativeFolder ? NativeSpecificationFile(pipeSpecNativeFolder, name)
                                         : SpecificationIdOfPart(name);
            if (id.empty()) {
                continue;
            }
        }
        specifications.try_emplace(id, name);
        if (!id.empty()) {
            CacheEntry(displayNames, id, name);
        }
        if (name.equal_i(markedName)) {
            markedId = id;
        }
    }
    return specifications;
}

UString Application::GetClassificationRootIdForPipeSpec() const {
    static UString cachedRoot;
    if (!cachedRoot.empty()) {
        return cachedRoot;
    }
    const UStringList parents =
        Cavel::Core::ReusoUtils::GetParentClassIdsByClassId(classificationRootId, false, false);
    if (!parents.empty()) {
        cachedRoot = parents.front();
    }
    if (cachedRoot.empty()) {
        const Part::Tag workPart = Part::Context::GetCoreWorkPartTag();
        if (const Routing::IRoutingSettings* settings =
                Routing::SettingsManager::GetInstance().GetRoutingSettings(workPart)) {
            cachedRoot = settings->GetLibraryRootClassId();
        }
    }
    return cachedRoot;
}

UString Application::GetLibraryRootIdForPipeSpecXML() const {
    return kLibraryRootNodeId;
}

UStringNoCaseMap Application::GetPipeStocks(const UString& discipline) {
    return RoutingSide().GetPipeStocksWithSpecification(GetActivePipeSpecification(), discipline);
}

UStringNoCaseMap Application::GetPipeStocksWithSpecification(const UString& specificationId,
                                                             const UString& discipline) {
    SpecificationData& record = SpecificationRecord(specificationId);
    const bool managed = RTENV_ask_brixmanager_active();
    if (managed && record.pipeStocks.empty()) {
        if (std::optional<UStringNoCaseMap> stocks = GatherPipeStocks(specificationId)) {
            record.pipeStocks = std::move(*stocks);
        }
    }
    UStringNoCaseMap& stocksOfDiscipline = record.pipeStocksByDiscipline[discipline];
    if (managed && !record.pipeStocks.empty() && stocksOfDiscipline.empty()) {
        stocksOfDiscipline = StocksOfDiscipline(record.pipeStocks, discipline);
    }
    return stocksOfDiscipline;
}

UStringNoCaseMap Application::PipeStocksOfCurrentSpecification() {
    const ScopedValue<int> withoutProxies(proxyAttributeId, 0);
    UStringNoCaseMap stocks;
    AskQuarnClassificationContents(pipeStockClassIds, true, ICOType::PipeStock, stocks);
    return stocks;
}

// The routing side is moved to the requested specification and back, each
// time announced without navigator filtering. Whatever happens on the way, the
// routing side ends at the specification that was current, found again by its
// name (a specification without a part has the empty id, as no specification
// has), and the deferral of the navigator filter is what it was: the visit
// leaves no trace. Without a routing view the routing side cannot be moved and
// no specification narrows the listing, so every specification allows what the
// classes hold.
std::optional<UStringNoCaseMap> Application::GatherPipeStocks(const UString& specificationId) {
    if (routingAppView == nullptr || GetActivePipeSpecification() == specificationId) {
        return PipeStocksOfCurrentSpecification();
    }
    const UString startName = Database().GetSpecificationName();
    const ScopedValue<bool> keepDeferral(specificationFilterDeferred, specificationFilterDeferred);
    const auto leave = [&] { MakeSpecificationCurrent(startName, false); };
    std::optional<UStringNoCaseMap> stocks;
    try {
        RoutingSide().SetActivePipeSpecification(specificationId, false);
        const UString requestedName = GetItemRevDisplayName(specificationId);
        if (!requestedName.empty() && Database().GetSpecificationName().equal_i(requestedName)) {
            stocks = PipeStocksOfCurrentSpecification();
        }
    } catch (...) {
        try {
            leave();
        } catch (...) {
            // The first failure is the one the caller hears of.
        }
        throw;
    }
    leave();
    return stocks;
}

UStringNoCaseMap Application::GetOverStocks() {
    SpecificationData& record = SpecificationRecord(GetActivePipeSpecification());
    if (RTENV_ask_brixmanager_active() && record.overStocks.empty()) {
        UStringNoCaseMap overStocks;
        AskQuarnClassificationContents(overStockClassIds, true, ICOType::OverStock, overStocks);
        overStocks.try_emplace(UString(), kNoStockName);
        record.overStocks = std::move(overStocks);
    }
    return record.overStocks;
}

void Application::GetAttributeRelationships(
    const UString& specificationName, const UString& libraryNodeId,
    std::vector<Routing::AttributeRelationship>& relationships) const {
    if (!RTENV_ask_brixmanager_active() || routingAppView == nullptr || specificationName.empty() ||
        libraryNodeId.empty()) {
        return;
    }
    Routing::Specification specification;
    if (!XMLSpecificationsManager::GetSpecificationByName(specificationName, specification)) {
        return;
    }
    const CavelReuso::IApplication& routingSide = *this;
    specification.GetAttributeRelationshipsAtNode(routingSide.GetLibraryRootIdForPipeSpecXML(),
                                                  relationships);
    specification.GetAttributeRelationshipsAtNode(libraryNodeId, relationships);
    // The parent look-up only fills caches (the record, the parent classes).
    for (const UString& parent :
         const_cast<Application*>(this)->GetParentWithAttributeRelationship(libraryNodeId)) {
        specification.GetAttributeRelationshipsAtNode(parent, relationships);
    }
}

UStringList Application::GetParentWithAttributeRelationship(const UString& classId) {
    if (classId.empty()) {
        return {};
    }
    const RelationshipNodes& nodeIds =
        SpecificationRecord(GetActivePipeSpecification()).libraryNodeIds;
    return nodeIds.ListedAmong(GetParentClassIds(classId));
}

// Asked for every folder the navigator shows: the parents of the nodes are gathered once per
// list of nodes, each from the cache of parent classes.
bool Application::IsChildrenWithAttributeRelationship(const UString& classId) {
    if (classId.empty()) {
        return false;
    }
    RelationshipNodes& nodeIds = SpecificationRecord(GetActivePipeSpecification()).libraryNodeIds;
    return nodeIds.IsParentOfListed(
        classId, [this](const UString& nodeId) { return GetParentClassIds(nodeId); });
}

}  // namespace Vantor::SchematicReuso

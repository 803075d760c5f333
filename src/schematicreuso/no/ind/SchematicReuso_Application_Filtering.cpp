// The navigator filter: the predicates that decide, item by item, what the
// navigator hides, and applying the filter to the navigator (the active
// specification's relationship nodes, the classification root filtered, the
// specification member view item retitled), with expansion and refresh.

#include <algorithm>
#include <set>

#include "host/application/APP.h"
#include "host/classification/IClassificationObject.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/navigator/ReuseSpecificationRules.h"
#include "host/objectmodel/OM.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"
#include "host/system/L10N.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_RoutingAppView.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;
using Routing::ReuseLibraryDatabase;
using Routing::XMLSpecificationsManager;

namespace {

// How the navigator's open requests unfold the tree.
constexpr int kExpandMode = 2;

// Compares with the text type's own ==, whereas IsICOFilterOut matches symbol ids through equal_i.
bool Contains(const UStringList& list, const UString& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The hidden classes that are no tee classes, taken once for the process.
const UStringList& HiddenNonTeeClassIds(const UStringList& hiddenClassIds,
                                        const UStringList& teeClassIds) {
    // The first non-empty result stays and later arguments are then ignored; while it is empty,
    // the copy runs again at each call. With hidden classes A and B and tee class B, the list kept
    // is A alone.
    static UStringList hiddenNonTee;
    if (hiddenNonTee.empty()) {
        std::copy_if(hiddenClassIds.begin(), hiddenClassIds.end(), std::back_inserter(hiddenNonTee),
                     [&](const UString& id) { return !Contains(teeClassIds, id); });
    }
    return hiddenNonTee;
}

}  // namespace

// Type 1 works as an allow list, type 0 and the default as deny lists, so an empty configured list
// has opposite effects: it hides each folder under type 1 and none under the others.
bool Application::IsHiddenByClassRule(const UString& folderId) const {
    switch (authoringType) {
        case 1: {
            std::set<UString, UString::CollatingComparator> pipeStockClasses;
            for (const UString& classId : pipeStockClassIds) {
                // Parents are gathered along with children so that the folders leading down to a
                // pipe stock class stay visible; with the children alone the path to them would be
                // hidden.
                for (UString& parent :
                     ReusoUtils::GetParentClassIdsByClassId(classId, true, false)) {
                    pipeStockClasses.insert(std::move(parent));
                }
                for (UString& child : ReusoUtils::GetChildrenClassIdsByClassId(classId, true, {})) {
                    pipeStockClasses.insert(std::move(child));
                }
            }
            return pipeStockClasses.count(folderId) == 0;
        }
        case 0:
            // A tee class stays visible under this type even when the configuration also lists it
            // as hidden.
            return Contains(HiddenNonTeeClassIds(hiddenClassIds, teeClassIds), folderId);
        default:
            return Contains(hiddenClassIds, folderId);
    }
}

// Returns true when the folder is to be hidden. The class rule comes first and needs no routing
// view; the look-up in the specification's tree follows only when a view exists. Both output
// pointers may be null.
bool Application::IsFolderFilterOut(const UString& folderId, int* folderType,
                                    bool* hasRelationship) const {
    int level = 0;
    bool relationship = false;
    // Captures by reference, so each call reports the values as they stand at that moment: the
    // first call writes the defaults, the last one the relationship found in between.
    const auto answer = [&](bool hide) {
        if (folderType != nullptr) {
            *folderType = level;
        }
        if (hasRelationship != nullptr) {
            *hasRelationship = relationship;
        }
        return hide;
    };
    // Fills the outputs before the early returns below, so a caller reads 0 and false rather than
    // leftovers whichever way the method ends.
    answer(false);
    if (!RTENV_ask_brixmanager_active() || folderId.empty()) {
        return false;
    }
    if (IsHiddenByClassRule(folderId)) {
        return true;
    }
    if (routingAppView == nullptr) {
        return false;
    }
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    const UString name = database->GetSpecificationName();
    const bool noSpecification = ReuseLibraryDatabase::IsEmptySpecificationName(name);
    // With no specification chosen, folders pass until ApplyFilter() without arguments has set
    // routingFilterRequested; from then on the tree decides here too.
    if (noSpecification && !routingFilterRequested) {
        return false;
    }
    const bool hide = database->GetMasterRoot()->FindNode(folderId) == nullptr;
    Routing::Specification specification;
    if (!noSpecification && XMLSpecificationsManager::GetSpecificationByName(name, specification)) {
        relationship = specification.HasAttributeRelationship(folderId);
        // The specification records relationships of the root under its own library root id, not
        // under the classification id, so the root folder is asked about a second time with that
        // id.
        if (!relationship && folderId == classificationRootId) {
            const CavelReuso::IApplication& routingSide = *this;
            relationship = specification.HasAttributeRelationship(
                routingSide.GetLibraryRootIdForPipeSpecXML());
        }
        // Last resort: the folder counts when it is a parent of a node that has a relationship.
        // The nodes come from the list RecordRelationshipNodes stored, so that must have run for
        // the active specification.
        if (!relationship) {
            // The look-up only fills caches (the record, the parent classes).
            relationship =
                const_cast<Application*>(this)->IsChildrenWithAttributeRelationship(folderId);
        }
    }
    return answer(hide);
}

// Hides a symbol whose class has no node in the tree or whose node does not hold it as a member.
// Unlike the folder check, it hides nothing while no specification is chosen.
bool Application::IsICOFilterOut(const UString& symbolId) {
    if (!RTENV_ask_brixmanager_active() || routingAppView == nullptr || symbolId.empty()) {
        return false;
    }
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    if (ReuseLibraryDatabase::IsEmptySpecificationName(database->GetSpecificationName())) {
        return false;
    }
    UString classId;
    UString objectId;
    SeparateSymbolId(symbolId, classId, objectId);
    const Routing::ReuseNode* node = database->GetMasterRoot()->FindNode(classId);
    if (node == nullptr) {
        return true;
    }
    for (int index = 0; index < node->GetMemberCount(); ++index) {
        const ObjectPtr member = node->GetMember(index);
        if (member != nullptr && NavigatorSide().GetSymbolId(member).equal_i(symbolId)) {
            // Not a pure query: the matching member's flag is cleared before the symbol is
            // reported as visible.
            member->SetMemberFlag(false);
            return false;
        }
    }
    return true;
}

// The proxy is written only past the first check; on that early return the caller's pointer keeps
// its old value. It may be set even when the answer is false.
bool Application::CheckReuseMemberViewItem(const ObjectPtr& object, ObjectPtr& proxy) {
    if (!RTENV_ask_brixmanager_active() || object == nullptr) {
        return false;
    }
    const UString symbolId = NavigatorSide().GetSymbolId(object);
    proxy = NavigatorSide().GetProxySymbolICO(symbolId);
    return NavigatorSide().CheckReuseMemberViewItem(symbolId);
}

// The configured types form a bit mask: with mask 6, a symbol of type 4 passes (6 & 4 = 4) and one
// of type 1 does not (6 & 1 = 0).
bool Application::CheckReuseMemberViewItem(const UString& symbolId) {
    return (memberViewSymbolTypes & NavigatorSide().GetSymbolType(symbolId)) != 0;
}

// Leaves a navigator alone whose run-filter flag is already set. This path does not set
// routingFilterRequested.
void Application::ApplyDefaultFilter(ToolingUI::REUSONAVNavBase* navigator) {
    if (RTENV_ask_brixmanager_active() && !REUSONAV_get_run_filter_flag(navigator)) {
        ApplyFilter(navigator);
    }
}

void Application::ApplyFilter() {
    routingFilterRequested = true;
    ApplyFilter(REUSONAV__get_current_navigator());
}

// While the routing side announces a change made without refresh, only the
// relationship nodes follow the specification; the navigator and the title wait.
void Application::ApplyFilter(ToolingUI::REUSONAVNavBase* navigator) {
    if (!RTENV_ask_brixmanager_active()) {
        return;
    }
    // Must precede the navigator filter, since IsFolderFilterOut reads this list while folders are
    // being judged.
    if (routingAppView != nullptr) {
        RecordRelationshipNodes();
    }
    // MakeSpecificationCurrent sets this to its refresh argument for the length of the
    // announcement only.
    if (!applyNavigatorFilter) {
        return;
    }
    if (ToolingUI::REUSONAVClassificationRootNode* root =
            REUSONAV_get_classification_root_node(classificationRootId, navigator)) {
        REUSONAV_set_filter_to_classification_node(root, true, true, navigator);
    } else {
        // No root node yet: clearing the flag lets ApplyDefaultFilter try again at its next call.
        REUSONAV_set_run_filter_flag(false, navigator);
    }
    if (routingAppView != nullptr) {
        RetitleSpecificationMemberViewItem();
    }
}

// The list is rebuilt aside and kept only once whole: a host error part-way leaves the
// list of the last whole run, never an emptied or half-built one.
void Application::RecordRelationshipNodes() {
    const UString name = ReuseLibraryDatabase::Get()->GetSpecificationName();
    RelationshipNodes& nodeIds = SpecificationRecord(GetActivePipeSpecification()).libraryNodeIds;
    RelationshipNodes rebuilt;
    Routing::Specification specification;
    if (!ReuseLibraryDatabase::IsEmptySpecificationName(name) &&
        XMLSpecificationsManager::GetSpecificationByName(name, specification)) {
        const UString libraryRoot = RoutingSide().GetLibraryRootIdForPipeSpecXML();
        const std::vector<Routing::AttributeRelationship> relationships =
            specification.GetAttributeRelationships();
        for (const Routing::AttributeRelationship& relationship : relationships) {
            UString nodeId = relationship.GetLibraryNodeId();
            // The library root is kept off the list; IsFolderFilterOut and
            // GetAttributeRelationships ask the specification about it directly.
            if (nodeId != libraryRoot) {
                rebuilt.Add(std::move(nodeId));
            }
        }
    }
    // Also replaces the list when no specification was found, so nodes of an earlier run do not
    // linger under this id.
    nodeIds = std::move(rebuilt);
}

void Application::RetitleSpecificationMemberViewItem() {
    const UString name = ReuseLibraryDatabase::Get()->GetSpecificationName();
    RoutingUI::ReuseSpecRootNode* rootNode =
        RoutingUI::ReuseSpecificationRules::GetRoutingRootNode();
    if (rootNode == nullptr) {
        return;
    }
    OM::Object* item = rootNode->GetMemberViewItem();
    if (item == nullptr ||
        !OM::IsSubClass(item->classId, RoutingUI::ReuseSpecMemberViewItemClassId)) {
        return;
    }
    const UString head = System::L10N::Localize("SchematicReuso_Application",
                                                "pidReuseSpecMemberViewSpecRoutingSpecsTitle",
                                                "%U Specifications", "PID->Library", nullptr);
    // With the default text, display name "Flow" and specification "S1" this gives "Flow
    // Specifications (S1)".
    const UString title =
        UString::format(head, RoutingSide().GetAppDisplayName()) + UString::format(" (%U)", name);
    // Logging has to come before the title changes; the flag keeps an item from being logged
    // twice.
    if ((item->flags & OM::LoggedFlag) == 0) {
        OM::OM__log(item);
    }
    // The old string is deleted only after the new one is in place, so the item never points at
    // freed text.
    OM::Utf8String* previous = item->title;
    item->title = OM_create_utf8_string(title.utf8_str());
    OM__delete_utf8_string(previous);
    RoutingUI::TreeHandle handle = rootNode->GetTreeHandle();
    handle.part = 0;
    // The stored title and the text shown in the tree are separate, so both are set.
    rootNode->SetItemText(handle, title.utf8_str());
}

void Application::ExpandReuseLibrary(const UString& symbolId, bool select) {
    if (!RTENV_ask_brixmanager_active()) {
        REUSONAV_ExpandNativeLibrary(libraryDir, symbolId, select, kExpandMode);
        return;
    }
    UString classId;
    UString objectId;
    SeparateSymbolId(symbolId, classId, objectId);
    // An id without a class part gets its class from the symbol's object. If there is no object
    // either, the navigator is called with an empty class id.
    if (classId.empty()) {
        if (const ObjectPtr object = RoutingSide().GetSymbolICO(symbolId)) {
            classId = object->GetClassId();
            // Makes the host load the class's objects before the navigator opens it.
            ReusoUtils::GetClassICOsByClassId(classId, true);
        }
    }
    REUSONAV_ExpandClassificationLibrary(classificationRootId, classId, objectId, select,
                                         kExpandMode);
}

void Application::RefreshClassificationNode(const UString& classId) {
    REUSO_refresh_classification_node(UString(classId));
}

}  // namespace Vantor::SchematicReuso

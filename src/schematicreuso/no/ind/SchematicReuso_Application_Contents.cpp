// Folder and classification listings, narrowed by the current pipe
// specification's reuse tree, and the parent classes of a class.

#include <algorithm>

#include "host/application/APP.h"
#include "host/classification/IClassificationObject.h"
#include "host/files/FileTypes.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_RoutingAppView.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;
using Routing::ReuseLibraryDatabase;

namespace {

bool Contains(const UStringList& list, const UString& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The node of a class in the current specification's tree; null without a
// current specification.
Routing::ReuseNode* SpecificationNodeOf(const UString& classId) {
    // Callers take null to mean that the specification does not cover the class.
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    if (ReuseLibraryDatabase::IsEmptySpecificationName(database->GetSpecificationName())) {
        return nullptr;
    }
    return database->GetMasterRoot()->FindNode(classId);
}

}  // namespace

// Adds the folder's files of one symbol type. A path already listed keeps its entry, and testing
// for it first avoids working out a display name that would be thrown away.
void Application::AddNativeSymbols(const UString& directory, int fileTypeCode, int symbolType,
                                   UStringNoCaseMap& listing) {
    std::vector<UString> paths;
    ReusoUtils::AskNativeFolderContents(directory, fileTypeCode, paths);
    for (const UString& path : paths) {
        if (NavigatorSide().GetSymbolType(path) == symbolType && listing.count(path) == 0) {
            listing.emplace(path, GetNativeDisplayName(path));
        }
    }
}

void Application::AskNativeFolderContents(const UString& folder, int symbolType,
                                          UStringNoCaseMap& listing) {
    // The counterpart of AskQuarnFolderContents: this one does nothing in a managed session and
    // that one does nothing outside it. Both add to the listing without clearing it.
    if (RTENV_ask_brixmanager_active() || folder.empty()) {
        return;
    }
    AddNativeSymbols(folder, Files::FileTypes::PartFile, symbolType, listing);
}

void Application::AskQuarnFolderContents(const UStringList& folderIds, int symbolType,
                                         UStringNoCaseMap& listing) {
    if (!RTENV_ask_brixmanager_active() || folderIds.empty()) {
        return;
    }
    UStringNoCaseMap items;
    ReusoUtils::AskQuarnFolderContents(folderIds, items);
    for (const auto& [symbolId, name] : items) {
        if (NavigatorSide().GetSymbolType(symbolId) == symbolType) {
            // try_emplace keeps the name of a symbol that an earlier call has listed.
            listing.try_emplace(symbolId, name);
        }
    }
}

// Works in two passes over classSymbolIcos: classes not yet cached are fetched in one request,
// then the result is gathered from the cache. With A, B and C wanted and B cached, only A and C
// are requested, yet the objects come back in the order A, B, C.
std::vector<Application::ObjectPtr> Application::AskSymbolICOs(const UStringList& classIds) {
    std::vector<ObjectPtr> objects;
    if (classIds.empty()) {
        return objects;
    }
    UStringList missing;
    std::copy_if(classIds.begin(), classIds.end(), std::back_inserter(missing),
                 [&](const UString& classId) { return classSymbolIcos.count(classId) == 0; });
    if (!missing.empty() && RTENV_ask_brixmanager_active()) {
        // A class left out of the server's answer gets no cache entry here, so it contributes no
        // objects and is requested again next time.
        for (auto& [classId, classObjects] : ReusoUtils::GetClassICOsByClassIds(missing, true)) {
            CacheEntry(classSymbolIcos, classId, std::move(classObjects));
        }
    }
    for (const UString& classId : classIds) {
        if (const auto found = classSymbolIcos.find(classId); found != classSymbolIcos.end()) {
            objects.insert(objects.end(), found->second.begin(), found->second.end());
        }
    }
    return objects;
}

// An object without a display name for the given type is left out, so this also acts as a filter.
// The first name listed for a symbol id wins.
void Application::AddNamedObject(const ObjectPtr& object, ICOType type, UStringNoCaseMap& listing) {
    const UString symbolId = NavigatorSide().GetSymbolId(object);
    UString name = GetSymbolICODisplayName(symbolId, type);
    if (!name.empty()) {
        listing.try_emplace(symbolId, std::move(name));
    }
}

// Each class is served either by the specification tree or by the server. Given A and B with only
// B in the tree, B's members are added first and then A's objects are fetched.
void Application::AskQuarnClassificationContents(const UStringList& classIds, bool useSpecification,
                                                 ICOType type, UStringNoCaseMap& listing) {
    if (!RTENV_ask_brixmanager_active() || classIds.empty()) {
        return;
    }
    UStringList servedBySpecification;
    for (const UString& classId : classIds) {
        if (!useSpecification || routingAppView == nullptr) {
            continue;
        }
        if (const Routing::ReuseNode* node = SpecificationNodeOf(classId)) {
            // A class with a node counts as served even if that node adds nothing; asking the
            // server as well would bring back the symbols that the specification leaves out.
            servedBySpecification.push_back(classId);
            AddSpecificationNode(node, type, listing);
        }
    }
    UStringList fromServer;
    std::copy_if(classIds.begin(), classIds.end(), std::back_inserter(fromServer),
                 [&](const UString& classId) { return !Contains(servedBySpecification, classId); });
    if (fromServer.empty()) {
        return;
    }
    for (const ObjectPtr& object : AskSymbolICOs(fromServer)) {
        AddNamedObject(object, type, listing);
    }
}

// Depth first: the node's members, then each child's subtree in order. The
// member count is asked again before every step, as the tree may change while
// the members are named.
void Application::AddSpecificationNode(const Routing::ReuseNode* node, ICOType type,
                                       UStringNoCaseMap& listing) {
    if (node == nullptr) {
        return;
    }
    for (int index = 0; index < node->GetMemberCount(); ++index) {
        if (const ObjectPtr member = node->GetMember(index)) {
            AddNamedObject(member, type, listing);
        }
    }
    if (node->HasChildren()) {
        // The children are held in a local vector, so the loop does not depend on the node's own
        // list while the subtrees are being named.
        const std::vector<Routing::ReuseNode*> children = node->GetChildren();
        for (const Routing::ReuseNode* child : children) {
            AddSpecificationNode(child, type, listing);
        }
    }
}

// The id is taken by value, so clearing the listing cannot destroy an id that the caller took from
// it. Outside a managed session the result is an empty listing.
void Application::GetAllSymbolsByClass(UString classId, UStringNoCaseMap& listing) {
    listing.clear();
    AskQuarnClassificationContents({std::move(classId)}, false, ICOType::Symbol, listing);
}

void Application::GetAllPortsByClass(UString classId, UStringNoCaseMap& listing) {
    listing.clear();
    // Only the type differs from GetAllSymbolsByClass; it decides the display name and thereby
    // which objects are listed.
    AskQuarnClassificationContents({std::move(classId)}, false, ICOType::PortEquipment, listing);
}

UStringList Application::GetParentClassIds(const UString& classId) {
    if (classId.empty()) {
        return {};
    }
    if (const auto cached = parentClassIds.find(classId); cached != parentClassIds.end()) {
        return cached->second;
    }
    UStringList parents = ReusoUtils::GetParentClassIdsByClassId(classId, false, false);
    // Passed without a move because the same list is returned below. A class without parents is
    // handed to the cache too.
    CacheEntry(parentClassIds, classId, parents);
    return parents;
}

}  // namespace Vantor::SchematicReuso

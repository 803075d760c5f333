// Symbol identifiers, path ids, symbol types and display names.

#include <optional>

#include "host/application/APP.h"
#include "host/classification/IClassificationObject.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/files/CFI.h"
#include "host/managedpartnames/ManagedPartNames.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/symbollibrary/FileReader.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_HostText.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"
#include "schematicreuso/no/ind/SchematicReuso_RoutingAppView.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;

namespace {

// The name of the symbol a managed part file carries, else the decoded part name.
UString PartFileDisplayName(const UString& symbolId) {
    HostText decoded;
    BRIXMGR_decode_cli_part_file(symbolId.utf8_str(), decoded.Out());
    // The symbol's name inside the part is preferred; the part name decoded below serves only when
    // this one is empty.
    UString name = DiagrammingLibAuthor::GetPartSymbolDisplayName(decoded.ToUString());
    if (name.empty()) {
        char partName[BRIXMGR_name_buffer_size] = {};
        char itemId[BRIXMGR_name_buffer_size] = {};
        char revision[BRIXMGR_name_buffer_size] = {};
        char database[BRIXMGR_name_buffer_size] = {};
        // The call fills four buffers, of which only the part name is used. A result other than 0
        // means failure and leaves the name empty.
        if (BRIXMGR_decode_part_filename(symbolId.utf8_str(), partName, itemId, revision,
                                         database) == 0) {
            name = UString(partName);
        }
    }
    return name;
}

}  // namespace

UString Application::CombineSymbolId(const UString& classId, const UString& objectId) const {
    return ReusoUtils::CombineICOSymbolId(classId, objectId);
}

void Application::SeparateSymbolId(const UString& symbolId, UString& classId,
                                   UString& objectId) const {
    ReusoUtils::SeparateICOSymbolId(symbolId, classId, objectId);
}

// Builds the id from the object's class and object ids and remembers the object under it, so a
// later GetSymbolICO for that id is answered from the cache. Native mode and a null object give an
// empty id and cache nothing.
UString Application::GetSymbolId(const ObjectPtr& object) {
    UString symbolId;
    if (!RTENV_ask_brixmanager_active() || object == nullptr) {
        return symbolId;
    }
    symbolId = RoutingSide().CombineSymbolId(object->GetClassId(), object->GetObjectId());
    // The entry is looked up afresh after this insertion, since an insertion may compact the cache
    // and move its keys to new nodes. The look-up always succeeds, because the key is present
    // whether it was added now or earlier.
    CacheEntry(symbolIcos, symbolId, object);
    // The cache's own key: every id handed out for an object shares its bytes, so the caches
    // keyed by the ids the host hands back hold each id once and find it without reading it.
    return symbolIcos.find(symbolId)->first;
}

// Turns an id into the path id the file exports work with. Native mode uses the id itself if such
// a file exists; managed mode takes the item revision of the object, or converts a part file name.
// Whatever fails on the way gives an empty path id, which is cached.
UString Application::GetSymbolPathId(const UString& symbolId) {
    if (symbolId.empty()) {
        return {};
    }
    return CachedAnswer(symbolPathIds, symbolId, [&] {
        UString pathId;
        if (!RTENV_ask_brixmanager_active()) {
            if (CFI_ask_file_exist(symbolId.utf8_str()) == 0) {
                pathId = symbolId;
            }
        } else if (!IsManagedPartFileName(symbolId)) {
            // The proxy is asked first, so a symbol with a proxy gets the path id of the proxy's
            // item, and the files exported through it are the proxy's.
            ObjectPtr object = NavigatorSide().GetProxySymbolICO(symbolId);
            if (object == nullptr) {
                object = RoutingSide().GetSymbolICO(symbolId);
            }
            if (object != nullptr) {
                pathId = ReusoUtils::GetICOItemRevPathId(object);
            }
        } else {
            HostText decoded;
            // Decoding and conversion both report success with 0, and the second works on the
            // output of the first, so it runs only after the first has succeeded.
            if (REUSO_QUARN_decode_cli_part_file(symbolId.utf8_str(), decoded.Out()) == 0) {
                HostText converted;
                if (BRIXMGR_convert_name_to_cli(decoded.Get(), converted.Out()) == 0) {
                    pathId = converted.ToUString();
                }
            }
        }
        return pathId;
    });
}

// Besides giving the name, this stores the object and path id the caller already has, which spares
// later requests from working them out.
UString Application::GetSymbolName(const UString& symbolId, const ObjectPtr& object,
                                   const UString& pathId) {
    if (symbolId.empty()) {
        return {};
    }
    if (const std::optional<UString> named = CachedSymbolName(symbolId, object, pathId)) {
        return std::move(*named);
    }
    UString name;
    if (RTENV_ask_brixmanager_active()) {
        // The object goes into the cache before the name is asked for, so that a GetSymbolICO call
        // for this id finds it instead of fetching it.
        CacheEntry(symbolIcos, symbolId, object);
        name = RoutingSide().GetSymbolICODisplayName(symbolId);
    } else {
        name = GetNativeDisplayName(pathId);
    }
    // When the path id equals the id in native mode, GetNativeDisplayName has already stored this
    // name and the insertion changes nothing; otherwise the name is added under the symbol's id.
    CacheEntry(displayNames, symbolId, name);
    // Later calls of GetSymbolPathId return this path id as given, unless one was cached for the
    // id before.
    CacheEntry(symbolPathIds, symbolId, pathId);
    return name;
}

// A repeated request changes no cache, whichever mode applies, when the id's name and path
// id are cached and either
// - the id's object is cached and is an object: only managed mode caches one (native mode
//   caches none), and there the name is the cached display name; or
// - the navigator's native form names a path by itself (no object, the path id being the
//   id): the native name of that path is the id's cached display name.
std::optional<UString> Application::CachedSymbolName(const UString& symbolId,
                                                     const ObjectPtr& object,
                                                     const UString& pathId) const {
    const auto name = displayNames.find(symbolId);
    // Both entries are required, since GetSymbolName would otherwise still have one to add.
    if (name == displayNames.end() || symbolPathIds.count(symbolId) == 0) {
        return std::nullopt;
    }
    // With a null object and the same path as id and path id, the name and path entries suffice;
    // any other request also needs a cached object that is not null.
    const bool ownPath = object == nullptr && pathId == symbolId;
    if (!ownPath) {
        const auto cached = symbolIcos.find(symbolId);
        if (cached == symbolIcos.end() || cached->second == nullptr) {
            return std::nullopt;
        }
    }
    return name->second;
}

// Reads the type from the symbol's definition file through the shared reader. The answer is 0 for
// an empty id or when there is no reader.
int Application::GetSymbolType(const UString& symbolId) {
    if (symbolId.empty()) {
        return 0;
    }
    return CachedAnswer(symbolTypes, symbolId, [&] {
        int type = 0;
        if (auto* reader = Diagramming::SymbolLibrary::FileReader::GetFileReader()) {
            UString file;
            UString objectName;
            DiagrammingLibAuthor::SeparateSymbolIdForICO(symbolId, file, objectName);
            // GetSymbolType on the reader takes no argument, so the path has to be set before each
            // call; the reader may still hold the path of another symbol.
            reader->path = NavigatorSide().GetSymbolXMLFile(file);
            type = reader->GetSymbolType();
        }
        return type;
    });
}

UString Application::GetSymbolICODisplayName(const UString& symbolId) {
    return GetSymbolICODisplayName(symbolId, ICOType::General);
}

UString Application::GetSymbolICODisplayName(const UString& symbolId, ICOType type) {
    if (symbolId.empty()) {
        return "None";
    }
    // The answer "None" for an empty id is given before this point and so never enters the cache.
    return CachedAnswer(displayNames, symbolId, [&] {
        UString name;
        if (!RTENV_ask_brixmanager_active()) {
            // GetNativeDisplayName fills the same cache under the same key, so the insertion made
            // after this computation finds the entry present and leaves it alone.
            name = GetNativeDisplayName(symbolId);
        } else if (!IsManagedPartFileName(symbolId)) {
            const int attribute =
                type == ICOType::PipeStock ? pipeStockNameAttributeId : symbolNameAttributeId;
            // An attribute id of 1 or more makes the attribute the only source: a symbol without
            // that attribute gets an empty name. With an id of 0 the name comes from the object
            // instead.
            if (attribute >= 1) {
                const auto attributes = RoutingSide().GetSymbolAttrs(symbolId);
                if (const auto value = attributes.find(attribute); value != attributes.end()) {
                    name = value->second;
                }
            } else if (const ObjectPtr object = RoutingSide().GetSymbolICO(symbolId)) {
                name = ReusoUtils::GetICODisplayName(object);
            }
        } else {
            name = PartFileDisplayName(symbolId);
        }
        return name;
    });
}

// Only managed part file names are resolved; other ids get an empty name, which is cached. The
// answer for an empty id depends on whether a routing view is set and is not cached, so it follows
// a change of that view.
UString Application::GetItemRevDisplayName(const UString& itemRevisionId) {
    if (itemRevisionId.empty()) {
        return routingAppView != nullptr
                   ? Routing::ReuseLibraryDatabase::GetEmptySpecificationName()
                   : UString();
    }
    return CachedAnswer(displayNames, itemRevisionId, [&] {
        UString name;
        if (RTENV_ask_brixmanager_active() && IsManagedPartFileName(itemRevisionId)) {
            name =
                ReusoUtils::GetItemRevDisplayName(REUSO_QUARN_decode_cli_part_file(itemRevisionId));
        }
        return name;
    });
}

UString Application::GetNativeDisplayName(const UString& path) {
    if (path.empty()) {
        return {};
    }
    return CachedAnswer(displayNames, path, [&] {
        UString name;
        if (!RTENV_ask_brixmanager_active()) {
            name = DiagrammingLibAuthor::GetPartSymbolDisplayName(path);
            // The file's own display name is a fallback for a path without a symbol name, and is
            // asked for only if the file exists.
            if (name.empty() && CFI_ask_file_exist(path.utf8_str()) == 0) {
                name = ReusoUtils::GetNativeDisplayName(path);
            }
        }
        return name;
    });
}

}  // namespace Vantor::SchematicReuso

// Symbol objects, proxies, definition and preview files, their export and caching.

#include <optional>

#include "host/application/APP.h"
#include "host/classification/IClassificationObject.h"
#include "host/datamanagement/IReuseLibraryNavigatorService.h"
#include "host/datamanagement/ServiceFactory.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/error/ERROR.h"
#include "host/files/CFI.h"
#include "host/files/FileTypes.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/symbollibrary/FileReader.h"
#include "host/symbollibrary/SymbolArchive.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_CachedAnswer.h"
#include "schematicreuso/no/ind/SchematicReuso_HostText.h"
#include "schematicreuso/no/ind/SchematicReuso_ManagedSymbolId.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;
using Files::FileTypes;

namespace {

// Preview dataset kinds, in the order they are asked for.
constexpr const char* kImageKinds[] = {"Image", "Bitmap", "JPEG"};
// Preview siblings of a native part file, in the order they are tried.
constexpr int kImageSiblingTypes[] = {FileTypes::PngImage, FileTypes::JpegImage,
                                      FileTypes::BitmapImage, FileTypes::GifImage};

bool FileExists(const UString& path) {
    // The host call answers 0 for a file that exists, so the comparison turns that status into a
    // plain yes or no.
    return CFI_ask_file_exist(path.utf8_str()) == 0;
}

// The exported file under the name the host gives it for its item; empty when
// the export wrote no file.
UString UseDownloadedFile(const UString& pathId, const UString& exported) {
    // An empty path is answered here without asking the host, which lets callers pass on a missing
    // export unchecked.
    if (exported.empty() || !FileExists(exported)) {
        return {};
    }
    return ReusoUtils::MakeDownloadedFileUnique(REUSO_QUARN_decode_cli_part_file(pathId), exported);
}

// The local path of an item's dataset of this kind; nothing when the item has none.
std::optional<UString> ExportDataset(const UString& pathId, const char* kind) {
    HostText exported(REUSO_ask_exported_dataset(pathId.utf8_str(), false, kind, ""));
    // Null and empty text stay distinct: null becomes nullopt, meaning no dataset of this kind,
    // while an empty text comes back as an empty path. ExportManagedSymbolImage relies on the
    // difference to decide whether to try another kind.
    if (exported.IsNull()) {
        return std::nullopt;
    }
    return exported.ToUString();
}

// The first file of a list export when it exists, under its item's name.
UString UseFirstExported(const UString& decodedName, const std::vector<UString>& exported) {
    // The emptiness test has to come first, since front() on an empty vector is undefined.
    if (exported.empty() || !FileExists(exported.front())) {
        return {};
    }
    return ReusoUtils::MakeDownloadedFileUnique(decodedName, exported.front());
}

}  // namespace

// Resolves an id to its object by splitting it into class id and object id. Native mode and
// managed part file names give null, and that null is cached like any other answer, so a repeated
// request does not ask the host again until ClearCacheData drops the entry.
Application::ObjectPtr Application::GetSymbolICO(const UString& symbolId) {
    if (symbolId.empty()) {
        return nullptr;
    }
    return CachedAnswer(symbolIcos, symbolId, [&] {
        ObjectPtr object;
        if (RTENV_ask_brixmanager_active() && !IsManagedPartFileName(symbolId)) {
            UString classId;
            UString objectId;
            SeparateSymbolId(symbolId, classId, objectId);
            object = ReusoUtils::GetICOByICOId(classId, objectId);
        }
        return object;
    });
}

// Follows one attribute of the symbol: its value is taken as the symbol id of the proxy, which is
// then resolved to an object. Null means the symbol has no proxy, and callers then fall back to
// the symbol itself.
Application::ObjectPtr Application::GetProxySymbolICO(const UString& symbolId) {
    if (symbolId.empty()) {
        return nullptr;
    }
    return CachedAnswer(proxySymbolIcos, symbolId, [&] {
        ObjectPtr proxy;
        // An attribute id below 1 counts as not configured, so the attributes are not read at all
        // in that case.
        if (RTENV_ask_brixmanager_active() && !IsManagedPartFileName(symbolId) &&
            proxyAttributeId >= 1) {
            const auto attributes = RoutingSide().GetSymbolAttrs(symbolId);
            if (const auto value = attributes.find(proxyAttributeId); value != attributes.end()) {
                proxy = RoutingSide().GetSymbolICO(value->second);
            }
        }
        return proxy;
    });
}

// Finds the definition file by mode: managed mode exports a dataset of the item behind the path
// id, native mode works from the id itself. An empty result is cached too, so a file that appears
// later is not noticed until ClearCacheData is called for the id.
UString Application::GetSymbolXMLFile(const UString& symbolId) {
    if (symbolId.empty()) {
        return {};
    }
    return CachedAnswer(symbolXmlFiles, symbolId, [&] {
        UString file;
        if (RTENV_ask_brixmanager_active()) {
            const UString pathId = GetSymbolPathId(symbolId);
            // CacheSourceFiles passes this same member to its own export, so a different value
            // here also changes which dataset a page of symbols asks for.
            symbolDatasetType = "Text";
            // A missing dataset is folded into an empty path, which UseDownloadedFile answers with
            // an empty file name.
            file = UseDownloadedFile(
                pathId, ExportDataset(pathId, symbolDatasetType.utf8_str()).value_or(UString()));
        } else {
            // For type 1 the id is itself the path of the definition file; for type 2 the
            // definition is obtained from the part the id names. Other types leave the result
            // empty.
            switch (DiagrammingLibAuthor::GetSymbolIdType(symbolId)) {
                case 1:
                    file = FileExists(symbolId) ? symbolId : UString();
                    break;
                case 2:
                    file = DiagrammingLibAuthor::GetSymbolDefFileInPartSymbol(symbolId);
                    break;
                default:
                    break;
            }
        }
        return file;
    });
}

UString Application::GetSymbolImageFile(const UString& symbolId) {
    if (symbolId.empty()) {
        return {};
    }
    return CachedAnswer(symbolImageFiles, symbolId, [&] {
        const UString image = RTENV_ask_brixmanager_active() ? ExportManagedSymbolImage(symbolId)
                                                             : NativeSymbolImage(symbolId);
        return image;
    });
}

// Only a kind the server has no dataset of moves on to the next kind.
UString Application::ExportManagedSymbolImage(const UString& symbolId) {
    // The path id already prefers a proxy's item over the symbol's own, so the preview comes from
    // the proxy when there is one.
    const UString pathId = GetSymbolPathId(symbolId);
    for (const char* kind : kImageKinds) {
        // The first kind with a dataset ends the search, even if its file turns out to be missing.
        // With no Image dataset but a Bitmap one whose export is empty, the answer is empty and
        // JPEG is not asked for.
        if (const std::optional<UString> exported = ExportDataset(pathId, kind)) {
            return UseDownloadedFile(pathId, *exported);
        }
    }
    return {};
}

// Chooses by the type of the file part of the id. A part file uses an image lying next to it under
// the same stem, an archive has its preview extracted, and other types have no preview.
UString Application::NativeSymbolImage(const UString& symbolId) {
    UString file;
    UString objectName;
    DiagrammingLibAuthor::SeparateSymbolIdForICO(symbolId, file, objectName);
    switch (CFI_get_file_type(file.utf8_str())) {
        case FileTypes::PartFile: {
            HostText stem;
            CFI_remove_extension(file.utf8_str(), FileTypes::PartFile, stem.Out());
            // For a part named valve, the PNG sibling of that stem is tried first, then JPEG,
            // bitmap and GIF; the first one that exists wins.
            for (int type : kImageSiblingTypes) {
                HostText sibling;
                CFI_add_extension(stem.Get(), type, sibling.Out());
                if (!sibling.IsNull() && CFI_ask_file_exist(sibling.Get()) == 0) {
                    return sibling.ToUString();
                }
            }
            return {};
        }
        case FileTypes::SymbolArchive: {
            const auto variants = Diagramming::SymbolLibrary::GetAllSymbolVariantNamesInQAF(file);
            if (variants.empty()) {
                return {};
            }
            if (variants.size() != 1) {
                ERROR_assertion_failed("SchematicReuso_Application", __LINE__,
                                       "Always condition false: %s", "nameList.size() == 1");
            }
            return Diagramming::SymbolLibrary::ExtractSymbolPreviewFileFromQAF(file,
                                                                               variants.front());
        }
        default:
            return {};
    }
}

// Fills the definition and preview caches for a whole page of objects, so that later single
// requests find their answers there. Each object is resolved to a source, its proxy or itself; the
// files are cached under the source's id and then copied to the symbol's own id.
void Application::CacheSymbolFile(const std::vector<ObjectPtr>& objects) {
    if (!RTENV_ask_brixmanager_active()) {
        return;
    }
    const std::size_t count = objects.size();
    for (std::size_t index = 0; index < count; ++index) {
        const UString symbolId = NavigatorSide().GetSymbolId(objects[index]);
        // Presence of the key decides, not its value: a symbol whose definition was already found
        // to be empty is skipped as well.
        if (symbolXmlFiles.count(symbolId) > 0) {
            continue;
        }
        const ObjectPtr proxy = NavigatorSide().GetProxySymbolICO(symbolId);
        // Both choices are lvalues of the same type, so this binds to the existing pointer without
        // a copy; proxy must therefore stay alive as long as source is used.
        const ObjectPtr& source = proxy ? proxy : objects[index];
        const UString sourceKey = proxy ? NavigatorSide().GetSymbolId(proxy) : symbolId;
        std::vector<DataManagement::DatabaseIdentifier> identifiers;
        if (source != nullptr) {
            // A proxy's identifier is passed on even when it is null, whereas the object's own is
            // used only when it is not null.
            if (DataManagement::DatabaseIdentifier identifier = source->GetDatabaseIdentifier();
                proxy != nullptr || !identifier.IsNull()) {
                identifiers.push_back(std::move(identifier));
            }
        }
        DataManagement::Services::ServiceFactory::GetReuseLibraryNavigatorService()
            ->ProcessObjectList(identifiers);

        // Several symbols can share one proxy. The first of them exports the files under the
        // proxy's id, and the others find that entry and skip the export.
        if (symbolXmlFiles.count(sourceKey) == 0) {
            CacheSourceFiles(sourceKey, source, identifiers);
        }
        if (symbolId == sourceKey) {
            continue;
        }
        // The look-up with at() cannot fail: either the key was there before, or CacheSourceFiles
        // has just added it, with an empty path if nothing was exported.
        CacheEntry(symbolXmlFiles, symbolId, symbolXmlFiles.at(sourceKey));
        const auto image = symbolImageFiles.find(sourceKey);
        CacheEntry(symbolImageFiles, symbolId,
                   image != symbolImageFiles.end() ? image->second : UString());
    }
}

// The files are named after the item whose datasets were exported: the source's
// own item revision. The source key's path id may name another item (a proxy's
// proxy, or whatever path id the navigator handed over for the id), and naming the
// files after it would replace that item's downloads with the source's content.
void Application::CacheSourceFiles(
    const UString& sourceKey, const ObjectPtr& source,
    const std::vector<DataManagement::DatabaseIdentifier>& identifiers) {
    const UString directory = UString::from_locale(CFI_ask_temporary_directory());
    const UString decodedName =
        REUSO_QUARN_decode_cli_part_file(ReusoUtils::GetICOItemRevPathId(source));
    const UString definition = UseFirstExported(
        decodedName, REUSO_ask_exported_dataset(identifiers, symbolDatasetType, directory));
    UString image;
    // Unlike a single request, a page moves on also when the exported file is missing.
    for (const char* kind : kImageKinds) {
        // Each kind is a separate export of the same identifiers, and the loop stops at the first
        // one whose leading file exists, so later kinds cost no export.
        const auto exported = REUSO_ask_exported_dataset(identifiers, kind, directory);
        if (!exported.empty() && FileExists(exported.front())) {
            image = UseFirstExported(decodedName, exported);
            break;
        }
    }
    // Both entries are written even when the paths are empty. CacheSymbolFile reads the definition
    // entry right afterwards, and an empty one also keeps the same source from being exported
    // again.
    CacheEntry(symbolXmlFiles, sourceKey, definition);
    CacheEntry(symbolImageFiles, sourceKey, image);
}

// Drops what is cached under this id so that the next request computes it anew. Entries of other
// ids stay, including those of symbols that took their files from this one as their proxy.
void Application::ClearCacheData(const UString& symbolId) {
    if (symbolId.empty()) {
        return;
    }
    displayNames.erase(symbolId);
    symbolPathIds.erase(symbolId);
    symbolAttrs.erase(symbolId);
    symbolIcos.erase(symbolId);
    proxySymbolIcos.erase(symbolId);
    // The reader is pointed at the cached path and cleared before the entry is erased, because the
    // path is read from that entry and would be gone afterwards.
    if (const auto file = symbolXmlFiles.find(symbolId); file != symbolXmlFiles.end()) {
        if (auto* reader = Diagramming::SymbolLibrary::FileReader::GetFileReader()) {
            reader->path = file->second;
            reader->ClearCacheData();
        }
        symbolXmlFiles.erase(file);
    }
    symbolImageFiles.erase(symbolId);
    symbolTypes.erase(symbolId);
    // GetSymbolICO caches under whatever id it is given, so an entry stored under the bare object
    // id is removed along with the one under the combined id.
    UString classId;
    UString objectId;
    SeparateSymbolId(symbolId, classId, objectId);
    symbolIcos.erase(objectId);
}

}  // namespace Vantor::SchematicReuso

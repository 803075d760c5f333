#pragma once
// The managed server as the library check looks at it: the reference host's model of the
// snapshot the profile loaded, read only. The check asks what the server has (classes,
// folders, objects, item revisions, attribute definitions) and where each dataset's file
// lies, which is the file a person edits.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "host/managedserver/ServerModel.h"

namespace ReusoInspect {

class ServerView {
public:
    using Model = Vantor::Reference::Server::ServerModel;
    using Object = Vantor::Reference::Server::ObjectRecord;
    using Item = Vantor::Reference::Server::ItemRevisionRecord;
    using Dataset = Vantor::Reference::Server::DatasetRecord;

    // The model loaded from the snapshot.
    ServerView();

    const std::string& SnapshotPath() const { return snapshotPath; }
    bool HasClass(const std::string& id) const;
    bool HasFolder(const std::string& id) const;
    // An object of any class.
    bool HasObject(const std::string& objectId) const;
    bool HasAttribute(int id) const;
    // Whether the server's version enables instrumentation (5.2.7 on), so that the
    // application checks the generic instrument instances too.
    bool InstrumentationEnabled() const;
    // The object a classified symbol id ("CLASS::OBJECT") names; null when none.
    const Object* ObjectOfSymbolId(const std::string& symbolId) const;
    // The item revision of a part name ("ITEM/REVISION"); null when none.
    const Item* FindItem(const std::string& partName) const;
    const std::vector<Object>& Objects() const;
    // The part names of a folder's item revisions; empty for an unknown folder.
    std::vector<std::string> FolderItems(const std::string& folderId) const;
    // Where the snapshot spells the "id" key of an object or a folder (a byte offset); none
    // for an id the server does not have.
    std::optional<std::size_t> ObjectIdOffset(const std::string& objectId) const;
    std::optional<std::size_t> FolderIdOffset(const std::string& folderId) const;

    // The first dataset of a kind, and the latest modified (of equal times the first).
    static const Dataset* FirstDataset(const Item& item, const std::string& kind);
    static const Dataset* LatestDataset(const Item& item, const std::string& kind);
    // The preview dataset the application exports: the first "Image", else "Bitmap", else
    // "JPEG"; null when there is none.
    static const Dataset* PreviewDataset(const Item& item);

private:
    const Model& model;
    std::string snapshotPath;
};

}  // namespace ReusoInspect

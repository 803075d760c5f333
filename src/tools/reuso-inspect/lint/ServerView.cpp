/*
 * Answers questions about the managed server by looking ids up in the host's current model. Ids
 * come in as UTF-8 strings and are turned into UString for the lookup, then back for comparisons
 * and lists. Records are handed out as pointers or references into the model, not as copies, with
 * null for an id that is not there.
 */
#include "ServerView.h"

#include <array>

#include "host/managedserver/ClassifiedSymbolId.h"
#include "host/managedserver/CurrentServer.h"
#include "host/reference/ManagedServer.h"

namespace ReusoInspect {

namespace Server = Vantor::Reference::Server;
using Vantor::UString;

// The model is held by reference, so this view and the records it returns are valid only while the
// host keeps that model.
ServerView::ServerView()
    : model(Server::Current()), snapshotPath(Vantor::Reference::ManagedServer::SnapshotPath()) {}

bool ServerView::HasClass(const std::string& id) const {
    return model.classes.Find(UString(id)) != nullptr;
}

bool ServerView::HasFolder(const std::string& id) const {
    return model.folders.Find(UString(id)) != nullptr;
}

bool ServerView::HasObject(const std::string& objectId) const {
    return model.objects.Find(UString(objectId)) != nullptr;
}

bool ServerView::HasAttribute(int id) const {
    return model.attributes.Find(id) != nullptr;
}

bool ServerView::InstrumentationEnabled() const {
    constexpr std::array<int, 3> kFirstWithInstrumentation = {5, 2, 7};
    // Arrays compare from the first number on, each as a number and not as text: 5.2.7 and 5.10.0
    // pass, 5.2.6 does not.
    return model.serverVersion >= kFirstWithInstrumentation;
}

const ServerView::Object* ServerView::ObjectOfSymbolId(const std::string& symbolId) const {
    const auto [classId, objectId] = Server::ClassifiedSymbolId::Separate(symbolId);
    const Object* object = model.objects.Find(UString(objectId));
    // The object is found by its own id alone, so its class must be compared as well; otherwise an
    // id with the wrong class would name it.
    if (classId.empty() || object == nullptr || object->classId.utf8() != classId) {
        return nullptr;
    }
    return object;
}

const ServerView::Item* ServerView::FindItem(const std::string& partName) const {
    return model.itemRevisions.Find(UString(partName));
}

const std::vector<ServerView::Object>& ServerView::Objects() const {
    return model.objects.All();
}

std::vector<std::string> ServerView::FolderItems(const std::string& folderId) const {
    std::vector<std::string> items;
    // An unknown folder and one without items give the same empty list; HasFolder tells them
    // apart.
    if (const Server::FolderRecord* folder = model.folders.Find(UString(folderId))) {
        for (const UString& item : folder->itemRevisions) {
            items.push_back(item.utf8());
        }
    }
    return items;
}

std::optional<std::size_t> ServerView::ObjectIdOffset(const std::string& objectId) const {
    if (const Object* object = model.objects.Find(UString(objectId))) {
        return object->idOffset;
    }
    return std::nullopt;
}

std::optional<std::size_t> ServerView::FolderIdOffset(const std::string& folderId) const {
    if (const Server::FolderRecord* folder = model.folders.Find(UString(folderId))) {
        return folder->idOffset;
    }
    return std::nullopt;
}

const ServerView::Dataset* ServerView::FirstDataset(const Item& item, const std::string& kind) {
    for (const Dataset& dataset : item.datasets) {
        if (dataset.kind.utf8() == kind) {
            return &dataset;
        }
    }
    return nullptr;
}

const ServerView::Dataset* ServerView::LatestDataset(const Item& item, const std::string& kind) {
    const Dataset* latest = nullptr;
    for (const Dataset& dataset : item.datasets) {
        // The strict comparison keeps the first of equal times: of datasets modified at 3, 7 and
        // 7, the second is taken.
        if (dataset.kind.utf8() == kind &&
            (latest == nullptr || dataset.modified > latest->modified)) {
            latest = &dataset;
        }
    }
    return latest;
}

const ServerView::Dataset* ServerView::PreviewDataset(const Item& item) {
    // The kind counts before the position: an item that lists a JPEG and then a Bitmap gives the
    // Bitmap.
    for (const char* kind : {"Image", "Bitmap", "JPEG"}) {
        if (const Dataset* dataset = FirstDataset(item, kind)) {
            return dataset;
        }
    }
    return nullptr;
}

}  // namespace ReusoInspect

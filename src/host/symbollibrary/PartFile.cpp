/*
 * Resolves a part's text to a file path, looking among the visible item revisions only when
 * managed mode is on and the text has the form of a part name.
 */
#include "host/symbollibrary/PartFile.h"

#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ItemDatasets.h"
#include "host/managedserver/ManagedPartName.h"
#include "host/reference/HostApplication.h"

namespace Vantor::Diagramming::SymbolLibrary {

namespace Server = Reference::Server;

bool IsManagedPartName(const UString& partPath) {
    return Reference::HostApplication::ManagedMode() &&
           Server::ManagedPartName::IsPartName(partPath.utf8());
}

std::string PartFileOf(const UString& partPath) {
    if (!IsManagedPartName(partPath)) {
        return partPath.utf8();
    }
    const Server::ItemRevisionRecord* item = Server::Visible().itemRevisions.Find(partPath);
    // Gives up with an empty path instead of trying the text as a file name.
    if (item == nullptr) {
        return {};
    }
    const Server::DatasetRecord* text = Server::FirstDatasetOfKind(*item, "Text");
    return text ? std::string(text->path) : std::string();
}

}  // namespace Vantor::Diagramming::SymbolLibrary

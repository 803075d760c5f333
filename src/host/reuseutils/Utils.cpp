// The host's schematic-side utilities, answered from the managed-server model: the line
// types are the connection symbols of the managed folders, a symbol's attributes those of
// its classified object.

#include "host/reuseutils/Utils.h"

#include <string>

#include "host/managedserver/ClassifiedSymbolId.h"
#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ItemDatasets.h"
#include "host/reference/HostCalls.h"
#include "host/symbollibrary/FileReader.h"
#include "host/symbollibrary/SymbolFileContent.h"

namespace Vantor::Cavel::Core {

namespace {

namespace Server = Reference::Server;
using Diagramming::SymbolLibrary::SymbolFileContent;
using Reference::HostCalls;

// An item revision is a line type when its "Text" dataset is a connection symbol's
// definition file; the dataset is read in place, nothing is exported.
bool IsLineType(const Server::ItemRevisionRecord& item) {
    const Server::DatasetRecord* text = Server::FirstDatasetOfKind(item, "Text");
    if (text == nullptr) {
        return false;
    }
    const SymbolFileContent content = SymbolFileContent::Read(std::string(text->path));
    return content.root == SymbolFileContent::Root::Symbol &&
           content.symbolType == Diagramming::SymbolLibrary::ConnectionSymbol;
}

}  // namespace

Listing Utils::GetLineTypes(bool all) {
    HostCalls::Count<"Utils::GetLineTypes">();
    const Server::ServerModel& model = Server::Visible();
    Listing lineTypes;
    for (const Server::FolderRecord& folder : model.folders.All()) {
        for (const UString& partName : folder.itemRevisions) {
            const Server::ItemRevisionRecord* item = model.itemRevisions.Find(partName);
            // An item listed before, in this folder or another, is not read again.
            const UString cliName = item->CliName();
            if ((!all && item->name.empty()) || lineTypes.count(cliName) != 0 ||
                !IsLineType(*item)) {
                continue;
            }
            lineTypes.emplace(cliName, item->name);
        }
    }
    return lineTypes;
}

SymbolAttributes Utils::GetSymbolAttrs(const UString& symbolId) {
    HostCalls::Count<"Utils::GetSymbolAttrs">();
    const auto [classId, objectId] = Server::ClassifiedSymbolId::Separate(symbolId.utf8());
    const Server::ServerModel& model = Server::Visible();
    // Without a class id the text is no classified symbol id (a part-file name, a path, ...).
    if (classId.empty() || model.FindObject(classId, objectId) == nullptr) {
        return {};
    }
    SymbolAttributes attributes;
    // By ascending attribute id, so that of two definitions sharing a name the lower id wins.
    for (const auto& [attributeId, value] : model.objects.Find(objectId)->attributes.Pairs()) {
        const auto* definition = model.attributes.Find(attributeId);
        // A definition without a name names nothing: the id stands in for it.
        const UString name = definition != nullptr && !(*definition)->Name().empty()
                                 ? (*definition)->Name()
                                 : UString(std::to_string(attributeId));
        attributes.emplace(name, value);
    }
    return attributes;
}

}  // namespace Vantor::Cavel::Core

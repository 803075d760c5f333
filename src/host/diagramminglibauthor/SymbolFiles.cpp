// The symbol-authoring library's view of symbol files. A managed part is read in place from
// its item revision's "Text" dataset: naming a part needs no export.

#include "host/diagramminglibauthor/SymbolFiles.h"

#include "host/files/FileTypes.h"
#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ItemDatasets.h"
#include "host/managedserver/ManagedPartName.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/symbollibrary/SymbolFileContent.h"

namespace Vantor::DiagrammingLibAuthor {

namespace {

namespace Server = Reference::Server;
using Diagramming::SymbolLibrary::SymbolFileContent;
using Reference::HostCalls;

constexpr char IdSeparator = '|';

// The file that holds a part. In managed mode a part name ("ITEM/REVISION") is the "Text"
// dataset of that item revision, and never a path: a part name the server does not have, or
// an item without that dataset, has no part file. Anything else is the text as a path.
std::string PartFileOf(const UString& partPath) {
    if (!Reference::HostApplication::ManagedMode() ||
        !Server::ManagedPartName::IsPartName(partPath.utf8())) {
        return partPath.utf8();
    }
    const Server::ItemRevisionRecord* item = Server::Visible().itemRevisions.Find(partPath);
    if (item == nullptr) {
        return {};
    }
    const Server::DatasetRecord* text = Server::FirstDatasetOfKind(*item, "Text");
    return text ? text->path : std::string();
}

// A native symbol file: only a part file (".xml") is one, whatever another file holds.
SymbolFileContent ReadSymbolFile(const UString& path) {
    if (!Files::FileTypes::HasExtension(path.utf8(), Files::FileTypes::PartFile)) {
        return {};
    }
    return SymbolFileContent::Read(path.utf8());
}

int IdTypeOf(const UString& symbolId) {
    const SymbolFileContent content = ReadSymbolFile(symbolId);
    if (!content.carriesSymbol) {
        return 0;
    }
    return content.root == SymbolFileContent::Root::Symbol ? 1 : 2;
}

}  // namespace

UString GetPartSymbolDisplayName(const UString& partPath) {
    HostCalls::Count("DiagrammingLibAuthor::GetPartSymbolDisplayName");
    const SymbolFileContent content = SymbolFileContent::Read(PartFileOf(partPath));
    if (content.root != SymbolFileContent::Root::Part) {
        return {};
    }
    return UString(!content.symbolName.empty() ? content.symbolName : content.name);
}

int GetSymbolIdType(const UString& symbolId) {
    HostCalls::Count("DiagrammingLibAuthor::GetSymbolIdType");
    return IdTypeOf(symbolId);
}

UString GetSymbolDefFileInPartSymbol(const UString& symbolId) {
    HostCalls::Count("DiagrammingLibAuthor::GetSymbolDefFileInPartSymbol");
    return IdTypeOf(symbolId) == 2 ? symbolId : UString();
}

void GetIcoNamesInSymbolFile(const UString& symbolFile, UString& mainName,
                             std::vector<UString>& objectNames) {
    HostCalls::Count("DiagrammingLibAuthor::GetIcoNamesInSymbolFile");
    const SymbolFileContent content = ReadSymbolFile(symbolFile);
    mainName = UString(content.mainName);
    objectNames.insert(objectNames.end(), content.objectNames.begin(), content.objectNames.end());
}

UString CombineSymbolIdForICO(const UString& file, const UString& objectName) {
    HostCalls::Count("DiagrammingLibAuthor::CombineSymbolIdForICO");
    return file + UString(std::string(1, IdSeparator)) + objectName;
}

void SeparateSymbolIdForICO(const UString& symbolId, UString& file, UString& objectName) {
    HostCalls::Count("DiagrammingLibAuthor::SeparateSymbolIdForICO");
    const std::string& text = symbolId.utf8();
    const std::size_t separator = text.rfind(IdSeparator);
    // Built aside first: file or objectName may be the very text being split.
    UString filePart(separator == std::string::npos ? text : text.substr(0, separator));
    UString objectPart(separator == std::string::npos ? std::string() : text.substr(separator + 1));
    file = std::move(filePart);
    objectName = std::move(objectPart);
}

}  // namespace Vantor::DiagrammingLibAuthor

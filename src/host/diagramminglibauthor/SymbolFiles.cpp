// The symbol-authoring library's view of symbol files. A managed part is read in place from
// its item revision's "Text" dataset: naming a part needs no export.

#include "host/diagramminglibauthor/SymbolFiles.h"

#include "host/diagramminglibauthor/SymbolInFileId.h"
#include "host/files/FileTypes.h"
#include "host/reference/HostCalls.h"
#include "host/symbollibrary/PartFile.h"
#include "host/symbollibrary/SymbolFileContent.h"

namespace Vantor::DiagrammingLibAuthor {

namespace {

using Diagramming::SymbolLibrary::PartFileOf;
using Diagramming::SymbolLibrary::SymbolFileContent;
using Reference::HostCalls;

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
    HostCalls::Count<"DiagrammingLibAuthor::GetPartSymbolDisplayName">();
    const SymbolFileContent content = SymbolFileContent::Read(PartFileOf(partPath));
    if (content.root != SymbolFileContent::Root::Part) {
        return {};
    }
    return UString(!content.symbolName.empty() ? content.symbolName : content.name);
}

int GetSymbolIdType(const UString& symbolId) {
    HostCalls::Count<"DiagrammingLibAuthor::GetSymbolIdType">();
    return IdTypeOf(symbolId);
}

UString GetSymbolDefFileInPartSymbol(const UString& symbolId) {
    HostCalls::Count<"DiagrammingLibAuthor::GetSymbolDefFileInPartSymbol">();
    return IdTypeOf(symbolId) == 2 ? symbolId : UString();
}

void GetIcoNamesInSymbolFile(const UString& symbolFile, UString& mainName,
                             std::vector<UString>& objectNames) {
    HostCalls::Count<"DiagrammingLibAuthor::GetIcoNamesInSymbolFile">();
    const SymbolFileContent content = ReadSymbolFile(symbolFile);
    mainName = UString(content.mainName);
    objectNames.insert(objectNames.end(), content.objectNames.begin(), content.objectNames.end());
}

UString CombineSymbolIdForICO(const UString& file, const UString& objectName) {
    HostCalls::Count<"DiagrammingLibAuthor::CombineSymbolIdForICO">();
    return UString(SymbolInFileId::Combine(file.utf8(), objectName.utf8()));
}

void SeparateSymbolIdForICO(const UString& symbolId, UString& file, UString& objectName) {
    HostCalls::Count<"DiagrammingLibAuthor::SeparateSymbolIdForICO">();
    // Split first: file or objectName may be the very text being split. An id that names a
    // file alone is that file, and its copy shares the id's bytes.
    const UString whole = symbolId;
    auto [filePart, objectPart] = SymbolInFileId::Separate(whole.utf8());
    const bool fileAlone = filePart.size() == whole.length();
    file = fileAlone ? whole : UString(std::move(filePart));
    objectName = UString(std::move(objectPart));
}

}  // namespace Vantor::DiagrammingLibAuthor

// The symbol-file readers on arbitrary files: a definition file (root "Symbol") or a part
// carrying one (root "Part" with a "Symbol"), as the symbol-authoring library, the symbol
// library's file reader, the part check and the native display name read it. Each answer must
// agree with the others and with a second reading with pugixml: the id type, the definition
// file of a part, the symbol type, the main object and the objects' names, the part's and the
// file's display names. The same bytes under another extension are no symbol file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "host/core/UString.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/symbollibrary/FileReader.h"
#include "host/symbollibrary/SymbolParts.h"

#include <pugixml.hpp>

namespace {

using ReusoFuzz::Require;
using Vantor::UString;
namespace LibAuthor = Vantor::DiagrammingLibAuthor;
namespace SymbolLibrary = Vantor::Diagramming::SymbolLibrary;

// What a second reading finds: the root's name and the element that is the symbol.
struct Expected {
    std::unique_ptr<pugi::xml_document> document = std::make_unique<pugi::xml_document>();
    std::string root;
    pugi::xml_node symbol;
};

Expected ReadAgain(const std::uint8_t* data, std::size_t size) {
    Expected expected;
    if (!expected.document->load_buffer(data, size)) {
        return expected;
    }
    const pugi::xml_node root = expected.document->document_element();
    expected.root = root.name();
    if (expected.root == "Symbol") {
        expected.symbol = root;
    } else if (expected.root == "Part") {
        expected.symbol = root.child("Symbol");
    }
    return expected;
}

// Plain decimal digits within int; anything else is no symbol type.
int TypeOf(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return 0;
        }
        value = value * 10 + (c - '0');
        if (value > 2147483647LL) {
            return 0;
        }
    }
    return static_cast<int>(value);
}

void RequireObjects(const UString& path, const Expected& expected) {
    UString main = "(unset)";
    std::vector<UString> names;
    LibAuthor::GetIcoNamesInSymbolFile(path, main, names);
    std::vector<UString> expectedNames;
    for (const pugi::xml_node object : expected.symbol.children("Object")) {
        expectedNames.emplace_back(object.attribute("name").as_string());
    }
    Require(main == UString(expected.symbol.attribute("main").as_string()), "main object");
    Require(names == expectedNames, "object names in document order");
}

void RequireNames(const UString& path, const Expected& expected) {
    const std::string rootName =
        expected.root == "Symbol" || expected.root == "Part"
            ? expected.document->document_element().attribute("name").as_string()
            : "";
    const std::string symbolName = expected.symbol.attribute("name").as_string();
    const UString partName = LibAuthor::GetPartSymbolDisplayName(path);
    Require(
        partName == UString(expected.root == "Part" ? (!symbolName.empty() ? symbolName : rootName)
                                                    : std::string()),
        "part display name");
    const UString nativeName = Vantor::Cavel::Core::ReusoUtils::GetNativeDisplayName(path);
    Require(
        nativeName == UString(expected.root == "Symbol" && !rootName.empty() ? rootName : "symbol"),
        "native display name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const UString path = ReusoFuzz::WriteInput("symbol.xml", data, size);
    const Expected expected = ReadAgain(data, size);
    const int idType = LibAuthor::GetSymbolIdType(path);
    Require(idType == (expected.symbol ? (expected.root == "Symbol" ? 1 : 2) : 0), "id type");
    Require(SymbolLibrary::IsValidSymbolPart(path) == (idType == 2), "a valid part is type 2");
    Require(LibAuthor::GetSymbolDefFileInPartSymbol(path) == (idType == 2 ? path : UString()),
            "a part is its own definition file");

    auto* reader = SymbolLibrary::FileReader::GetFileReader();
    reader->path = path;
    reader->ClearCacheData();  // the file is new for every input
    Require(reader->GetSymbolType() == TypeOf(expected.symbol.attribute("type").as_string()),
            "symbol type");
    RequireObjects(path, expected);
    RequireNames(path, expected);

    const UString other = ReusoFuzz::WriteInput("symbol.txt", data, size);
    Require(LibAuthor::GetSymbolIdType(other) == 0 && !SymbolLibrary::IsValidSymbolPart(other),
            "only a part file is a symbol file");
    Require(Vantor::Cavel::Core::ReusoUtils::GetNativeDisplayName(other) == UString("symbol"),
            "another file is named by its file name");
    return 0;
}

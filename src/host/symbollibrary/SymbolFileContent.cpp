#include "host/symbollibrary/SymbolFileContent.h"

#include <charconv>
#include <string_view>
#include <system_error>

#include "host/symbollibrary/SymbolLibraryXml.h"

namespace Vantor::Diagramming::SymbolLibrary {

namespace {

// Only plain decimal digits: "+1", " 1" or "0x1" are not symbol types.
int SymbolTypeOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool digitsOnly = !text.empty() && text.front() != '-';
    return error == std::errc() && end == text.data() + text.size() && digitsOnly ? value : 0;
}

}  // namespace

SymbolFileContent SymbolFileContent::Read(const std::string& path) {
    SymbolFileContent content;
    pugi::xml_document document;
    if (!LoadSymbolLibraryXml(path, document)) {
        return content;
    }
    const pugi::xml_node root = document.document_element();
    const std::string_view rootName = root.name();
    content.root = rootName == "Symbol" ? Root::Symbol
                   : rootName == "Part" ? Root::Part
                                        : Root::Other;
    if (content.root == Root::Other) {
        return content;
    }
    content.name = root.attribute("name").as_string();
    const pugi::xml_node symbol = content.root == Root::Symbol ? root : root.child("Symbol");
    content.carriesSymbol = static_cast<bool>(symbol);
    content.symbolName = symbol.attribute("name").as_string();
    content.symbolType = SymbolTypeOf(symbol.attribute("type").as_string());
    content.mainName = symbol.attribute("main").as_string();
    for (const pugi::xml_node object : symbol.children("Object")) {
        content.objectNames.emplace_back(object.attribute("name").as_string());
    }
    return content;
}

}  // namespace Vantor::Diagramming::SymbolLibrary

#include "host/diagramminglibauthor/SymbolFiles.h"

#include <pugixml.hpp>

#include "host/reference/HostCalls.h"

namespace Vantor::DiagrammingLibAuthor {

UString GetPartSymbolDisplayName(const UString& partPath) {
    Reference::HostCalls::Count("DiagrammingLibAuthor::GetPartSymbolDisplayName");
    if (partPath.empty()) {
        return {};
    }
    pugi::xml_document document;
    if (!document.load_file(partPath.utf8_str())) {
        return {};
    }
    const pugi::xml_node part = document.document_element();
    if (std::string_view(part.name()) != "Part") {
        return {};
    }
    const char* symbolName = part.child("Symbol").attribute("name").as_string();
    return UString(*symbolName != '\0' ? symbolName : part.attribute("name").as_string());
}

}  // namespace Vantor::DiagrammingLibAuthor

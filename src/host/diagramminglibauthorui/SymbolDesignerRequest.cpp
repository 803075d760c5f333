/*
 * Keeps the two texts of a request and hands out copies, so a text already read stays usable after
 * the caller has deleted the request.
 */
#include "host/diagramminglibauthorui/SymbolDesignerRequest.h"

#include <utility>

#include "host/reference/HostCalls.h"

namespace Vantor::DiagrammingLibAuthorUI {

// In the body, applicationName and file mean the moved-from parameters, which hide the members;
// code added there must reach the members through this.
SymbolDesignerRequest::SymbolDesignerRequest(UString applicationName, UString file)
    : applicationName(std::move(applicationName)), file(std::move(file)) {
    Reference::HostCalls::Count<"SymbolDesignerRequest::SymbolDesignerRequest">();
}

// Counted so that a test can tell that the caller deleted its request.
SymbolDesignerRequest::~SymbolDesignerRequest() {
    Reference::HostCalls::Count<"SymbolDesignerRequest::~SymbolDesignerRequest">();
}

UString SymbolDesignerRequest::GetApplicationName() const {
    Reference::HostCalls::Count<"SymbolDesignerRequest::GetApplicationName">();
    return applicationName;
}

UString SymbolDesignerRequest::GetFile() const {
    Reference::HostCalls::Count<"SymbolDesignerRequest::GetFile">();
    return file;
}

}  // namespace Vantor::DiagrammingLibAuthorUI

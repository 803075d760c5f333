#pragma once
// A request to open a file in the symbol designer on behalf of an application. The designer
// creates it (ISymbolDesignerHelper::CreateRequest); the caller owns it and deletes it.

#include "host/core/UString.h"

namespace Vantor::DiagrammingLibAuthorUI {

class SymbolDesignerRequest {
public:
    SymbolDesignerRequest(UString applicationName, UString file);
    virtual ~SymbolDesignerRequest();

    SymbolDesignerRequest(const SymbolDesignerRequest&) = delete;
    SymbolDesignerRequest& operator=(const SymbolDesignerRequest&) = delete;

    UString GetApplicationName() const;
    // The file to open; empty for a new symbol.
    UString GetFile() const;

private:
    UString applicationName;
    UString file;
};

}  // namespace Vantor::DiagrammingLibAuthorUI

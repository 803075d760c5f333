#pragma once
// The symbol designer's interface for other libraries, its operations in the order of the
// host's virtual table. The designer registers it with the library-callback registry under
// SymbolDesignerLibraryName and typeid(ISymbolDesignerHelper).name(); a host without the
// designer has no such registration.

#include "host/core/UString.h"
#include "host/diagramminglibauthor/IEventListener.h"
#include "host/diagramminglibauthorui/SymbolDesignerRequest.h"

namespace Vantor::DiagrammingLibAuthorUI {

// The host library under which the symbol designer registers its interfaces.
inline constexpr const char* SymbolDesignerLibraryName = "libdiagramminglibauthorui";

class ISymbolDesignerHelper {
public:
    virtual ~ISymbolDesignerHelper();
    // A request to open file (empty: a new symbol) for the application; the caller deletes
    // it with delete.
    virtual SymbolDesignerRequest* CreateRequest(const UString& applicationName,
                                                 const UString& file) = 0;
    // Opens the designer with the request; the caller keeps it. Null opens nothing.
    virtual void OpenRequest(SymbolDesignerRequest* request) = 0;
    // Adds a listener of the kind of events given (callers pass 2). A listener added before
    // keeps its entry; null is ignored.
    virtual void AddListener(int& kind, DiagrammingLibAuthor::IEventListener* listener) = 0;
    // Removes a listener; one that was not added is ignored.
    virtual void RemoveListener(DiagrammingLibAuthor::IEventListener* listener) = 0;

protected:
    ISymbolDesignerHelper() = default;
    ISymbolDesignerHelper(const ISymbolDesignerHelper&) = default;
    ISymbolDesignerHelper& operator=(const ISymbolDesignerHelper&) = default;
};

}  // namespace Vantor::DiagrammingLibAuthorUI

#pragma once
// The reference host's symbol designer: set-up and records. The host starts without a
// designer; Install registers it with the library-callback registry (under
// SymbolDesignerLibraryName and typeid(ISymbolDesignerHelper).name()), Uninstall withdraws
// the registration and keeps the records. Listeners are kept in the order they were added,
// each with the kind it was added with; requests are recorded as they are opened.

#include <vector>

#include "host/core/UString.h"
#include "host/diagramminglibauthor/IEventListener.h"
#include "host/diagramminglibauthorui/ISymbolDesignerHelper.h"

namespace Vantor::Reference {

class SymbolDesigner {
public:
    struct Listener {
        DiagrammingLibAuthor::IEventListener* listener;
        int kind;
    };
    struct OpenedRequest {
        UString applicationName;
        UString file;
    };

    // Installing an installed designer changes nothing.
    static void Install();
    static void Uninstall();
    static bool Installed();

    static const std::vector<Listener>& Listeners();
    static const std::vector<OpenedRequest>& OpenedRequests();

    // Tells every listener, in order, that the designer saved the symbol. A listener removed
    // by an earlier one during the delivery is not called.
    static void DeliverSymbolSaved(const UString& symbolId);

    // Not installed, no listeners, no requests.
    static void Reset();
};

}  // namespace Vantor::Reference

/*
 * Puts a symbol designer helper into the library-callback registry and records what is done
 * through it. Calls on the helper fill one process-wide set of records, which the static methods
 * read and DeliverSymbolSaved uses to call the listeners back. The registration is held apart from
 * the records, so listeners can be told of a save whether or not the designer is installed.
 */
#include "host/reference/SymbolDesigner.h"

#include <algorithm>
#include <optional>
#include <typeinfo>

#include "host/diagramminglibauthor/SymbolDesignerListenerData.h"
#include "host/reference/HostCalls.h"
#include "host/system/LibraryCallbackRegistrant.h"

namespace Vantor::Reference {

namespace {

using DiagrammingLibAuthor::IEventListener;
using DiagrammingLibAuthorUI::ISymbolDesignerHelper;
using DiagrammingLibAuthorUI::SymbolDesignerRequest;

struct DesignerRecords {
    std::vector<SymbolDesigner::Listener> listeners;
    std::vector<SymbolDesigner::OpenedRequest> openedRequests;
};

// Allocated once and never deleted, so the records stay usable while static objects are being
// destroyed.
DesignerRecords& Records() {
    static auto* records = new DesignerRecords();
    return *records;
}

auto FindListener(IEventListener* listener) {
    auto& listeners = Records().listeners;
    return std::find_if(listeners.begin(), listeners.end(),
                        [listener](const auto& entry) { return entry.listener == listener; });
}

bool IsListening(IEventListener* listener) {
    return FindListener(listener) != Records().listeners.end();
}

class ReferenceDesigner final : public ISymbolDesignerHelper {
public:
    SymbolDesignerRequest* CreateRequest(const UString& applicationName,
                                         const UString& file) override {
        HostCalls::Count<"ISymbolDesignerHelper::CreateRequest">();
        return new SymbolDesignerRequest(applicationName, file);
    }

    void OpenRequest(SymbolDesignerRequest* request) override {
        HostCalls::Count<"ISymbolDesignerHelper::OpenRequest">();
        if (request != nullptr) {
            Records().openedRequests.push_back({request->GetApplicationName(), request->GetFile()});
        }
    }

    void AddListener(int& kind, IEventListener* listener) override {
        HostCalls::Count<"ISymbolDesignerHelper::AddListener">();
        // The address alone identifies a listener: added with kind 1 and again with kind 2, it
        // keeps its single entry of kind 1 and hears each save once.
        if (listener != nullptr && !IsListening(listener)) {
            Records().listeners.push_back({listener, kind});
        }
    }

    void RemoveListener(IEventListener* listener) override {
        HostCalls::Count<"ISymbolDesignerHelper::RemoveListener">();
        const auto found = FindListener(listener);
        if (found != Records().listeners.end()) {
            Records().listeners.erase(found);
        }
    }
};

struct Installation {
    ReferenceDesigner designer;
    std::optional<System::LibraryCallbackRegistrant> registration;
};

// Never deleted, so the designer's address given to the registry stays valid through every install
// and uninstall.
Installation& TheInstallation() {
    static auto* installation = new Installation();
    return *installation;
}

}  // namespace

void SymbolDesigner::Install() {
    auto& installation = TheInstallation();
    if (!installation.registration) {
        // Converted to the interface first, so that the pointer registered matches the type name
        // beside it.
        ISymbolDesignerHelper* helper = &installation.designer;
        installation.registration.emplace(DiagrammingLibAuthorUI::SymbolDesignerLibraryName,
                                          typeid(ISymbolDesignerHelper).name(), helper);
    }
}

void SymbolDesigner::Uninstall() {
    TheInstallation().registration.reset();
}

bool SymbolDesigner::Installed() {
    return TheInstallation().registration.has_value();
}

const std::vector<SymbolDesigner::Listener>& SymbolDesigner::Listeners() {
    return Records().listeners;
}

const std::vector<SymbolDesigner::OpenedRequest>& SymbolDesigner::OpenedRequests() {
    return Records().openedRequests;
}

void SymbolDesigner::DeliverSymbolSaved(const UString& symbolId) {
    const DiagrammingLibAuthor::SymbolDesignerListenerData data(symbolId);
    // Walks a copy, because a listener may add or remove entries while it is called, which would
    // invalidate iterators into the live list. With A, B and C listening, if A removes B and adds
    // D, then A and C are called and D waits for the next save.
    const std::vector<Listener> atStart = Records().listeners;
    for (const Listener& entry : atStart) {
        if (IsListening(entry.listener)) {
            entry.listener->OnSymbolSaved(data);
        }
    }
}

void SymbolDesigner::Reset() {
    Uninstall();
    Records().listeners.clear();
    Records().openedRequests.clear();
}

}  // namespace Vantor::Reference

#pragma once
// A listener of the symbol designer's events, in the order of the host's
// virtual table. The host's default bodies do nothing.

#include "host/diagramminglibauthor/SymbolDesignerListenerData.h"

namespace Vantor::DiagrammingLibAuthor {

class IEventListener {
public:
    virtual ~IEventListener();
    virtual void OnSymbolCreated(const SymbolDesignerListenerData& data);
    virtual void OnSymbolSaved(const SymbolDesignerListenerData& data);
    virtual void OnSymbolOpened(const SymbolDesignerListenerData& data);

protected:
    IEventListener();
    IEventListener(const IEventListener&);
    IEventListener& operator=(const IEventListener&);
};

}  // namespace Vantor::DiagrammingLibAuthor

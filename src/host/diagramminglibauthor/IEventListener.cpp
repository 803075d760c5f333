/*
 * Default behaviour of a symbol-designer listener: each event handler counts its call and ignores
 * the data. A derived listener overrides the events it needs; an override that does not call the
 * base handler leaves that count unchanged.
 */
#include "host/diagramminglibauthor/IEventListener.h"

#include "host/reference/HostCalls.h"

namespace Vantor::DiagrammingLibAuthor {

IEventListener::~IEventListener() = default;
IEventListener::IEventListener() = default;
IEventListener::IEventListener(const IEventListener&) = default;
IEventListener& IEventListener::operator=(const IEventListener&) = default;

void IEventListener::OnSymbolCreated(const SymbolDesignerListenerData&) {
    Reference::HostCalls::Count<"DiagrammingLibAuthor::IEventListener::OnSymbolCreated">();
}

void IEventListener::OnSymbolSaved(const SymbolDesignerListenerData&) {
    Reference::HostCalls::Count<"DiagrammingLibAuthor::IEventListener::OnSymbolSaved">();
}

void IEventListener::OnSymbolOpened(const SymbolDesignerListenerData&) {
    Reference::HostCalls::Count<"DiagrammingLibAuthor::IEventListener::OnSymbolOpened">();
}

}  // namespace Vantor::DiagrammingLibAuthor

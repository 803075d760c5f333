/*
 * Carries a symbol id to listeners: the constructor moves the text in, and each counted read
 * returns it by value, so the result outlives this object.
 */
#include "host/diagramminglibauthor/SymbolDesignerListenerData.h"

#include <utility>

#include "host/reference/HostCalls.h"

namespace Vantor::DiagrammingLibAuthor {

SymbolDesignerListenerData::SymbolDesignerListenerData(UString symbolId)
    : symbolId(std::move(symbolId)) {}

UString SymbolDesignerListenerData::GetSymbolId() const {
    Reference::HostCalls::Count<"SymbolDesignerListenerData::GetSymbolId">();
    return symbolId;
}

}  // namespace Vantor::DiagrammingLibAuthor

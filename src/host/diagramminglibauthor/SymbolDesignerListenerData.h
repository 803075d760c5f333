#pragma once
// What the symbol designer tells its listeners about an event: the symbol it
// is about.

#include "host/core/UString.h"

namespace Vantor::DiagrammingLibAuthor {

class SymbolDesignerListenerData {
public:
    explicit SymbolDesignerListenerData(UString symbolId);
    UString GetSymbolId() const;

private:
    UString symbolId;
};

}  // namespace Vantor::DiagrammingLibAuthor

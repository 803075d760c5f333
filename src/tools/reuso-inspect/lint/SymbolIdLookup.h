#pragma once
// Whether a symbol id names something in the library, told by the library itself (not by
// what the application answered, which is empty for both an unknown id and a symbol
// without files):
//   native:  a file path, or FILE|OBJECT (split at the last '|'): the file must exist;
//   managed: CLASS::OBJECT: the server must have the object in that class;
//            @DB/ITEM/REVISION: the server must have the item revision.

#include <optional>
#include <string>

namespace ReusoInspect {

class SymbolIdLookup {
public:
    explicit SymbolIdLookup(bool managed) : managed(managed) {}

    // Why the id names nothing ("no such file /lib/x.xml"); nothing when it names a symbol.
    std::optional<std::string> WhyNothing(const std::string& id) const;

private:
    std::optional<std::string> WhyNoFile(const std::string& id) const;
    std::optional<std::string> WhyNoServerSymbol(const std::string& id) const;

    bool managed;
};

}  // namespace ReusoInspect

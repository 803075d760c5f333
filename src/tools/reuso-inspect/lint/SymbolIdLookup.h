#pragma once
// Whether a symbol id names something in the library, told by the library itself (not by
// what the application answered, which is empty for both an unknown id and a symbol
// without files), and when it names nothing the ids nearest to it that do:
//   native:  a file path: the file must exist (nearest: the symbol files of its folder);
//            FILE|OBJECT (split at the last '|'): the file must exist and hold the object
//            (nearest: FILE|NAME for each object the file holds);
//   managed: CLASS::OBJECT: the server must have the class (nearest: its classes) and the
//            object in that class (nearest: the class's objects);
//            @DB/ITEM/REVISION: the server must have the item revision (nearest: its item
//            revisions).

#include <optional>
#include <string>
#include <vector>

namespace ReusoInspect {

class SymbolIdLookup {
public:
    struct Unknown {
        std::string why;                   // "no such file /lib/x.xml"
        std::vector<std::string> nearest;  // ids that name something, nearest first
    };

    explicit SymbolIdLookup(bool managed) : managed(managed) {}

    // Why the id names nothing; nothing when it names a symbol.
    std::optional<Unknown> Find(const std::string& id) const;

private:
    std::optional<Unknown> FindFile(const std::string& id) const;
    std::optional<Unknown> FindServerSymbol(const std::string& id) const;

    bool managed;
};

}  // namespace ReusoInspect

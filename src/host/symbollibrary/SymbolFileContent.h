#pragma once
// What a symbol file holds, read once for the symbol library and the symbol-authoring
// library alike: a definition file (root "Symbol") or a part (root "Part") with the
// "Symbol" element it carries. Reading counts no host call; the services that use it count
// themselves.

#include <string>
#include <vector>

namespace Vantor::Diagramming::SymbolLibrary {

struct SymbolFileContent {
    enum class Root { Other, Symbol, Part };

    Root root = Root::Other;     // Other also for a missing or malformed file
    bool carriesSymbol = false;  // a definition file, or a part with a "Symbol" element
    std::string name;            // the root's "name"
    std::string symbolName;      // the symbol's "name"
    int symbolType = 0;          // the symbol's "type": decimal digits in int range, else 0
    std::string mainName;        // the symbol's "main": the name of its main object
    // The "name" of each "Object" child of the symbol, in document order; an object without
    // a name gives the empty text.
    std::vector<std::string> objectNames;

    // The content of the file at path; Root::Other for anything but a readable regular file.
    // The last few files read are remembered with their stat stamp (device, inode, size,
    // modification and change times): a file whose stamp is unchanged is not parsed again.
    // Only a file whose last change was more than a second old when it was read is
    // remembered, so that no later change can leave its stamp as it was. While a listing is
    // open (Reference::FileListing) every file is read once and then taken as read.
    static SymbolFileContent Read(const std::string& path);
};

}  // namespace Vantor::Diagramming::SymbolLibrary

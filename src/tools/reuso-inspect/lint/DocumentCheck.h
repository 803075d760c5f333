#pragma once
// The first look at every XML file the check reads: it exists, can be read, parses, its name
// and, in a UTF-8 document, its bytes are UTF-8, and it has the root element its role
// expects. Each problem is one finding on the file.

#include <initializer_list>
#include <string>

#include "LintContext.h"

namespace ReusoInspect {

class DocumentCheck {
public:
    explicit DocumentCheck(LintContext& context) : context(context) {}

    // The parsed file at path when it has one of the roots (a finding otherwise, and null).
    // what names the file's role in the messages ("schematic library configuration file").
    // A missing file is reported at namedAt (where the configuration names it) when given.
    const LibraryFile* Open(const std::string& path, const std::string& what,
                            std::initializer_list<const char*> roots,
                            const Place* namedAt = nullptr);
    // The parsed file at path whatever its root (a finding and null when it does not parse).
    const LibraryFile* Parse(const std::string& path, const std::string& what,
                             const Place* namedAt = nullptr);

    // Whether root is the root of one of the library's files that are no symbols
    // (configuration, class-definition and specification files), which a symbol folder may
    // hold beside its symbols.
    static bool IsLibraryFileRoot(std::string_view root);

private:
    LintContext& context;
};

}  // namespace ReusoInspect

#pragma once
// Where the inspector finds what it loads and the example it shows by default. Installed
// (make install PREFIX=...), it runs from PREFIX/bin and finds the plug-in, the inspection
// module and the reference host in PREFIX/lib/schematicreuso and the examples in
// PREFIX/share/schematicreuso/examples; in the build tree it finds them where they were
// built and the examples in the source tree.

#include <string>

namespace ReusoInspect {

struct InstallLayout {
    std::string plugin;
    std::string inspection;
    std::string profile;  // the native example's host profile

    // The layout the running executable belongs to.
    static InstallLayout Find();
};

}  // namespace ReusoInspect

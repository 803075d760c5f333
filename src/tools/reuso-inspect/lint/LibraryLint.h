#pragma once
// The inspector's own look at the library the host's configuration describes, read with
// its own code and never through the application: what people break and the application
// passes over in silence. It runs after the application was activated (the process
// environment then holds what the application published) in the host's working folder
// (the profile's), and reads each file once.
//
// In order: the schematic library configuration file and what it names (and the default
// file when it gives no discipline); in managed mode with the managed source the managed
// library configuration against the server; PID_TEE_DIR and the specifications folder;
// then every symbol file of the native folders (native mode) or every managed object's
// symbol (managed mode). README ("Library check") lists the finding codes.

#include <cstddef>
#include <string>
#include <vector>

#include "Finding.h"
#include "LintSettings.h"
#include "Progress.h"

namespace ReusoInspect {

struct LintReport {
    std::vector<Finding> findings;
    std::size_t filesRead = 0;       // distinct files
    std::vector<std::string> files;  // the distinct files, in path order, when listed
    std::size_t reads = 0;           // reads of a file in all (equal when each was read once)
};

class LibraryLint {
public:
    explicit LibraryLint(LintSettings settings) : settings(std::move(settings)) {}

    LintReport Run(Progress& progress) const;

private:
    LintSettings settings;
};

}  // namespace ReusoInspect

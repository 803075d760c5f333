#pragma once
// What the command line asked for: the global options, the command's own options and the
// command with its arguments for the inspection module.

#include <optional>
#include <string>

#include "Inspection.h"
#include "ReleaseOptions.h"

namespace ReusoInspect {

struct Options {
    std::string profile;            // the host profile given with --profile; empty: look for one
    std::string bundledProfile;     // the native example's, when there is none to be found
    bool cleanEnvironment = false;  // the host gets only the profile's environment
    std::string plugin;             // the plug-in to load
    std::string inspection;         // the inspection module to load
    bool json = false;
    std::optional<std::string> keepFiles;  // the folder to keep exported files in
    std::optional<std::string> htmlFile;   // tree: the page to write
    bool strict = false;                   // check: warnings count too
    DiffOptions diff;                      // diff, release-view
    UpgradeOptions upgrade;                // upgrade
    InspectionRequest request;
};

}  // namespace ReusoInspect

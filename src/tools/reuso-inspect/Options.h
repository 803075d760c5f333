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
    bool json = false;              // one JSON document (--json, or check --format json)
    // check --format: what its report is written as.
    enum class CheckFormat { Text, Json, Sarif, JUnit } checkFormat = CheckFormat::Text;
    std::optional<std::string> keepFiles;  // the folder to keep exported files in
    std::optional<std::string> htmlFile;   // tree: the page to write
    bool strict = false;                   // check: warnings count too
    DiffOptions diff;                      // diff, release-view
    UpgradeOptions upgrade;                // upgrade
    std::string helpTopic;                 // help: the command to tell of; empty: them all
    std::string shell;                     // completion: the shell to write a script for
    InspectionRequest request;

    // Whether standard output gets one document (JSON, SARIF, JUnit XML) that makes its texts
    // readable itself, rather than text for people.
    bool WritesDocument() const {
        return json || checkFormat == CheckFormat::Sarif || checkFormat == CheckFormat::JUnit;
    }
};

}  // namespace ReusoInspect

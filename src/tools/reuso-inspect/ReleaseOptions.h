#pragma once
// The command line's choices for the commands about library releases: diff (what changed
// between two versions of a library), its helper release-view, and upgrade (an older-format
// managed library configuration in the current format).

#include <optional>
#include <string>
#include <vector>

namespace ReusoInspect {

struct DiffOptions {
    // diff OLD NEW: the two host profiles; diff --git REV [REV2]: revisions of the repository
    // where the command is given (one revision is compared with the work tree).
    std::vector<std::string> arguments;
    bool git = false;
    // diff --check: the library check's findings that are new or gone; release-view --check:
    // the view holds the findings.
    bool check = false;
};

struct UpgradeOptions {
    std::string file;                   // the older-format managed library configuration
    std::optional<std::string> output;  // -o OUT; standard output when absent
    bool inPlace = false;               // replace the file, keeping FILE.bak
};

}  // namespace ReusoInspect

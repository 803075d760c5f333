#pragma once
// What the library check needs to know besides the host's state: the mode the host runs in
// and the host profile that set it up (findings about preferences and process variables
// name the profile and the line that sets them).

#include <string>

namespace ReusoInspect {

struct LintSettings {
    bool managed = false;
    std::string profilePath;  // absolute
};

}  // namespace ReusoInspect

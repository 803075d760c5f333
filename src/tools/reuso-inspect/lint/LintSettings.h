#pragma once
// What the library check needs to know besides the host's state: the mode the host runs in,
// the host profile that set it up (findings about preferences and process variables name
// the profile and the line that sets them), and the internal conditions the application
// reported while the inspector asked it about the library's symbols.

#include <optional>
#include <string>
#include <vector>

namespace ReusoInspect {

// An internal condition the application reported: its text and the symbol id the inspector
// was asking about (empty when none).
struct ConditionReport {
    std::string symbolId;
    std::string text;
};

struct LintSettings {
    bool managed = false;
    std::string profilePath;                 // absolute, or the name of the standard input
    std::optional<std::string> profileText;  // given when it was read from standard input
    std::vector<ConditionReport> conditions;
    // The report names every file read (a JUnit report has a test case for each); otherwise
    // it counts them only, and a check of a large library makes no list of its paths.
    bool listFiles = false;
};

}  // namespace ReusoInspect

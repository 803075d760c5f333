#pragma once
// One thing the library check found: how bad it is, a stable code for scripts, the file a
// person edits to mend it (never only a temporary copy) with the line where one is known,
// and a sentence that names the thing and the reason.

#include <optional>
#include <string>

namespace ReusoInspect {

// Where a finding is: a file, and the line when the file is text and the line is known.
struct Place {
    std::string file;
    std::optional<int> line;
};

struct Finding {
    enum class Severity { Error, Warning };

    Severity severity = Severity::Error;
    std::string code;  // "wrong-root", "missing-file", ... (README, "Library check")
    Place place;
    std::string message;
};

}  // namespace ReusoInspect

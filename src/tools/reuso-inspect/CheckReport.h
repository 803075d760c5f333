#pragma once
// check's answer: the findings of the library check beside the diagnostics the plug-in
// showed. JSON: "findings": [{"severity": "error" | "warning", "code", "file", "line" (when
// known), "message"}] and "checkedFiles". Text, as compilers and linters write it, one
// finding a line ("FILE:LINE: error: MESSAGE [code]"), the diagnostics, and a closing count.

#include <nlohmann/json.hpp>
#include <ostream>

#include "lint/LibraryLint.h"

namespace ReusoInspect {

class CheckReport {
public:
    CheckReport(const LintReport& lint, bool strict) : lint(lint), strict(strict) {}

    // Adds "checkedFiles" and "findings" to the command's JSON document.
    void AddTo(nlohmann::ordered_json& document) const;
    // diagnostics: the "diagnostics" array of the document.
    void WriteText(std::ostream& out, const nlohmann::ordered_json& diagnostics) const;
    // Whether a script should notice: an error, or with --strict a warning.
    bool Noticed() const;

private:
    int Count(Finding::Severity severity) const;

    const LintReport& lint;
    bool strict;
};

}  // namespace ReusoInspect

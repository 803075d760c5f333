/*
 * Presents one set of findings as JSON members, as text lines and as the yes or no behind an exit
 * status. Each form reads the same LintReport, which is kept by reference, so it has to outlive
 * the CheckReport. The diagnostics come in from outside as a JSON array and appear in the text
 * form alone.
 */
#include "CheckReport.h"

#include <algorithm>
#include <string>

#include "Colour.h"
#include "TextReport.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

const char* SeverityName(Finding::Severity severity) {
    return severity == Finding::Severity::Error ? "error" : "warning";
}

// The count decides the ending: 0 gives "0 errors", 1 gives "1 error", 2 gives "2 errors". The
// noun must be one that takes a plain s.
std::string Counted(std::size_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

void CheckReport::AddTo(ordered_json& document) const {
    ordered_json findings = ordered_json::array();
    for (const Finding& finding : lint.findings) {
        ordered_json entry = {{"severity", SeverityName(finding.severity)},
                              {"code", finding.code},
                              {"file", finding.place.file}};
        // A finding about a whole file has no line; the key is then left out, not written as null.
        if (finding.place.line) {
            entry["line"] = *finding.place.line;
        }
        entry["message"] = finding.message;
        findings.push_back(std::move(entry));
    }
    document["checkedFiles"] = lint.filesRead;
    document["findings"] = std::move(findings);
}

void CheckReport::WriteText(std::ostream& out, const ordered_json& diagnostics) const {
    for (const Finding& finding : lint.findings) {
        out << finding.place.file;
        if (finding.place.line) {
            out << ':' << *finding.place.line;
        }
        out << ": ";
        Colour::Write(out,
                      finding.severity == Finding::Severity::Error ? Colour::Style::Error
                                                                   : Colour::Style::Warning,
                      SeverityName(finding.severity));
        out << ": " << finding.message << " [" << finding.code << "]\n";
    }
    WriteDiagnostics(out, diagnostics);
    out << "Checked " << Counted(lint.filesRead, "file") << ": "
        << Counted(static_cast<std::size_t>(Count(Finding::Severity::Error)), "error") << ", "
        << Counted(static_cast<std::size_t>(Count(Finding::Severity::Warning)), "warning") << ", "
        << Counted(diagnostics.size(), "diagnostic") << ".\n";
}

bool CheckReport::Noticed() const {
    // Diagnostics have no say here, and without strict a report of warnings alone answers false.
    return Count(Finding::Severity::Error) > 0 || (strict && Count(Finding::Severity::Warning) > 0);
}

int CheckReport::Count(Finding::Severity severity) const {
    return static_cast<int>(
        std::count_if(lint.findings.begin(), lint.findings.end(),
                      [severity](const Finding& finding) { return finding.severity == severity; }));
}

}  // namespace ReusoInspect

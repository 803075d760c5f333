#pragma once
// check --format sarif: the library check as a SARIF 2.1.0 log, which code-scanning tools turn
// into annotations on the library's files. One rule per finding code, with its short
// description (lint/FindingCodes.h); one result per finding with its level ("error",
// "warning"), its message, the file relative to the library folder (uriBaseId "LIBRARY", whose
// absolute URI originalUriBaseIds gives; a file outside that folder by its absolute file URI)
// and the line when known. The plug-in's diagnostics belong to no file: they are the
// invocation's notifications.

#include <nlohmann/json.hpp>
#include <string>

#include "lint/LibraryLint.h"

namespace ReusoInspect {

class SarifReport {
public:
    // libraryFolder: absolute, the folder the results' files are named relative to (the native
    // library folder, the managed snapshot's folder); empty: every file by its absolute URI.
    SarifReport(const LintReport& lint, std::string libraryFolder)
        : lint(lint), libraryFolder(std::move(libraryFolder)) {}

    // diagnostics: the "diagnostics" array of the JSON document; exitStatus: check's.
    nlohmann::ordered_json Document(const nlohmann::ordered_json& diagnostics,
                                    int exitStatus) const;

private:
    nlohmann::ordered_json Rules() const;
    nlohmann::ordered_json Results() const;
    nlohmann::ordered_json Location(const Place& place) const;

    const LintReport& lint;
    std::string libraryFolder;
};

}  // namespace ReusoInspect

#pragma once
// check --format junit: the library check as a JUnit XML report for CI dashboards. One test case
// per checked file (named relative to the library folder when it lies in it), a failure per
// error finding on the file (with --strict per warning too; otherwise its warnings are the test
// case's system-out), and one test case for the plug-in's diagnostics with a failure each: the
// report fails exactly where check's exit status does.

#include <nlohmann/json.hpp>
#include <string>

#include "lint/LibraryLint.h"

namespace ReusoInspect {

class JUnitReport {
public:
    // libraryFolder: absolute (the native library folder, the managed snapshot's folder), or
    // empty; strict: warnings fail too.
    JUnitReport(const LintReport& lint, std::string libraryFolder, bool strict)
        : lint(lint), libraryFolder(std::move(libraryFolder)), strict(strict) {}

    // The XML document; diagnostics: the "diagnostics" array of the JSON document. Texts are in
    // their readable form for people (ReadableText.h), so the document is well-formed XML
    // whatever the library holds.
    std::string Document(const nlohmann::ordered_json& diagnostics) const;

private:
    const LintReport& lint;
    std::string libraryFolder;
    bool strict;
};

}  // namespace ReusoInspect

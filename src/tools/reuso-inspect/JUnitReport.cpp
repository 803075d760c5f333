/*
 * Builds the JUnit XML for a library check as one string. Document first groups the findings by
 * file into test cases and turns the diagnostics into one more case, then totals the failures,
 * since the opening tags state them before any case is written. Line words a finding and WriteCase
 * lays out a case. The cases hold unescaped text, which passes through Xml only as it is written.
 */
#include "JUnitReport.h"

#include <map>
#include <vector>

#include "FolderRelative.h"
#include "ReadableText.h"

namespace ReusoInspect {

namespace {

using nlohmann::ordered_json;

// Text for an XML attribute or element: readable (no control character, valid UTF-8) and with
// the markup characters escaped; line feeds and tabs kept as character references in
// attributes.
std::string Xml(const std::string& text) {
    std::string escaped;
    // The readable form comes first and each of its characters is escaped once, so "a<b" becomes
    // "a&lt;b" and the new ampersand is not escaped again.
    for (const char c : ReadableText(text, TextFor::People)) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\n':
                escaped += "&#10;";
                break;
            case '\t':
                escaped += "&#9;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

struct Failure {
    std::string type;     // the finding's code, or the diagnostic's display and code
    std::string message;  // one line
};

struct TestCase {
    std::string name;
    std::vector<Failure> failures;
    std::string output;  // what does not fail: the warnings
};

// Gives "file:12: error: message [code]"; without a line number the ":12" is left out.
std::string Line(const Finding& finding) {
    std::string line = finding.place.file;
    if (finding.place.line) {
        line += ":" + std::to_string(*finding.place.line);
    }
    return line + ": " + (finding.severity == Finding::Severity::Error ? "error" : "warning") +
           ": " + finding.message + " [" + finding.code + "]";
}

void WriteCase(std::string& xml, const std::string& suite, const TestCase& test) {
    xml += "    <testcase classname=\"" + Xml(suite) + "\" name=\"" + Xml(test.name) + "\"";
    // A case with neither failures nor output is one self-closed element, which JUnit readers take
    // as passed.
    if (test.failures.empty() && test.output.empty()) {
        xml += "/>\n";
        return;
    }
    xml += ">\n";
    for (const Failure& failure : test.failures) {
        xml += "      <failure type=\"" + Xml(failure.type) + "\" message=\"" +
               Xml(failure.message) + "\"/>\n";
    }
    if (!test.output.empty()) {
        xml += "      <system-out>" + Xml(test.output) + "</system-out>\n";
    }
    xml += "    </testcase>\n";
}

}  // namespace

std::string JUnitReport::Document(const ordered_json& diagnostics) const {
    // Every checked file is a test case, and so is a file a finding names that was not read
    // (a folder, the snapshot).
    std::map<std::string, TestCase> files;
    // Keyed by the path as the check gives it, not the shortened name, so findings below reach the
    // same entry and a repeated file stays one case.
    for (const std::string& file : lint.files) {
        files[file].name = FolderRelative(file, libraryFolder).value_or(file);
    }
    for (const Finding& finding : lint.findings) {
        // Adds an entry when the file was not listed, so the name is set here too.
        TestCase& test = files[finding.place.file];
        test.name = FolderRelative(finding.place.file, libraryFolder).value_or(finding.place.file);
        if (finding.severity == Finding::Severity::Error || strict) {
            test.failures.push_back({finding.code, Line(finding)});
        } else {
            test.output += Line(finding) + "\n";
        }
    }
    TestCase shown{"diagnostics the application showed", {}, {}};
    for (const ordered_json& diagnostic : diagnostics) {
        const std::string kind = diagnostic.at("display").get<std::string>() + " " +
                                 std::to_string(diagnostic.at("code").get<int>());
        shown.failures.push_back({kind, kind + ": " + diagnostic.at("text").get<std::string>()});
    }
    // Counts failure elements, not failed cases: two files, one with three errors, and one
    // diagnostic give tests="3" failures="4".
    std::size_t failures = shown.failures.size();
    for (const auto& entry : files) {
        failures += entry.second.failures.size();
    }
    const std::string suite = "library check";
    // The added one is the diagnostics case, which is written even when there are no diagnostics.
    const std::string counts = "tests=\"" + std::to_string(files.size() + 1) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"0\"";
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml += "<testsuites name=\"reuso-inspect check\" " + counts + ">\n";
    xml += "  <testsuite name=\"" + Xml(suite) + "\" " + counts + " skipped=\"0\">\n";
    for (const auto& entry : files) {
        WriteCase(xml, suite, entry.second);
    }
    WriteCase(xml, suite, shown);
    xml += "  </testsuite>\n</testsuites>\n";
    return xml;
}

}  // namespace ReusoInspect

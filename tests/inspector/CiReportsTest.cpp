// check's reports for CI systems, read as those systems read them: the SARIF log validated
// against the SARIF 2.1.0 JSON schema (fetched by scripts/setup.sh --browser into
// build/browser-tools), its results the findings with
// their rules, levels, files relative to the library folder and lines; the JUnit report parsed
// by Python's xml.etree, a test case per checked file and a failure where the check fails. On a
// clean library both are empty of problems.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::Quoted;
using ReusoInspectTest::RunCommand;
using ReusoInspectTest::RunInspector;

// Debian's python3-jsonschema (scripts/setup.sh --tests) is this interpreter's.
const std::string kPython = "/usr/bin/python3";
const std::string kReader = std::string(REUSO_SOURCE_DIR) + "/tests/inspector/ci_report_reader.py";
const std::string kSchema =
    std::string(REUSO_SOURCE_DIR) + "/build/browser-tools/sarif-schema-2.1.0.json";

// Why a SARIF report cannot be validated here, or nothing when it can.
std::string WithoutSchema() {
    return fs::exists(kSchema)
               ? std::string()
               : "no SARIF schema at " + kSchema + " (scripts/setup.sh --browser fetches it)";
}

class CiReports : public testing::Test {
protected:
    // The report check writes in format for the profile, as a CI system reads it.
    ordered_json Read(const std::string& profile, const std::string& format,
                      const std::string& options = "") {
        const std::string report = tree.Path("report." + format);
        const Outcome check = RunInspector("--profile " + profile + " check --format " + format +
                                           " " + options + " > " + Quoted(report));
        status = check.status;
        const std::string reader = format == "sarif" ? "sarif " + Quoted(kSchema) : "junit";
        const Outcome read = RunCommand(Quoted(kPython) + " " + Quoted(kReader) + " " + reader +
                                        " " + Quoted(report));
        EXPECT_EQ(read.status, 0) << format << " report not read: " << read.err;
        return read.status == 0 ? ordered_json::parse(read.out) : ordered_json();
    }

    // The findings check reports in JSON, for comparison.
    ordered_json Findings(const std::string& profile) {
        return ordered_json::parse(RunInspector("--json --profile " + profile + " check").out);
    }

    // The native example without its archive of two variants: a library without findings.
    std::string CleanNativeProfile() {
        fs::copy(kExamples + "/native", tree.Path("native"),
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove(tree.Path("native/app/library/symbols/instruments/control_valves.qaf"));
        return tree.Path("native/profile.json");
    }

    ReusoTest::TempTree tree;
    int status = -1;
};

TEST_F(CiReports, SarifOfABrokenLibraryIsValidAndAnnotatesEachFindingsFileAndLine) {
    if (const std::string missing = WithoutSchema(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::string profile = kExamples + "/managed/broken/profile.json";
    const ordered_json log = Read(profile, "sarif");
    EXPECT_EQ(status, 1) << "the exit status is check's";
    const ordered_json findings = Findings(profile);
    ASSERT_EQ(log.at("results").size(), findings.at("findings").size());
    EXPECT_EQ(log.at("basePath"), kExamples + "/managed/");
    for (std::size_t i = 0; i < findings.at("findings").size(); ++i) {
        const ordered_json& finding = findings.at("findings").at(i);
        const ordered_json& result = log.at("results").at(i);
        EXPECT_EQ(result.at("ruleId"), finding.at("code"));
        EXPECT_EQ(result.at("ruleOfIndex"), finding.at("code")) << "ruleIndex names its rule";
        EXPECT_NE(result.at("ruleDescription"), "A finding of the library check")
            << "every code has a description of its own";
        EXPECT_EQ(result.at("level"), finding.at("severity"));
        EXPECT_EQ(result.at("uriBaseId"), "LIBRARY");
        EXPECT_EQ(kExamples + "/managed/" + result.at("path").get<std::string>(),
                  finding.at("file").get<std::string>());
        EXPECT_EQ(result.at("startLine"), finding.at("line"));
    }
    EXPECT_EQ(log.at("notifications"), 1) << "the application's diagnostic";
}

TEST_F(CiReports, JUnitOfABrokenLibraryHasACaseEachFileAndAFailureWhereTheCheckFails) {
    const std::string profile = kExamples + "/managed/broken/profile.json";
    const ordered_json report = Read(profile, "junit");
    EXPECT_EQ(status, 1);
    const ordered_json findings = Findings(profile);
    ASSERT_EQ(report.at("suites").size(), 1u);
    const ordered_json& suite = report.at("suites").at(0);
    EXPECT_EQ(suite.at("tests"), suite.at("cases").size());
    EXPECT_EQ(suite.at("tests"), findings.at("checkedFiles").get<int>() + 1)
        << "each checked file and the diagnostics";
    int failures = 0;
    for (const ordered_json& testCase : suite.at("cases")) {
        failures += static_cast<int>(testCase.at("failures").size());
    }
    EXPECT_EQ(failures, 5) << "four error findings and one diagnostic";
    EXPECT_EQ(suite.at("failures"), failures);
    EXPECT_EQ(report.at("failures"), failures);
    const auto configuration = std::find_if(
        suite.at("cases").begin(), suite.at("cases").end(),
        [](const auto& c) { return c.at("name") == "data/pid_library_configuration_broken.xml"; });
    ASSERT_NE(configuration, suite.at("cases").end()) << "named relative to the library folder";
    EXPECT_EQ(configuration->at("failures"), ordered_json({"unknown-class", "unknown-folder"}));
}

TEST_F(CiReports, WarningsFailInJUnitOnlyWithStrictAsTheExitStatusDoes) {
    const std::string profile = kExamples + "/native/profile.json";
    const ordered_json relaxed = Read(profile, "junit");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(relaxed.at("failures"), 0);
    const std::string warnings = relaxed.dump();
    EXPECT_THAT(warnings, testing::HasSubstr("[condition-report]")) << "shown as the case's output";

    const ordered_json strict = Read(profile, "junit", "--strict");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(strict.at("failures"), 1);
}

TEST_F(CiReports, ACleanLibraryHasNoResultsAndNoFailures) {
    if (const std::string missing = WithoutSchema(); !missing.empty()) {
        GTEST_SKIP() << missing;
    }
    const std::string profile = CleanNativeProfile();
    const ordered_json log = Read(profile, "sarif");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(log.at("results"), ordered_json::array());
    EXPECT_EQ(log.at("basePath"), tree.Path("native/app/library") + "/");

    const ordered_json report = Read(profile, "junit");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(report.at("failures"), 0);
    EXPECT_EQ(report.at("tests"), Findings(profile).at("checkedFiles").get<int>() + 1);
}

}  // namespace

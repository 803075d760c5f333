// The inspector as a person runs it: a child process with a command line,
// standard output, standard error and an exit status.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

using testing::HasSubstr;

const std::string kProfiles = std::string(REUSO_FIXTURES_DIR) + "/profiles";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunInspector(const std::string& arguments) {
    const std::string errFile =
        ::testing::TempDir() + "inspector-stderr-" + std::to_string(::getpid()) + ".txt";
    const std::string command = std::string(REUSO_INSPECT_PATH) + " " + arguments + " 2>" + errFile;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    Outcome outcome{};
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        outcome.out.append(buffer.data(), got);
    }
    const int raw = ::pclose(pipe);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    outcome.err = text.str();
    return outcome;
}

TEST(Inspector, IdentityOfTheBundledExample) {
    const Outcome outcome = RunInspector("identity");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_THAT(outcome.out, HasSubstr("App display name  Schematic"));
    EXPECT_THAT(outcome.out, HasSubstr("LIBRARY_CONFIG_FILE  $SCHEMATIC_LIBRARY_CONFIG_FILE"));
    EXPECT_EQ(outcome.err, "");
}

TEST(Inspector, JsonIdentityUsesTheMemberNames) {
    const Outcome outcome =
        RunInspector("--profile " + kProfiles + "/named_app.json --json identity");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const auto document = nlohmann::ordered_json::parse(outcome.out);
    EXPECT_EQ(document.at("hostApplication"), "PLANT_DESIGN");
    EXPECT_EQ(document.at("appName"), "PLANT_DESIGN");
    EXPECT_EQ(document.at("appDisplayName"), "Schematic");
    const nlohmann::ordered_json variables = {
        {"LIBRARY_CONFIG_FILE", "$SCHEMATIC_LIBRARY_CONFIG_FILE"},
        {"LIBRARY_DIR", "$SCHEMATIC_LIBRARY_DIR"}};
    EXPECT_EQ(document.at("environmentVariables"), variables);
    EXPECT_EQ(document.at("diagnostics"), nlohmann::ordered_json::array());
}

TEST(Inspector, ProfileErrorsNameTheProfileAndTheKey) {
    struct Case {
        const char* profile;
        const char* key;
        const char* problem;
    };
    const Case cases[] = {
        {"unknown_key.json", "aplication", "unknown key"},
        {"wrong_type.json", "preferences.Schematic_DefaultDiscipline", "integer or a text"},
        {"missing_server.json", "server", "does not exist"},
        {"bad_mode.json", "mode", "\"native\" or \"managed\""},
        {"not_json.json", "", "not valid JSON"},
        {"no_such_profile.json", "", "cannot be opened"},
    };
    for (const Case& c : cases) {
        const Outcome outcome =
            RunInspector("--profile " + kProfiles + "/" + c.profile + " identity");
        EXPECT_EQ(outcome.status, 2) << c.profile;
        EXPECT_EQ(outcome.out, "") << c.profile;
        EXPECT_THAT(outcome.err, HasSubstr(c.profile));
        EXPECT_THAT(outcome.err, HasSubstr(std::string(c.key)));
        EXPECT_THAT(outcome.err, HasSubstr(c.problem));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(Inspector, UnusablePluginIsOneLineAndStatusTwo) {
    struct Case {
        std::string plugin;
        const char* problem;
    };
    const Case cases[] = {
        {"/nonexistent/libschematicreuso.so", "cannot load plug-in"},
        {REUSO_HOST_LIBRARY_PATH, "registered no interface"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = RunInspector("--plugin " + c.plugin + " identity");
        EXPECT_EQ(outcome.status, 2) << c.plugin;
        EXPECT_THAT(outcome.err, HasSubstr(c.problem));
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
}

TEST(Inspector, UnknownCommandIsStatusTwo) {
    EXPECT_EQ(RunInspector("no-such-command").status, 2);
    EXPECT_EQ(RunInspector("").status, 2);
}

}  // namespace

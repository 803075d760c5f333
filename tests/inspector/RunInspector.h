#pragma once
// Runs the inspector as a person does: a child process with a command line, standard
// output, standard error and an exit status.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace ReusoInspectTest {

// The bundled examples: the folder, the option that loads the managed example's profile, and
// the native example's library.
inline const std::string kExamples = REUSO_EXAMPLES_DIR;
inline const std::string kManaged = "--profile " + kExamples + "/managed/profile.json";
inline const std::string kNativeLibrary = kExamples + "/native/app/library";

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// A shell command line, its standard error apart.
inline Outcome RunCommand(const std::string& shellCommand) {
    const std::string errFile =
        ::testing::TempDir() + "inspector-stderr-" + std::to_string(::getpid()) + ".txt";
    const std::string command = shellCommand + " 2>" + errFile;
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

// A text as one word of the shell, whatever it holds.
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// shellPrefix comes before the command in the shell ("cd DIR &&", "TMPDIR=DIR").
inline Outcome RunInspector(const std::string& arguments, const std::string& shellPrefix = "") {
    return RunCommand(shellPrefix + " " + std::string(REUSO_INSPECT_PATH) + " " + arguments);
}

// The --json document of a command that must succeed.
inline nlohmann::ordered_json JsonOf(const std::string& arguments) {
    const Outcome outcome = RunInspector("--json " + arguments);
    EXPECT_EQ(outcome.status, 0) << arguments << "\n" << outcome.err;
    return nlohmann::ordered_json::parse(outcome.out);
}

}  // namespace ReusoInspectTest

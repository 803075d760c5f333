#pragma once
// Runs the inspector as a person does: a child process with a command line, standard
// output, standard error and an exit status.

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
#include <vector>

#include "support/ShellWord.h"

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

// A text as one shell word, whatever it holds.
inline std::string Quoted(const std::string& text) {
    return ReusoTest::ShellWord(text);
}

// The command line with every mention of the checkout's folders and of the tests' temporary
// folder quoted for the shell, whether it stands bare or inside quotes: a checkout at any depth
// may give them spaces, and a test names them as they are. Quoting part of a word keeps it one
// word, so a folder's mention is quoted wherever it starts a path.
inline std::string WithFoldersQuoted(const std::string& command) {
    std::string temporary = ::testing::TempDir();
    while (temporary.size() > 1 && temporary.back() == '/') {
        temporary.pop_back();
    }
    std::vector<std::string> folders = {REUSO_SOURCE_DIR, REUSO_BINARY_DIR, temporary};
    std::sort(folders.begin(), folders.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    enum class Inside { Nothing, SingleQuotes, DoubleQuotes } inside = Inside::Nothing;
    std::string quoted;
    for (std::size_t at = 0; at < command.size();) {
        const auto folder = std::find_if(folders.begin(), folders.end(), [&](const auto& name) {
            return command.compare(at, name.size(), name) == 0;
        });
        if (folder != folders.end()) {
            const std::string word = Quoted(*folder);
            // Inside quotes the folder's own quotes close and reopen those around it.
            quoted += inside == Inside::Nothing        ? word
                      : inside == Inside::SingleQuotes ? "'" + word + "'"
                                                       : "\"" + word + "\"";
            at += folder->size();
            continue;
        }
        const char c = command[at++];
        quoted += c;
        if (inside != Inside::SingleQuotes && c == '\\' && at < command.size()) {
            quoted += command[at++];
        } else if (c == '\'' && inside != Inside::DoubleQuotes) {
            inside = inside == Inside::Nothing ? Inside::SingleQuotes : Inside::Nothing;
        } else if (c == '"' && inside != Inside::SingleQuotes) {
            inside = inside == Inside::Nothing ? Inside::DoubleQuotes : Inside::Nothing;
        }
    }
    return quoted;
}

// A shell command line, its standard error apart.
inline Outcome RunCommand(const std::string& shellCommand) {
    const std::string errFile =
        ::testing::TempDir() + "inspector-stderr-" + std::to_string(::getpid()) + ".txt";
    const std::string command = WithFoldersQuoted(shellCommand) + " 2>" + Quoted(errFile);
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

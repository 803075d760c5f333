#pragma once
// Runs a program as the benchmarks start the inspector: without a shell, its output and its
// standard error thrown away; once, or once an iteration of a benchmark.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "InTurns.h"

extern char** environ;

namespace ReusoBench {

// Runs the command to its end; its exit status, or -1 when it could not be started.
inline int RunProgram(std::vector<std::string> arguments) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (started != 0 || waitpid(child, &status, 0) != child) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs the command once an iteration; an error for the benchmark when it does not end with the
// status expected.
inline void RunEachIteration(benchmark::State& state, const std::vector<std::string>& command,
                             int expectedStatus = 0) {
    for (auto _ : state) {
        if (RunProgram(command) != expectedStatus) {
            state.SkipWithError((command.front() + " did not end as expected").c_str());
            break;
        }
    }
}

// A side of turns (InTurns.h) that runs the command once and times it; nothing when it did not
// end with the status expected.
inline Side ProcessSide(std::string counter, std::vector<std::string> command,
                        int expectedStatus = 0) {
    return {std::move(counter), [command, expectedStatus]() -> std::optional<double> {
                int status = -1;
                const double seconds = SecondsOf([&] { status = RunProgram(command); });
                return status == expectedStatus ? std::optional(seconds) : std::nullopt;
            }};
}

}  // namespace ReusoBench

// Start-up: the whole `reuso-inspect identity` command on the bundled native example, against
// a process that only loads the plug-in. Both are started without a shell, their output
// thrown away.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the command to its end; its exit status, or -1 when it could not be started.
int Run(std::vector<std::string> arguments) {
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

void Command(benchmark::State& state, const std::vector<std::string>& command) {
    for (auto _ : state) {
        if (Run(command) != 0) {
            state.SkipWithError("the command failed");
            break;
        }
    }
}

void InspectorIdentity(benchmark::State& state) {
    Command(state, {REUSO_INSPECT_PATH, "identity"});
}
void BareLoadOfThePlugin(benchmark::State& state) {
    Command(state, {REUSO_DLOPEN_PATH, REUSO_PLUGIN_PATH});
}

BENCHMARK(InspectorIdentity)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BareLoadOfThePlugin)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace

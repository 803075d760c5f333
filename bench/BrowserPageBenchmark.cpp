// The tree page in headless Chromium (browser_page_bench.py): at 10,000 and 100,000 items its
// bytes per item, DOMContentLoaded and a keystroke to the painted filtered view against a
// plain page of the same names as static rows; and `reuso-inspect tree --html` of a generated
// managed library of 100,000 items against `tree --json` of it, time and peak memory. The
// script runs once; each benchmark reports its part as counters. Where chromium, chromedriver
// or python3 is missing the benchmarks are not registered and a line says so.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kSkipped = 77;
constexpr long kLibraryItems = 100000;

// The script's document; nullopt when it was skipped or failed (said on standard error).
const std::optional<nlohmann::json>& Measured() {
    static const std::optional<nlohmann::json> measured = []() -> std::optional<nlohmann::json> {
        const std::string output = "browser-page-bench.json";
        std::vector<std::string> arguments = {
            REUSO_PYTHON,      REUSO_BENCH_DIR "/browser_page_bench.py",
            "--tree-page",     REUSO_TREE_PAGE_PATH,
            "--inspect",       REUSO_INSPECT_PATH,
            "--examples",      REUSO_EXAMPLES_DIR,
            "--library-items", std::to_string(kLibraryItems)};
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t child = 0;
        int status = 0;
        const int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (started != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
            std::cerr << "browser benchmark: " << REUSO_PYTHON << " could not be run\n";
            return std::nullopt;
        }
        if (WEXITSTATUS(status) != 0) {
            if (WEXITSTATUS(status) != kSkipped) {
                std::cerr << "browser benchmark: the script exited " << WEXITSTATUS(status) << '\n';
            }
            return std::nullopt;
        }
        std::ifstream file(output);
        nlohmann::json document = nlohmann::json::parse(file, nullptr, false);
        std::remove(output.c_str());
        if (document.is_discarded()) {
            return std::nullopt;
        }
        return document;
    }();
    return measured;
}

// Reports the measured part as counters; the time of the iteration is not what is measured.
void Report(benchmark::State& state, const std::string& part) {
    if (!Measured() || !Measured()->contains(part)) {
        state.SkipWithError("the browser benchmark script measured nothing");
        return;
    }
    for (auto _ : state) {
        state.SetIterationTime(1);
    }
    for (const auto& [name, value] : Measured()->at(part).items()) {
        state.counters[name] = value.get<double>();
    }
}

void BrowserPage(benchmark::State& state) {
    Report(state, std::to_string(state.range(0)));
}

void InspectorTreeHtml(benchmark::State& state) {
    Report(state, "inspector");
}

// Whether a program of this name is on PATH.
bool OnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string list = path != nullptr ? path : "";
    for (std::size_t begin = 0; begin <= list.size();) {
        const std::size_t end = std::min(list.find(':', begin), list.size());
        const std::string folder = list.substr(begin, end - begin);
        if (!folder.empty() && ::access((folder + "/" + name).c_str(), X_OK) == 0) {
            return true;
        }
        begin = end + 1;
    }
    return false;
}

// Registered only where the browser is: Google Benchmark 1.7 has no skip without an error.
const bool registered = [] {
    if (!OnPath("chromedriver") || !(OnPath("chromium") || OnPath("chromium-browser"))) {
        std::cerr << "browser benchmark skipped: chromium or chromedriver not found "
                     "(scripts/setup.sh --browser installs them)\n";
        return false;
    }
    benchmark::RegisterBenchmark("BrowserPage", BrowserPage)
        ->Arg(10000)
        ->Arg(100000)
        ->Iterations(1)
        ->UseManualTime();
    benchmark::RegisterBenchmark("InspectorTreeHtml", InspectorTreeHtml)
        ->Arg(kLibraryItems)
        ->Iterations(1)
        ->UseManualTime();
    return true;
}();

}  // namespace

// Libraries of the size a library administrator runs the inspector on: managed libraries of
// 10,000 to 1,000,000 classified objects and native libraries of 10,000 and 100,000 symbol
// files, made by bench/make-library.py in the build folder (kept between runs). Each command
// runs as a person runs it, a process of its own; an iteration runs it three times and takes
// the median, with the largest peak memory (the child's maximum resident set) as a counter.
// Commands start through reuso_peak_memory (PeakMemory.cpp), which reports their own peak.
// The anchors are measured in the same run: the snapshot's plain parse by nlohmann-json into
// a json value, the file's read, and for native libraries a directory walk with one raw
// pugixml parse per symbol file, and xmllint --noout over the same files. The native
// commands and their floors, and `check` against `line-types` at 100,000 objects, take turns
// (InTurns.h): measured one after the other, minutes apart, their ratios read up to two times
// of each other between runs of the same code.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "HeapBytes.h"
#include "InTurns.h"
#include "ScratchDirectory.h"
#include "host/managedserver/SnapshotIndex.h"
#include "host/managedserver/SnapshotKey.h"
#include "host/reference/ManagedServer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRuns = 3;

// Snapshot loads keep their indices in a cache folder of the run's own, never the user's; the
// commands inherit it.
struct CacheFolderOfTheRun {
    CacheFolderOfTheRun() { ::setenv("XDG_CACHE_HOME", folder.path.c_str(), 1); }
    ReusoBench::ScratchDirectory folder{"reuso-bench-cache"};
} cacheFolderOfTheRun;
// Turns of commands that take about a second: a median of three let one slow stretch of the
// machine through.
constexpr int kShortCommandTurns = 9;
// Turns of the native commands of 100,000 files and their floors (four sides, about 11 s a
// turn): each side takes each place in the order twice, so that each follows every other
// side as often (the tree's removal of its previews slows the files the next side makes), and
// the median of eight holds where the median of three moved a ratio by a third between runs.
constexpr int kLargeNativeTurns = 8;

// The library's profile, made by the generator the first time.
std::string Library(const std::string& kind, long size) {
    static std::map<std::string, std::string> made;
    const std::string key = kind + "-" + std::to_string(size);
    if (const auto known = made.find(key); known != made.end()) {
        return known->second;
    }
    const std::string folder = std::string(REUSO_LIBRARIES_DIR) + "/" + key;
    const std::string command = "python3 " + std::string(REUSO_SOURCE_DIR) +
                                "/bench/make-library.py " + kind + " " + std::to_string(size) +
                                " " + folder + " > /dev/null";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("cannot generate the library: " + command);
    }
    const std::string profile = folder + "/profile.json";
    // Every command of a managed library runs with its snapshot's index in place, as every
    // run after a person's first does; the first load is measured on its own
    // (SnapshotOfAMillionInTurns).
    if (kind == "managed" && std::system((std::string(REUSO_INSPECT_PATH) + " --profile '" +
                                          profile + "' line-types > /dev/null")
                                             .c_str()) != 0) {
        throw std::runtime_error("cannot load the library " + profile);
    }
    return made[key] = profile;
}

struct Outcome {
    double seconds = 0;
    double peakBytes = 0;
    int status = -1;
};

// The command's peak memory as reuso_peak_memory wrote it; 0 when it wrote none.
double PeakBytesIn(const std::string& report) {
    std::ifstream stream(report);
    double kilobytes = 0;
    stream >> kilobytes;
    return kilobytes * 1024;
}

// Runs the command line through reuso_peak_memory (no shell; standard output and error to
// /dev/null).
Outcome Run(const std::vector<std::string>& command) {
    const std::string report =
        (fs::temp_directory_path() / ("peak-" + std::to_string(::getpid()))).string();
    std::vector<std::string> arguments = {REUSO_PEAK_MEMORY_PATH, report};
    arguments.insert(arguments.end(), command.begin(), command.end());
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    Outcome outcome;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        ::waitpid(child, &status, 0);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    outcome.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    outcome.peakBytes = PeakBytesIn(report);
    std::remove(report.c_str());
    return outcome;
}

// Three runs of the command: the median time as the iteration's, the largest peak memory.
void MeasureCommand(benchmark::State& state, const std::vector<std::string>& arguments,
                    int expectedStatus = 0) {
    for (auto _ : state) {
        std::vector<double> times;
        double peak = 0;
        for (int run = 0; run < kRuns; ++run) {
            const Outcome outcome = Run(arguments);
            if (outcome.status != expectedStatus) {
                state.SkipWithError("the command failed");
                return;
            }
            times.push_back(outcome.seconds);
            peak = std::max(peak, outcome.peakBytes);
        }
        std::sort(times.begin(), times.end());
        state.SetIterationTime(times[times.size() / 2]);
        state.counters["milliseconds"] = times[times.size() / 2] * 1000;
        state.counters["peakMB"] = peak / (1 << 20);
    }
    state.counters["items"] = static_cast<double>(state.range(0));
}

std::vector<std::string> Inspector(const std::string& profile, std::vector<std::string> command) {
    std::vector<std::string> arguments = {REUSO_INSPECT_PATH, "--profile", profile};
    arguments.insert(arguments.end(), command.begin(), command.end());
    return arguments;
}

void ManagedCommand(benchmark::State& state, std::vector<std::string> command) {
    MeasureCommand(state, Inspector(Library("managed", state.range(0)), std::move(command)));
}

void ManagedLineTypes(benchmark::State& state) {
    ManagedCommand(state, {"line-types"});
}
void ManagedPipeStocks(benchmark::State& state) {
    ManagedCommand(state, {"pipe-stocks"});
}
void ManagedTreeJson(benchmark::State& state) {
    ManagedCommand(state, {"--json", "tree"});
}
void ManagedCheck(benchmark::State& state) {
    ManagedCommand(state, {"check"});
}

void ManagedSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(10000)->Arg(100000)->Arg(1000000);
    benchmark->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(ManagedLineTypes)->Apply(ManagedSizes);
BENCHMARK(ManagedPipeStocks)->Apply(ManagedSizes);
// The tree of a million objects exports two million dataset files and holds its whole report
// in memory: minutes and gigabytes, too long a wait for every run (see the README).
BENCHMARK(ManagedTreeJson)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ManagedCheck)->Apply(ManagedSizes);

// A command of the inspector as a side of turns (InTurns.h): its time, and its largest peak
// memory in `peakBytes`.
ReusoBench::Side CommandSide(std::string counter, std::vector<std::string> arguments,
                             double& peakBytes) {
    return {std::move(counter), [arguments, &peakBytes]() -> std::optional<double> {
                const Outcome outcome = Run(arguments);
                peakBytes = std::max(peakBytes, outcome.peakBytes);
                return outcome.status == 0 ? std::optional(outcome.seconds) : std::nullopt;
            }};
}

// `check` against `line-types` of the same managed library, the two taking turns.
void ManagedCheckAgainstLineTypes(benchmark::State& state) {
    const std::string profile = Library("managed", state.range(0));
    double peak = 0;
    ReusoBench::MeasureInTurns(
        state,
        {CommandSide("checkMs", Inspector(profile, {"check"}), peak),
         CommandSide("lineTypesMs", Inspector(profile, {"line-types"}), peak)},
        kShortCommandTurns);
}
BENCHMARK(ManagedCheckAgainstLineTypes)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

std::string SnapshotOf(long size) {
    return (fs::path(Library("managed", size)).parent_path() / "server.json").string();
}

std::string ReadWhole(const std::string& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return std::move(text).str();
}

// A file that `tree --json` exported: its name, and the dataset file it is a copy of.
struct ExportedFile {
    std::string name;
    std::string source;
};

// The files the command leaves with --keep-files, each with the file of the library's data
// folder that holds the same bytes.
std::vector<ExportedFile> ExportsOf(const std::vector<std::string>& command,
                                    const fs::path& dataFolder) {
    std::map<std::string, std::string> sourceOfBytes;
    for (const auto& entry : fs::directory_iterator(dataFolder)) {
        sourceOfBytes.emplace(ReadWhole(entry.path().string()), entry.path().string());
    }
    const ReusoBench::ScratchDirectory kept("reuso-kept");
    std::vector<std::string> keeping = {command.front(), "--keep-files", kept.path.string()};
    keeping.insert(keeping.end(), command.begin() + 1, command.end());
    if (Run(keeping).status != 0) {
        throw std::runtime_error("the command failed with --keep-files");
    }
    std::vector<ExportedFile> files;
    for (const auto& entry : fs::recursive_directory_iterator(kept.path)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const auto source = sourceOfBytes.find(ReadWhole(entry.path().string()));
        if (source == sourceOfBytes.end()) {
            throw std::runtime_error("an exported file is no copy of a dataset: " +
                                     entry.path().string());
        }
        files.push_back({entry.path().filename().string(), source->second});
    }
    return files;
}

// The source's bytes into a new file, a buffer at a time; false when any step fails.
bool CopyInto(const std::string& source, const std::string& target, std::vector<char>& buffer) {
    const int input = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int output =
        input < 0 ? -1 : ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool copied = output >= 0;
    for (ssize_t size = 1; copied && size > 0;) {
        size = ::read(input, buffer.data(), buffer.size());
        copied = size == 0 || (size > 0 && ::write(output, buffer.data(),
                                                   static_cast<std::size_t>(size)) == size);
    }
    copied = (input < 0 || ::close(input) == 0) && copied;
    return (output < 0 || ::close(output) == 0) && copied;
}

// The least the file system does for those exports: each dataset file read and copied into a
// new file under its own name in one folder, renamed to the export's name, then all of them
// removed.
bool CopyAndRemove(const std::vector<ExportedFile>& files) {
    const ReusoBench::ScratchDirectory folder("reuso-exports");
    std::vector<char> buffer(64 * 1024);
    for (const ExportedFile& file : files) {
        const std::string first = (folder.path / fs::path(file.source).filename()).string();
        if (!CopyInto(file.source, first, buffer) ||
            std::rename(first.c_str(), (folder.path / file.name).c_str()) != 0) {
            return false;
        }
    }
    for (const ExportedFile& file : files) {
        ::unlink((folder.path / file.name).c_str());
    }
    return true;
}

// `tree --json` of a managed library against the file system's own cost of the dataset files
// it exports (the plug-in asks each shown folder's definitions and previews), in turns. Every
// export is a real copy: at a million objects that floor alone is minutes.
void ManagedTreeAgainstItsExports(benchmark::State& state) {
    const std::string profile = Library("managed", state.range(0));
    const std::vector<std::string> tree = Inspector(profile, {"--json", "tree"});
    const std::vector<ExportedFile> exports =
        ExportsOf(tree, fs::path(profile).parent_path() / "data");
    double peak = 0;
    ReusoBench::MeasureInTurns(state,
                               {CommandSide("treeMs", tree, peak),
                                {"exportsMs",
                                 [&exports]() -> std::optional<double> {
                                     bool copied = false;
                                     const double seconds = ReusoBench::SecondsOf(
                                         [&] { copied = CopyAndRemove(exports); });
                                     return copied ? std::optional(seconds) : std::nullopt;
                                 }}},
                               state.range(0) <= 10000 ? kShortCommandTurns : kRuns);
    state.counters["exportedFiles"] = static_cast<double>(exports.size());
    state.counters["items"] = static_cast<double>(state.range(0));
}
BENCHMARK(ManagedTreeAgainstItsExports)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The 1M snapshot's load by the reference host (in this process, with the heap its model
// holds per object): the load that finds its index, and the first load, which parses the
// snapshot and writes its index. Their anchors (the file's read, and the read with
// nlohmann-json's plain parse of the text into a json value) and the two commands whose work
// is mostly that load (with the index), and a person's first `line-types` of the library
// (which finds no index and writes it), take turns: one after the other, seconds to minutes
// apart, their ratios moved by a sixth between runs of the same code.
void SnapshotOfAMillionInTurns(benchmark::State& state) {
    const std::string snapshot = SnapshotOf(state.range(0));
    const std::string profile = Library("managed", state.range(0));
    const std::string index = *Vantor::Reference::Server::SnapshotIndex::FileOf(
        Vantor::Reference::Server::SnapshotKey::Of(snapshot)->absolutePath);
    double bytes = 0;
    double firstBytes = 0;
    double peak = 0;
    double firstPeak = 0;
    const auto timed = [](std::string counter, std::function<void()> work) {
        return ReusoBench::Side{std::move(counter),
                                [work] { return std::optional(ReusoBench::SecondsOf(work)); }};
    };
    const auto load = [&](double& heapBytes) {
        Vantor::Reference::ManagedServer::Clear();
        const std::size_t before = ReusoBench::LiveHeapBytes();
        Vantor::Reference::ManagedServer::LoadSnapshot(snapshot);
        heapBytes = static_cast<double>(ReusoBench::LiveHeapBytes() - before);
        Vantor::Reference::ManagedServer::Clear();
    };
    ReusoBench::MeasureInTurns(
        state,
        {timed("loadMs", [&] { load(bytes); }),
         {"firstLoadMs",
          [&]() -> std::optional<double> {
              fs::remove(index);
              const double seconds = ReusoBench::SecondsOf([&] { load(firstBytes); });
              return fs::exists(index) ? std::optional(seconds) : std::nullopt;
          }},
         timed("fileReadMs", [&] { benchmark::DoNotOptimize(ReadWhole(snapshot).size()); }),
         timed("plainParseMs",
               [&] {
                   const nlohmann::json document = nlohmann::json::parse(ReadWhole(snapshot));
                   benchmark::DoNotOptimize(document.size());
               }),
         CommandSide("lineTypesMs", Inspector(profile, {"line-types"}), peak),
         CommandSide("pipeStocksMs", Inspector(profile, {"pipe-stocks"}), peak),
         {"firstLineTypesMs",
          [&, first = CommandSide("", Inspector(profile, {"line-types"}), firstPeak)] {
              fs::remove(index);
              return first.run();
          }}},
        kRuns);
    state.counters["firstLineTypesPeakMB"] = firstPeak / (1 << 20);
    state.counters["bytesPerObject"] = bytes / static_cast<double>(state.range(0));
    state.counters["firstLoadBytesPerObject"] = firstBytes / static_cast<double>(state.range(0));
}
BENCHMARK(SnapshotOfAMillionInTurns)
    ->Arg(1000000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

std::string NativeLibraryFolder(long size) {
    return (fs::path(Library("native", size)).parent_path() / "app" / "library").string();
}

std::vector<std::string> SymbolFiles(const std::string& folder) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".xml" || extension == ".qaf")) {
            files.push_back(entry.path().string());
        }
    }
    return files;
}

// The floor of a native command: the library folder walked and each symbol file parsed once.
void WalkAndParse(const std::string& folder) {
    std::size_t roots = 0;
    for (const std::string& file : SymbolFiles(folder)) {
        pugi::xml_document document;
        roots += document.load_file(file.c_str()) ? 1 : 0;
    }
    benchmark::DoNotOptimize(roots);
}

// xmllint --noout over the files, in batches that a command line holds; whether all passed.
bool XmllintOf(const std::vector<std::string>& files) {
    for (std::size_t first = 0; first < files.size(); first += 5000) {
        std::vector<std::string> arguments = {"xmllint", "--noout"};
        const std::size_t last = std::min(files.size(), first + 5000);
        arguments.insert(arguments.end(), files.begin() + static_cast<long>(first),
                         files.begin() + static_cast<long>(last));
        if (Run(arguments).status != 0) {
            return false;
        }
    }
    return true;
}

// `tree --json` and `check` of a native library, each a process, and their floors in the same
// turns (InTurns.h): the walk with one parse a file, and xmllint --noout over the same files.
// The commands' time in milliseconds and peak memory besides, and each command over the walk
// turn by turn: the walk of 100,000 files swings by a fifth between runs.
void NativeCommandsInTurns(benchmark::State& state) {
    const std::string profile = Library("native", state.range(0));
    const std::string folder = NativeLibraryFolder(state.range(0));
    const std::vector<std::string> files = SymbolFiles(folder);
    double treePeak = 0;
    double checkPeak = 0;
    ReusoBench::MeasureInTurns(
        state,
        {CommandSide("treeMs", Inspector(profile, {"--json", "tree"}), treePeak),
         CommandSide("checkMs", Inspector(profile, {"check"}), checkPeak),
         {"walkAndParseMs",
          [&folder] {
              return std::optional(ReusoBench::SecondsOf([&] { WalkAndParse(folder); }));
          }},
         {"xmllintMs",
          [&files]() -> std::optional<double> {
              bool passed = false;
              const double seconds = ReusoBench::SecondsOf([&] { passed = XmllintOf(files); });
              return passed ? std::optional(seconds) : std::nullopt;
          }}},
        state.range(0) <= 10000 ? kShortCommandTurns : kLargeNativeTurns,
        {{"treePerWalk", "treeMs", "walkAndParseMs"},
         {"checkPerWalk", "checkMs", "walkAndParseMs"}});
    state.counters["treePeakMB"] = treePeak / (1 << 20);
    state.counters["checkPeakMB"] = checkPeak / (1 << 20);
    state.counters["items"] = static_cast<double>(state.range(0));
}

BENCHMARK(NativeCommandsInTurns)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

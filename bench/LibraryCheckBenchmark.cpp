// What a library administrator's pipeline waits for with `reuso-inspect check`: a native
// library of 10,000 symbol files (96 folders of 100 below the library folder, definition
// files, parts with a PNG preview beside them and single-variant archives, plus nozzle,
// tee and line-type folders), checked in the process (the library check alone, with the
// files it read) and as the whole command a person runs (activation included).
//
// Counters: symbolFiles, filesRead (every file the check read: configuration, symbols,
// preview heads), readsPerFile (reads / filesRead: 1 when nothing is read twice) and
// bytesReadPerXmlByte (what the process read from the system, /proc/self/io rchar, over the
// bytes of the library's XML files: about 1 when each file is read once).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostProfile.h"
#include "ScratchDirectory.h"
#include "lint/LibraryLint.h"
#include "support/ShellWord.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGroups = 96;
constexpr int kSymbolsPerGroup = 100;
constexpr int kNozzles = 200;
constexpr int kTees = 100;
constexpr int kLineTypes = 100;
constexpr int kSymbolFiles = kGroups * kSymbolsPerGroup + kNozzles + kTees + kLineTypes;
static_assert(kSymbolFiles == 10000);

// A 1x1 PNG, as a file and as an archive's base64 preview.
const std::string kPng(
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x06\0\0\0\x1f\x15\xc4\x89"
    "\0\0\0\rIDATx\x9c"
    "c\xf8\x0f\0\1\1\1\0\x18\xdd\x8d\xb0\0\0\0\0IEND\xae"
    "B`\x82",
    67);
const std::string kPngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4DwABAQEAGN2NsAAAAABJRU5ErkJggg==";

class GeneratedLibrary {
public:
    GeneratedLibrary() : scratch("reuso-check-bench") {
        CopyTemplate();
        for (int group = 0; group < kGroups; ++group) {
            for (int symbol = 0; symbol < kSymbolsPerGroup; ++symbol) {
                WriteSymbol("app/library/symbols/group-" + std::to_string(group), symbol);
            }
        }
        WriteSimple("app/library/nozzles/nozzle-", kNozzles, 4);
        WriteSimple("app/library/tees/tee-", kTees, 1);
        WriteSimple("app/library/linetypes/line-", kLineTypes, 2);
    }

    std::string Profile() const { return (scratch.path / "profile.json").string(); }
    std::size_t XmlBytes() const { return xmlBytes; }

private:
    // The profile, configuration and class definition that bench/make-library.py's native
    // libraries start from too; their bytes count as the library's XML.
    void CopyTemplate() {
        const fs::path from = fs::path(REUSO_SOURCE_DIR) / "bench" / "native-library";
        fs::copy(from, scratch.path, fs::copy_options::recursive);
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            if (entry.is_regular_file()) {
                xmlBytes += entry.file_size();
            }
        }
    }

    // Six in ten definition files, three parts with a preview, one archive.
    void WriteSymbol(const std::string& folder, int symbol) {
        const std::string base = folder + "/symbol-" + std::to_string(symbol);
        const std::string name = "Symbol " + std::to_string(symbol);
        const std::string definition = "<Symbol name=\"" + name +
                                       "\" type=\"1\"><Object name=\"BODY\"/>"
                                       "<Object name=\"STEM\"/></Symbol>";
        switch (symbol % 10) {
            case 6:
            case 7:
            case 8:
                Write(base + ".xml",
                      "<Part name=\"P" + std::to_string(symbol) + "\">" + definition + "</Part>\n");
                WriteBytes(base + ".png", kPng);
                break;
            case 9:
                Write(base + ".qaf", "<SymbolArchive><Variant name=\"" + name + "\">" + definition +
                                         "<Preview format=\"png\">" + kPngBase64 +
                                         "</Preview></Variant></SymbolArchive>\n");
                break;
            default:
                Write(base + ".xml", definition + "\n");
        }
    }

    void WriteSimple(const std::string& prefix, int count, int type) {
        for (int i = 0; i < count; ++i) {
            Write(prefix + std::to_string(i) + ".xml", "<Symbol name=\"S" + std::to_string(i) +
                                                           "\" type=\"" + std::to_string(type) +
                                                           "\"/>\n");
        }
    }

    void Write(const std::string& relative, const std::string& text) {
        WriteBytes(relative, text);
        xmlBytes += text.size();
    }

    void WriteBytes(const std::string& relative, const std::string& bytes) const {
        const fs::path path = scratch.path / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    ReusoBench::ScratchDirectory scratch;
    std::size_t xmlBytes = 0;
};

// What this process has read from the system so far (/proc/self/io rchar).
double BytesReadByProcess() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        double value = 0;
        io >> value;
        if (key == "rchar:") {
            return value;
        }
    }
    return 0;
}

const GeneratedLibrary& Library() {
    static const GeneratedLibrary library;
    return library;
}

void CheckOfTenThousandSymbolFilesInProcess(benchmark::State& state) {
    const GeneratedLibrary& library = Library();
    const auto profile = ReusoInspect::HostProfile::Load(library.Profile());
    profile.Apply();
    const ReusoInspect::LibraryLint lint({false, profile.path, {}, {}});
    ReusoInspect::LintReport report;
    double bytesRead = 0;
    for (auto _ : state) {
        ReusoInspect::Progress silent;
        const double before = BytesReadByProcess();
        report = lint.Run(silent);
        bytesRead = BytesReadByProcess() - before;
    }
    if (!report.findings.empty()) {
        state.SkipWithError(
            ("the generated library has findings: " + report.findings.front().message).c_str());
    }
    state.counters["symbolFiles"] = kSymbolFiles;
    state.counters["filesRead"] = static_cast<double>(report.filesRead);
    state.counters["readsPerFile"] =
        static_cast<double>(report.reads) / static_cast<double>(report.filesRead);
    state.counters["bytesReadPerXmlByte"] = bytesRead / static_cast<double>(library.XmlBytes());
}
BENCHMARK(CheckOfTenThousandSymbolFilesInProcess)->Unit(benchmark::kMillisecond);

void CheckCommandOfTenThousandSymbolFiles(benchmark::State& state) {
    const std::string command = ReusoTest::ShellWord(REUSO_INSPECT_PATH) + " --profile " +
                                ReusoTest::ShellWord(Library().Profile()) +
                                " check > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError(("not clean: " + command).c_str());
            break;
        }
    }
    state.counters["symbolFiles"] = kSymbolFiles;
}
BENCHMARK(CheckCommandOfTenThousandSymbolFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

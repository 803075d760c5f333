// The naming of managed downloads (ReusoUtils::MakeDownloadedFileUnique) under arbitrary
// sequences of exports, renames and other files in the export directory. Item ids, revisions
// and dataset kinds are picked from texts that a naming rule must survive ("..", ".", "%2F",
// "~", dots, long names); the part names a caller hands over and the names of the other
// files are arbitrary bytes. After every step:
//   - a download stays in the directory it was exported to, under one name of at most 255
//     bytes, as a plain file holding the exported dataset;
//   - every dataset's file obtained before still holds that dataset (a download never
//     replaces another item's or another dataset's file; it may replace its own earlier copy,
//     which holds the same bytes);
//   - every other file, link and folder is as it was, unless the step was the download of a
//     file the host did not export, which may replace that item's earlier download: a plain
//     file the host holds no dataset in;
//   - nothing outside the directory changes, and no link is followed.

#include <fuzzer/FuzzedDataProvider.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "host/memory/SM.h"
#include "host/reference/ManagedServer.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

namespace fs = std::filesystem;
using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;

const char* const kItems[] = {"VLV-001",
                              "..",
                              ".",
                              "a.b",
                              "%2F",
                              "x~Text",
                              "~",
                              "é-ü",
                              "LONG-"
                              "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                              "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"
                              "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
const char* const kRevisions[] = {"A", "..", "B~2", "."};
const char* const kKinds[] = {"Text", "Image", "..", "K.png", "%", "Text~2"};
// Dataset files of the snapshot, each with bytes of its own.
const char* const kDataFiles[] = {"a.xml", "b.png", "c", "d.tar.gz", ".hidden"};

fs::path sandbox;  // everything this process writes is below it
fs::path exports;  // the export directory, emptied for each input
fs::path outside;  // a file beside it that a link points to
std::string snapshotPath;

std::string Content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool IsPlainFile(const fs::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// A name from the input as one component of the export directory.
std::string ComponentOf(std::string text) {
    std::erase(text, '/');
    std::erase(text, '\0');
    if (text.empty() || text == "." || text == ".." || text.size() > 200) {
        text = "other";
    }
    return text;
}

struct Item {
    std::string partName;            // ITEM/REVISION
    std::vector<std::string> kinds;  // of its datasets, in order
    std::vector<std::string> files;  // the dataset files, in order
};

// What the directory must hold: each entry's expected kind and content.
struct Expected {
    enum class Kind { Dataset, Other, Link, Folder };
    Kind kind;
    std::string content;  // the bytes of a file; a link's target
    std::string dataset;  // a dataset's file: its item revision and kind
};

class Run {
public:
    explicit Run(FuzzedDataProvider& input) : input(input) {}

    void Items() {
        const std::size_t count = input.ConsumeIntegralInRange<std::size_t>(1, 3);
        nlohmann::json items = nlohmann::json::array();
        for (std::size_t i = 0; i < count; ++i) {
            Item item;
            const std::string id = input.PickValueInArray(kItems);
            const std::string revision = input.PickValueInArray(kRevisions);
            item.partName = id + "/" + revision;
            nlohmann::json datasets = nlohmann::json::array();
            const std::size_t datasetCount = input.ConsumeIntegralInRange<std::size_t>(1, 3);
            for (std::size_t d = 0; d < datasetCount; ++d) {
                item.kinds.push_back(input.PickValueInArray(kKinds));
                item.files.push_back(input.PickValueInArray(kDataFiles));
                datasets.push_back(
                    {{"kind", item.kinds.back()}, {"file", "data/" + item.files.back()}});
            }
            items.push_back({{"id", id}, {"revision", revision}, {"datasets", datasets}});
            known.push_back(std::move(item));
        }
        const std::string text =
            nlohmann::json({{"serverVersion", {5, 3, 0}}, {"items", items}}).dump();
        snapshotPath = ReusoFuzz::WriteInput(
            "server.json", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        try {
            Vantor::Reference::ManagedServer::LoadSnapshot(snapshotPath);
        } catch (const Vantor::Reference::SnapshotError&) {
            known.clear();  // two items of one part name: nothing to export this time
        }
    }

    void Step() {
        switch (input.ConsumeIntegralInRange(0, 5)) {
            case 0:
                Download(true);
                break;
            case 1:
                Download(false);
                break;
            case 2:
                Other();
                break;
            case 3:
                Link();
                break;
            case 4:
                Folder();
                break;
            default:
                Unexported();
                break;
        }
        RequireAsExpected();
    }

private:
    // Exports a dataset and, when rename, names the download.
    void Download(bool rename) {
        if (known.empty()) {
            return;
        }
        const Item& item = known[input.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
        const std::size_t d = input.ConsumeIntegralInRange<std::size_t>(0, item.kinds.size() - 1);
        const std::string kind = item.kinds[d];
        // The first dataset of the kind is the one exported.
        std::size_t first = 0;
        while (item.kinds[first] != kind) {
            ++first;
        }
        const std::string bytes = Content(sandbox / "data" / item.files[first]);
        char* exported = REUSO_ask_exported_dataset(("@DB/" + item.partName).c_str(), false,
                                                    kind.c_str(), exports.c_str());
        Require(exported != nullptr, "the item has a dataset of the kind");
        const std::string local = exported;
        SM_free(exported);
        Require(fs::path(local).parent_path() == exports, "the export lies in its directory");
        Require(expected.count(local) == 0, "an export never replaces a file");
        std::string result = local;
        if (rename) {
            result =
                ReusoUtils::MakeDownloadedFileUnique(input.ConsumeRandomLengthString(64), local)
                    .utf8();
            RequireInDirectory(result);
            Require(result == local || !fs::exists(fs::symlink_status(local)),
                    "a download is moved, not copied");
        }
        Require(IsPlainFile(result) && Content(result) == bytes, "the download holds its dataset");
        const std::string dataset = item.partName + "\n" + kind;
        const auto replaced = expected.find(result);
        Require(replaced == expected.end() || replaced->second.dataset == dataset,
                "only the dataset's own earlier copy is replaced: " + result);
        expected[result] = {Expected::Kind::Dataset, bytes, dataset};
    }

    void RequireInDirectory(const std::string& path) {
        const fs::path result(path);
        Require(result.parent_path() == exports, "a download stays in its directory: " + path);
        Require(result.filename().string().size() <= 255, "a name of at most 255 bytes");
    }

    void Other() {
        const fs::path path = exports / ComponentOf(input.ConsumeRandomLengthString(64));
        if (fs::exists(fs::symlink_status(path))) {
            return;
        }
        const std::string bytes = input.ConsumeRandomLengthString(32);
        Write(path, bytes);
        expected[path.string()] = {Expected::Kind::Other, bytes, {}};
    }

    void Link() {
        const fs::path path = exports / ComponentOf(input.ConsumeRandomLengthString(64));
        if (fs::exists(fs::symlink_status(path))) {
            return;
        }
        const std::string target = input.ConsumeBool() ? outside.string() : "no-such-file";
        fs::create_symlink(target, path);
        expected[path.string()] = {Expected::Kind::Link, target, {}};
    }

    void Folder() {
        const fs::path path = exports / ComponentOf(input.ConsumeRandomLengthString(64));
        if (fs::exists(fs::symlink_status(path))) {
            return;
        }
        fs::create_directory(path);
        expected[path.string()] = {Expected::Kind::Folder, {}, {}};
    }

    // A file the host did not export, downloaded under an item's name.
    void Unexported() {
        const fs::path path = exports / ComponentOf(input.ConsumeRandomLengthString(64));
        if (fs::exists(fs::symlink_status(path))) {
            return;
        }
        const std::string bytes = "unexported " + input.ConsumeRandomLengthString(16);
        Write(path, bytes);
        const std::string result =
            ReusoUtils::MakeDownloadedFileUnique(input.ConsumeRandomLengthString(64), path.string())
                .utf8();
        RequireInDirectory(result);
        Require(IsPlainFile(result) && Content(result) == bytes, "the download holds its bytes");
        if (result != path.string()) {
            const auto replaced = expected.find(result);
            Require(replaced == expected.end() || replaced->second.kind == Expected::Kind::Other,
                    "only another plain file is replaced: " + result);
            Require(!fs::exists(fs::symlink_status(path)), "the download is moved");
        }
        expected[result] = {Expected::Kind::Other, bytes, {}};
    }

    void RequireAsExpected() {
        for (const auto& [path, entry] : expected) {
            const fs::file_status status = fs::symlink_status(path);
            switch (entry.kind) {
                case Expected::Kind::Dataset:
                case Expected::Kind::Other:
                    Require(fs::is_regular_file(status) && Content(path) == entry.content,
                            "a file is as it was: " + path);
                    break;
                case Expected::Kind::Link:
                    Require(fs::is_symlink(status) && fs::read_symlink(path) == entry.content,
                            "a link is as it was: " + path);
                    break;
                case Expected::Kind::Folder:
                    Require(fs::is_directory(status), "a folder is as it was: " + path);
                    break;
            }
        }
        Require(Content(outside) == "outside", "no link is followed");
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(exports)) {
            ++entries;
        }
        Require(entries == expected.size(), "the directory holds what the steps made");
    }

    FuzzedDataProvider& input;
    std::vector<Item> known;
    std::map<std::string, Expected> expected;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sandbox = fs::weakly_canonical(ReusoFuzz::ScratchDirectory());
    fs::create_directories(sandbox / "data");
    for (const char* name : kDataFiles) {
        Write(sandbox / "data" / name, std::string("dataset file ") + name);
    }
    exports = sandbox / "exports";
    outside = sandbox / "outside";
    Write(outside, "outside");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::error_code error;
    fs::remove_all(exports, error);
    fs::create_directory(exports);
    FuzzedDataProvider input(data, size);
    Run run(input);
    run.Items();
    for (int step = 0; step < 16 && input.remaining_bytes() > 0; ++step) {
        run.Step();
    }
    return 0;
}

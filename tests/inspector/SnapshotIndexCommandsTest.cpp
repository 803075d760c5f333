// The commands of a managed library answer the same from the snapshot's index as from its
// parse: the same JSON, and the check's findings on the same lines of the snapshot.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "inspector/ExampleCopy.h"
#include "support/TempTree.h"

namespace {

using namespace ReusoInspectTest;

// The command's exit status and output, the names of its scratch folders masked.
std::string Answer(const ExampleCopy& library, const std::string& command,
                   const std::string& cache) {
    const Outcome outcome =
        RunInspector("--profile " + Quoted(library.Path("profile.json")) + " " + command,
                     "XDG_CACHE_HOME=" + Quoted(cache));
    EXPECT_TRUE(outcome.err.empty() || outcome.status != 0) << command << "\n" << outcome.err;
    return std::to_string(outcome.status) + "\n" +
           std::regex_replace(outcome.out, std::regex("reuso-[A-Za-z0-9-]{6,}"), "SCRATCH");
}

std::size_t IndexFiles(const std::string& cache) {
    std::size_t count = 0;
    if (std::filesystem::exists(cache)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(cache)) {
            count += entry.is_regular_file() ? 1 : 0;
        }
    }
    return count;
}

TEST(SnapshotIndexCommands, AnswerAsTheParseDoes) {
    ExampleCopy library("managed");
    // Findings that name lines of the snapshot: an object's and a folder's.
    library.Replace("server.json", "\"Globe valve, reduced bore\"", "\"Globe valve\"");
    library.Replace("server.json",
                    "\"kind\": \"Text\",\n          \"file\": \"data/lt_process.xml\"",
                    "\"kind\": \"Drawing\",\n          \"file\": \"data/lt_process.xml\"");
    ReusoTest::TempTree caches;
    const std::string noCache = caches.Write("a-file", "") + "/cache";  // cannot be made
    int commands = 0;
    for (const char* command : {"--json line-types", "--json pipe-stocks", "--json check",
                                "--json tree", "check", "--json config", "--json pipe-specs"}) {
        const std::string cache = caches.Path("cache-" + std::to_string(++commands));
        const std::string parsed = Answer(library, command, noCache);
        EXPECT_EQ(Answer(library, command, cache), parsed) << command << ", writing the index";
        ASSERT_EQ(IndexFiles(cache), 1u);
        EXPECT_EQ(Answer(library, command, cache), parsed) << command << ", from the index";
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(caches.Path("a-file")));
    const std::string check = Answer(library, "--json check", caches.Path("cache-1"));
    EXPECT_NE(check.find("\"code\": \"duplicate-entry\""), std::string::npos) << check;
    EXPECT_NE(
        check.find("\"line\": " + std::to_string(library.LineOf("server.json", "\"ICO-0003\""))),
        std::string::npos)
        << check;
}

}  // namespace

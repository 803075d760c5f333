// The README's examples are what the commands print: every "$ reuso-inspect ..." line of a
// code block is run in the checkout (its path in place of /work/main) and its standard output
// and standard error, in that order, compared with the lines that follow it. Runs of spaces
// count as one (aligned columns follow the length of the checkout's path), and a line "..."
// stands for lines left out.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "inspector/RunInspector.h"

namespace {

namespace fs = std::filesystem;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunCommand;

const std::string kCheckout = fs::path(REUSO_EXAMPLES_DIR).parent_path().string();

struct Example {
    int line;             // of the command in the README
    std::string command;  // with the checkout's paths
    std::vector<std::string> output;
};

std::string InCheckout(std::string text) {
    static const std::string written = "/work/main";
    for (std::size_t at = text.find(written); at != std::string::npos;
         at = text.find(written, at + kCheckout.size())) {
        text.replace(at, written.size(), kCheckout);
    }
    return text;
}

std::vector<Example> ExamplesOfTheReadme() {
    std::ifstream readme(kCheckout + "/README.md");
    std::vector<Example> examples;
    bool inBlock = false;
    Example* current = nullptr;
    int number = 0;
    for (std::string line; std::getline(readme, line);) {
        ++number;
        if (line.rfind("```", 0) == 0) {
            inBlock = !inBlock;
            current = nullptr;
        } else if (inBlock && line.rfind("$ ", 0) == 0) {
            const bool inspects = line.find("reuso-inspect ") != std::string::npos;
            examples.push_back({number, InCheckout(line.substr(2)), {}});
            current = inspects ? &examples.back() : nullptr;
            if (!inspects) {
                examples.pop_back();
            }
        } else if (current != nullptr) {
            current->output.push_back(InCheckout(line));
        }
    }
    return examples;
}

// An illustration may name a profile the reader makes (p.json, a changed copy of an example
// to compare with): nothing to run.
bool NamesAProfileTheCheckoutLacks(const std::string& command) {
    static const std::regex profile("(^| )([^ ]+\\.json)(?= |$)");
    for (auto found = std::sregex_iterator(command.begin(), command.end(), profile);
         found != std::sregex_iterator(); ++found) {
        if (!fs::exists(fs::path(kCheckout) / (*found)[2].str())) {
            return true;
        }
    }
    return false;
}

std::string OneSpace(const std::string& text) {
    return std::regex_replace(text, std::regex(" +"), " ");
}

// The printed lines hold the expected ones; "..." lines stand for any lines.
void ExpectShown(const std::string& printed, const std::vector<std::string>& expected) {
    std::vector<std::string> chunks(1);
    for (const std::string& line : expected) {
        if (line == "...") {
            chunks.emplace_back();
        } else {
            chunks.back() += OneSpace(line) + "\n";
        }
    }
    const std::string shown = OneSpace(printed);
    if (chunks.size() == 1) {
        EXPECT_EQ(shown, chunks.front());
        return;
    }
    std::size_t from = 0;
    for (const std::string& chunk : chunks) {
        const std::size_t at = shown.find(chunk, from);
        ASSERT_NE(at, std::string::npos) << "not shown:\n" << chunk << "in:\n" << shown;
        from = at + chunk.size();
    }
}

TEST(Readme, EveryExampleCommandPrintsWhatTheReadmeShows) {
    const std::vector<Example> examples = ExamplesOfTheReadme();
    EXPECT_GE(examples.size(), 15u) << "the README's examples were found";
    const std::string inspector = REUSO_INSPECT_PATH;
    for (const Example& example : examples) {
        SCOPED_TRACE("README.md:" + std::to_string(example.line) + ": " + example.command);
        if (NamesAProfileTheCheckoutLacks(example.command)) {
            continue;
        }
        const std::string command = std::regex_replace(
            example.command, std::regex("(^|&& )reuso-inspect "), "$1" + inspector + " ");
        const Outcome outcome = RunCommand("cd " + kCheckout + " && " + command);
        ExpectShown(outcome.out + outcome.err, example.output);
    }
}

}  // namespace

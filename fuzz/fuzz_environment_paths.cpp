// Environment references and path lists: AskFullPathOfEnv and UnpackPathToDirs on arbitrary
// text, and AskFullPathOfEnv on texts built from pieces whose expansion this target knows
// (literal text, "$NAME" and "${NAME}" of variables set here or set nowhere, a "$" that starts
// no reference). Only references are expanded, an undefined one to nothing, a variable that
// names itself stays as written, the result stays within 1 MiB; a path list splits into its
// entries without the empty ones, every entry a text of its own in one block.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "host/memory/SM.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

using ReusoFuzz::Require;
using Vantor::Cavel::Core::ReusoUtils;

constexpr std::size_t kMaximumExpansion = 1 << 20;

std::string Expanded(const std::string& text) {
    char* fullPath = nullptr;
    Require(ReusoUtils::AskFullPathOfEnv(text.c_str(), &fullPath) == 0 && fullPath != nullptr,
            "an expansion always gives a text");
    std::string result = fullPath;
    SM_free(fullPath);
    Require(result.size() <= kMaximumExpansion, "an expansion stays within 1 MiB");
    return result;
}

void AnyText(const std::string& whole) {
    const std::string text(whole.c_str());  // what a C caller hands over
    const std::string result = Expanded(text);
    if (text.find('$') == std::string::npos) {
        Require(result == text, "a text without references is unchanged");
    }
}

// A text of known pieces and what it expands to.
void KnownPieces(FuzzedDataProvider& input) {
    std::string text;
    std::string expected;
    while (input.remaining_bytes() > 0 && text.size() < 4096) {
        switch (input.ConsumeIntegralInRange(0, 5)) {
            case 0: {  // literal text without '$'
                std::string literal = input.ConsumeRandomLengthString(16);
                std::erase(literal, '$');
                std::erase(literal, '\0');
                text += literal;
                expected += literal;
                break;
            }
            case 1:  // a defined variable, braced
                text += "${FZ}";
                expected += "/opt/lib";
                break;
            case 2:  // an undefined one, bare: the name ends at the first other character
                text += "$FZ_UNDEFINED/";
                expected += "/";
                break;
            case 3:  // nested: its value refers to FZ twice
                text += "${FZ_NESTED}";
                expected += "/opt/lib//opt/lib/sub";
                break;
            case 4:  // a variable that names itself keeps that reference as written
                text += "${FZ_SELF}";
                expected += "x${FZ_SELF}y";
                break;
            default:  // a '$' that starts no reference
                text += "$-";
                expected += "$-";
                break;
        }
    }
    Require(Expanded(text) == expected, "known pieces expand as known: " + text);
}

void PathList(const std::string& whole) {
    const std::string list(whole.c_str());
    int count = -1;
    char** dirs = nullptr;
    Require(ReusoUtils::UnpackPathToDirs(list.c_str(), &count, &dirs) == 0 && dirs != nullptr,
            "a list always unpacks");
    std::string expected;
    for (const char c : list) {
        if (c != ':' || (!expected.empty() && expected.back() != ':')) {
            expected += c;
        }
    }
    if (!expected.empty() && expected.back() == ':') {
        expected.pop_back();
    }
    std::string rejoined;
    Require(count >= 0, "the entries are counted");
    for (int i = 0; i < count; ++i) {
        Require(dirs[i] != nullptr && dirs[i][0] != '\0' && std::strchr(dirs[i], ':') == nullptr,
                "every entry is a non-empty directory");
        rejoined += (i == 0 ? "" : ":") + std::string(dirs[i]);
    }
    Require(rejoined == expected, "the entries are the list without its empty entries");
    SM_free(dirs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("FZ", "/opt/lib", 1);
    setenv("FZ_NESTED", "$FZ/${FZ}/sub", 1);
    setenv("FZ_SELF", "x${FZ_SELF}y", 1);
    setenv("FZ_A", "$FZ_B:a", 1);
    setenv("FZ_B", "${FZ_A}:b", 1);
    setenv("FZ_EMPTY", "", 1);
    // Each doubles the one before: twenty levels would give 16 MiB without the bound.
    setenv("FZ_DOUBLE_0", "0123456789abcdef", 1);
    for (int level = 1; level <= 20; ++level) {
        const std::string previous = "${FZ_DOUBLE_" + std::to_string(level - 1) + "}";
        setenv(("FZ_DOUBLE_" + std::to_string(level)).c_str(), (previous + previous).c_str(), 1);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    AnyText(whole);
    PathList(whole);
    FuzzedDataProvider input(data, size);
    KnownPieces(input);
    return 0;
}

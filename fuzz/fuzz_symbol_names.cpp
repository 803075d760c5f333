// The text decoders that symbol ids reach: managed part-file names, classified and
// symbol-in-file ids, environment references and path lists. Besides crashes and sanitizer
// reports, a broken round trip or a broken output contract traps.

#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/core/UString.h"
#include "host/diagramminglibauthor/SymbolFiles.h"
#include "host/managedpartnames/ManagedPartNames.h"
#include "host/memory/SM.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"

using Vantor::UString;
using Vantor::Cavel::Core::ReusoUtils;
namespace LibAuthor = Vantor::DiagrammingLibAuthor;

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

bool Terminated(const char (&buffer)[BRIXMGR_name_buffer_size]) {
    return std::memchr(buffer, '\0', sizeof buffer) != nullptr;
}

void ManagedPartNames(const std::string& text) {
    const char* name = text.c_str();
    const bool managed = BRIXMGR_is_hookup_full_name(name);

    char* partName = nullptr;
    const int decoded = BRIXMGR_decode_cli_part_file(name, &partName);
    Check((decoded == 0) == managed);
    Check((decoded == 0) == (partName != nullptr));
    if (partName != nullptr) {
        // Converting the part name back gives the managed part-file name.
        char* cliName = nullptr;
        Check(BRIXMGR_convert_name_to_cli(partName, &cliName) == 0);
        Check(cliName != nullptr && std::strcmp(cliName, name) == 0);
        SM_free(cliName);
    }

    char* coreName = nullptr;
    const int coreDecoded = REUSO_QUARN_decode_cli_part_file(name, &coreName);
    Check((coreDecoded == 0) == (coreName != nullptr));
    const UString coreText = REUSO_QUARN_decode_cli_part_file(UString(name));
    Check(coreText == UString(coreName != nullptr ? coreName : ""));
    if (partName != nullptr && coreName != nullptr) {
        Check(std::strcmp(partName, coreName) == 0);
    }
    SM_free(coreName);

    char buffers[4][BRIXMGR_name_buffer_size];
    std::memset(buffers, 'x', sizeof buffers);
    const int split =
        BRIXMGR_decode_part_filename(name, buffers[0], buffers[1], buffers[2], buffers[3]);
    for (const auto& buffer : buffers) {
        Check(Terminated(buffer));
        if (split != 0) {
            Check(buffer[0] == '\0');
        }
    }
    Check((split == 0) == managed);
    if (split == 0 && std::strlen(partName) < BRIXMGR_name_buffer_size) {
        // The part name is the item id and the revision, and nothing was truncated.
        Check(std::strcmp(buffers[0], partName) == 0);
        Check(std::string(buffers[1]) + "/" + buffers[2] == partName);
        Check(std::string("@") + buffers[3] + "/" + partName == name);
    }
    SM_free(partName);

    char* text2 = nullptr;
    if (BRIXMGR_convert_name_to_cli(name, &text2) == 0) {
        Check(text2 != nullptr);
    }
    SM_free(text2);
}

void ClassifiedIds(const std::string& classId, const std::string& objectId,
                   const std::string& text) {
    const UString combined = ReusoUtils::CombineICOSymbolId(classId, objectId);
    UString classBack, objectBack;
    ReusoUtils::SeparateICOSymbolId(combined, classBack, objectBack);
    Check(classBack == UString(classId) && objectBack == UString(objectId));

    // Any other text is either a combination, which combines back to itself, or is all object.
    UString anyClass, anyObject;
    ReusoUtils::SeparateICOSymbolId(text, anyClass, anyObject);
    Check(ReusoUtils::CombineICOSymbolId(anyClass, anyObject) == UString(text) ||
          (anyClass.empty() && anyObject == UString(text)));
}

void SymbolInFileIds(const std::string& file, const std::string& objectName,
                     const std::string& text) {
    const UString combined = LibAuthor::CombineSymbolIdForICO(file, objectName);
    UString fileBack, objectBack;
    LibAuthor::SeparateSymbolIdForICO(combined, fileBack, objectBack);
    // The object name is escaped, so every pair comes back exactly.
    Check(fileBack == UString(file) && objectBack == UString(objectName));
    LibAuthor::SeparateSymbolIdForICO(text, fileBack, objectBack);
    const std::size_t bar = text.rfind('|');
    if (bar == std::string::npos) {
        Check(fileBack == UString(text) && objectBack.empty());
    } else {
        // The object part decodes: combining the pair again splits back to the same pair.
        Check(fileBack == UString(text.substr(0, bar)));
        UString fileAgain, objectAgain;
        LibAuthor::SeparateSymbolIdForICO(LibAuthor::CombineSymbolIdForICO(fileBack, objectBack),
                                          fileAgain, objectAgain);
        Check(fileAgain == fileBack && objectAgain == objectBack);
    }
}

void EnvironmentAndPaths(const std::string& text) {
    char* fullPath = nullptr;
    Check(ReusoUtils::AskFullPathOfEnv(text.c_str(), &fullPath) == 0);
    Check(fullPath != nullptr);
    // Only references are expanded.
    if (std::strchr(text.c_str(), '$') == nullptr) {
        Check(std::strcmp(fullPath, text.c_str()) == 0);
    }
    SM_free(fullPath);

    int count = -1;
    char** dirs = nullptr;
    Check(ReusoUtils::UnpackPathToDirs(text.c_str(), &count, &dirs) == 0);
    // The entries, rejoined, are the list without its empty entries.
    std::string rejoined;
    std::string expected;
    for (const char c : std::string(text.c_str())) {
        if (c != ':' || (!expected.empty() && expected.back() != ':')) {
            expected += c;
        }
    }
    if (!expected.empty() && expected.back() == ':') {
        expected.pop_back();
    }
    Check(count >= 0);
    for (int i = 0; i < count; ++i) {
        Check(dirs[i] != nullptr && dirs[i][0] != '\0' && std::strchr(dirs[i], ':') == nullptr);
        rejoined += (i == 0 ? "" : ":") + std::string(dirs[i]);
    }
    Check(rejoined == expected);
    SM_free(dirs);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Variables for the expansion to find: plain, nested, self- and mutually referring.
    setenv("FZ", "/opt/lib", 1);
    setenv("FZ_NESTED", "$FZ/${FZ}/sub", 1);
    setenv("FZ_SELF", "x${FZ_SELF}y", 1);
    setenv("FZ_A", "$FZ_B:a", 1);
    setenv("FZ_B", "${FZ_A}:b", 1);
    setenv("FZ_EMPTY", "", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    FuzzedDataProvider provider(data, size);
    const std::string first = provider.ConsumeRandomLengthString();
    const std::string second = provider.ConsumeRemainingBytesAsString();

    ManagedPartNames(whole);
    ClassifiedIds(first, second, whole);
    SymbolInFileIds(first, second, whole);
    EnvironmentAndPaths(whole);
    return 0;
}

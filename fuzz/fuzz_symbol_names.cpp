// The codecs that symbol ids reach: managed part-file names (decoded, converted back and split
// into the host's bounded 400-byte buffers), classified and symbol-in-file ids. Besides
// crashes and sanitizer reports, a broken round trip or a broken output contract traps.

#include <fuzzer/FuzzedDataProvider.h>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string whole(reinterpret_cast<const char*>(data), size);
    FuzzedDataProvider provider(data, size);
    const std::string first = provider.ConsumeRandomLengthString();
    const std::string second = provider.ConsumeRemainingBytesAsString();

    ManagedPartNames(whole);
    ClassifiedIds(first, second, whole);
    SymbolInFileIds(first, second, whole);
    return 0;
}

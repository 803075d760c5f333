// Symbol archives on arbitrary files: list the variants, extract every variant's preview.
// Variant names and preview formats come from the file, so every extracted preview must land
// inside the host's temporary directory and nothing may be written anywhere else.
//
// TMPDIR is a fresh directory of this process, several levels below a sandbox directory, so a
// file name that climbs out of the host's temporary directory still lands in the sandbox,
// where the check after each input finds it.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "FuzzFiles.h"
#include "host/core/UString.h"
#include "host/files/CFI.h"
#include "host/reference/Diagnostics.h"
#include "host/symbollibrary/SymbolArchive.h"

namespace fs = std::filesystem;
namespace SymbolLibrary = Vantor::Diagramming::SymbolLibrary;
using Vantor::UString;

namespace {

fs::path sandbox;        // everything this process may write is below it
fs::path inputFile;      // the archive under test
fs::path hostTemporary;  // the host's temporary directory, below the sandbox

void Fail(const std::string& what, const fs::path& path) {
    std::fprintf(stderr, "fuzz_symbol_archive: %s: %s\n", what.c_str(), path.c_str());
    __builtin_trap();
}

bool Inside(const fs::path& path, const fs::path& directory) {
    const fs::path relative = path.lexically_normal().lexically_relative(directory);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Canonical paths throughout, so that a link on the way to TMPDIR changes no comparison.
    sandbox = fs::weakly_canonical(ReusoFuzz::ScratchDirectory());
    const fs::path temporary = sandbox / "a" / "b" / "c" / "d" / "e" / "f" / "tmp";
    fs::create_directories(temporary);
    setenv("TMPDIR", temporary.c_str(), 1);
    inputFile = sandbox / "archive.qaf";
    const char* directory = CFI_ask_temporary_directory();
    if (directory == nullptr) {
        Fail("no temporary directory", temporary);
    }
    hostTemporary = fs::weakly_canonical(directory);
    if (!Inside(hostTemporary, temporary)) {
        Fail("temporary directory outside TMPDIR", hostTemporary);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReusoFuzz::WriteInput(inputFile.filename().string(), data, size);
    const UString archive = inputFile.string();

    const std::vector<UString> variants = SymbolLibrary::GetAllSymbolVariantNamesInQAF(archive);
    for (const UString& variant : variants) {
        const UString preview = SymbolLibrary::ExtractSymbolPreviewFileFromQAF(archive, variant);
        if (preview.empty()) {
            continue;
        }
        const fs::path written(preview.utf8());
        std::error_code error;
        if (!Inside(fs::weakly_canonical(written, error), hostTemporary) ||
            !fs::is_regular_file(written, error)) {
            Fail("preview outside the temporary directory", written);
        }
    }
    // A variant the archive does not have extracts nothing.
    const UString unknown = "no such variant";
    if (std::find(variants.begin(), variants.end(), unknown) == variants.end() &&
        !SymbolLibrary::ExtractSymbolPreviewFileFromQAF(archive, unknown).empty()) {
        Fail("preview of an unknown variant", inputFile);
    }

    // Only the input and the host's temporary directory hold files; the previews are
    // removed again so that the directory stays small.
    std::vector<fs::path> stray;
    for (auto entry = fs::recursive_directory_iterator(sandbox);
         entry != fs::recursive_directory_iterator(); ++entry) {
        const fs::path& path = entry->path();
        const bool onTheWay =
            entry->is_directory() && (path == hostTemporary || Inside(hostTemporary, path));
        if (path != inputFile && !onTheWay && !Inside(path, hostTemporary)) {
            stray.push_back(path);
        }
    }
    if (!stray.empty()) {
        Fail("file written outside the temporary directory", stray.front());
    }
    for (const auto& entry : fs::directory_iterator(hostTemporary)) {
        std::error_code error;
        fs::remove_all(entry.path(), error);
    }
    Vantor::Reference::Diagnostics::Clear();
    return 0;
}

// Symbol archives on arbitrary files: list the variants, extract every variant's preview.
// Variant names and preview formats come from the file, so every extracted preview must land
// inside the host's temporary directory and nothing may be written anywhere else. The names
// must be the archive's "Variant" names in order, a preview's file must hold what its base64
// text decodes to (by a decoder of this target's own) under the extension its format gives,
// and extracting the same preview again gives the same file.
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
#include <fstream>
#include <iterator>
#include <optional>
#include <pugixml.hpp>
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

std::string Content(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// Standard base64 with padding, ASCII white space ignored; nothing for anything else.
std::optional<std::string> Decoded(const std::string& text) {
    static const std::string kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string symbols;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            symbols += c;
        }
    }
    if (symbols.empty() || symbols.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t end = symbols.size();
    for (int pad = 0; pad < 2 && end > 0 && symbols[end - 1] == '='; ++pad) {
        --end;
    }
    std::string bytes;
    for (std::size_t i = 0; i < end; i += 4) {
        unsigned group = 0;
        std::size_t count = 0;
        for (; count < 4 && i + count < end; ++count) {
            const std::size_t value = kAlphabet.find(symbols[i + count]);
            if (value == std::string::npos) {
                return std::nullopt;
            }
            group |= static_cast<unsigned>(value) << (18 - 6 * count);
        }
        for (std::size_t k = 0; k + 1 < count; ++k) {
            bytes += static_cast<char>((group >> (16 - 8 * k)) & 0xFF);
        }
    }
    return bytes;
}

// The archive read again: its variants' names and previews, when it is an archive.
struct Expected {
    pugi::xml_document document;
    std::vector<pugi::xml_node> variants;
};

void ReadAgain(const std::uint8_t* data, std::size_t size, Expected& expected) {
    if (expected.document.load_buffer(data, size) &&
        std::string(expected.document.document_element().name()) == "SymbolArchive") {
        for (const pugi::xml_node variant :
             expected.document.document_element().children("Variant")) {
            expected.variants.push_back(variant);
        }
    }
}

// The preview's bytes and extension; nothing when the variant gives no file.
std::optional<std::pair<std::string, std::string>> ExpectedPreview(pugi::xml_node variant) {
    const pugi::xml_node preview = variant.child("Preview");
    const std::optional<std::string> bytes = Decoded(preview.child_value());
    if (!preview || !bytes) {
        return std::nullopt;
    }
    const pugi::xml_attribute format = preview.attribute("format");
    const std::string extension = format ? format.value() : "png";
    const bool plain =
        !extension.empty() && extension.size() <= 10 &&
        extension.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789") == std::string::npos;
    if (!plain) {
        return std::nullopt;
    }
    return std::make_pair(*bytes, extension);
}

pugi::xml_node FirstNamed(const std::vector<pugi::xml_node>& variants, const UString& name) {
    for (const pugi::xml_node variant : variants) {
        if (UString(variant.attribute("name").as_string()) == name) {
            return variant;
        }
    }
    return {};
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

    Expected expected;
    ReadAgain(data, size, expected);
    const std::vector<UString> variants = SymbolLibrary::GetAllSymbolVariantNamesInQAF(archive);
    if (variants.size() != expected.variants.size()) {
        Fail("variant count", inputFile);
    }
    for (std::size_t i = 0; i < variants.size(); ++i) {
        const UString& variant = variants[i];
        if (variant != UString(expected.variants[i].attribute("name").as_string())) {
            Fail("variant names in file order", inputFile);
        }
        const UString preview = SymbolLibrary::ExtractSymbolPreviewFileFromQAF(archive, variant);
        const auto expectedPreview = ExpectedPreview(FirstNamed(expected.variants, variant));
        if (preview.empty()) {
            // A preview that decodes always gets a file: when the usual names are taken, a
            // unique one is made.
            if (expectedPreview) {
                Fail("a preview that decodes gives a file", inputFile);
            }
            continue;
        }
        const fs::path written(preview.utf8());
        std::error_code error;
        if (!Inside(fs::weakly_canonical(written, error), hostTemporary) ||
            !fs::is_regular_file(written, error)) {
            Fail("preview outside the temporary directory", written);
        }
        if (!expectedPreview || Content(written) != expectedPreview->first ||
            written.extension() != "." + expectedPreview->second) {
            Fail("the preview's file holds its decoded bytes under its format's extension",
                 written);
        }
        if (SymbolLibrary::ExtractSymbolPreviewFileFromQAF(archive, variant) != preview) {
            Fail("the same preview extracted again gives the same file", written);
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

// Symbol archives. A preview is decoded into a file of its own in the host's temporary
// directory. The archive and the variant names come from files the host did not write, so
// the file name is built from them byte by byte: every byte other than an ASCII letter,
// digit, '-' or '_' is written %XX, which leaves no separator, no dot run and no control
// character, and keeps distinct names distinct up to the length cap. The file is created
// exclusively, so an existing file or link is never written through.

#include "host/symbollibrary/SymbolArchive.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "host/files/CFI.h"
#include "host/files/DescriptorWrite.h"
#include "host/files/ListedFiles.h"
#include "host/reference/HostCalls.h"
#include "host/symbollibrary/SymbolLibraryXml.h"

namespace Vantor::Diagramming::SymbolLibrary {

namespace {

using Reference::HostCalls;

// Keeps a preview's file name well below the 255 bytes a file name may have.
constexpr std::size_t MaxEncodedNameBytes = 96;
constexpr std::size_t MaxFormatBytes = 10;
constexpr int MaxNameAttempts = 1000;

// The archive read last while a listing is open (Files::ListedFiles): the application asks
// for an archive's variant names and then for a variant's preview, and a file is taken as read
// for the length of a listing, so both come from one reading. One archive is kept, and none
// once the host changes it or the listing closes.
class ListedArchive {
public:
    // The document of the archive at path, read unless it is the one kept; null when the
    // file could not be read as XML.
    static const pugi::xml_document* Of(const std::string& path) {
        ListedArchive& kept = Kept();
        if (!kept.held || kept.path != path) {
            kept.document.reset();
            kept.read = LoadSymbolLibraryXml(path, kept.document);
            kept.path = path;
            kept.held = true;
        }
        return kept.read ? &kept.document : nullptr;
    }

private:
    static ListedArchive& Kept() {
        static auto* kept = [] {
            Files::ListedFiles::OnForget(Forget);
            return new ListedArchive();
        }();
        return *kept;
    }
    static void Forget(const std::string* path) {
        ListedArchive& kept = Kept();
        if (path == nullptr || *path == kept.path) {
            kept.held = false;
            kept.path.clear();
            kept.document.reset();
        }
    }

    bool held = false;
    bool read = false;
    std::string path;
    pugi::xml_document document;
};

// The archive's root element; own holds the document when no listing is open.
pugi::xml_node ArchiveRoot(const UString& archivePath, pugi::xml_document& own) {
    const std::string path = archivePath.utf8();
    const pugi::xml_document* document = nullptr;
    if (Files::ListedFiles::ListingOpen()) {
        document = ListedArchive::Of(path);
    } else if (LoadSymbolLibraryXml(path, own)) {
        document = &own;
    }
    if (document == nullptr) {
        return {};
    }
    const pugi::xml_node root = document->document_element();
    return std::string_view(root.name()) == "SymbolArchive" ? root : pugi::xml_node();
}

pugi::xml_node FindVariant(pugi::xml_node archive, const UString& variantName) {
    for (const pugi::xml_node variant : archive.children("Variant")) {
        if (variant.attribute("name").as_string() == variantName.utf8()) {
            return variant;
        }
    }
    return {};
}

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Standard base64 with padding; white space between symbols (line breaks) is ignored.
// Nothing for anything else; an empty preview is no preview.
std::optional<std::string> DecodeBase64(std::string_view text) {
    std::string symbols;
    for (const char c : text) {
        if (!IsAsciiSpace(c)) {
            symbols += c;
        }
    }
    if (symbols.empty() || symbols.size() % 4 != 0) {
        return std::nullopt;
    }
    const std::size_t padding = symbols.ends_with("==") ? 2 : symbols.ends_with('=') ? 1 : 0;
    std::string bytes;
    unsigned bits = 0;
    int pending = 0;
    for (std::size_t i = 0; i < symbols.size() - padding; ++i) {
        const int sextet = SextetOf(symbols[i]);
        if (sextet < 0) {
            return std::nullopt;
        }
        bits = ((bits << 6) | static_cast<unsigned>(sextet)) & 0xFFFFu;
        pending += 6;
        if (pending >= 8) {
            pending -= 8;
            bytes += static_cast<char>((bits >> pending) & 0xFFu);
        }
    }
    return bytes;
}

bool IsAsciiAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsPlainNameByte(char c) {
    return IsAsciiAlphanumeric(c) || c == '-' || c == '_';
}

// Cut only between encoded bytes, never inside a %XX.
std::string EncodedName(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        char unit[4] = {c, '\0'};
        if (!IsPlainNameByte(c)) {
            std::snprintf(unit, sizeof unit, "%%%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
        }
        if (encoded.size() + std::string_view(unit).size() > MaxEncodedNameBytes) {
            break;
        }
        encoded += unit;
    }
    return encoded;
}

// The image's extension: "png" when the archive gives none; nothing for a format that
// could not be a plain extension.
std::optional<std::string> PreviewExtension(pugi::xml_node preview) {
    const pugi::xml_attribute format = preview.attribute("format");
    if (!format) {
        return "png";
    }
    const std::string_view text = format.value();
    const bool plain = !text.empty() && text.size() <= MaxFormatBytes &&
                       std::all_of(text.begin(), text.end(), IsAsciiAlphanumeric);
    return plain ? std::optional<std::string>(text) : std::nullopt;
}

// "<archive>~<variant>.<ext>", else "<archive>~<variant>-N.<ext>" for the first free N.
std::string CandidateName(const std::string& base, int attempt, const std::string& extension) {
    return base + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + "." + extension;
}

// Writes bytes through the new file's descriptor and closes it.
bool WriteNewFile(int descriptor, const std::string& bytes) {
    const bool written = Files::WriteAll(descriptor, bytes.data(), bytes.size());
    return ::close(descriptor) == 0 && written;
}

// True when the regular file at path (not a link) holds exactly bytes.
bool HoldsExactly(const std::filesystem::path& path, const std::string& bytes) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    std::string content;
    char buffer[65536];
    ssize_t read = 0;
    while (content.size() <= bytes.size() &&
           (read = ::read(descriptor, buffer, sizeof buffer)) > 0) {
        content.append(buffer, static_cast<std::size_t>(read));
    }
    ::close(descriptor);
    return read >= 0 && content == bytes;
}

// Creates path exclusively and writes bytes into it: its path, nothing when it is taken,
// empty when the file could not be made.
std::optional<std::string> CreateExclusively(const std::filesystem::path& path,
                                             const std::string& bytes) {
    const int descriptor =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return errno == EEXIST ? std::nullopt : std::optional<std::string>(std::string());
    }
    const bool written = WriteNewFile(descriptor, bytes);
    if (!written) {
        ::unlink(path.c_str());
    }
    Files::ListedFiles::Changed(path.string());
    return written ? path.string() : std::string();
}

// A file in directory holding bytes: the first free candidate name, or one of them that
// holds these very bytes already (the same preview extracted before), else a name made
// unique by the system. Empty when no file could be made.
std::string CreatePreviewFile(const std::filesystem::path& directory, const std::string& base,
                              const std::string& extension, const std::string& bytes) {
    for (int attempt = 0; attempt < MaxNameAttempts; ++attempt) {
        const std::filesystem::path candidate = directory / CandidateName(base, attempt, extension);
        if (std::optional<std::string> created = CreateExclusively(candidate, bytes)) {
            return *created;
        }
        if (HoldsExactly(candidate, bytes)) {
            return candidate.string();
        }
    }
    std::string pattern = (directory / (base + "-XXXXXX." + extension)).string();
    const int descriptor = ::mkstemps(pattern.data(), static_cast<int>(extension.size() + 1));
    if (descriptor < 0) {
        return {};
    }
    const bool written = WriteNewFile(descriptor, bytes);
    if (!written) {
        ::unlink(pattern.c_str());
    }
    Files::ListedFiles::Changed(pattern);
    return written ? pattern : std::string();
}

}  // namespace

std::vector<UString> GetAllSymbolVariantNamesInQAF(const UString& archivePath) {
    HostCalls::Count<"SymbolLibrary::GetAllSymbolVariantNamesInQAF">();
    pugi::xml_document document;
    std::vector<UString> names;
    for (const pugi::xml_node variant : ArchiveRoot(archivePath, document).children("Variant")) {
        names.emplace_back(variant.attribute("name").as_string());
    }
    return names;
}

UString ExtractSymbolPreviewFileFromQAF(const UString& archivePath, const UString& variantName) {
    HostCalls::Count<"SymbolLibrary::ExtractSymbolPreviewFileFromQAF">();
    pugi::xml_document document;
    const pugi::xml_node preview =
        FindVariant(ArchiveRoot(archivePath, document), variantName).child("Preview");
    const std::optional<std::string> extension = PreviewExtension(preview);
    const std::optional<std::string> bytes = DecodeBase64(preview.child_value());
    if (!preview || !extension || !bytes) {
        return {};
    }
    const char* directory = CFI_ask_temporary_directory();
    if (directory == nullptr) {
        return {};
    }
    const std::string archiveName = std::filesystem::path(archivePath.utf8()).stem().string();
    const std::string base = EncodedName(archiveName) + "~" + EncodedName(variantName.utf8());
    return UString(CreatePreviewFile(directory, base, *extension, *bytes));
}

}  // namespace Vantor::Diagramming::SymbolLibrary

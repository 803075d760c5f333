/*
 * Opens a library document for the other checks and reports why it cannot be used. Parse turns the
 * state of the file into a finding or, for a file that was read, goes on to the encoding; Open
 * adds the test of the root element. Both return null once they have reported an error that rules
 * the document out, so a caller can simply skip it.
 */
#include "DocumentCheck.h"

#include <algorithm>
#include <string_view>

#include "PathText.h"
#include "ReadableText.h"

namespace ReusoInspect {

namespace {

// Joins the names for a message: the roots ClassDefinition and Specification give "ClassDefinition
// or Specification", a single root just its name.
std::string RootList(std::initializer_list<const char*> roots) {
    std::string list;
    for (const char* root : roots) {
        list += (list.empty() ? "" : " or ") + std::string(root);
    }
    return list;
}

// Bytes that are no UTF-8 where UTF-8 is due: in the file's name (the host's texts are UTF-8)
// and in a document whose encoding is UTF-8.
void CheckEncoding(LintContext& context, const std::string& path, const LibraryFile& file) {
    // A finding about the name has no line to point at, so its place holds the path alone.
    if (FirstNonUtf8Byte(PathText::FileName(path)) != std::string::npos) {
        context.findings.Error("bad-encoding", {path, {}},
                               "the file name is no UTF-8, which the host's texts are, so "
                               "people see it garbled");
    }
    if (const std::optional<std::size_t> at = file.NonUtf8Offset()) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        // Without the cast a byte above 0x7F could be negative where char is signed, and the shift
        // would index outside kDigits. The byte 0xE9 gives the digits 14 and 9, written "E9".
        const auto byte = static_cast<unsigned char>(file.Bytes()[*at]);
        context.findings.Error(
            "bad-encoding", {path, file.Lines().LineAt(*at)},
            std::string("the byte 0x") + kDigits[byte >> 4] + kDigits[byte & 0x0F] +
                " is no UTF-8, the file's encoding, so the application passes on garbled text (a "
                "file in another encoding declares it: <?xml version=\"1.0\" "
                "encoding=\"ISO-8859-1\"?>)");
    }
}

}  // namespace

// The whole name must match, case included.
bool DocumentCheck::IsLibraryFileRoot(std::string_view root) {
    static constexpr std::string_view kRoots[] = {
        "DiagrammingConfiguration", "LibraryConfiguration", "PIDQuarnLibraryConfiguration",
        "Quarninformation",         "ClassDefinition",      "Specification"};
    return std::find(std::begin(kRoots), std::end(kRoots), root) != std::end(kRoots);
}

const LibraryFile* DocumentCheck::Parse(const std::string& path, const std::string& what,
                                        const Place* namedAt) {
    // The document stays with context.files; callers get a pointer to it and do not own it.
    const LibraryFile& file = context.files.Document(path);
    switch (file.GetState()) {
        // Only a missing file is reported where it was named, if the caller gave that place, since
        // that is where the reference can be corrected. The other states are reported in the file
        // itself.
        case LibraryFile::State::Missing:
            context.findings.Error("missing-file", namedAt ? *namedAt : Place{path, {}},
                                   "the " + what + " " + path + " does not exist");
            return nullptr;
        case LibraryFile::State::Unreadable:
            context.findings.Error("unreadable-file", {path, {}},
                                   "the " + what + " cannot be read: " + file.Problem());
            return nullptr;
        case LibraryFile::State::NotWellFormed:
            context.findings.Error("not-well-formed", {path, file.ProblemLine()},
                                   "the " + what + " is not well-formed XML: " + file.Problem());
            return nullptr;
        case LibraryFile::State::Read:
            break;
    }
    // Encoding errors do not rule the document out: it is still returned, so its content is
    // checked as well.
    CheckEncoding(context, path, file);
    return &file;
}

const LibraryFile* DocumentCheck::Open(const std::string& path, const std::string& what,
                                       std::initializer_list<const char*> roots,
                                       const Place* namedAt) {
    const LibraryFile* file = Parse(path, what, namedAt);
    if (file == nullptr) {
        return nullptr;
    }
    const std::string_view root = file->Root().name();
    // The root is held as a string_view so that == compares characters; two plain char pointers
    // would compare addresses.
    if (std::none_of(roots.begin(), roots.end(), [&](const char* r) { return root == r; })) {
        context.findings.Error("wrong-root", LintContext::At(path, *file, file->Root()),
                               "the root element is " + std::string(root) + "; a " + what +
                                   " has the root " + RootList(roots));
        // A document with another root is withheld although it parsed, so callers may rely on the
        // root being one they asked for.
        return nullptr;
    }
    return file;
}

}  // namespace ReusoInspect

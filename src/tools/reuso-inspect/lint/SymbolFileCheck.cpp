/*
 * Checks one symbol file at a time, either a native file or the definition file of a server item.
 * Both entries lead to Check, which takes an archive apart by variants and any other file as a
 * Symbol or a Part; the symbols of both end in CheckSymbol. The uses of the file's folders go
 * along, since they decide which symbol types fit. Folder listings and display names are
 * remembered between files, so one object has to serve all files of a folder for repeated names to
 * be noticed.
 */
#include "SymbolFileCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>

#include "DocumentCheck.h"
#include "PathText.h"
#include "PreviewImages.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;

// The sum is 7, and each number from 1 to 7 is one of the three types or a sum of them, so a range
// test is enough.
constexpr int kAllTypeBits = 1 | 2 | 4;
constexpr const char* kSymbolFile = "symbol file";

bool IsArchive(const std::string& path) {
    std::string extension(PathText::Extension(path));
    // Letter case is ignored, so ".QAF" is an archive too. The character is taken as unsigned
    // because tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".qaf";
}

// The symbol type a use lists exclusively, with what the use is called; 0 for any.
std::pair<int, const char*> ExpectedType(FolderUse use) {
    switch (use) {
        case FolderUse::LineTypes:
            return {2, "line-type folder, which lists only symbol type 2 (connection)"};
        case FolderUse::Ports:
            return {4, "nozzle folder, which lists only symbol type 4 (port) as port equipment"};
        case FolderUse::Library:
        case FolderUse::Fittings:
            break;
    }
    return {0, ""};
}

// The whole number text holds, or nothing.
std::optional<long> WholeNumber(const std::string& text) {
    // Nine digits at most keep the number within 999999999, which fits a 32-bit long, so stol
    // cannot throw. Signs, spaces and empty text are refused.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        })) {
        return std::nullopt;
    }
    return std::stol(text);
}

}  // namespace

// From one listing of the file's folder (the walk's that found the file, else its own): the
// files of a folder are checked together, and a stat of each candidate took four system calls
// a file without a preview. A candidate is the path with its extension replaced, made as
// text: a path object of each cost more than the folder's listing.
std::string SymbolFileCheck::SiblingPreview(const std::string& path) {
    const std::string stem(PathText::Stem(path));
    // For "a/tee.xml" the stem is "tee" and this is "a/tee": the listing is searched for
    // "tee.png", and the path returned is "a/tee.png".
    const std::string withoutExtension =
        path.substr(0, path.size() - PathText::Extension(path).size());
    const std::set<std::string>* previews = PreviewsIn(std::string(PathText::Folder(path)));
    // The order of the extensions decides which preview is taken when several lie beside the file.
    for (const char* candidate : PreviewImages::kFileExtensions) {
        std::error_code error;
        if (previews != nullptr ? previews->count(stem + candidate) > 0
                                : fs::is_regular_file(withoutExtension + candidate, error)) {
            return withoutExtension + candidate;
        }
    }
    return {};
}

const std::set<std::string>* SymbolFileCheck::PreviewsIn(const std::string& folder) {
    if (const std::set<std::string>* walked = context.files.ListedFiles(folder)) {
        return walked;
    }
    // An entry without a value stands for a folder that could not be listed; it is remembered too,
    // so the listing is not tried again for each file.
    if (const auto listed = previewFiles.find(folder); listed != previewFiles.end()) {
        return listed->second ? &*listed->second : nullptr;
    }
    std::set<std::string> names;
    std::error_code error;
    fs::directory_iterator entry(folder, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code ignored;
        const std::string name = entry->path().filename().string();
        // The name is tested first, so that the file's kind is asked for preview names alone.
        if (PreviewImages::IsPreviewFileName(name) && entry->is_regular_file(ignored)) {
            names.insert(name);
        }
    }
    // A folder that cannot be listed is asked about each candidate.
    auto& listed = previewFiles[folder];
    // A listing that broke off halfway is dropped as a whole: with part of the names, a preview
    // that exists would be reported as missing.
    if (!error) {
        listed = std::move(names);
    }
    // The pointer leads into previewFiles, so the names stay valid as long as their entry does.
    return listed ? &*listed : nullptr;
}

void SymbolFileCheck::CheckNative(const std::string& path, const SymbolFileUses& uses) {
    const std::string stem(PathText::Stem(path));
    // An archive carries its previews inside its variants, so no file is looked for beside it.
    Check(path, uses, IsArchive(path) ? std::string() : SiblingPreview(path),
          stem + ".png, .jpg, .bmp or .gif beside it");
    // Display names are compared only for files that parsed; Check has dealt with the others.
    if (const LibraryFile& file = context.files.Document(path); file.IsDocument()) {
        CheckDisplayName(path, file);
    }
}

// The file counts as named, so its root must be one of those wanted. The caller supplies the
// preview, and display names are not compared, as these files are not shown by folder.
void SymbolFileCheck::CheckDefinition(const std::string& path, const std::set<FolderUse>& uses,
                                      const std::string& previewFile) {
    Check(path, {uses, true}, previewFile,
          "an \"Image\", \"Bitmap\" or \"JPEG\" dataset of its item");
}

const LibraryFile* SymbolFileCheck::OpenSymbolFile(const std::string& path, bool named,
                                                   std::initializer_list<const char*> roots) {
    DocumentCheck documents(context);
    // A named file must be a symbol, so Open judges its root. Other files are parsed and judged
    // below: a wanted root returns the file, the root of another library file gives null without a
    // finding, and an unknown root gives null with a warning.
    if (named) {
        return documents.Open(path, kSymbolFile, roots);
    }
    const LibraryFile* file = documents.Parse(path, kSymbolFile);
    if (file == nullptr) {
        return nullptr;
    }
    const std::string_view root = file->Root().name();
    if (std::any_of(roots.begin(), roots.end(), [&](const char* r) { return root == r; })) {
        return file;
    }
    if (!DocumentCheck::IsLibraryFileRoot(root)) {
        context.findings.Warning("not-a-symbol", LintContext::At(path, *file, file->Root()),
                                 "the root element is " + std::string(root) +
                                     ", so the file holds no symbol: the application lists "
                                     "nothing of it and the navigator hides it");
    }
    return nullptr;
}

void SymbolFileCheck::Check(const std::string& path, const SymbolFileUses& found,
                            const std::string& previewFile, const std::string& previewHint) {
    const std::set<FolderUse>& uses = found.uses;
    // The extension decides, not the root: an archive must have the root SymbolArchive, and that
    // root is not accepted under another extension.
    if (IsArchive(path)) {
        if (const LibraryFile* file = OpenSymbolFile(path, found.named, {"SymbolArchive"})) {
            CheckArchive(path, *file, uses);
        }
        return;
    }
    const LibraryFile* file = OpenSymbolFile(path, found.named, {"Symbol", "Part"});
    if (file == nullptr) {
        return;
    }
    const pugi::xml_node root = file->Root();
    const Place rootPlace = LintContext::At(path, *file, root);
    pugi::xml_node symbol = root;
    if (std::string_view(root.name()) == "Part") {
        symbol = root.child("Symbol");
        // A part without a Symbol is not left at once, so that a missing preview is reported in
        // the same run.
        if (!symbol) {
            context.findings.Error("bad-symbol", rootPlace,
                                   "the part holds no Symbol element, so it carries no symbol");
        }
        if (previewFile.empty()) {
            context.findings.Error("no-preview", rootPlace,
                                   "the part has no preview (" + previewHint + ")");
        }
    }
    if (symbol) {
        CheckSymbol(path, *file, symbol, uses);
    }
    // Only a part must have a preview, but one that is found is checked for a plain Symbol as
    // well.
    if (!previewFile.empty()) {
        CheckPreviewFile(previewFile, rootPlace);
    }
}

void SymbolFileCheck::CheckSymbol(const std::string& path, const LibraryFile& file,
                                  pugi::xml_node symbol, const std::set<FolderUse>& uses) {
    CheckType(LintContext::At(path, file, symbol), symbol, uses);
    CheckObjects(path, file, symbol);
}

void SymbolFileCheck::CheckType(const Place& place, pugi::xml_node symbol,
                                const std::set<FolderUse>& uses) {
    const pugi::xml_attribute attribute = symbol.attribute("type");
    if (!attribute) {
        context.findings.Error("bad-symbol-type", place,
                               "the symbol has no symbol type (no \"type\" attribute)");
        return;
    }
    const std::optional<long> type = WholeNumber(attribute.value());
    if (!type || *type < 1 || *type > kAllTypeBits) {
        context.findings.Error("bad-symbol-type", place,
                               "symbol type \"" + std::string(attribute.value()) +
                                   "\" is none of 1 (node), 2 (connection), 4 (port) and their "
                                   "sums");
        return;
    }
    // Each use is judged on its own: a type 2 symbol in a folder used for both line types and
    // ports fits the first and gives one error for the second.
    for (const FolderUse use : uses) {
        const auto [expected, folder] = ExpectedType(use);
        // The type must be equal, not merely contain the bit: type 6 (2 + 4) fits neither a
        // line-type folder nor a nozzle folder.
        if (expected != 0 && *type != expected) {
            context.findings.Error("type-mismatch", place,
                                   "symbol type " + std::to_string(*type) + " in a " + folder);
        }
    }
}

void SymbolFileCheck::CheckObjects(const std::string& path, const LibraryFile& file,
                                   pugi::xml_node symbol) {
    std::set<std::string> names;
    for (const pugi::xml_node object : symbol.children("Object")) {
        const std::string name = object.attribute("name").value();
        if (!names.insert(name).second) {
            context.findings.Warning(
                "duplicate-entry", LintContext::At(path, file, object),
                "the symbol names its object \"" + name + "\" twice; the navigator shows it once");
        }
    }
    const std::string main = symbol.attribute("main").value();
    // The main object is compared only when the symbol lists objects; without a list there is
    // nothing to compare it with.
    if (!main.empty() && !names.empty() && names.count(main) == 0) {
        context.findings.Warning(
            "bad-symbol", LintContext::At(path, file, symbol),
            "the main object \"" + main + "\" is none of the objects the symbol holds");
    }
}

void SymbolFileCheck::CheckArchive(const std::string& path, const LibraryFile& file,
                                   const std::set<FolderUse>& uses) {
    const pugi::xml_node archive = file.Root();
    if (!archive.child("Variant")) {
        context.findings.Error("bad-symbol", LintContext::At(path, file, archive),
                               "the symbol archive holds no Variant, so it has no symbol and "
                               "no preview");
    }
    // Reported once for the whole archive, as its variants are not judged by the folder's use.
    if (uses.count(FolderUse::Ports) > 0) {
        context.findings.Error("type-mismatch", LintContext::At(path, file, archive),
                               "a symbol archive in a nozzle folder: the application gives an "
                               "archive symbol type 0, so it is never listed as port equipment");
    }
    std::set<std::string> names;
    for (const pugi::xml_node variant : archive.children("Variant")) {
        const std::string name = variant.attribute("name").value();
        if (!names.insert(name).second) {
            context.findings.Warning("duplicate-entry", LintContext::At(path, file, variant),
                                     "the archive names the variant \"" + name +
                                         "\" twice; only the first is found by name");
        }
        // A variant of a repeated name is checked like the others, so faults in its content are
        // still reported.
        CheckVariant(path, file, variant);
    }
}

void SymbolFileCheck::CheckVariant(const std::string& path, const LibraryFile& file,
                                   pugi::xml_node variant) {
    const Place place = LintContext::At(path, file, variant);
    const std::string name = variant.attribute("name").value();
    const std::string label = "the variant \"" + name + "\"";
    if (name.empty()) {
        context.findings.Error("bad-symbol", place, "a variant without a name");
    }
    if (const pugi::xml_node symbol = variant.child("Symbol")) {
        // Library asks for no particular type, so the variant's type must just be valid. The real
        // uses were judged in CheckArchive and would otherwise give an error for each variant.
        CheckSymbol(path, file, symbol, {FolderUse::Library});
    } else {
        context.findings.Error("bad-symbol", place, label + " holds no Symbol element");
    }
    const pugi::xml_node preview = variant.child("Preview");
    const Place previewPlace = preview ? LintContext::At(path, file, preview) : place;
    const std::string text = preview.child_value();
    // A missing Preview element gives empty text, and text of white space alone counts as none; in
    // both cases there is nothing to decode.
    if (!preview || text.find_first_not_of(" \t\r\n") == std::string::npos) {
        context.findings.Error("no-preview", previewPlace, label + " has no preview");
        return;
    }
    // The default applies only to a missing attribute: format="" stays empty and is reported
    // below.
    const std::string format = preview.attribute("format").as_string("png");
    // Letters and digits alone, ten at most: "jpeg" passes, "tar.gz" fails on its dot. The check
    // goes on afterwards, so a bad format and bad content can both be reported.
    if (format.empty() || format.size() > 10 ||
        !std::all_of(format.begin(), format.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
        context.findings.Error("bad-preview", previewPlace,
                               "the preview format \"" + format + "\" of " + label +
                                   " is no file extension, so no preview file is made");
    }
    const std::optional<std::string> bytes = PreviewImages::DecodeBase64(text);
    if (!bytes) {
        context.findings.Error("bad-preview", previewPlace,
                               "the preview of " + label + " is not valid base64");
    } else if (PreviewImages::KindOf(*bytes).empty()) {
        context.findings.Error("bad-preview", previewPlace,
                               "the preview of " + label +
                                   " decodes to no PNG, JPEG, BMP or "
                                   "GIF image");
    }
}

void SymbolFileCheck::CheckDisplayName(const std::string& path, const LibraryFile& file) {
    const pugi::xml_node root = file.Root();
    const std::string_view rootName = root.name();
    std::string name;
    if (rootName == "Symbol") {
        name = root.attribute("name").value();
    } else if (rootName == "Part") {
        // A part shows the name of its symbol before its own. Missing elements and attributes give
        // empty text, so no test for them is needed.
        name = root.child("Symbol").attribute("name").value();
        if (name.empty()) {
            name = root.attribute("name").value();
        }
    } else if (rootName != "SymbolArchive") {
        return;
    }
    // An archive always gets here with an empty name and takes the file's stem, as does a symbol
    // or part without a name.
    if (name.empty()) {
        name = PathText::Stem(path);
    }
    // emplace keeps the first path of a name, so a third file of that name is also compared with
    // the first. Names are kept by folder and must match exactly, letter case included.
    const auto [first, added] =
        displayNames[std::string(PathText::Folder(path))].emplace(name, path);
    if (!added) {
        context.findings.Warning("duplicate-entry", LintContext::At(path, file, root),
                                 "the symbol is named \"" + name + "\" like " + first->second +
                                     " in the same folder, so the navigator shows two items of "
                                     "one name");
    }
}

void SymbolFileCheck::CheckPreviewFile(const std::string& previewFile, const Place& symbolPlace) {
    const LibraryFile& head = context.files.Head(previewFile);
    // The bytes are looked at only after a successful read, so an unreadable preview gives one
    // finding with its cause and not a second about its kind.
    if (head.GetState() != LibraryFile::State::Read) {
        context.findings.Error("bad-preview", {previewFile, {}},
                               "the preview cannot be read: " + head.Problem());
    } else if (PreviewImages::KindOf(head.Bytes()).empty()) {
        context.findings.Error(
            "bad-preview", {previewFile, {}},
            "the preview of " + symbolPlace.file + " is no PNG, JPEG, BMP or GIF image");
    }
}

}  // namespace ReusoInspect

/*
 * Turns a configuration text into paths in steps that build on each other: Path expands the text
 * and makes the key, and File and Folder then ask the file system about the result. Folders uses
 * Path for its findings, but splits the expanded text itself. Each failure is reported where it is
 * noticed, so a caller that gets nothing back need not report it again; an empty text gives
 * nothing without a finding.
 */
#include "NamedPaths.h"

#include <algorithm>
#include <filesystem>

#include "EnvironmentText.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;

}  // namespace

std::optional<std::string> NamedPaths::Path(const std::string& text, const Place& place,
                                            const std::string& what) {
    const ExpandedText expanded = EnvironmentText::Expand(text);
    // Each undefined name gets its own finding, so one run shows them all.
    for (const std::string& name : expanded.undefined) {
        context.findings.Error(
            "undefined-variable", place,
            what + " (\"" + text + "\") refers to $" + name + ", which no variable defines");
    }
    if (!expanded.undefined.empty() || expanded.text.empty()) {
        return std::nullopt;
    }
    return LibraryFolders::Key(expanded.text);
}

std::optional<std::string> NamedPaths::File(const std::string& text, const Place& place,
                                            const std::string& what) {
    const std::optional<std::string> path = Path(text, place, what);
    if (!path) {
        return std::nullopt;
    }
    // The overloads that take an error code do not throw; a path that cannot be examined counts as
    // no regular file and is reported.
    std::error_code error;
    if (!fs::is_regular_file(*path, error)) {
        context.findings.Error(
            "missing-file", place,
            what + " names " + *path +
                (fs::exists(*path, error) ? ", which is no file" : ", which does not exist"));
        return std::nullopt;
    }
    return path;
}

std::optional<std::string> NamedPaths::Folder(const std::string& text, const Place& place,
                                              const std::string& what, bool expand) {
    if (!expand) {
        // The text is used as written, so a '$' stays part of the folder's name. The note tells
        // the reader of a missing-folder finding why the reference had no effect.
        const bool refers = text.find('$') != std::string::npos;
        const std::string path = LibraryFolders::Key(text);
        const std::string note =
            refers ? " (environment references are not expanded here)" : std::string();
        return !text.empty() && IsFolder(path, place, what, note) ? std::optional(path)
                                                                  : std::nullopt;
    }
    const std::optional<std::string> path = Path(text, place, what);
    return path && IsFolder(*path, place, what) ? path : std::nullopt;
}

std::vector<std::string> NamedPaths::Folders(const std::string& text, const Place& place,
                                             const std::string& what) {
    std::vector<std::string> folders;
    const ExpandedText expanded = EnvironmentText::Expand(text);
    // Path is called for its findings and for its answer whether the text names anything. Its
    // value is dropped, as it takes the whole list for a single path.
    if (!Path(text, place, what)) {
        return folders;
    }
    for (const std::string& entry : EnvironmentText::SplitPathList(expanded.text)) {
        const std::string path = LibraryFolders::Key(entry);
        // Entries are compared as keys, after relative ones are resolved. For existing folders A,
        // B, A the result is A, B with one warning.
        if (std::find(folders.begin(), folders.end(), path) != folders.end()) {
            context.findings.Warning("duplicate-entry", place,
                                     what + " lists the folder " + path + " twice");
        } else if (IsFolder(path, place, what)) {
            folders.push_back(path);
        }
    }
    return folders;
}

bool NamedPaths::IsFolder(const std::string& path, const Place& place, const std::string& what,
                          const std::string& note) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return true;
    }
    context.findings.Error(
        "missing-folder", place,
        what + " names the folder " + path +
            (fs::exists(path, error) ? ", which is no folder" : ", which does not exist") + note);
    return false;
}

}  // namespace ReusoInspect

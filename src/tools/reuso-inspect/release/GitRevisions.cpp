/*
 * Runs git and tar as child processes to find a repository and unpack one of its commits. The
 * constructor learns the top folder and the place below it, and Commit and Materialise then run
 * git from that top through Git, which turns a failing status into an exception. ProfileInRevision
 * needs no git: it searches an unpacked tree upwards from a place such as the one the constructor
 * found.
 */
#include "GitRevisions.h"

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "ChildProcess.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProfileName = "reuso-profile.json";

std::string WithoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// A program's complaint in one line.
std::string FirstLine(const std::string& text) {
    // Without a line break find gives npos, and substr then takes the whole text.
    const std::string line = text.substr(0, text.find('\n'));
    return line.empty() ? "no reason given" : line;
}

}  // namespace

GitRevisions::GitRevisions(const std::string& folder) {
    ChildProcess process({"git", "-C", folder, "rev-parse", "--show-toplevel", "--show-prefix"}, "",
                         true);
    Run(process);
    if (process.Status() != 0) {
        throw std::runtime_error("diff --git: " + folder + " is in no git repository (" +
                                 FirstLine(process.Errors()) + ")");
    }
    const std::string& lines = process.Output();
    // git prints the top folder on the first line and the place on the second, which is empty at
    // the top and otherwise ends in a slash: "sub/dir/" is stored as "sub/dir".
    const std::size_t end = lines.find('\n');
    top = lines.substr(0, end);
    place = end == std::string::npos ? std::string() : WithoutLineEnd(lines.substr(end + 1));
    while (!place.empty() && place.back() == '/') {
        place.pop_back();
    }
}

std::string GitRevisions::Git(const std::vector<std::string>& arguments,
                              const std::string& what) const {
    std::vector<std::string> command = {"git", "-C", top};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ChildProcess process(command, "", true);
    Run(process);
    if (process.Status() != 0) {
        throw std::runtime_error("diff --git: " + what + ": " + FirstLine(process.Errors()));
    }
    return process.Output();
}

std::string GitRevisions::Commit(const std::string& revision) const {
    return WithoutLineEnd(
        Git({"rev-parse", "--verify", "--quiet", "--end-of-options", revision + "^{commit}"},
            revision + " names no commit of the repository " + top));
}

void GitRevisions::Materialise(const std::string& commit, const std::string& folder) const {
    fs::create_directories(folder);
    // The archive lies beside the folder, "/scratch/a.tar" for "/scratch/a", so it doesn't mix
    // with the unpacked files. The folder has to be absolute, because git runs in top and would
    // resolve a relative path there, while tar would not.
    const std::string archive = folder + ".tar";
    Git({"archive", "--format=tar", "--output=" + archive, commit},
        "cannot write the files of " + commit);
    ChildProcess tar(
        {"tar", "--extract", "--no-same-owner", "--file", archive, "--directory", folder}, "",
        true);
    Run(tar);
    std::error_code ignored;
    // Removed before the status is looked at, so the archive also goes when tar reports a failure.
    fs::remove(archive, ignored);
    if (tar.Status() != 0) {
        throw std::runtime_error("diff --git: cannot unpack the files of " + commit + ": " +
                                 FirstLine(tar.Errors()));
    }
}

std::optional<std::string> ProfileInRevision(const std::string& root, const std::string& place) {
    fs::path folder = fs::path(root) / place;
    const fs::path top = fs::path(root).lexically_normal();
    // For root "/r" and place "a/b" this tries /r/a/b, then /r/a, then /r.
    for (folder = folder.lexically_normal();; folder = folder.parent_path()) {
        const fs::path profile = folder / kProfileName;
        std::error_code error;
        if (fs::is_regular_file(profile, error)) {
            return profile.string();
        }
        // Besides root itself, the walk ends where a path is its own parent and where it is no
        // longer than root. These two stop it even if ".." in place has led out of root.
        if (folder == top || folder.parent_path() == folder ||
            folder.string().size() <= top.string().size()) {
            return std::nullopt;
        }
    }
}

}  // namespace ReusoInspect

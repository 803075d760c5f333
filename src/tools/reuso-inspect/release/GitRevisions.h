#pragma once
// The revisions of the git repository that holds a folder, as libraries to inspect: the commit
// a revision names, and the commit's files written into a scratch folder (git archive), where
// the library's host profile is found as in the work tree. git runs without a shell, each
// revision one argument after --end-of-options, so no revision is taken for an option.

#include <optional>
#include <string>
#include <vector>

namespace ReusoInspect {

class GitRevisions {
public:
    // The repository that holds folder. Throws std::runtime_error when there is none, or no
    // git to ask.
    explicit GitRevisions(const std::string& folder);

    // The repository's top folder, and folder's place below it ("" at the top, else
    // "sub/dir").
    const std::string& TopFolder() const { return top; }
    const std::string& Place() const { return place; }

    // The commit revision names (its full hash). Throws std::runtime_error naming the revision
    // when it names no commit.
    std::string Commit(const std::string& revision) const;
    // Writes the files of the commit into the folder (made when missing). Throws
    // std::runtime_error with git's or tar's reason.
    void Materialise(const std::string& commit, const std::string& folder) const;

private:
    std::string Git(const std::vector<std::string>& arguments, const std::string& what) const;

    std::string top;
    std::string place;
};

// The host profile of a library whose files lie below root, for a command given in the folder
// at place below root: reuso-profile.json there, else in the nearest folder above it, up to
// root itself; nothing when none of them holds one.
std::optional<std::string> ProfileInRevision(const std::string& root, const std::string& place);

}  // namespace ReusoInspect

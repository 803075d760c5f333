#include "DocumentCheck.h"

#include <algorithm>
#include <string_view>

namespace ReusoInspect {

namespace {

std::string RootList(std::initializer_list<const char*> roots) {
    std::string list;
    for (const char* root : roots) {
        list += (list.empty() ? "" : " or ") + std::string(root);
    }
    return list;
}

}  // namespace

const LibraryFile* DocumentCheck::Parse(const std::string& path, const std::string& what,
                                        const Place* namedAt) {
    const LibraryFile& file = context.files.Document(path);
    switch (file.GetState()) {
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
    if (std::none_of(roots.begin(), roots.end(), [&](const char* r) { return root == r; })) {
        context.findings.Error("wrong-root", LintContext::At(path, *file, file->Root()),
                               "the root element is " + std::string(root) + "; a " + what +
                                   " has the root " + RootList(roots));
        return nullptr;
    }
    return file;
}

}  // namespace ReusoInspect

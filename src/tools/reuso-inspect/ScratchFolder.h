#pragma once
// The folder in which the host makes its temporary directory (exported files, extracted
// previews) while a command runs: TMPDIR is set to it before the plug-in is loaded. Without
// a folder to keep, it is a new folder under TMPDIR (the profile's, else the one the command
// was given, else /tmp), removed with everything in it when the command ends; with --keep-files DIR
// it is DIR (made when missing) and stays, so the paths a command prints remain valid.

#include <optional>
#include <string>

namespace ReusoInspect {

class ScratchFolder {
public:
    // keep: an absolute folder to keep the files in; givenBase: the TMPDIR the command was
    // given, used when the process environment has none now (--clean-env). Throws
    // std::runtime_error when the folder cannot be made.
    ScratchFolder(const std::optional<std::string>& keep, const std::string& givenBase);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }

private:
    std::string path;
    bool removeAtEnd = false;
};

}  // namespace ReusoInspect

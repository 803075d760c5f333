#pragma once
// What the parts of one library check share: the settings, the files read once, the
// findings so far, the symbol folders gathered, and where the profile sets things.

#include "Findings.h"
#include "LibraryFile.h"
#include "LibraryFolders.h"
#include "LintSettings.h"
#include "ParsedFiles.h"
#include "ProfileSource.h"

namespace ReusoInspect {

struct LintContext {
    const LintSettings& settings;
    ParsedFiles& files;
    Findings& findings;
    LibraryFolders& folders;
    const ProfileSource& profile;

    // The place of an element of a file read through files.
    static Place At(const std::string& path, const LibraryFile& file, pugi::xml_node node) {
        return {path, file.LineOf(node)};
    }
};

}  // namespace ReusoInspect

/*
 * Settles which host profile is used: a given one first, then the nearest found going up from the
 * start folder, else the bundled one. SourceName gives the word for that choice.
 */
#include "ProfileDiscovery.h"

#include "HostProfile.h"

#include <filesystem>

namespace ReusoInspect {

namespace fs = std::filesystem;

const char* ProfileChoice::SourceName() const {
    switch (source) {
        case Source::Found:
            return "found";
        case Source::Bundled:
            return "bundled";
        case Source::Option:
            break;
    }
    return "option";
}

ProfileChoice ProfileDiscovery::Choose(const std::string& given, const std::string& startFolder,
                                       const std::string& bundled) {
    if (given == "-") {
        return {kStandardInputName, ProfileChoice::Source::Option, {}};
    }
    if (!given.empty()) {
        // An absolute path replaces startFolder; a relative one is joined to it, so ../p.json from
        // /a/b gives /a/p.json.
        return {(fs::path(startFolder) / given).lexically_normal().string(),
                ProfileChoice::Source::Option,
                {}};
    }
    for (fs::path folder = fs::path(startFolder).lexically_normal();;
         folder = folder.parent_path()) {
        const fs::path candidate = folder / kProfileFileName;
        // With an error code, a folder that cannot be examined counts as having no profile instead
        // of throwing.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return {candidate.string(), ProfileChoice::Source::Found, startFolder};
        }
        // The root is its own parent, which ends the climb.
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return {fs::absolute(bundled).lexically_normal().string(), ProfileChoice::Source::Bundled,
            startFolder};
}

}  // namespace ReusoInspect

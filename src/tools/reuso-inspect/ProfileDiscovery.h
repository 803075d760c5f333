#pragma once
// Which host profile a command uses, the way build tools find their project file: the one
// given with --profile; else the first reuso-profile.json in the folder the command was given
// in or in one of its parents (a library's own profile); else the bundled native example,
// so that a new user sees a real library at once.

#include <string>

namespace ReusoInspect {

inline constexpr const char* kProfileFileName = "reuso-profile.json";

struct ProfileChoice {
    enum class Source { Option, Found, Bundled };

    std::string path;  // absolute
    Source source = Source::Option;
    std::string searchedFrom;  // where the search started (Found, Bundled)

    // "option", "found" or "bundled".
    const char* SourceName() const;
};

class ProfileDiscovery {
public:
    // given: the --profile option (empty when absent), taken from startFolder when relative;
    // bundled: the bundled example's profile.
    static ProfileChoice Choose(const std::string& given, const std::string& startFolder,
                                const std::string& bundled);
};

}  // namespace ReusoInspect

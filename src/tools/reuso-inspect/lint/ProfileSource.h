#pragma once
// Where the host profile sets a preference or a process variable: the profile and the line
// of the key. A name the profile does not set gives the profile without a line (the value
// came from elsewhere, or is missing).

#include <string>

#include "Finding.h"
#include "TextLines.h"

namespace ReusoInspect {

class ProfileSource {
public:
    ProfileSource(std::string path, const TextLines& text);

    Place Preference(const std::string& name) const { return Member("preferences", name); }
    Place Variable(const std::string& name) const { return Member("environment", name); }
    // Whether the profile's environment sets the variable.
    bool SetsVariable(const std::string& name) const { return Variable(name).line.has_value(); }
    const std::string& Path() const { return path; }

private:
    Place Member(const std::string& section, const std::string& name) const;

    std::string path;
    const TextLines& text;
};

}  // namespace ReusoInspect

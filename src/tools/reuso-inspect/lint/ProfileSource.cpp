/*
 * Finds a key's line by locating its section in the profile's text first and searching for the key
 * from that offset on.
 */
#include "ProfileSource.h"

namespace ReusoInspect {

ProfileSource::ProfileSource(std::string path, const TextLines& text)
    : path(std::move(path)), text(text) {}

Place ProfileSource::Member(const std::string& section, const std::string& name) const {
    const std::size_t sectionAt = text.OffsetOfKey(section);
    if (sectionAt == std::string::npos) {
        return {path, std::nullopt};
    }
    return {path, text.LineOfKey(name, sectionAt)};
}

}  // namespace ReusoInspect

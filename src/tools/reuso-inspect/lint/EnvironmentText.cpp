#include "EnvironmentText.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ReusoInspect {

namespace {

// Values that name one another many times are cut here, as the host cuts them.
constexpr std::size_t kLongestExpansion = 1 << 20;

bool IsNameByte(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Expander {
public:
    ExpandedText Run(std::string_view text) {
        Append(text);
        return std::move(result);
    }

private:
    void Append(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size() && result.text.size() < kLongestExpansion) {
            if (text[at] != '$') {
                result.text += text[at++];
                continue;
            }
            const bool braced = at + 1 < text.size() && text[at + 1] == '{';
            const std::size_t nameStart = at + (braced ? 2 : 1);
            std::size_t nameEnd = nameStart;
            while (nameEnd < text.size() && IsNameByte(text[nameEnd])) {
                ++nameEnd;
            }
            const bool closed = !braced || (nameEnd < text.size() && text[nameEnd] == '}');
            if (nameEnd == nameStart || !closed) {
                result.text += text[at++];
                continue;
            }
            const std::size_t end = nameEnd + (braced ? 1 : 0);
            Substitute(std::string(text.substr(nameStart, nameEnd - nameStart)),
                       text.substr(at, end - at));
            at = end;
        }
        if (result.text.size() > kLongestExpansion) {
            result.text.resize(kLongestExpansion);
        }
    }

    void Substitute(const std::string& name, std::string_view written) {
        if (std::find(reading.begin(), reading.end(), name) != reading.end()) {
            result.text += written;
            return;
        }
        const char* value = std::getenv(name.c_str());
        if (value == nullptr) {
            if (std::find(result.undefined.begin(), result.undefined.end(), name) ==
                result.undefined.end()) {
                result.undefined.push_back(name);
            }
            return;
        }
        reading.push_back(name);
        Append(value);
        reading.pop_back();
    }

    std::vector<std::string> reading;
    ExpandedText result;
};

}  // namespace

ExpandedText EnvironmentText::Expand(std::string_view text) {
    return Expander().Run(text);
}

std::vector<std::string> EnvironmentText::SplitPathList(std::string_view list) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            entries.emplace_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return entries;
}

}  // namespace ReusoInspect

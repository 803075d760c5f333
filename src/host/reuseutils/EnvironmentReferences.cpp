#include "host/reuseutils/EnvironmentReferences.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Vantor::Cavel::Core {

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::size_t NameLength(std::string_view text, std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && IsNameCharacter(text[end])) {
        ++end;
    }
    return end - from;
}

struct WrittenReference {
    std::string_view name;
    std::size_t length;  // of the whole reference as written, with '$' and braces
};

// The reference written at the '$' at position dollar; a zero length when none starts there.
WrittenReference ReferenceAt(std::string_view text, std::size_t dollar) {
    const std::size_t bare = NameLength(text, dollar + 1);
    if (bare > 0) {
        return {text.substr(dollar + 1, bare), bare + 1};
    }
    if (dollar + 1 < text.size() && text[dollar + 1] == '{') {
        const std::size_t braced = NameLength(text, dollar + 2);
        const std::size_t close = dollar + 2 + braced;
        if (braced > 0 && close < text.size() && text[close] == '}') {
            return {text.substr(dollar + 2, braced), braced + 3};
        }
    }
    return {{}, 0};
}

// Expands references, and the references in the values they give, in turn: a library's
// configuration publishes texts such as "$APP_DIR/library" as variables that other
// references name. A reference to a variable whose value is being expanded would never end;
// it stays as written. Output beyond kMaximumExpansion bytes is dropped, so that values that
// name one another many times cannot exhaust memory.
class ReferenceExpander {
public:
    static constexpr std::size_t kMaximumExpansion = 1 << 20;

    explicit ReferenceExpander(std::vector<std::string>* undefined) : undefined(undefined) {}

    std::string Expand(std::string_view text) {
        Append(text);
        return std::move(out);
    }

private:
    void Append(std::string_view text) {
        std::size_t position = 0;
        while (position < text.size() && out.size() < kMaximumExpansion) {
            const std::size_t dollar = std::min(text.find('$', position), text.size());
            AppendLiteral(text.substr(position, dollar - position));
            if (dollar == text.size()) {
                return;
            }
            const WrittenReference reference = ReferenceAt(text, dollar);
            if (reference.length == 0) {
                AppendLiteral("$");
                position = dollar + 1;
            } else {
                AppendVariable(reference.name, text.substr(dollar, reference.length));
                position = dollar + reference.length;
            }
        }
    }

    void AppendVariable(std::string_view name, std::string_view written) {
        const std::string key(name);
        if (std::find(active.begin(), active.end(), key) != active.end()) {
            AppendLiteral(written);
            return;
        }
        if (const char* value = std::getenv(key.c_str())) {
            active.push_back(key);
            Append(value);
            active.pop_back();
        } else if (undefined != nullptr &&
                   std::find(undefined->begin(), undefined->end(), key) == undefined->end()) {
            undefined->push_back(key);
        }
    }

    void AppendLiteral(std::string_view text) {
        out.append(text.substr(0, kMaximumExpansion - std::min(out.size(), kMaximumExpansion)));
    }

    std::vector<std::string>* undefined;
    std::vector<std::string> active;
    std::string out;
};

}  // namespace

std::string ExpandEnvironmentReferences(std::string_view text,
                                        std::vector<std::string>* undefined) {
    return ReferenceExpander(undefined).Expand(text);
}

}  // namespace Vantor::Cavel::Core

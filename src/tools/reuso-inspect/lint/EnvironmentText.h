#pragma once
// Environment references in the texts of a library's configuration, read as the host reads
// them: $NAME and ${NAME} (NAME of ASCII letters, digits and '_') take the value of the
// process environment variable, and the references in that value are read in turn; a
// reference back into a variable being read stays as written. Unlike the host, which reads
// an undefined variable as the empty text, this says which names no variable defines.

#include <string>
#include <string_view>
#include <vector>

namespace ReusoInspect {

struct ExpandedText {
    std::string text;                    // the text with every reference replaced
    std::vector<std::string> undefined;  // names no variable defines, each once, in order
};

class EnvironmentText {
public:
    static ExpandedText Expand(std::string_view text);
    // The entries of a path list (separated by ':'), empty entries dropped.
    static std::vector<std::string> SplitPathList(std::string_view list);
};

}  // namespace ReusoInspect

#pragma once
// Environment references in the texts of a library's configuration, read by the host's own
// expansion (host/reuseutils/EnvironmentReferences.h): $NAME and ${NAME} take the value of
// the process environment variable, references in that value are read in turn, and a
// reference back into a variable being read stays as written. Beside the text, this says
// which names no variable defines, where the host reads the empty text.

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

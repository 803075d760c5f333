/*
 * The two functions share no state: expansion is left to the host, and a list is cut as given,
 * without reading references in it.
 */
#include "EnvironmentText.h"

#include <algorithm>

#include "host/reuseutils/EnvironmentReferences.h"

namespace ReusoInspect {

ExpandedText EnvironmentText::Expand(std::string_view text) {
    ExpandedText expanded;
    expanded.text = Vantor::Cavel::Core::ExpandEnvironmentReferences(text, &expanded.undefined);
    return expanded;
}

std::vector<std::string> EnvironmentText::SplitPathList(std::string_view list) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start <= list.size()) {
        // Without a further ':' the entry ends at the text's end; "a::b" gives "a" and "b".
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            entries.emplace_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return entries;
}

}  // namespace ReusoInspect

#pragma once
// "Did you mean": the names nearest to one that names nothing. Nearness is the edit distance
// (insertions, deletions and substitutions of single bytes) with ASCII letter case ignored,
// as the host folds case; names at one distance keep the order they were given in, so a
// caller that lists names in its own order (the library's, the command line's) gets that
// order among equals.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ReusoInspect {

class NearestNames {
public:
    // How many names a suggestion shows at most.
    static constexpr std::size_t kShown = 10;

    // The edit distance of a and b, letter case ignored.
    static std::size_t Distance(std::string_view a, std::string_view b);
    // The names, nearest to typed first, at most limit of them.
    static std::vector<std::string> Of(std::string_view typed,
                                       const std::vector<std::string>& names,
                                       std::size_t limit = kShown);
    // The suggestion for names already ordered nearest first: "did you mean Piping?",
    // "did you mean Piping, Pipe or Instrumentation?"; empty for no names.
    static std::string DidYouMean(const std::vector<std::string>& nearest);
};

}  // namespace ReusoInspect

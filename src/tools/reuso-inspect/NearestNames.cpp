/*
 * Ranks candidate names by their edit distance to a typed one and words the best of them as a
 * question. Of calls Distance once for each name and returns the nearest, which DidYouMean joins
 * in the order it is given.
 */
#include "NearestNames.h"

#include <algorithm>
#include <numeric>

namespace ReusoInspect {

namespace {

char Folded(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::size_t NearestNames::Distance(std::string_view a, std::string_view b) {
    // One row of the classic table at a time: row[j] is the distance of a's prefix read so
    // far to b's first j bytes.
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's entry at j - 1, which the inner loop has overwritten by the
        // time it is needed.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = Folded(a[i - 1]) == Folded(b[j - 1]);
            // The cheapest of deleting a's byte, inserting b's, or substituting, which is free
            // when the bytes match: pipe against Pips gives 1.
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::vector<std::string> NearestNames::Of(std::string_view typed,
                                          const std::vector<std::string>& names,
                                          std::size_t limit) {
    std::vector<std::pair<std::size_t, std::size_t>> ranked;  // distance, index
    ranked.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ranked.emplace_back(Distance(typed, names[i]), i);
    }
    const std::size_t shown = std::min(limit, ranked.size());
    // Pairs compare by distance, then by index, so equals keep the order of names although
    // partial_sort is not stable.
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(shown),
                      ranked.end());
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < shown; ++i) {
        nearest.push_back(names[ranked[i].second]);
    }
    return nearest;
}

std::string NearestNames::DidYouMean(const std::vector<std::string>& nearest) {
    if (nearest.empty()) {
        return {};
    }
    std::string text = "did you mean " + nearest.front();
    for (std::size_t i = 1; i < nearest.size(); ++i) {
        text += (i + 1 == nearest.size() ? " or " : ", ") + nearest[i];
    }
    return text + "?";
}

}  // namespace ReusoInspect

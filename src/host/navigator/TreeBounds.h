#pragma once
// The bounds a navigator's walk fills its tree within: the items it has shown against the
// navigator's item limit (the root counted from the start), and where the tree was cut.

#include <cstddef>

#include "host/reference/Navigator.h"

namespace Vantor::Reference::NavigatorModel {

class TreeBounds {
public:
    // Counts the item about to be shown; false, and the tree marked cut at the item limit,
    // when it would be one too many.
    bool Room() {
        if (items >= itemLimit) {
            cut.items = true;
            return false;
        }
        ++items;
        return true;
    }

    TreeCut cut;

private:
    const std::size_t itemLimit = Navigator::ItemLimit();
    std::size_t items = 1;  // the root
};

}  // namespace Vantor::Reference::NavigatorModel

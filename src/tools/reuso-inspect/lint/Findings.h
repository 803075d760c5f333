#pragma once
// The findings of one check, in the order found. A finding already listed (same severity,
// code, place and message) is not listed again: a file several folders share is judged once.

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Finding.h"

namespace ReusoInspect {

class Findings {
public:
    void Error(const std::string& code, const Place& place, const std::string& message);
    void Warning(const std::string& code, const Place& place, const std::string& message);
    void Add(Finding finding);

    const std::vector<Finding>& All() const { return list; }

private:
    using Key = std::tuple<int, std::string, std::string, int, std::string>;

    std::vector<Finding> list;
    std::set<Key> listed;
};

}  // namespace ReusoInspect

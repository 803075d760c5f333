#pragma once
// Every code a library check finding can have, with a short description of what it finds:
// the rules of a SARIF report, in this order (README, "Library check", tells them in full).

#include <string>
#include <vector>

namespace ReusoInspect {

struct FindingCode {
    std::string code;
    std::string description;  // one sentence part: "an XML file that does not parse"
};

// The codes in the README's order.
const std::vector<FindingCode>& FindingCodes();

}  // namespace ReusoInspect

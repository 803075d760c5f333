#pragma once
// What libraries set in the process environment through ENV_set_variable, in order.

#include <string>
#include <utility>
#include <vector>

namespace Vantor::Reference {

class ProcessEnvironment {
public:
    // (name, value) of every successful ENV_set_variable, oldest first.
    static const std::vector<std::pair<std::string, std::string>>& Assignments();
    static void ClearAssignments();
};

}  // namespace Vantor::Reference

#pragma once
// The class-definition files behind a connection attribute: every ".xml" file of the
// attribute's folder parses and has the root ClassDefinition; its instances give the
// attribute's values, so an instance without DISPLAY_NAME (an empty value) and a value
// that the folder's files give twice are warnings, and so is a folder without files.

#include <string>

#include "LintContext.h"

namespace ReusoInspect {

class ClassDefinitionCheck {
public:
    explicit ClassDefinitionCheck(LintContext& context) : context(context) {}

    // attribute names the attribute in the messages ("attribute Fluid code of discipline
    // Piping"); namedAt is where the configuration names the folder.
    void CheckFolder(const std::string& folder, const Place& namedAt, const std::string& attribute);

private:
    LintContext& context;
};

}  // namespace ReusoInspect

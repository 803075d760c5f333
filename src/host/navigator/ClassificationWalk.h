#pragma once
// How the reference navigator fills its tree below a classification root class, asking an
// application's predicates as it goes (the order and the bounds are described in
// host/reference/Navigator.h). Counts no host call of its own.

#include <string>

#include "host/diagrammingreuso/IApplication.h"
#include "host/reference/Navigator.h"

namespace Vantor::Reference::NavigatorModel {

struct ClassificationTree {
    NavigatorItem root;
    TreeCut cut;
};

// The tree of the class rootClassId on the server as it is now; without includeContent only
// the root folder is asked. A class the server does not have is an empty folder.
ClassificationTree WalkClassification(DiagrammingReuso::IApplication& application,
                                      const std::string& rootClassId, bool includeContent);

}  // namespace Vantor::Reference::NavigatorModel

#pragma once
// The reference navigator's state, shared by the navigator's services: the one navigator,
// the classification root nodes it handed out, the routing side's specification node with
// its member view item, and the records that Reference::Navigator reads. Lives for the
// process; Navigator::Reset brings it back to the start.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/diagrammingreuso/ApplicationRegistry.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/objectmodel/OM.h"
#include "host/reference/Navigator.h"

namespace Vantor::Reference::NavigatorModel {

class ReferenceNavigator : public ToolingUI::REUSONAVNav {
public:
    bool runFilterFlag = false;
};

class ClassificationRootNode : public ToolingUI::REUSONAVClassificationRootNode {
public:
    explicit ClassificationRootNode(std::string classId) : rootClassId(std::move(classId)) {}

    const std::string rootClassId;
};

struct NavigatorState {
    NavigatorState();

    ReferenceNavigator navigator;
    bool shown = true;
    std::vector<int> applicationChanges;
    int rulesRegistrations = 0;
    const DiagrammingReuso::ApplicationRegistry* registry = nullptr;
    bool classificationShown = true;
    std::size_t itemLimit = Navigator::MaxItems;
    // One node per root class for the life of the process, so that a pointer handed out
    // never dangles; Reset keeps them.
    std::map<std::string, std::unique_ptr<ClassificationRootNode>> rootNodes;
    std::vector<FilterRun> filterRuns;
    std::vector<Expansion> expansions;
    std::vector<std::string> refreshedNodes;

    OM::Object memberViewItem;
    std::string memberViewItemTreeText;
};

NavigatorState& State();

// The navigator a caller's argument stands for: the current one for null; null when there
// is none or the argument is no navigator of this host.
ReferenceNavigator* Resolve(ToolingUI::REUSONAVNavBase* navigator);

// The application the navigator asks: the registry's entry for the host's current
// application name; null without a registry or entry.
DiagrammingReuso::IApplication* CurrentApplication();

}  // namespace Vantor::Reference::NavigatorModel

#pragma once
// The host's reuse-library navigator: the tree view of library folders, classes and
// classified objects. The navigator asks the current application's predicates what to show
// and hide; applications drive it through the REUSONAV_ functions below.
//
// Navigators and nodes belong to the navigator; callers hold the pointers only during the
// call in which they got them. Where a function takes a navigator, null stands for the
// current navigator.

#include "host/core/UString.h"

namespace Vantor::ToolingUI {

// A reuse-library navigator, as the host hands it to applications.
class REUSONAVNavBase {
public:
    virtual ~REUSONAVNavBase() = default;

protected:
    REUSONAVNavBase() = default;
    REUSONAVNavBase(const REUSONAVNavBase&) = default;
    REUSONAVNavBase& operator=(const REUSONAVNavBase&) = default;
};

// The navigator the host is currently showing.
class REUSONAVNav : public REUSONAVNavBase {
protected:
    REUSONAVNav() = default;
};

// A node of a navigator's tree.
class REUSONAVNode {
public:
    virtual ~REUSONAVNode() = default;

protected:
    REUSONAVNode() = default;
    REUSONAVNode(const REUSONAVNode&) = default;
    REUSONAVNode& operator=(const REUSONAVNode&) = default;
};

// The node that shows the root class of an application's classification.
class REUSONAVClassificationRootNode : public REUSONAVNode {
protected:
    REUSONAVClassificationRootNode() = default;
};

}  // namespace Vantor::ToolingUI

// The navigator the host is currently showing, or null when it shows none.
Vantor::ToolingUI::REUSONAVNav* REUSONAV__get_current_navigator();

// The navigator's run-filter flag: while it is set, applications do not apply their default
// filter to the navigator. False when there is no navigator at all.
bool REUSONAV_get_run_filter_flag(Vantor::ToolingUI::REUSONAVNavBase* navigator);

// Sets or clears the navigator's run-filter flag; with no navigator at all, nothing happens.
void REUSONAV_set_run_filter_flag(bool flag, Vantor::ToolingUI::REUSONAVNavBase* navigator);

// The navigator's node for the classification whose root class is rootClassId, or null when
// the navigator shows no such classification.
Vantor::ToolingUI::REUSONAVClassificationRootNode* REUSONAV_get_classification_root_node(
    const Vantor::UString& rootClassId, Vantor::ToolingUI::REUSONAVNavBase* navigator);

// Filters a classification node: the navigator asks the current application's predicates,
// item by item, which folders, objects and files below the node to hide. Callers pass true
// for both flags (the node's whole content, and the tree redrawn at once) and do not use
// the result (0 on success).
int REUSONAV_set_filter_to_classification_node(Vantor::ToolingUI::REUSONAVNode* node,
                                               bool includeContent, bool redraw,
                                               Vantor::ToolingUI::REUSONAVNavBase* navigator);

// Opens the classification tree whose root class is rootClassId down to an object (class
// id and object id; an empty class id opens only the root). With select the item is also
// selected; callers pass 2 for mode.
void REUSONAV_ExpandClassificationLibrary(const Vantor::UString& rootClassId,
                                          const Vantor::UString& classId,
                                          const Vantor::UString& objectId, bool select, int mode);

// Opens the native library tree rooted at libraryDir down to a file (a symbol id, passed
// unchanged). select and mode as for REUSONAV_ExpandClassificationLibrary.
void REUSONAV_ExpandNativeLibrary(const Vantor::UString& libraryDir, const Vantor::UString& file,
                                  bool select, int mode);

// Tells the navigator that the application with this host application id changed (for
// example that its library file was registered), so that it shows its library anew.
void REUSONAV_on_application_change(int applicationId);

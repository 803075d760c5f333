// The reference host's navigator: one navigator object whose run-filter flag the REUSONAV_
// functions read and set, the classification root nodes it hands out, filtering by walking
// the classification, and the record of what applications told it.

#include "host/navigator/ReuseNavigator.h"

#include <algorithm>

#include "host/managedserver/CurrentServer.h"
#include "host/navigator/ClassificationWalk.h"
#include "host/navigator/NativeLibraryWalk.h"
#include "host/navigator/NavigatorState.h"
#include "host/objectmodel/Utf8String.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Navigator.h"
#include "host/reference/ObjectModel.h"

using Vantor::UString;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Navigator;
using Vantor::ToolingUI::REUSONAVNav;
using Vantor::ToolingUI::REUSONAVNavBase;
namespace Model = Vantor::Reference::NavigatorModel;

namespace Vantor::Reference::NavigatorModel {

NavigatorState::NavigatorState() {
    // Reset replaces the whole item and has to set this class id again, so the two places must
    // stay in step.
    memberViewItem.classId = ObjectModel::ReuseSpecMemberViewItemClass;
}

NavigatorState& State() {
    // Created on first use and never deleted, so references to the state and pointers to its nodes
    // hold until the process ends.
    static auto* state = new NavigatorState();
    return *state;
}

ReferenceNavigator* Resolve(REUSONAVNavBase* navigator) {
    // Null stands for the current navigator, which is itself null while the navigator is not
    // shown, so the comparison below then fails. A caller that passes the navigator's own address
    // gets it even while it is not shown.
    REUSONAVNavBase* wanted = navigator != nullptr ? navigator : Navigator::Current();
    return wanted == &State().navigator ? &State().navigator : nullptr;
}

DiagrammingReuso::IApplication* CurrentApplication() {
    // The registry and the application name are read anew on each call, so a change of either
    // takes effect with the next question. The registry is only pointed to, and must outlive its
    // use here or be replaced through SetApplicationRegistry.
    const DiagrammingReuso::ApplicationRegistry* registry = State().registry;
    if (registry == nullptr) {
        return nullptr;
    }
    const auto entry = registry->find(UString(HostApplication::CurrentApplicationName()));
    return entry != registry->end() ? entry->second : nullptr;
}

namespace {

// A node this navigator handed out; null for any other pointer, which is never dereferenced.
const ClassificationRootNode* KnownNode(const ToolingUI::REUSONAVNode* node) {
    // The map is keyed by class, so a node is found by comparing addresses. The match is returned
    // as the concrete type, which gives the caller access to rootClassId without a cast.
    for (const auto& [rootClassId, known] : State().rootNodes) {
        if (known.get() == node) {
            return known.get();
        }
    }
    return nullptr;
}

}  // namespace

}  // namespace Vantor::Reference::NavigatorModel

namespace Vantor::Reference {

ToolingUI::REUSONAVNav* Navigator::Current() {
    return Model::State().shown ? &Model::State().navigator : nullptr;
}

void Navigator::SetShown(bool shown) {
    Model::State().shown = shown;
}

bool Navigator::RunFilterFlag() {
    return Model::State().navigator.runFilterFlag;
}

void Navigator::SetRunFilterFlag(bool flag) {
    Model::State().navigator.runFilterFlag = flag;
}

void Navigator::RecordApplicationChange(int applicationId) {
    Model::State().applicationChanges.push_back(applicationId);
}

const std::vector<int>& Navigator::ApplicationChanges() {
    return Model::State().applicationChanges;
}

void Navigator::RecordRulesRegistration() {
    ++Model::State().rulesRegistrations;
}

int Navigator::RulesRegistrations() {
    return Model::State().rulesRegistrations;
}

void Navigator::SetApplicationRegistry(const DiagrammingReuso::ApplicationRegistry* registry) {
    Model::State().registry = registry;
}

void Navigator::SetClassificationShown(bool shown) {
    Model::State().classificationShown = shown;
}

void Navigator::SetItemLimit(std::size_t limit) {
    // A limit of 0 becomes 1; larger values are kept as given.
    Model::State().itemLimit = std::max<std::size_t>(limit, 1);
}

std::size_t Navigator::ItemLimit() {
    return Model::State().itemLimit;
}

const std::vector<FilterRun>& Navigator::FilterRuns() {
    // This is the live list, not a copy: later runs and Reset show through the reference, and a
    // reference to a single element may dangle once another run is added.
    return Model::State().filterRuns;
}

NavigatorItem Navigator::ShowNativeLibrary(const std::string& directory, TreeCut* cut,
                                           NativeQuestions questions) {
    // The application may be null here; the walk then returns the folder alone.
    Model::NativeLibraryTree tree =
        Model::WalkNativeLibrary(Model::CurrentApplication(), directory, questions);
    if (cut != nullptr) {
        *cut = tree.cut;
    }
    // The root is a member of a local, which a plain return would copy with its whole tree; the
    // move avoids that.
    return std::move(tree.root);
}

void Navigator::RecordExpansion(Expansion expansion) {
    Model::State().expansions.push_back(std::move(expansion));
}

const std::vector<Expansion>& Navigator::Expansions() {
    return Model::State().expansions;
}

void Navigator::RecordRefreshedNode(const std::string& classId) {
    Model::State().refreshedNodes.push_back(classId);
}

const std::vector<std::string>& Navigator::RefreshedNodes() {
    return Model::State().refreshedNodes;
}

// Brings back the starting values but leaves rootNodes alone, because callers may still hold those
// pointers. The registry is cleared too, so filtering returns NoApplicationResult until one is set
// again.
void Navigator::Reset() {
    Model::NavigatorState& state = Model::State();
    state.navigator.runFilterFlag = false;
    state.shown = true;
    state.applicationChanges.clear();
    state.rulesRegistrations = 0;
    state.registry = nullptr;
    state.classificationShown = true;
    state.itemLimit = MaxItems;
    state.filterRuns.clear();
    state.expansions.clear();
    state.refreshedNodes.clear();
    // The title has to be released before the item is overwritten below, since the assignment
    // would lose the only reference held here. The item also keeps its address across the reset,
    // so logs kept for it must be dropped explicitly or they would carry over to the fresh item.
    OM::Strings::Delete(state.memberViewItem.title);
    ObjectModel::ForgetLogsOf(&state.memberViewItem);
    state.memberViewItem = OM::Object();
    state.memberViewItem.classId = ObjectModel::ReuseSpecMemberViewItemClass;
    state.memberViewItemTreeText.clear();
}

}  // namespace Vantor::Reference

REUSONAVNav* REUSONAV__get_current_navigator() {
    HostCalls::Count<"REUSONAV__get_current_navigator">();
    return Navigator::Current();
}

bool REUSONAV_get_run_filter_flag(REUSONAVNavBase* navigator) {
    HostCalls::Count<"REUSONAV_get_run_filter_flag">();
    const Model::ReferenceNavigator* resolved = Model::Resolve(navigator);
    // False also stands for an argument that resolves to no navigator, so the result alone does
    // not tell that case from a cleared flag.
    return resolved != nullptr && resolved->runFilterFlag;
}

void REUSONAV_set_run_filter_flag(bool flag, REUSONAVNavBase* navigator) {
    HostCalls::Count<"REUSONAV_set_run_filter_flag">();
    // An argument that resolves to no navigator leaves the flag unchanged, without any report.
    if (Model::ReferenceNavigator* resolved = Model::Resolve(navigator)) {
        resolved->runFilterFlag = flag;
    }
}

Vantor::ToolingUI::REUSONAVClassificationRootNode* REUSONAV_get_classification_root_node(
    const UString& rootClassId, REUSONAVNavBase* navigator) {
    HostCalls::Count<"REUSONAV_get_classification_root_node">();
    Model::NavigatorState& state = Model::State();
    // The checks run from left to right, so the server is consulted only in managed mode. All of
    // them come before the map is touched, so a refused request leaves no empty entry behind.
    if (Model::Resolve(navigator) == nullptr || !state.classificationShown ||
        !Vantor::Reference::HostApplication::ManagedMode() ||
        Vantor::Reference::Server::Visible().classes.Find(rootClassId) == nullptr) {
        return nullptr;
    }
    // The first request for a class creates an empty slot that is filled in place through the
    // reference; a repeated request finds it filled and returns the same pointer.
    auto& node = state.rootNodes[rootClassId.utf8()];
    if (node == nullptr) {
        node = std::make_unique<Model::ClassificationRootNode>(rootClassId.utf8());
    }
    return node.get();
}

int REUSONAV_set_filter_to_classification_node(Vantor::ToolingUI::REUSONAVNode* node,
                                               bool includeContent, bool redraw,
                                               REUSONAVNavBase* navigator) {
    HostCalls::Count<"REUSONAV_set_filter_to_classification_node">();
    // The checks go from navigator to node to application, and the first failure decides the
    // result. A failed call adds no filter run.
    if (Model::Resolve(navigator) == nullptr) {
        return Navigator::NoNavigatorResult;
    }
    const Model::ClassificationRootNode* root = Model::KnownNode(node);
    if (root == nullptr) {
        return Navigator::UnknownNodeResult;
    }
    Vantor::DiagrammingReuso::IApplication* application = Model::CurrentApplication();
    if (application == nullptr) {
        return Navigator::NoApplicationResult;
    }
    // Copied: the application may reach back into the navigator while it is asked.
    const std::string rootClassId = root->rootClassId;
    Model::ClassificationTree tree =
        Model::WalkClassification(*application, rootClassId, includeContent);
    Vantor::Reference::FilterRun run;
    run.rootClassId = rootClassId;
    run.includeContent = includeContent;
    run.redraw = redraw;
    run.cut = tree.cut.Any();
    run.cutAt = tree.cut;
    run.root = std::move(tree.root);
    // The run is added only after the walk has finished, so a filter that the application starts
    // while it is being asked appears earlier in the list than this one. The redraw flag is
    // recorded and has no other effect here.
    Model::State().filterRuns.push_back(std::move(run));
    return 0;
}

void REUSONAV_ExpandClassificationLibrary(const UString& rootClassId, const UString& classId,
                                          const UString& objectId, bool select, int mode) {
    HostCalls::Count<"REUSONAV_ExpandClassificationLibrary">();
    Vantor::Reference::Expansion expansion;
    // Tells readers of the shared record type which fields were filled: class and object ids here,
    // the library directory and file for a native library. The call only records the request; it
    // neither checks that a navigator is shown nor that the ids exist.
    expansion.classification = true;
    expansion.rootClassId = rootClassId.utf8();
    expansion.classId = classId.utf8();
    expansion.objectId = objectId.utf8();
    expansion.select = select;
    expansion.mode = mode;
    Navigator::RecordExpansion(std::move(expansion));
}

void REUSONAV_ExpandNativeLibrary(const UString& libraryDir, const UString& file, bool select,
                                  int mode) {
    HostCalls::Count<"REUSONAV_ExpandNativeLibrary">();
    Vantor::Reference::Expansion expansion;
    expansion.classification = false;
    // The texts are stored as given, without looking at the file system, so a directory or file
    // that does not exist is recorded like any other.
    expansion.libraryDir = libraryDir.utf8();
    expansion.file = file.utf8();
    expansion.select = select;
    expansion.mode = mode;
    Navigator::RecordExpansion(std::move(expansion));
}

void REUSONAV_on_application_change(int applicationId) {
    HostCalls::Count<"REUSONAV_on_application_change">();
    // Each notification is appended, so repeated ids stay in the list in the order they came.
    // Calling the Navigator method directly adds the same record without counting a host call.
    Navigator::RecordApplicationChange(applicationId);
}

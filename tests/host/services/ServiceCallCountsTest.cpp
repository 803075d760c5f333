// Every service of this folder counts itself under its own name, once per call.

#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "host/attr/AttrDesc.h"
#include "host/diagramminglibauthorui/ISymbolDesignerHelper.h"
#include "host/memory/SM.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/navigator/ReuseSpecificationRules.h"
#include "host/objectmodel/OM.h"
#include "host/reference/HostCalls.h"
#include "host/reference/SymbolDesigner.h"
#include "host/reusecore/ReuseCore.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/routing/ApplicationView.h"
#include "host/symbollibrary/SymbolParts.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "host/uiapp/UI_APP.h"
#include "host/undo/UNDO.h"

namespace {

using Vantor::Cavel::Core::ReusoUtils;
using Vantor::DiagrammingLibAuthorUI::ISymbolDesignerHelper;
using Vantor::Reference::HostCalls;

// Runs a table that pairs each service name with a small call, and reads HostCalls under that name
// after the first and the second run. Designer and RoutingRootNode supply the objects that some
// rows need, and do their own set-up each time. Counts are kept per name, so other services that a
// row uses to prepare or clean up do not disturb the number under test. The calls use null, empty
// or nonexistent arguments where they can, since only the counting matters here, not the result.
ISymbolDesignerHelper& Designer() {
    Vantor::Reference::SymbolDesigner::Install();
    return *static_cast<ISymbolDesignerHelper*>(
        Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal(
            Vantor::DiagrammingLibAuthorUI::SymbolDesignerLibraryName,
            typeid(ISymbolDesignerHelper).name()));
}

// Registers the rules before asking for the node, so a row does not depend on an earlier row
// having done so. Each use thereby also counts one registration and one GetRoutingRootNode, under
// names other than the row's own.
Vantor::RoutingUI::ReuseSpecRootNode& RoutingRootNode() {
    Vantor::RoutingUI::ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    return *Vantor::RoutingUI::ReuseSpecificationRules::GetRoutingRootNode();
}

// The name has to match, letter for letter, the key under which the service counts itself. The
// call must reach that service exactly once per run and work when run twice, because the loop
// expects 1 and then 2.
struct CountedCall {
    const char* name;
    std::function<void()> call;
};

TEST(ServiceCallCounts, EveryServiceCountsItselfUnderItsOwnName) {
    // Static, so that the lambdas can use it without a capture. It is built before the loop, which
    // means its own constructor call is cleared by the first Reset and does not add to the row for
    // Desc::Desc.
    static Vantor::Attr::Desc desc("A", Vantor::Attr::Type::Text);
    // Also static for the lambdas' sake; its address stays valid until the process ends.
    static std::uint64_t word = 0;
    const CountedCall calls[] = {
        {"ReusoUtils::AskFullPathOfEnv",
         [] {
             char* out = nullptr;
             ReusoUtils::AskFullPathOfEnv("$HOME", &out);
             // The text belongs to the caller, and each row runs twice, so it is released inside
             // the row.
             SM_free(out);
         }},
        {"ReusoUtils::UnpackPathToDirs",
         [] {
             int count = 0;
             char** dirs = nullptr;
             ReusoUtils::UnpackPathToDirs("/a:/b", &count, &dirs);
             // One release covers the array and the texts in it.
             SM_free(dirs);
         }},
        {"ReusoUtils::AskNativeFolderContents",
         [] {
             std::vector<Vantor::UString> paths;
             // The directory does not exist, so nothing is added to the vector, yet the call has
             // to be counted.
             ReusoUtils::AskNativeFolderContents("/nonexistent", 181, paths);
         }},
        {"ReusoUtils::MakeDownloadedFileUnique",
         [] { ReusoUtils::MakeDownloadedFileUnique("I/A", "/nonexistent/f.xml"); }},
        {"REUSONAV__get_current_navigator", [] { REUSONAV__get_current_navigator(); }},
        {"REUSONAV_get_run_filter_flag", [] { REUSONAV_get_run_filter_flag(nullptr); }},
        {"REUSONAV_set_run_filter_flag", [] { REUSONAV_set_run_filter_flag(false, nullptr); }},
        {"REUSONAV_on_application_change", [] { REUSONAV_on_application_change(1); }},
        {"ReuseSpecificationRules::RegisterRulesWithREUSONAV",
         [] { Vantor::RoutingUI::ReuseSpecificationRules::RegisterRulesWithREUSONAV(); }},
        {"ReuseSpecificationRules::GetRoutingRootNode",
         [] { Vantor::RoutingUI::ReuseSpecificationRules::GetRoutingRootNode(); }},
        {"ReuseSpecRootNode::GetMemberViewItem", [] { RoutingRootNode().GetMemberViewItem(); }},
        {"ReuseSpecRootNode::GetTreeHandle", [] { RoutingRootNode().GetTreeHandle(); }},
        {"ReuseSpecRootNode::SetItemText", [] { RoutingRootNode().SetItemText({}, "t"); }},
        {"REUSONAV_get_classification_root_node",
         [] { REUSONAV_get_classification_root_node("ROOT", nullptr); }},
        {"REUSONAV_set_filter_to_classification_node",
         [] { REUSONAV_set_filter_to_classification_node(nullptr, true, true, nullptr); }},
        {"REUSONAV_ExpandClassificationLibrary",
         [] { REUSONAV_ExpandClassificationLibrary("R", "C", "O", true, 2); }},
        {"REUSONAV_ExpandNativeLibrary", [] { REUSONAV_ExpandNativeLibrary("/l", "f", true, 2); }},
        {"REUSO_refresh_classification_node", [] { REUSO_refresh_classification_node("C"); }},
        {"OM::IsSubClass",
         [] { Vantor::OM::IsSubClass(Vantor::OM::ClassId{1}, Vantor::OM::ClassId{1}); }},
        {"OM::OM__log", [] { Vantor::OM::OM__log(nullptr); }},
        {"OM_create_utf8_string", [] { OM__delete_utf8_string(OM_create_utf8_string("t")); }},
        {"OM__delete_utf8_string", [] { OM__delete_utf8_string(nullptr); }},
        {"OM_ask_utf8_string", [] { OM_ask_utf8_string(nullptr); }},
        {"UI_APP_ask_task_environment_id", [] { UI_APP_ask_task_environment_id(); }},
        {"SymbolLibrary::IsValidSymbolPart",
         [] { Vantor::Diagramming::SymbolLibrary::IsValidSymbolPart(""); }},
        {"ROUTE_init_application_view",
         [] {
             // Initialising writes into the record, so each run gets a zeroed block of the full
             // size.
             ROUTE_init_application_view(static_cast<ROUTE_application_view_s*>(
                 SM_calloc_persistent(1, ROUTE_application_view_size)));
         }},
        {"ROUTE_ask_current_app_view", [] { ROUTE_ask_current_app_view(); }},
        {"ROUTE_set_current_app_view", [] { ROUTE_set_current_app_view(nullptr); }},
        {"UNDO_save_bytes", [] { UNDO_save_bytes(&word, sizeof word); }},
        {"ISymbolDesignerHelper::CreateRequest",
         [] { delete Designer().CreateRequest("SCHEMATIC", "f"); }},
        {"SymbolDesignerRequest::~SymbolDesignerRequest",
         [] { delete Designer().CreateRequest("SCHEMATIC", "f"); }},
        {"SymbolDesignerRequest::GetApplicationName",
         [] {
             // The request is a temporary built directly, without the designer. It ends with the
             // statement, and its destructor counts under a name of its own, so the getter's count
             // stays at one.
             Vantor::DiagrammingLibAuthorUI::SymbolDesignerRequest("A", "f").GetApplicationName();
         }},
        {"SymbolDesignerRequest::GetFile",
         [] { Vantor::DiagrammingLibAuthorUI::SymbolDesignerRequest("A", "f").GetFile(); }},
        {"ISymbolDesignerHelper::OpenRequest", [] { Designer().OpenRequest(nullptr); }},
        {"ISymbolDesignerHelper::AddListener",
         [] {
             int kind = 2;
             // The listener is null, as in the RemoveListener row, so no listener object has to be
             // made and kept alive.
             Designer().AddListener(kind, nullptr);
         }},
        {"ISymbolDesignerHelper::RemoveListener", [] { Designer().RemoveListener(nullptr); }},
        {"Desc::Desc", [] { Vantor::Attr::Desc copy(desc); }},
        {"Desc::AddToValueList", [] { desc.AddToValueList("v"); }},
        {"Desc::GetName", [] { desc.GetName(); }},
        {"Desc::GetType", [] { desc.GetType(); }},
        {"Desc::GetValueList", [] { desc.GetValueList(); }},
    };
    for (const auto& counted : calls) {
        // Drops what earlier rows counted. Without it the RegisterRulesWithREUSONAV row would hand
        // its two registrations on, and the rows that use RoutingRootNode would keep adding to
        // them.
        HostCalls::Reset();
        counted.call();
        // A count of 0 means that the service does not count itself or uses a different name; 2
        // means that it counts twice, for example by passing through another counted overload.
        EXPECT_EQ(HostCalls::Of(counted.name), 1u) << counted.name;
        counted.call();
        // No Reset comes in between, so the count has to climb from 1 to 2. A service that marked
        // only its first use would stay at 1.
        EXPECT_EQ(HostCalls::Of(counted.name), 2u) << counted.name;
    }
}

}  // namespace

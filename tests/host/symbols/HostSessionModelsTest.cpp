// The in-memory parts of the host that symbol placement and preparation talk to: the main
// menu bar with its buttons, UI states and activations; the diagram framework's active
// sheet; the work part; and the reuse-library navigator service's record.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/datamanagement/ServiceFactory.h"
#include "host/diagramming/Framework.h"
#include "host/menus/MB.h"
#include "host/part/PartContext.h"
#include "host/reference/DiagramFramework.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Menus.h"
#include "host/reference/ReuseLibraryNavigatorService.h"
#include "host/reference/WorkPart.h"
#include "host/symbols/SymbolsHostFixtures.h"

namespace {

using Vantor::DataManagement::DatabaseIdentifier;
using Vantor::DataManagement::Services::ServiceFactory;
using Vantor::Diagramming::Framework;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Menus;
using Names = std::vector<std::string>;

// Drives the host's menu, framework, part and navigator interfaces, and sets up or inspects the
// state behind them through the Vantor::Reference classes. That state outlives a single call, so a
// change made on one side must show on the other, and Reset brings back the starting state or
// empties the record. HostCalls counts calls by name, refused ones included, so adding a call to a
// counted function in one of these tests also changes the number it expects.
const int BlockingStates[] = {463, 459, 461};

TEST(MainMenubar, StartsWithTheSchematicButtonsAndNoStateOn) {
    const MB_menubar_t main = MB_ask_main_menubar();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MB_ask_main_menubar(), main);
    // Null stands for the main menu bar: the lookup of the same name through main further down
    // must give this same id.
    const int node = MB_ask_button_by_name(nullptr, Menus::NodeItemButton);
    const int port = MB_ask_button_by_name(main, Menus::PortItemButton);
    EXPECT_NE(node, 0);
    EXPECT_NE(port, 0);
    EXPECT_NE(node, port);
    EXPECT_EQ(MB_ask_button_by_name(main, Menus::NodeItemButton), node);
    for (const char* other : {"", "SCHEMATIC_INVISIBLE_BUTTON_Select_nodeitem", "UNKNOWN"}) {
        EXPECT_EQ(MB_ask_button_by_name(nullptr, other), 0) << other;
    }
    EXPECT_EQ(MB_ask_button_by_name(nullptr, nullptr), 0);
    for (const int state : BlockingStates) {
        EXPECT_FALSE(smUIinState(main, state)) << state;
    }
    EXPECT_FALSE(Menus::AnyUiStateOn());
    // Three lookups of existing buttons, three of other names and one of null make seven; failed
    // lookups count too.
    EXPECT_EQ(HostCalls::Of("MB_ask_button_by_name"), 7u);
}

TEST(MainMenubar, ActivationsAreRecordedInOrderAndOnlyForButtonsThatExist) {
    const int node = MB_ask_button_by_name(nullptr, Menus::NodeItemButton);
    const int port = MB_ask_button_by_name(nullptr, Menus::PortItemButton);
    // Port, node, port: the repeat shows that activations are kept as a sequence, not as a set of
    // buttons.
    EXPECT_EQ(MB_main_activate_button_from_event_loop(port), 0);
    EXPECT_EQ(MB_main_activate_button_from_event_loop(node), 0);
    EXPECT_EQ(MB_main_activate_button_from_event_loop(port), 0);
    // Zero is what a failed name lookup returns, so passing it on unchecked must be refused. The
    // two refused calls leave no activation but are counted, which makes five calls for three
    // records.
    EXPECT_NE(MB_main_activate_button_from_event_loop(0), 0);
    EXPECT_NE(MB_main_activate_button_from_event_loop(-1), 0);
    EXPECT_EQ(Menus::Activations(),
              (Names{Menus::PortItemButton, Menus::NodeItemButton, Menus::PortItemButton}));
    EXPECT_EQ(HostCalls::Of("MB_main_activate_button_from_event_loop"), 5u);
}

TEST(MainMenubar, ButtonsComeAndGoAndARemovedIdNamesNothing) {
    // The id is kept past the removal to show that it no longer activates anything, although it
    // was valid when it was looked up.
    const int node = MB_ask_button_by_name(nullptr, Menus::NodeItemButton);
    Menus::RemoveButton(Menus::NodeItemButton);
    EXPECT_EQ(MB_ask_button_by_name(nullptr, Menus::NodeItemButton), 0);
    EXPECT_NE(MB_main_activate_button_from_event_loop(node), 0);

    const int added = Menus::AddButton("CUSTOM_BUTTON");
    EXPECT_EQ(Menus::AddButton("CUSTOM_BUTTON"), added) << "adding again keeps the id";
    // If the new button took over the old id, a caller still holding that id would activate the
    // wrong button.
    EXPECT_NE(added, node) << "ids are not reused";
    EXPECT_EQ(MB_ask_button_by_name(nullptr, "CUSTOM_BUTTON"), added);
    EXPECT_EQ(MB_main_activate_button_from_event_loop(added), 0);
    // The refused activation of the removed button is not in the list.
    EXPECT_EQ(Menus::Activations(), Names{"CUSTOM_BUTTON"});

    // Undoes both kinds of change: the removed button is back, the added one is gone, and the
    // activations are cleared.
    Menus::Reset();
    EXPECT_NE(MB_ask_button_by_name(nullptr, Menus::NodeItemButton), 0);
    EXPECT_EQ(MB_ask_button_by_name(nullptr, "CUSTOM_BUTTON"), 0);
    EXPECT_TRUE(Menus::Activations().empty());
}

TEST(MainMenubar, UiStatesAreOnOnlyWhileSet) {
    // Only this one state is switched on; 463 must stay off, and both the null and the main menu
    // bar must see the change.
    Menus::SetUiState(459, true);
    EXPECT_TRUE(smUIinState(nullptr, 459));
    EXPECT_TRUE(smUIinState(MB_ask_main_menubar(), 459));
    EXPECT_FALSE(smUIinState(nullptr, 463));
    EXPECT_TRUE(Menus::AnyUiStateOn());
    Menus::SetUiState(459, false);
    EXPECT_FALSE(smUIinState(nullptr, 459));

    // Left on deliberately, so that Reset has a state to switch off.
    Menus::SetUiState(461, true);
    Menus::Reset();
    EXPECT_FALSE(Menus::AnyUiStateOn());
}

TEST(DiagramFramework, HasAnActiveSheetUntilItIsCleared) {
    Framework* framework = Framework::GetFramework();
    ASSERT_NE(framework, nullptr);
    EXPECT_EQ(Framework::GetFramework(), framework);
    // Kept to compare after Reset, which must bring back this same sheet and not a new one.
    Vantor::Diagramming::Sheet* sheet = framework->GetActiveSheet();
    EXPECT_NE(sheet, nullptr);

    Vantor::Reference::DiagramFramework::SetSheetActive(false);
    // The framework pointer obtained earlier sees the change; it need not be fetched again.
    EXPECT_EQ(framework->GetActiveSheet(), nullptr);
    EXPECT_FALSE(Vantor::Reference::DiagramFramework::HasActiveSheet());
    Vantor::Reference::DiagramFramework::Reset();
    EXPECT_EQ(framework->GetActiveSheet(), sheet);
    // Counts the three calls made through the framework; HasActiveSheet reads the state without
    // adding to the count.
    EXPECT_EQ(HostCalls::Of("Framework::GetActiveSheet"), 3u);
}

TEST(WorkPart, StartsOpenAndFollowsItsSetUp) {
    using Vantor::Reference::WorkPart;
    EXPECT_NE(Vantor::Part::Context::GetCoreWorkPartTag(), 0u);
    EXPECT_EQ(Vantor::Part::Context::GetCoreWorkPartTag(), WorkPart::DefaultTag);
    // Zero is passed through like any other tag and is not replaced by the default.
    WorkPart::SetTag(0);
    EXPECT_EQ(Vantor::Part::Context::GetCoreWorkPartTag(), 0u);
    WorkPart::SetTag(77);
    EXPECT_EQ(Vantor::Part::Context::GetCoreWorkPartTag(), 77u);
    WorkPart::Reset();
    EXPECT_EQ(WorkPart::Tag(), WorkPart::DefaultTag);
    // Four reads through the part context; WorkPart::Tag() above is not among them.
    EXPECT_EQ(HostCalls::Of("Part::Context::GetCoreWorkPartTag"), 4u);
}

TEST(ReuseLibraryNavigatorService, RecordsEveryListAndKnowsTheServersObjects) {
    using Record = Vantor::Reference::ReuseLibraryNavigatorService;
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(SymbolsHostTests::ManagedSnapshot);
    const auto service = ServiceFactory::GetReuseLibraryNavigatorService();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ServiceFactory::GetReuseLibraryNavigatorService(), service);

    EXPECT_TRUE(service->ProcessObjectList({DatabaseIdentifier("ICO-PUMP-1")}));
    EXPECT_TRUE(service->ProcessObjectList({}));
    // One null and one unknown identifier: the call fails, yet the list is still recorded below
    // with both entries as they were given.
    EXPECT_FALSE(service->ProcessObjectList({DatabaseIdentifier(), DatabaseIdentifier("X")}));
    // The list that follows succeeded above, so the mode is the only thing that can make it fail
    // now.
    Vantor::Reference::HostApplication::SetManagedMode(false);
    EXPECT_FALSE(service->ProcessObjectList({DatabaseIdentifier("ICO-PUMP-1")}))
        << "without a managed server nothing is prepared";

    const auto& lists = Record::ProcessedLists();
    // Two successes and two failures: recording does not depend on the outcome.
    ASSERT_EQ(lists.size(), 4u);
    EXPECT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].GetText(), "ICO-PUMP-1");
    EXPECT_TRUE(lists[1].empty());
    ASSERT_EQ(lists[2].size(), 2u);
    EXPECT_TRUE(lists[2][0].IsNull());
    EXPECT_EQ(lists[2][1].GetText(), "X");
    EXPECT_EQ(HostCalls::Of("IReuseLibraryNavigatorService::ProcessObjectList"), 4u);
    Record::Reset();
    EXPECT_TRUE(Record::ProcessedLists().empty());
}

}  // namespace

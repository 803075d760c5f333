// The routing side's specification node in the navigator: there once its rules are
// registered and while the navigator is shown, with one member view item of the object
// model that an application retitles and whose tree text it sets through the item's handle;
// and the navigator's records of expansions and refreshed nodes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/navigator/ReuseNavigator.h"
#include "host/navigator/ReuseSpecificationRules.h"
#include "host/objectmodel/OM.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Navigator.h"
#include "host/reference/ObjectModel.h"
#include "host/reusecore/ReuseCore.h"

namespace {

using testing::ElementsAre;
using Vantor::Reference::HostCalls;
using Vantor::Reference::Navigator;
using Vantor::Reference::ObjectModel;
using Vantor::RoutingUI::ReuseSpecificationRules;
using Vantor::RoutingUI::ReuseSpecMemberViewItemClassId;
using Vantor::RoutingUI::ReuseSpecRootNode;
using Vantor::RoutingUI::TreeHandle;

// A shown navigator alone gives no node, and neither does registration alone once the navigator is
// hidden. Requests answered with null are counted too: one before registering, one after, one
// while hidden, one when shown again and one after Reset make the five at the end, which also
// means the count has to start at zero.
TEST(RoutingRootNode, AppearsOnceTheRulesAreRegisteredAndWhileTheNavigatorIsShown) {
    EXPECT_EQ(ReuseSpecificationRules::GetRoutingRootNode(), nullptr);
    ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    ReuseSpecRootNode* node = ReuseSpecificationRules::GetRoutingRootNode();
    ASSERT_NE(node, nullptr);

    // Hiding leaves the registration in place, so showing the navigator again is enough to get the
    // node back without registering a second time.
    Navigator::SetShown(false);
    EXPECT_EQ(ReuseSpecificationRules::GetRoutingRootNode(), nullptr);
    Navigator::SetShown(true);
    EXPECT_EQ(ReuseSpecificationRules::GetRoutingRootNode(), node) << "the same node again";
    EXPECT_EQ(node->GetMemberViewItem(), node->GetMemberViewItem());

    Navigator::Reset();
    EXPECT_EQ(ReuseSpecificationRules::GetRoutingRootNode(), nullptr) << "registrations forgotten";
    EXPECT_EQ(HostCalls::Of("ReuseSpecificationRules::GetRoutingRootNode"), 5u);
}

TEST(RoutingRootNode, TheMemberViewItemIsOfTheMemberViewClassUnlessSetOtherwise) {
    ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    const Vantor::OM::Object* item =
        ReuseSpecificationRules::GetRoutingRootNode()->GetMemberViewItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->classId, ReuseSpecMemberViewItemClassId);
    EXPECT_EQ(item->flags, 0u);
    EXPECT_EQ(item->title, nullptr);

    // The pointer obtained earlier is read again after each change, so the class is changed on the
    // existing item and not by making a new one. The derived spec item class still passes the
    // subclass check; the root item class does not, which gives a test the means to present an
    // item of the wrong kind.
    Navigator::SetMemberViewItemClass(ObjectModel::ReuseSpecMemberViewSpecItemClass);
    EXPECT_TRUE(Vantor::OM::IsSubClass(item->classId, ReuseSpecMemberViewItemClassId));
    Navigator::SetMemberViewItemClass(ObjectModel::ReuseSpecRootItemClass);
    EXPECT_FALSE(Vantor::OM::IsSubClass(item->classId, ReuseSpecMemberViewItemClassId));
}

// The steps an application takes to retitle the item, as the host's objects see them.
TEST(RoutingRootNode, RetitlingLogsTheItemReplacesItsTitleAndSetsTheTreeTextAtItsHandle) {
    ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    ReuseSpecRootNode* node = ReuseSpecificationRules::GetRoutingRootNode();
    Vantor::OM::Object* item = node->GetMemberViewItem();
    // Baseline for the two string checks below: one more string while the item has a title, and
    // none left over after Reset.
    const std::size_t stringsBefore = ObjectModel::LiveStrings();

    for (const char* title : {"Schematic Specifications (CS150)", "Schematic Specifications (A)"}) {
        // The flag is what keeps the count at 1. In the first round it is clear and the item is
        // logged; in the second it is set already and the call is skipped. OM__log itself would
        // count again.
        if ((item->flags & Vantor::OM::LoggedFlag) == 0) {
            Vantor::OM::OM__log(item);
        }
        // The new title is in place before the old one is deleted, so the item never points at a
        // released string. In the first round previous is null, which the delete function accepts;
        // in the second it is the CS150 title, leaving one live string from two creations.
        Vantor::OM::Utf8String* previous = item->title;
        item->title = OM_create_utf8_string(title);
        OM__delete_utf8_string(previous);
        EXPECT_EQ(Navigator::MemberViewItemTitle(), title);
    }
    EXPECT_EQ(Navigator::MemberViewItemLogs(), 1) << "logged once, then the flag was set";
    EXPECT_EQ(ObjectModel::LiveStrings(), stringsBefore + 1) << "the old title was released";

    const TreeHandle handle = node->GetTreeHandle();
    EXPECT_EQ(handle.item, item);
    EXPECT_EQ(handle.part, 0u);
    // Text is taken when the handle names the member view item and part 0 and the text is not
    // null. Each of these four calls breaks one of those conditions, so the tree text is still
    // empty before the matching call. The tree text is also separate from the title, which was set
    // above without changing it.
    Vantor::OM::Object stranger;
    node->SetItemText(TreeHandle{&stranger, 0}, "another item");
    node->SetItemText(TreeHandle{handle.item, 1}, "another part of the row");
    node->SetItemText(TreeHandle{}, "no item");
    node->SetItemText(handle, nullptr);
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "");
    node->SetItemText(handle, "Schematic Specifications (A)");
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "Schematic Specifications (A)");

    // The title belongs to the item once assigned, so Reset releases it and the test must not
    // delete it as well. The item itself stays readable through the old pointer, with its flags
    // cleared and its log count back at zero.
    Navigator::Reset();
    EXPECT_EQ(ObjectModel::LiveStrings(), stringsBefore) << "the item's title went with it";
    EXPECT_EQ(Navigator::MemberViewItemTitle(), "");
    EXPECT_EQ(Navigator::MemberViewItemTreeText(), "");
    EXPECT_EQ(Navigator::MemberViewItemLogs(), 0);
    EXPECT_EQ(item->flags, 0u);
}

// Both kinds of expansion go into one list, so their relative order is kept: classification,
// native, classification. The classification flag tells which of a record's fields are meaningful.
TEST(NavigatorRecords, ExpansionsAndRefreshedNodesAreRecordedInOrder) {
    REUSONAV_ExpandClassificationLibrary("ROOT", "VALVES", "GATE-1", true, 2);
    REUSONAV_ExpandNativeLibrary("/lib", "/lib/valves/gate.xml|BODY", false, 7);
    REUSONAV_ExpandClassificationLibrary("ROOT", "", "", false, 2);
    REUSO_refresh_classification_node("VALVES");
    REUSO_refresh_classification_node("");

    const auto& expansions = Navigator::Expansions();
    // Stops the test here on a wrong size, since the lines below index the list.
    ASSERT_EQ(expansions.size(), 3u);
    EXPECT_TRUE(expansions[0].classification);
    EXPECT_THAT((std::vector<std::string>{expansions[0].rootClassId, expansions[0].classId,
                                          expansions[0].objectId}),
                ElementsAre("ROOT", "VALVES", "GATE-1"));
    EXPECT_TRUE(expansions[0].select);
    EXPECT_EQ(expansions[0].mode, 2);
    EXPECT_FALSE(expansions[1].classification);
    EXPECT_EQ(expansions[1].libraryDir, "/lib");
    EXPECT_EQ(expansions[1].file, "/lib/valves/gate.xml|BODY");
    EXPECT_FALSE(expansions[1].select);
    EXPECT_EQ(expansions[1].mode, 7);
    // Empty ids are recorded as given and not dropped, both for an expansion and for a refreshed
    // node. A test can therefore tell a call with an empty id from no call.
    EXPECT_EQ(expansions[2].classId, "");
    EXPECT_THAT(Navigator::RefreshedNodes(), ElementsAre("VALVES", ""));
    EXPECT_TRUE(Navigator::FilterRuns().empty()) << "an expansion filters nothing";

    Navigator::Reset();
    EXPECT_TRUE(Navigator::Expansions().empty());
    EXPECT_TRUE(Navigator::RefreshedNodes().empty());
}

}  // namespace

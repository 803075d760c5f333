// The reference navigator: one current navigator whose run-filter flag a null argument
// reaches, a host that shows none, and the record of application changes and rule
// registrations.

#include <gtest/gtest.h>

#include <vector>

#include "host/navigator/ReuseNavigator.h"
#include "host/navigator/ReuseSpecificationRules.h"
#include "host/reference/Navigator.h"

namespace {

using Vantor::Reference::Navigator;
using Vantor::RoutingUI::ReuseSpecificationRules;

// Writes the run-filter flag by one route and reads it by another: the REUSONAV functions with
// null or the current pointer, and the static methods of Navigator. Both must therefore work on
// the same state. Hiding the navigator takes away the current pointer but not the flag, whereas
// Navigator::Reset brings back the starting state. The tests count on beginning from that state.
TEST(Navigator, NullStandsForTheOneCurrentNavigator) {
    Vantor::ToolingUI::REUSONAVNav* current = REUSONAV__get_current_navigator();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(REUSONAV__get_current_navigator(), current);
    EXPECT_FALSE(REUSONAV_get_run_filter_flag(nullptr)) << "off at start";

    REUSONAV_set_run_filter_flag(true, nullptr);
    EXPECT_TRUE(REUSONAV_get_run_filter_flag(current));
    EXPECT_TRUE(Navigator::RunFilterFlag());
    REUSONAV_set_run_filter_flag(false, current);
    EXPECT_FALSE(REUSONAV_get_run_filter_flag(nullptr));
}

TEST(Navigator, WithoutANavigatorTheFlagIsOffAndCannotBeSet) {
    Navigator::SetRunFilterFlag(true);
    Navigator::SetShown(false);
    EXPECT_EQ(REUSONAV__get_current_navigator(), nullptr);
    EXPECT_FALSE(REUSONAV_get_run_filter_flag(nullptr));
    // Tries to switch off a flag that is on. Were the call to reach the hidden navigator, the last
    // check would read false.
    REUSONAV_set_run_filter_flag(false, nullptr);

    Navigator::SetShown(true);
    EXPECT_TRUE(REUSONAV_get_run_filter_flag(nullptr)) << "the hidden navigator kept its flag";
}

TEST(Navigator, RecordsApplicationChangesInOrderAndRuleRegistrations) {
    REUSONAV_on_application_change(7);
    REUSONAV_on_application_change(3);
    // The repeated 7 shows that equal changes are not merged.
    REUSONAV_on_application_change(7);
    EXPECT_EQ(Navigator::ApplicationChanges(), (std::vector<int>{7, 3, 7}));

    EXPECT_EQ(Navigator::RulesRegistrations(), 0);
    ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    EXPECT_EQ(Navigator::RulesRegistrations(), 2);

    // Moves away from the defaults first, so that the checks after Reset can tell a restored state
    // from an untouched one.
    Navigator::SetShown(false);
    Navigator::SetRunFilterFlag(true);
    Navigator::Reset();
    EXPECT_TRUE(Navigator::ApplicationChanges().empty());
    EXPECT_EQ(Navigator::RulesRegistrations(), 0);
    EXPECT_NE(REUSONAV__get_current_navigator(), nullptr);
    EXPECT_FALSE(REUSONAV_get_run_filter_flag(nullptr));
}

}  // namespace

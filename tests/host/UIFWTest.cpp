// The user-interface framework: one framework for the process, and every error
// and message display recorded in the order it happened.

#include <gtest/gtest.h>

#include "host/reference/Diagnostics.h"
#include "host/uifw/UIFW.h"

namespace {

using Vantor::Reference::Diagnostics;
using Vantor::Reference::Display;

// Drives the framework through its global accessor and reads the results back from the static
// Diagnostics list. That list is shared by the process, so the recording test clears it before its
// first call and again at the end. In between it mixes two errors with two messages, so that the
// order of the entries can be checked across both kinds.
TEST(UIFW, AskUifwGivesTheSameFrameworkEveryTime) {
    Vantor::UIFW::UserInterfaceFramework* first = UIFW_ask_uifw();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(UIFW_ask_uifw(), first);
}

TEST(UIFW, DisplaysAreRecordedInOrderWithKindCodeTextAndFlag) {
    Diagnostics::Clear();
    auto* uifw = UIFW_ask_uifw();
    uifw->DisplayError(70055009, "The schematic reuse library could not be activated.", true);
    uifw->DisplayMessage("Validation: 2 classes unknown", false);
    uifw->DisplayError(4720008, "Configuration file /x does not exist.", false);
    // Split in two because e is a hexadecimal digit and would otherwise be read as part of the
    // \x9F escape.
    uifw->DisplayMessage(
        "Stra\xC3\x9F"
        "e",
        true);

    const auto& displays = Diagnostics::Displays();
    // Fatal, since the checks below index entries 0 to 3.
    ASSERT_EQ(displays.size(), 4u);
    EXPECT_EQ(displays[0].kind, Display::Kind::Error);
    EXPECT_EQ(displays[0].code, 70055009);
    EXPECT_EQ(displays[0].text, "The schematic reuse library could not be activated.");
    EXPECT_TRUE(displays[0].flag);

    EXPECT_EQ(displays[1].kind, Display::Kind::Message);
    // DisplayMessage takes no code, so its entry holds 0.
    EXPECT_EQ(displays[1].code, 0);
    EXPECT_EQ(displays[1].text, "Validation: 2 classes unknown");
    EXPECT_FALSE(displays[1].flag);

    EXPECT_EQ(displays[2].kind, Display::Kind::Error);
    EXPECT_EQ(displays[2].code, 4720008);
    EXPECT_EQ(displays[2].text, "Configuration file /x does not exist.");
    EXPECT_FALSE(displays[2].flag);

    EXPECT_EQ(displays[3].kind, Display::Kind::Message);
    EXPECT_EQ(displays[3].text,
              "Stra\xC3\x9F"
              "e");
    EXPECT_TRUE(displays[3].flag);

    Diagnostics::Clear();
    EXPECT_TRUE(Diagnostics::Displays().empty());
}

}  // namespace

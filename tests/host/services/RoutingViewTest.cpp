// The routing application's view record and current view: initialisation writes only the
// routing application's mark, leaving the application's fields to the application, and
// only an initialised record becomes current.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/memory/SM.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/RoutingView.h"
#include "host/routing/ApplicationView.h"

namespace {

using Vantor::Reference::Diagnostics;
using Vantor::Reference::RoutingView;

// Allocates view records as zeroed blocks of ROUTE_application_view_size bytes and inspects them
// by byte offset through RoutingView. A record has to pass through ROUTE_init_application_view
// before ROUTE_set_current_app_view accepts it; otherwise Diagnostics records an assertion and the
// current view stays as it was. Null is accepted when setting the current view, where it clears
// it, but is reported when initialising.
ROUTE_application_view_s* NewRecord() {
    return static_cast<ROUTE_application_view_s*>(
        SM_calloc_persistent(1, ROUTE_application_view_size));
}

TEST(RoutingView, InitialisationWritesTheMarkAndLeavesEveryOtherByte) {
    ROUTE_application_view_s* view = NewRecord();
    EXPECT_FALSE(RoutingView::IsInitialised(view));
    ROUTE_init_application_view(view);
    EXPECT_TRUE(RoutingView::IsInitialised(view));
    EXPECT_EQ(RoutingView::UnsignedAt(view, 0), RoutingView::ViewMark);
    // The mark takes bytes 0 to 3 and the record's size bytes 4 to 7, so the scan below starts at
    // 8.
    EXPECT_EQ(RoutingView::UnsignedAt(view, 4), ROUTE_application_view_size);

    const auto* bytes = reinterpret_cast<const unsigned char*>(view);
    std::size_t changedBeyondTheMark = 0;
    for (std::size_t offset = 8; offset < ROUTE_application_view_size; ++offset) {
        // Adds one for each byte that is not zero; this works because the block came zeroed from
        // the allocator.
        changedBeyondTheMark += bytes[offset] != 0;
    }
    EXPECT_EQ(changedBeyondTheMark, 0u) << "the name at 8, the integers at 16600 and 16604 "
                                           "and the block at 16608 are the application's";
}

TEST(RoutingView, ReadsTheApplicationsFieldsAtTheirOffsets) {
    ROUTE_application_view_s* view = NewRecord();
    ROUTE_init_application_view(view);
    auto* bytes = reinterpret_cast<unsigned char*>(view);
    const char* name = SM_string_copy_persistent("Flowra");
    const std::int32_t one = 1;
    void* block = SM_calloc_persistent(1, 1024);
    // Copies the pointer itself into the record, not the text, so the string has to outlive the
    // reads below.
    std::memcpy(bytes + 8, &name, sizeof name);
    std::memcpy(bytes + 16604, &one, sizeof one);
    std::memcpy(bytes + 16608, &block, sizeof block);

    EXPECT_STREQ(RoutingView::TextAt(view, 8), "Flowra");
    // Nothing wrote to 16600, so it still holds the allocator's zero; a write at 16604 that began
    // too low would show here.
    EXPECT_EQ(RoutingView::IntegerAt(view, 16600), 0);
    EXPECT_EQ(RoutingView::IntegerAt(view, 16604), 1);
    EXPECT_EQ(RoutingView::PointerAt(view, 16608), block);
    EXPECT_TRUE(RoutingView::IsInitialised(view)) << "the fields do not disturb the mark";
}

TEST(RoutingView, CurrentViewIsTheLastOneSetAndNullClearsIt) {
    EXPECT_EQ(ROUTE_ask_current_app_view(), nullptr);
    ROUTE_application_view_s* first = NewRecord();
    ROUTE_application_view_s* second = NewRecord();
    ROUTE_init_application_view(first);
    ROUTE_init_application_view(second);

    ROUTE_set_current_app_view(first);
    EXPECT_EQ(ROUTE_ask_current_app_view(), first);
    ROUTE_set_current_app_view(second);
    EXPECT_EQ(ROUTE_ask_current_app_view(), second);
    ROUTE_set_current_app_view(nullptr);
    EXPECT_EQ(ROUTE_ask_current_app_view(), nullptr);
    // The history keeps the null as an entry of its own.
    EXPECT_EQ(RoutingView::History(),
              (std::vector<ROUTE_application_view_s*>{first, second, nullptr}));
    // Clearing with null is ordinary use and is not reported.
    EXPECT_TRUE(Diagnostics::Assertions().empty());
}

TEST(RoutingView, AnUninitialisedRecordIsReportedAndNotMadeCurrent) {
    ROUTE_application_view_s* initialised = NewRecord();
    ROUTE_init_application_view(initialised);
    ROUTE_set_current_app_view(initialised);

    ROUTE_set_current_app_view(NewRecord());
    // The refused record leaves the earlier view current instead of clearing it.
    EXPECT_EQ(ROUTE_ask_current_app_view(), initialised);
    ROUTE_init_application_view(nullptr);
    // One assertion comes from the refused record and one from the null. ASSERT stops the test
    // here if there are fewer, since the next line reads the first element.
    ASSERT_EQ(Diagnostics::Assertions().size(), 2u);
    EXPECT_NE(Diagnostics::Assertions()[0].message.find("not initialised"), std::string::npos);
}

}  // namespace

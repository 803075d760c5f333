// The host's call counters: each service counts itself under its own name, and
// the counters sum and reset.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/application/APP.h"
#include "host/environment/ENV.h"
#include "host/error/ERROR.h"
#include "host/files/CFI.h"
#include "host/memory/CppMemory.h"
#include "host/memory/SM.h"
#include "host/preferences/PMAN.h"
#include "host/reference/HostCalls.h"
#include "host/system/L10N.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "host/text/STR.h"
#include "host/uifw/UIFW.h"

namespace {

using Vantor::Reference::HostCalls;

// Calls that free what they were handed, so that they run clean under the leak checker.
void FreeOutput(int (*call)(const char*, int, char**), const char* path, int type) {
    // Starting from null means SM_free receives null, which it accepts, if the call leaves the
    // output unset.
    char* out = nullptr;
    call(path, type, &out);
    SM_free(out);
}

// Pairs a counter name with a closure that calls that service exactly once. The closure runs twice
// per row, so it must be repeatable. Any helper service it also calls, such as SM_free, has to
// count under a different name, or the expected 1 and 2 would be wrong.
struct CountedCall {
    const char* name;
    std::function<void()> call;
};

// Reads each counter by name instead of the total, because several closures also call a second
// service to release what they got. The SM_string_copy row, for example, raises the SM_free
// counter as well.
TEST(HostCalls, EveryServiceCountsItselfUnderItsOwnName) {
    const CountedCall calls[] = {
        {"CFI_ask_file_exist", [] { CFI_ask_file_exist("/nonexistent"); }},
        {"CFI_ask_directory_exist", [] { CFI_ask_directory_exist("/"); }},
        {"CFI_merge_filespec",
         [] {
             char* out = nullptr;
             CFI_merge_filespec("/lib", "v", 181, &out);
             SM_free(out);
         }},
        {"CFI_get_file_type", [] { CFI_get_file_type("a.xml"); }},
        {"CFI_remove_extension", [] { FreeOutput(&CFI_remove_extension, "a.xml", 181); }},
        {"CFI_add_extension", [] { FreeOutput(&CFI_add_extension, "a", 181); }},
        {"CFI_ask_temporary_directory", [] { CFI_ask_temporary_directory(); }},
        {"PMAN_is_known_default", [] { PMAN_is_known_default("x"); }},
        {"PMAN_ask_int", [] { PMAN_ask_int("x"); }},
        {"PMAN_get_string", [] { PMAN_get_string("x"); }},
        {"ENV_set_variable", [] { ENV_set_variable("REUSO_HOST_COUNTED", "1"); }},
        {"SM_string_copy", [] { SM_free(SM_string_copy("x")); }},
        {"SM_free", [] { SM_free(nullptr); }},
        {"SM_calloc", [] { SM_free(SM_calloc(1, 1)); }},
        {"SM_calloc_persistent", [] { SM_calloc_persistent(1, 1); }},
        {"SM_string_copy_persistent", [] { SM_string_copy_persistent("x"); }},
        {"CppMemory::allocate",
         [] { Vantor::Memory::CppMemory::deallocate(Vantor::Memory::CppMemory::allocate(1)); }},
        {"CppMemory::deallocate", [] { Vantor::Memory::CppMemory::deallocate(nullptr); }},
        {"STR_snprintf",
         [] {
             // Four bytes are enough for "1" and its terminator, so nothing is cut.
             char buffer[4];
             STR_snprintf(buffer, sizeof buffer, "%d", 1);
         }},
        {"APP_ask_current_app_name", [] { APP_ask_current_app_name(); }},
        {"APP_get_id", [] { APP_get_id("PID"); }},
        {"RTENV_ask_brixmanager_active", [] { RTENV_ask_brixmanager_active(); }},
        {"UIFW_ask_uifw", [] { UIFW_ask_uifw(); }},
        {"UIFW::DisplayError",
         [] {
             // Being static, the framework object is built on the first run of the closure and
             // reused on the second, so both runs count against the same object.
             static Vantor::UIFW::UserInterfaceFramework framework;
             framework.DisplayError(1, "e", true);
         }},
        {"UIFW::DisplayMessage",
         [] {
             static Vantor::UIFW::UserInterfaceFramework framework;
             framework.DisplayMessage("m", false);
         }},
        {"ERROR_decode", [] { ERROR_decode(1); }},
        {"ERROR_assertion_failed", [] { ERROR_assertion_failed("f.cpp", 1, "m"); }},
        {"ERROR_raise",
         [] {
             // The raise leaves by an exception, which is caught here so that the loop can go on
             // to its checks. The count has to be taken before the throw, otherwise the counter
             // would still read 0.
             try {
                 ERROR_raise("f.cpp", 1, 1);
             } catch (const Vantor::Error::Exception&) {
             }
         }},
        {"ERROR_raise_fatal",
         [] {
             try {
                 ERROR_raise_fatal("f.cpp", 1, 1);
             } catch (const Vantor::Error::Exception&) {
             }
         }},
        {"L10N::Localize", [] { Vantor::System::L10N::Localize("f", "i", "d", "", nullptr); }},
        {"L10N::LibraryRegistrant::LibraryRegistrant",
         [] { Vantor::System::L10N::LibraryRegistrant registrant("libcounted"); }},
        {"LibraryCallbackRegistrant::GetInterfaceInternal",
         [] { Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal("l", "t"); }},
    };
    // Every row starts from cleared counters, so rows cannot affect each other. The second call
    // shows that the service counts each time and not just on first use: the counter goes from 0
    // to 1 to 2.
    for (const auto& counted : calls) {
        HostCalls::Reset();
        counted.call();
        EXPECT_EQ(HostCalls::Of(counted.name), 1u) << counted.name;
        counted.call();
        EXPECT_EQ(HostCalls::Of(counted.name), 2u) << counted.name;
    }
}

// Both constructor forms, with and without a library name, count under one name, so two objects
// give 2. The inner scope ends before the checks so that both destructors have run by then.
TEST(HostCalls, RegistrantCountsConstructionAndDestruction) {
    HostCalls::Reset();
    int object = 0;
    {
        const Vantor::System::LibraryCallbackRegistrant explicitLibrary("liba", "I", &object);
        const Vantor::System::LibraryCallbackRegistrant implicitLibrary("I", &object);
    }
    EXPECT_EQ(HostCalls::Of("LibraryCallbackRegistrant::LibraryCallbackRegistrant"), 2u);
    EXPECT_EQ(HostCalls::Of("LibraryCallbackRegistrant::~LibraryCallbackRegistrant"), 2u);
}

TEST(HostCalls, TotalSumsTheCountersAndResetClearsThem) {
    HostCalls::Reset();
    EXPECT_EQ(HostCalls::Total(), 0u);
    EXPECT_TRUE(HostCalls::Snapshot().empty());

    CFI_ask_file_exist("/nonexistent");
    CFI_ask_file_exist("/nonexistent");
    PMAN_get_string("Schematic_DefaultDiscipline");
    // One statement, two counts: fetching the framework counts UIFW_ask_uifw, and the call on it
    // counts UIFW::DisplayError.
    UIFW_ask_uifw()->DisplayError(70055009, "failed", true);
    EXPECT_EQ(HostCalls::Of("CFI_ask_file_exist"), 2u);
    EXPECT_EQ(HostCalls::Of("PMAN_get_string"), 1u);
    EXPECT_EQ(HostCalls::Of("UIFW_ask_uifw"), 1u);
    EXPECT_EQ(HostCalls::Of("UIFW::DisplayError"), 1u);
    // Asking for a name that was not counted gives 0 and adds no entry; the snapshot size of 4
    // below would otherwise be larger.
    EXPECT_EQ(HostCalls::Of("CFI_ask_directory_exist"), 0u) << "a function never called";
    EXPECT_EQ(HostCalls::Of("no such function"), 0u);
    // Two file checks, one preference read, one framework fetch and one displayed error make 5
    // calls, spread over 4 names.
    EXPECT_EQ(HostCalls::Total(), 5u);

    const auto snapshot = HostCalls::Snapshot();
    EXPECT_EQ(snapshot.size(), 4u);
    EXPECT_EQ(snapshot.at("CFI_ask_file_exist"), 2u);

    // A reset leaves the snapshot empty; names counted before do not stay in it with a value of 0.
    HostCalls::Reset();
    EXPECT_EQ(HostCalls::Of("CFI_ask_file_exist"), 0u);
    EXPECT_EQ(HostCalls::Total(), 0u);
    EXPECT_TRUE(HostCalls::Snapshot().empty());
    CFI_get_file_type("a.png");
    EXPECT_EQ(HostCalls::Total(), 1u) << "counting goes on after a reset";
}

// Count receives a pointer, while Of and Snapshot work by text. The test covers both sides of
// that: equal texts at different addresses must add up, and thousands of different texts must not
// mix.
TEST(HostCalls, ANameCountsAsOneFunctionAtEveryAddressAndManyNamesStayApart) {
    HostCalls::Reset();
    // Two arrays with one text: two addresses, one function.
    static const char first[] = "Reference::CountedTwice";
    static const char second[] = "Reference::CountedTwice";
    // With one shared address the next three counts would prove nothing about comparing by text,
    // so the test stops here in that case.
    ASSERT_NE(static_cast<const void*>(first), static_cast<const void*>(second));
    HostCalls::Count(first);
    HostCalls::Count(second);
    HostCalls::Count(first);
    EXPECT_EQ(HostCalls::Of("Reference::CountedTwice"), 3u);

    // More names than the counters' first table holds, each counted as often as its number.
    // Kept for the process: a counted name must outlive its counting.
    static std::vector<std::string> names;
    // All names are added before the first c_str() pointer is handed out, because a growing vector
    // may move its strings and leave earlier pointers dangling.
    for (int i = 0; i < 3000; ++i) {
        names.push_back("Reference::Function" + std::to_string(i));
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Name i is counted i % 3 + 1 times: names 0, 1 and 2 get 1, 2 and 3 counts, and name 3
        // starts again at 1. Neighbours therefore differ, so a count that lands on the wrong name
        // shows up.
        for (std::size_t call = 0; call <= i % 3; ++call) {
            HostCalls::Count(names[i].c_str());
        }
    }
    // The 3 stands for the counts of the twice-stored name above. The 3000 names add 1000 groups
    // of 1 + 2 + 3, which is 6000, so the total comes to 6003.
    std::uint64_t expectedTotal = 3;
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_EQ(HostCalls::Of(names[i]), i % 3 + 1) << names[i];
        expectedTotal += i % 3 + 1;
    }
    EXPECT_EQ(HostCalls::Total(), expectedTotal);
    // The extra entry is the twice-stored name, which must appear once although it was counted
    // from two addresses.
    EXPECT_EQ(HostCalls::Snapshot().size(), names.size() + 1);

    HostCalls::Reset();
    HostCalls::Count(second);
    HostCalls::Count(names.back().c_str());
    EXPECT_EQ(HostCalls::Snapshot(), (std::map<std::string, std::uint64_t>{
                                         {"Reference::CountedTwice", 1}, {names.back(), 1}}))
        << "an address seen before the reset counts again from 0";
}

}  // namespace

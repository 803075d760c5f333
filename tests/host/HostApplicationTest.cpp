// The host's application services: the current application, numeric ids of
// application names, managed mode and the task environment the user works in.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "host/application/APP.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/uiapp/UI_APP.h"

namespace {

using Vantor::Reference::HostApplication;

// Checks that the host's application queries answer from state set through HostApplication: the
// current name, the managed flag, the symbol designer flag and the unavailable flag. Tests change
// that state with the setters and read it back through the APP, RTENV and UI_APP calls. The task
// environment id is compared with ids from APP_get_id, so both must number names alike. The tests
// also read the starting values, so they need state that nothing earlier in the process has
// changed.
TEST(HostApplication, CurrentAppNameFollowsTheSetUp) {
    EXPECT_EQ(APP_ask_current_app_name(), HostApplication::DefaultApplicationName);
    HostApplication::SetCurrentApplicationName("PID");
    EXPECT_EQ(APP_ask_current_app_name(), "PID");
    HostApplication::SetCurrentApplicationName("MODELING");
    EXPECT_EQ(APP_ask_current_app_name(), "MODELING");
}

// The list holds both "PID" and "pid", so ids must tell letter case apart.
TEST(HostApplication, GetIdIsStablePerNameDistinctAcrossNamesAndNeverZero) {
    const char* names[] = {"SCHEMATIC", "PID", "MODELING", "pid", "DRAFTING"};
    std::map<std::string, int> firstIds;
    std::set<int> ids;
    for (const char* name : names) {
        const int id = APP_get_id(name);
        EXPECT_NE(id, 0) << name;
        firstIds[name] = id;
        ids.insert(id);
    }
    // A set drops duplicates, so five names give five entries only when no id repeats.
    EXPECT_EQ(ids.size(), std::size(names)) << "two names share an id";
    for (const char* name : names) {
        const std::string sameText = name;  // the same name in other storage
        EXPECT_EQ(APP_get_id(sameText.c_str()), firstIds[name]) << name;
    }
    // Zero is the answer for no name, which is why a real name must not get it.
    EXPECT_EQ(APP_get_id(nullptr), 0);
    EXPECT_EQ(APP_get_id(""), 0);
}

TEST(HostApplication, ManagedModeFollowsTheSetUp) {
    EXPECT_FALSE(RTENV_ask_brixmanager_active()) << "the host starts in native mode";
    HostApplication::SetManagedMode(true);
    EXPECT_TRUE(RTENV_ask_brixmanager_active());
    HostApplication::SetManagedMode(false);
    EXPECT_FALSE(RTENV_ask_brixmanager_active());
}

TEST(HostApplication, TaskEnvironmentIsTheSymbolDesignerWhileTheUserIsInItElseTheCurrentApp) {
    const int designer = APP_get_id(HostApplication::SymbolDesignerApplicationName);
    EXPECT_EQ(UI_APP_ask_task_environment_id(),
              APP_get_id(HostApplication::DefaultApplicationName));
    HostApplication::SetCurrentApplicationName("PID");
    EXPECT_EQ(UI_APP_ask_task_environment_id(), APP_get_id("PID"));
    EXPECT_NE(UI_APP_ask_task_environment_id(), designer);

    HostApplication::SetInSymbolDesigner(true);
    EXPECT_TRUE(HostApplication::InSymbolDesigner());
    EXPECT_EQ(UI_APP_ask_task_environment_id(), designer);
    // The designer flag is consulted ahead of availability, so the id stays the designer's here
    // and turns 0 only once the flag is cleared below.
    HostApplication::SetCurrentApplicationUnavailable(true);
    EXPECT_EQ(UI_APP_ask_task_environment_id(), designer);
    HostApplication::SetInSymbolDesigner(false);
    EXPECT_EQ(UI_APP_ask_task_environment_id(), 0) << "no session, no task environment";
    HostApplication::SetCurrentApplicationUnavailable(false);
    // The session is available again, so this 0 comes from the empty name alone, as with
    // APP_get_id("").
    HostApplication::SetCurrentApplicationName("");
    EXPECT_EQ(UI_APP_ask_task_environment_id(), 0);

    // The calls above were counted too, so the counters are cleared to isolate a single call.
    Vantor::Reference::HostCalls::Reset();
    UI_APP_ask_task_environment_id();
    EXPECT_EQ(Vantor::Reference::HostCalls::Of("UI_APP_ask_task_environment_id"), 1u);
    EXPECT_EQ(Vantor::Reference::HostCalls::Total(), 1u) << "the ids are the host's own reads";
}

}  // namespace

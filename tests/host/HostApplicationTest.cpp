// The host's application services: the current application, numeric ids of
// application names, and managed mode.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "host/application/APP.h"
#include "host/reference/HostApplication.h"

namespace {

using Vantor::Reference::HostApplication;

TEST(HostApplication, CurrentAppNameFollowsTheSetUp) {
    EXPECT_EQ(APP_ask_current_app_name(), HostApplication::DefaultApplicationName);
    HostApplication::SetCurrentApplicationName("PID");
    EXPECT_EQ(APP_ask_current_app_name(), "PID");
    HostApplication::SetCurrentApplicationName("MODELING");
    EXPECT_EQ(APP_ask_current_app_name(), "MODELING");
}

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
    EXPECT_EQ(ids.size(), std::size(names)) << "two names share an id";
    for (const char* name : names) {
        const std::string sameText = name;  // the same name in other storage
        EXPECT_EQ(APP_get_id(sameText.c_str()), firstIds[name]) << name;
    }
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

}  // namespace

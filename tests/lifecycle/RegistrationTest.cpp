// Registration with the host's two registries, activation around use, and the
// routing application-view record.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/application/APP.h"
#include "host/error/Exception.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Navigator.h"
#include "host/reference/Preferences.h"
#include "host/reference/RoutingDatabase.h"
#include "host/reference/RoutingView.h"
#include "host/reference/SymbolDesigner.h"
#include "host/reference/UndoLog.h"
#include "host/reusecore/ReuseCore.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "schematicreuso/no/ind/SchematicReuso_RoutingAppView.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"
#include "support/TempTree.h"

namespace {

using testing::ElementsAre;
using Vantor::UString;
using Vantor::Reference::HostCalls;
using Vantor::Reference::RoutingView;
using Vantor::Reference::SymbolDesigner;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::SchematicReuso::Application;
using Vantor::SchematicReuso::routingAppView;
using Vantor::SchematicReuso::SchematicApp;

// Opens what the tests set up directly.
class TestApplication : public Application {
public:
    using Application::classificationRootId;
    using Application::defaultSpecification;
    using Application::savedSpecificationName;
};

// Switches the host to managed mode and loads the snapshot that holds the server's data. Call it
// before the registration or activation under test, since those look at the mode and the data
// while they run.
void UseManagedServer() {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    Vantor::Reference::ManagedServer::LoadSnapshot(std::string(REUSO_FIXTURES_DIR) +
                                                   "/lifecycle/server.json");
}

// GoogleTest builds the fixture anew for each test, so both registries start empty and an entry
// found in them comes from the test itself.
class Registration : public testing::Test {
protected:
    // Keyed by application name; the value is the application seen through its
    // DiagrammingReuso::IApplication base.
    Vantor::DiagrammingReuso::ApplicationRegistry navigatorRegistry;
    // The same key, but the value points to the CavelReuso::IApplication base of the same object,
    // so the two pointers can hold different addresses.
    Vantor::CavelReuso::ApplicationRegistry routingRegistry;
};

TEST_F(Registration, FirstRegistrationReadsTheConfigurationAndASecondReadsNothing) {
    ReusoTest::TempTree tree;
    // The files and the settings that name them must be in place before RegisterApplication,
    // because the configuration is read there. The library file is named by an environment
    // variable, the other file by a host preference.
    const std::string libraryFile = tree.Write("library.xml", "<LibraryConfiguration/>");
    ::setenv("SCHEMATIC_LIBRARY_CONFIG_FILE", libraryFile.c_str(), 1);
    Vantor::Reference::Preferences::SetString(
        "Schematic_Library_ConfigurationFile_WIN",
        tree.Write("plant.xml", "<DiagrammingConfiguration/>"));
    SchematicApp* app = SchematicApp::GetInstance();
    app->RegisterApplication(&navigatorRegistry, &routingRegistry);

    const UString name = app->GetAppName();
    ASSERT_EQ(navigatorRegistry.count(name), 1u);
    // The cast selects the base that this registry stores, so the comparison also shows that the
    // right side of the object was entered.
    EXPECT_EQ(navigatorRegistry.at(name),
              static_cast<Vantor::DiagrammingReuso::IApplication*>(app));
    EXPECT_EQ(routingRegistry.at(name), static_cast<Vantor::CavelReuso::IApplication*>(app));
    EXPECT_EQ(app->GetConfiguration().libraryConfigFile, libraryFile);
    // The file that was found is passed on to the host as well, under the application's name.
    EXPECT_EQ(REUSO_get_register_application_lbf_file(name), libraryFile);
    // ElementsAre with one element allows exactly one announcement, carrying the id the host gives
    // this name.
    EXPECT_THAT(Vantor::Reference::Navigator::ApplicationChanges(),
                ElementsAre(APP_get_id(name.utf8_str())));

    // Counting starts again here, so the total covers the second registration alone. Zero means it
    // stopped before asking the host for a preference or announcing a change.
    HostCalls::Reset();
    app->RegisterApplication(&navigatorRegistry, &routingRegistry);
    EXPECT_EQ(HostCalls::Total(), 0u) << "a second registration asked the host";
    EXPECT_EQ(navigatorRegistry.size(), 1u);
    EXPECT_EQ(routingRegistry.size(), 1u);
}

// Two separate reasons to leave the host's table alone, each tried with an application of its own
// name so that the entries do not meet.
TEST_F(Registration, LibraryFileIsNotRegisteredWhenNoneWasFoundOrOneIsRegistered) {
    TestApplication unconfigured;
    unconfigured.SetAppName("UNCONFIGURED");
    unconfigured.RegisterApplication(&navigatorRegistry, &routingRegistry);
    EXPECT_EQ(HostCalls::Of("REUSO_add_register_application_lbf_file"), 0u);

    ReusoTest::TempTree tree;
    ::setenv("SCHEMATIC_LIBRARY_CONFIG_FILE", tree.Write("mine.xml", "x").c_str(), 1);
    // Entered before the application registers, so the host already has a file for this name. That
    // entry must win over mine.xml.
    REUSO_add_register_application_lbf_file("REGISTERED", "/elsewhere/theirs.xml");
    TestApplication registered;
    registered.SetAppName("REGISTERED");
    // Gives this application a library file of its own, so that the entry already there, and not a
    // missing file, is what keeps mine.xml out.
    registered.SetEnvironmentVariable("LIBRARY_CONFIG_FILE", "$SCHEMATIC_LIBRARY_CONFIG_FILE");
    registered.RegisterApplication(&navigatorRegistry, &routingRegistry);
    EXPECT_EQ(REUSO_get_register_application_lbf_file("REGISTERED"), "/elsewhere/theirs.xml");
    // Neither registration added a library file, and neither announced a change, unlike the first
    // registration in the test above.
    EXPECT_TRUE(Vantor::Reference::Navigator::ApplicationChanges().empty());
}

TEST_F(Registration, UnregisteringClearsTheRoutingViewAndTheRunFilterFlag) {
    TestApplication app;
    app.SetAppName("PID");
    app.RegisterApplication(&navigatorRegistry, &routingRegistry);
    // The address of a plain int serves as a view that is not null. It is there to be replaced by
    // null and must not be read as a view.
    int someView = 0;
    RoutingView::SetCurrent(reinterpret_cast<ROUTE_application_view_s*>(&someView));
    Vantor::Reference::Navigator::SetRunFilterFlag(true);

    app.UnregisterApplication(&navigatorRegistry, &routingRegistry);
    EXPECT_TRUE(navigatorRegistry.empty());
    EXPECT_TRUE(routingRegistry.empty());
    EXPECT_EQ(RoutingView::Current(), nullptr);
    EXPECT_FALSE(Vantor::Reference::Navigator::RunFilterFlag());

    // The second call finds no entry under the name and has to stop before it touches the current
    // view, which might by then be another application's.
    HostCalls::Reset();
    app.UnregisterApplication(&navigatorRegistry, &routingRegistry);
    EXPECT_EQ(HostCalls::Of("ROUTE_set_current_app_view"), 0u) << "not registered: nothing";
}

// The singleton and a plain application are activated and deactivated under one set of call
// counts, so the loop at the end covers all four calls.
TEST(Activation, NativeModeCallsNoRoutingServiceButAttachesTheDesigner) {
    // The designer has to be there before Activate, which is where the application attaches itself
    // as a listener.
    SymbolDesigner::Install();
    SchematicApp* app = SchematicApp::GetInstance();
    // Calls go through the base that the navigator's registry holds, the way a caller that has
    // only the registry entry would make them.
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *app;
    HostCalls::Reset();
    EXPECT_TRUE(navigatorSide.Activate());
    // ASSERT, because the lines below index the first listener.
    ASSERT_EQ(SymbolDesigner::Listeners().size(), 1u);
    EXPECT_EQ(SymbolDesigner::Listeners()[0].listener,
              static_cast<Vantor::DiagrammingLibAuthor::IEventListener*>(app));
    EXPECT_EQ(SymbolDesigner::Listeners()[0].kind, 2);
    EXPECT_TRUE(navigatorSide.Deactivate());
    EXPECT_TRUE(SymbolDesigner::Listeners().empty());

    TestApplication plain;
    Vantor::DiagrammingReuso::IApplication& plainSide = plain;
    EXPECT_TRUE(plainSide.Activate());
    EXPECT_TRUE(plainSide.Deactivate());
    // rfind with position 0 can match at the start alone, so a result other than npos means the
    // name begins with ROUTE_. The find below it matches anywhere in the name.
    for (const auto& [function, calls] : HostCalls::Snapshot()) {
        EXPECT_EQ(function.rfind("ROUTE_", 0), std::string::npos) << function;
        EXPECT_EQ(function.find("ReuseLibraryDatabase"), std::string::npos) << function;
    }
    EXPECT_EQ(routingAppView, nullptr);
}

TEST(Activation, WithoutASymbolDesignerTheApplicationStillActivates) {
    SymbolDesigner::Uninstall();
    UseManagedServer();
    SchematicApp* app = SchematicApp::GetInstance();
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *app;
    EXPECT_TRUE(navigatorSide.Activate());
    EXPECT_TRUE(navigatorSide.Deactivate());
    // The return values above would not reveal a failure, since Activate also returns true after
    // an error it has shown; the empty list of displays is the real check.
    EXPECT_TRUE(Vantor::Reference::Diagnostics::Displays().empty());
}

// Follows one view through a first activation, a repeat, and a return after another view took
// over. Each stage starts from the state the one before it left, so their order matters.
TEST(Activation, ManagedActivationInstallsOneViewAndCarriesTheSpecificationAcross) {
    UseManagedServer();
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    TestApplication app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;

    ASSERT_TRUE(navigatorSide.Activate());
    // Kept to compare with later: the same address after further activations shows that no second
    // record was built.
    ROUTE_application_view_s* view = routingAppView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(RoutingView::Current(), view);
    EXPECT_EQ(Vantor::Reference::Navigator::RulesRegistrations(), 1);
    ASSERT_EQ(Vantor::Reference::UndoLog::Records().size(), 1u);
    EXPECT_EQ(Vantor::Reference::UndoLog::Records()[0].address, &routingAppView);
    // The undo record holds what routingAppView contained before it was set: eight zero bytes, the
    // null pointer on a 64-bit platform.
    EXPECT_EQ(Vantor::Reference::UndoLog::Records()[0].bytes, std::vector<unsigned char>(8, 0));

    // Still current: the second activation stops there.
    ASSERT_TRUE(navigatorSide.Activate());
    EXPECT_EQ(routingAppView, view);
    EXPECT_EQ(Vantor::Reference::Navigator::RulesRegistrations(), 1);

    // Deactivate remembers the specification that is current at that moment, so CS150 has to be
    // set before it.
    database->SetCurrentSpecification("CS150");
    ASSERT_TRUE(navigatorSide.Deactivate());
    EXPECT_EQ(app.savedSpecificationName, "CS150");
    // Another view takes over and the specification moves to SS300. Without the change of view the
    // next activation would stop early, as the repeat above did, and CS150 would not come back.
    int otherView = 0;
    RoutingView::SetCurrent(reinterpret_cast<ROUTE_application_view_s*>(&otherView));
    database->SetCurrentSpecification("SS300");

    ASSERT_TRUE(navigatorSide.Activate());
    EXPECT_EQ(RoutingView::Current(), view) << "the record is reused";
    EXPECT_EQ(database->GetSpecificationName(), "CS150");
    // One registration from the first activation, none from the repeat, and one more now that the
    // view had to be made current again.
    EXPECT_EQ(Vantor::Reference::Navigator::RulesRegistrations(), 2);
}

TEST(Activation, NothingIsRestoredWhenNothingWasRememberedOrTheViewIsStillCurrent) {
    UseManagedServer();
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    TestApplication app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    database->SetCurrentSpecification("SS300");
    // Clears the counts after the test's own SetCurrentSpecification, so that a count other than 0
    // below can come from Activate alone.
    HostCalls::Reset();
    ASSERT_TRUE(navigatorSide.Activate());
    EXPECT_EQ(database->GetSpecificationName(), "SS300") << "empty remembered name";
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::SetCurrentSpecification"), 0u)
        << "the empty name is not asked for";

    // Here CS150 is remembered, but no other view becomes current before the next Activate, so
    // that call stops before the restoring step and SS300 stays.
    database->SetCurrentSpecification("CS150");
    navigatorSide.Deactivate();
    database->SetCurrentSpecification("SS300");
    navigatorSide.Activate();
    EXPECT_EQ(database->GetSpecificationName(), "SS300") << "the view was still current";

    // Remembered and current already: another view was current, and nothing is asked.
    navigatorSide.Deactivate();
    // The Deactivate above remembered SS300, which is also still the current name. With the view
    // lost, activation makes it current again but has no name to change.
    int otherView = 0;
    RoutingView::SetCurrent(reinterpret_cast<ROUTE_application_view_s*>(&otherView));
    HostCalls::Reset();
    navigatorSide.Activate();
    EXPECT_EQ(RoutingView::Current(), routingAppView);
    EXPECT_EQ(HostCalls::Of("ReuseLibraryDatabase::SetCurrentSpecification"), 0u);
}

// For SchematicApp managed mode is not enough: without a root it builds no view and still returns
// true. The plain TestApplication has no such condition, as the tests above activate it with no
// root set.
TEST(Activation, SchematicAppUsesTheRoutingSideOnlyWithAClassificationRoot) {
    UseManagedServer();
    Vantor::DiagrammingReuso::IApplication& navigatorSide = *SchematicApp::GetInstance();
    EXPECT_TRUE(navigatorSide.Activate());
    EXPECT_EQ(routingAppView, nullptr) << "no classification root configured";
}

// Reads the record by raw byte offset, so a field that is moved, resized or reordered fails here
// even though the code still compiles.
TEST(RoutingAppView, RecordHoldsTheDocumentedFieldsAtTheirOffsets) {
    TestApplication app;
    app.classificationRootId = "PID_ROOT";
    app.defaultSpecification = "CS150";
    const ROUTE_application_view_s* view = app.CreateRoutingAppView();
    // Changed after the record was built. That PID_ROOT is still read below shows that the record
    // keeps its own copy and does not point into the application's string.
    app.classificationRootId = "CHANGED_LATER";

    ASSERT_TRUE(RoutingView::IsInitialised(view));
    EXPECT_STREQ(RoutingView::TextAt(view, 8), "Flowra");
    EXPECT_EQ(RoutingView::IntegerAt(view, 16600), 0);
    EXPECT_EQ(RoutingView::IntegerAt(view, 16604), 1);
    // The pointer at 16608 leads to a second block. ASSERT, because all the reads below go through
    // it.
    const void* block = RoutingView::PointerAt(view, 16608);
    ASSERT_NE(block, nullptr);
    // The name lies in the block itself from byte 0, so the block is read directly as characters.
    EXPECT_STREQ(static_cast<const char*>(block), "Piping");
    EXPECT_STREQ(RoutingView::TextAt(block, 440), "PID_ROOT");
    EXPECT_STREQ(RoutingView::TextAt(block, 488), "CS150");
    // Texts with nothing to say must be empty strings and not null pointers, so both are checked
    // at each offset.
    for (std::size_t offset : {400, 480, 496, 504, 512}) {
        ASSERT_NE(RoutingView::TextAt(block, offset), nullptr) << offset;
        EXPECT_STREQ(RoutingView::TextAt(block, offset), "") << offset;
    }
    // Untouched bytes of the name buffer stay zero.
    const auto* bytes = static_cast<const unsigned char*>(block);
    // "Piping" and its closing zero fill bytes 0 to 6, so the check runs from byte 7 to 399; the
    // next field starts at 400.
    EXPECT_TRUE(std::all_of(bytes + 7, bytes + 400, [](unsigned char b) { return b == 0; }));
}

}  // namespace

namespace {

TEST(Activation, AFailureIsShownAsActivationFailedAndTheNextActivationBuildsANewRecord) {
    UseManagedServer();
    TestApplication app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // The failure is spent on one view change, so the second Activate below succeeds without
    // anything being reset.
    RoutingView::FailNextViewChange(70055008);

    // True even though it failed: the error reaches the user through a display, not through the
    // return value.
    EXPECT_TRUE(navigatorSide.Activate());
    EXPECT_EQ(routingAppView, nullptr);
    const auto& displays = Vantor::Reference::Diagnostics::Displays();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].kind, Vantor::Reference::Display::Kind::Error);
    // The code shown is 70055009, not the 70055008 the view change failed with: activation reports
    // an error of its own in place of the cause.
    EXPECT_EQ(displays[0].code, 70055009);
    EXPECT_TRUE(displays[0].flag);

    EXPECT_TRUE(navigatorSide.Activate());
    // Because the failure left the pointer null, this activation starts from nothing and builds a
    // record, where a pointer left over would have been reused.
    ASSERT_NE(routingAppView, nullptr);
    EXPECT_EQ(RoutingView::Current(), routingAppView);
}

}  // namespace

namespace {

// Takes the whole path: preferences name the configuration, registration reads it, and activation
// builds the record from what was read. The settings therefore have to come before
// RegisterApplication.
TEST(Activation, TheSchematicAppInstallsOneViewWithItsRootDisciplineAndSpecification) {
    // The tree also supplies the folder for TMPDIR, so temporary files that follow that variable
    // land in it.
    ReusoTest::TempTree tree;
    ::setenv("TMPDIR", tree.Folder("host-tmp").c_str(), 1);
    UseManagedServer();
    using Vantor::Reference::Preferences;
    Preferences::SetInt("Schematic_Library_ConfigurationFile_Rules", 0);
    Preferences::SetString("Schematic_Library_ConfigurationFile_Quarn", "@DB/CFG-LIFE/A");
    Preferences::SetString("PID_DefaultSpecification", "SS300");
    SchematicApp& app = *SchematicApp::GetInstance();
    // Local registries are enough: registration is called for the configuration it reads, and
    // nothing looks in them afterwards.
    Vantor::DiagrammingReuso::ApplicationRegistry navigatorRegistry;
    Vantor::CavelReuso::ApplicationRegistry routingRegistry;
    app.RegisterApplication(&navigatorRegistry, &routingRegistry);
    // ASSERT, because without a root this application builds no view and the checks below would
    // fail for that reason.
    ASSERT_EQ(app.GetClassificationRootId(), "PID_ROOT");
    Vantor::Reference::Diagnostics::Clear();  // what reading the configuration showed

    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    ASSERT_TRUE(navigatorSide.Activate());
    ASSERT_NE(routingAppView, nullptr);
    EXPECT_EQ(RoutingView::Current(), routingAppView);
    const void* block = RoutingView::PointerAt(routingAppView, 16608);
    EXPECT_STREQ(static_cast<const char*>(block), "Piping");
    EXPECT_STREQ(RoutingView::TextAt(block, 440), "PID_ROOT");
    // SS300 comes from the PID_DefaultSpecification preference set above, not from a specification
    // made current in the database.
    EXPECT_STREQ(RoutingView::TextAt(block, 488), "SS300");
    EXPECT_EQ(Vantor::Reference::UndoLog::Records().size(), 1u);
    EXPECT_EQ(Vantor::Reference::Navigator::RulesRegistrations(), 1);
    EXPECT_TRUE(Vantor::Reference::Diagnostics::Displays().empty());
}

TEST(Activation, ReadingTheCurrentSpecificationIsPartOfActivation) {
    UseManagedServer();
    TestApplication app;  // nothing remembered: the current name is read all the same
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // A failed read of the name is treated like a failed view change: the record is dropped,
    // 70055009 is shown and Activate returns true.
    Vantor::Reference::RoutingDatabase::FailNextSpecificationNameRead(70055008);
    EXPECT_TRUE(navigatorSide.Activate());
    EXPECT_EQ(routingAppView, nullptr);
    ASSERT_EQ(Vantor::Reference::Diagnostics::Displays().size(), 1u);
    EXPECT_EQ(Vantor::Reference::Diagnostics::Displays()[0].code, 70055009);
}

TEST(Activation, AnErrorThatMustBePassedOnIsRethrownAndLeavesNoRecord) {
    UseManagedServer();
    TestApplication app;
    Vantor::DiagrammingReuso::IApplication& navigatorSide = app;
    // The second argument marks the error as one to pass on. The same code without it is caught
    // and shown in the failure test above.
    RoutingView::FailNextViewChange(70055008, true);
    EXPECT_THROW(navigatorSide.Activate(), Vantor::Error::Exception);
    // The record is dropped before the exception leaves Activate, so a later activation would not
    // find a half-installed one.
    EXPECT_EQ(routingAppView, nullptr);
    // The caller gets the exception in place of a display, so the error is not reported twice.
    EXPECT_TRUE(Vantor::Reference::Diagnostics::Displays().empty());
}

}  // namespace

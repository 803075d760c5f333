// The application singleton and the exported interface.

#include <gtest/gtest.h>

#include <cstdlib>
#include <typeinfo>

#include "host/error/Exception.h"
#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

namespace {

using Vantor::UString;
using Vantor::Reference::HostCalls;
using Vantor::SchematicReuso::ILibSchematicReusoInterface;
using Vantor::SchematicReuso::SchematicApp;

ILibSchematicReusoInterface& ExportedInterface() {
    // The interface is looked up by library name and type name, as another library would do it. It
    // comes back as an untyped pointer, so the cast must name the very type whose name was asked
    // for.
    void* found = Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal(
        "libschematicreuso", typeid(ILibSchematicReusoInterface).name());
    EXPECT_NE(found, nullptr);
    return *static_cast<ILibSchematicReusoInterface*>(found);
}

TEST(SchematicApp, FirstCallCreatesItWithTheHostsCurrentApplicationName) {
    // Must come before the first access to the singleton in this process, because the name is read
    // at creation and kept.
    Vantor::Reference::HostApplication::SetCurrentApplicationName("PLANT_SCHEMATIC");
    SchematicApp* app = ExportedInterface().GetApplication();
    // Changed after creation, so that an application which asked the host on each call would be
    // caught.
    Vantor::Reference::HostApplication::SetCurrentApplicationName("SOMETHING_ELSE");

    EXPECT_EQ(ExportedInterface().GetApplication(), app);
    EXPECT_EQ(SchematicApp::GetInstance(), app);
    EXPECT_EQ(app->GetAppName(), "PLANT_SCHEMATIC");
    EXPECT_EQ(app->GetAppDisplayName(), "Schematic");
    // No reset precedes this, so the count runs from process start: three accesses to the
    // singleton led to one question to the host.
    EXPECT_EQ(HostCalls::Of("APP_ask_current_app_name"), 1u);
}

TEST(SchematicApp, EnvironmentTableHoldsTheTwoLibraryReferencesAndLeavesTheProcessAlone) {
    ::unsetenv("LIBRARY_CONFIG_FILE");
    ::unsetenv("LIBRARY_DIR");
    const SchematicApp* app = SchematicApp::GetInstance();
    // The values are references to other variables and are stored unexpanded, dollar sign
    // included.
    const Vantor::UStringNoCaseMap expected = {
        {"LIBRARY_CONFIG_FILE", "$SCHEMATIC_LIBRARY_CONFIG_FILE"},
        {"LIBRARY_DIR", "$SCHEMATIC_LIBRARY_DIR"},
    };
    EXPECT_EQ(app->GetEnvironmentVariables(), expected);
    // Both variables were removed from the process before the application was used, so finding
    // either here would mean that the application had exported its table.
    EXPECT_EQ(std::getenv("LIBRARY_CONFIG_FILE"), nullptr);
    EXPECT_EQ(std::getenv("LIBRARY_DIR"), nullptr);
    EXPECT_EQ(HostCalls::Of("ENV_set_variable"), 0u);
}

TEST(SchematicApp, GenericTeeIsEmptyBeforeRegistration) {
    EXPECT_EQ(ExportedInterface().GetGenericTeeSymbolId(), "");
}

TEST(ExportedInterface, FindConnectionLineTypeOfEmptyTextTouchesNothing) {
    HostCalls::Reset();
    EXPECT_EQ(ExportedInterface().FindConnectionLineType(""), "");
    // Creating the singleton asks the host for the application name, so in a process that has none
    // yet a count of 0 shows that the empty text was answered without it.
    EXPECT_EQ(HostCalls::Of("APP_ask_current_app_name"), 0u) << "the singleton was created";
}

TEST(ExportedInterface, ConnectionLineTypesComeFromTheApplicationsOwnAnswer) {
    // Without a configuration there is no discipline and no line type; the host's default
    // answer is never asked for.
    HostCalls::Reset();
    EXPECT_TRUE(ExportedInterface().GetConnectionLineTypes("Piping").empty());
    EXPECT_EQ(ExportedInterface().FindConnectionLineType("Process"), "");
    EXPECT_EQ(HostCalls::Of("CavelReuso::IApplication::GetConnectionLineTypes"), 0u);
}

}  // namespace

namespace {

TEST(SchematicApp, FailedCreationKeepsNothingAndTheNextCallTriesAgain) {
    // Creation needs the application name, so this makes it fail. The test needs a process without
    // a singleton, as an existing one would simply be returned.
    Vantor::Reference::HostApplication::SetCurrentApplicationUnavailable(true);
    EXPECT_THROW(ExportedInterface().GetApplication(), Vantor::Error::Exception);
    // The second failure shows that the first left no half-made object behind to be handed out.
    EXPECT_THROW(SchematicApp::GetInstance(), Vantor::Error::Exception);

    Vantor::Reference::HostApplication::SetCurrentApplicationUnavailable(false);
    // Set before the next access, as the successful attempt reads the name then and keeps it.
    Vantor::Reference::HostApplication::SetCurrentApplicationName("SCHEMATIC");
    SchematicApp* app = ExportedInterface().GetApplication();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(app->GetAppName(), "SCHEMATIC");
    EXPECT_EQ(SchematicApp::GetInstance(), app);
}

}  // namespace

namespace {

TEST(SchematicApp, AlwaysOffersPipeSpecifications) {
    const Vantor::DiagrammingReuso::IApplication& navigatorSide = *SchematicApp::GetInstance();
    // No specification is set up in this test; the answer is yes all the same.
    EXPECT_TRUE(navigatorSide.IsSpecificationAvailable());
}

}  // namespace

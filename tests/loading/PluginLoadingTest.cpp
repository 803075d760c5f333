// Loads the plug-in the way the host does and finds its interface through the
// library-callback registry.

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include "host/reference/HostApplication.h"
#include "host/reference/Localisation.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

#if defined(REUSO_SANITIZED)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using Vantor::SchematicReuso::ILibSchematicReusoInterface;
using Vantor::System::LibraryCallbackRegistrant;

// Opens the plug-in with dlopen and follows what loading and unloading leave in
// LibraryCallbackRegistrant. This lookup, by library name and interface type name, gives null
// while the plug-in is out, so the first test uses it before the load, after it and after dlclose.
// The registry outlives a single test, so each test closes its handle.
void* RegisteredInterface() {
    return LibraryCallbackRegistrant::GetInterfaceInternal(
        "libschematicreuso", typeid(ILibSchematicReusoInterface).name());
}

TEST(PluginLoading, RegistersOnLoadHandsOutOneApplicationAndWithdrawsOnUnload) {
    // Set before the load because the application takes its name from here, as GetAppName shows
    // below.
    Vantor::Reference::HostApplication::SetCurrentApplicationName("SCHEMATIC_LOADED");
    ASSERT_EQ(RegisteredInterface(), nullptr);

    // RTLD_NOW resolves all functions at once, so a missing one fails here and not at its first
    // call.
    void* handle = ::dlopen(REUSO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();

    auto* interface = static_cast<ILibSchematicReusoInterface*>(RegisteredInterface());
    ASSERT_NE(interface, nullptr);
    EXPECT_THAT(Vantor::Reference::Localisation::DeclaredLibraries(),
                testing::Contains("libschematicreuso"));

    Vantor::SchematicReuso::SchematicApp* first = interface->GetApplication();
    Vantor::SchematicReuso::SchematicApp* second = interface->GetApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    const Vantor::CavelReuso::IApplication& routingSide = *first;
    EXPECT_EQ(routingSide.GetAppName(), "SCHEMATIC_LOADED");
    EXPECT_EQ(routingSide.GetAppDisplayName(), "Schematic");

#if defined(REUSO_SANITIZED)
    // The singleton is abandoned at unload by design; it is not a leak.
    __lsan_ignore_object(first);
#endif
    ASSERT_EQ(::dlclose(handle), 0);
    EXPECT_EQ(RegisteredInterface(), nullptr);
    // RTLD_NOLOAD loads nothing and gives a handle only when the library is still in memory, so
    // null shows that it is gone.
    EXPECT_EQ(::dlopen(REUSO_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr)
        << "the plug-in stayed loaded after dlclose";
}

TEST(PluginLoading, NothingButTheRegistrationsHappensAtLoad) {
    void* handle = ::dlopen(REUSO_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << ::dlerror();
    const auto registrations = LibraryCallbackRegistrant::Registrations();
    ASSERT_EQ(registrations.size(), 1u);
    EXPECT_EQ(registrations[0].libraryName, "libschematicreuso");
    EXPECT_EQ(registrations[0].interfaceTypeName, typeid(ILibSchematicReusoInterface).name());
    ASSERT_EQ(::dlclose(handle), 0);
}

}  // namespace

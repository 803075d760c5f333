// The library-callback registry: registrations by library and interface type
// name, their withdrawal, reloaded libraries, and the library name that a
// registering module is known by.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/system/LibraryCallbackRegistrant.h"

namespace {

using Vantor::System::LibraryCallbackRegistrant;

// Checks the registry that maps a library name and an interface type name to an object pointer. A
// LibraryCallbackRegistrant adds its entry when constructed and withdraws it when destroyed, so
// the tests steer the registry through scopes and std::optional resets, then ask it through this
// helper. For equal names the newest live entry answers. The registry is shared by the whole
// process, so sizes are compared with an earlier reading or a lower bound.
void* Lookup(const char* library, const char* type) {
    return LibraryCallbackRegistrant::GetInterfaceInternal(library, type);
}

// Both entries share a library and differ in type, so a lookup that ignored either name would
// return the wrong object or a non-null one. A null for either name finds nothing.
TEST(LibraryRegistry, LookupMatchesLibraryAndTypeName) {
    int alpha = 0;
    int beta = 0;
    const LibraryCallbackRegistrant first("libalpha", "IAlpha", &alpha);
    const LibraryCallbackRegistrant second("libalpha", "IBeta", &beta);
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), &alpha);
    EXPECT_EQ(Lookup("libalpha", "IBeta"), &beta);
    EXPECT_EQ(Lookup("libbeta", "IAlpha"), nullptr);
    EXPECT_EQ(Lookup("libalpha", "IGamma"), nullptr);
    EXPECT_EQ(Lookup("LIBALPHA", "IAlpha"), nullptr) << "names are exact";
    EXPECT_EQ(Lookup(nullptr, "IAlpha"), nullptr);
    EXPECT_EQ(Lookup("libalpha", nullptr), nullptr);

    const auto registrations = LibraryCallbackRegistrant::Registrations();
    // Entries from elsewhere in the process may be present, so only a minimum is required. New
    // entries go to the end, which makes back() the second registrant.
    ASSERT_GE(registrations.size(), 2u);
    const auto& last = registrations.back();
    EXPECT_EQ(last.libraryName, "libalpha");
    EXPECT_EQ(last.interfaceTypeName, "IBeta");
    EXPECT_EQ(last.interfaceObject, &beta);
}

TEST(LibraryRegistry, DestructorWithdrawsTheRegistration) {
    int object = 0;
    // Taken before the registrant exists, so the checks hold whatever else is registered.
    const auto before = LibraryCallbackRegistrant::Registrations().size();
    {
        const LibraryCallbackRegistrant registrant("libalpha", "IAlpha", &object);
        EXPECT_EQ(Lookup("libalpha", "IAlpha"), &object);
        EXPECT_EQ(LibraryCallbackRegistrant::Registrations().size(), before + 1);
    }
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), nullptr);
    EXPECT_EQ(LibraryCallbackRegistrant::Registrations().size(), before);
}

TEST(LibraryRegistry, NewestRegistrationAnswersAndOlderOnesReturnWhenItGoes) {
    int oldObject = 0;
    int newObject = 0;
    // An optional lets each registrant be destroyed at a chosen moment, independent of scope
    // order. Here the newer goes first, which must uncover the older entry, not leave the pair of
    // names empty.
    auto older = std::make_optional<LibraryCallbackRegistrant>("libalpha", "IAlpha", &oldObject);
    auto newer = std::make_optional<LibraryCallbackRegistrant>("libalpha", "IAlpha", &newObject);
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), &newObject);
    newer.reset();
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), &oldObject);
    older.reset();
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), nullptr);
}

TEST(LibraryRegistry, UnloadingTheOldCopyOfAReloadedLibraryKeepsTheNewOne) {
    // A library loaded again registers before its old copy is unloaded; the old
    // copy's registrant must withdraw its own registration, not the new one.
    int oldObject = 0;
    int newObject = 0;
    auto oldCopy = std::make_optional<LibraryCallbackRegistrant>("libalpha", "IAlpha", &oldObject);
    auto newCopy = std::make_optional<LibraryCallbackRegistrant>("libalpha", "IAlpha", &newObject);
    // The older entry goes while the newer one stands, the reverse of the previous test's order.
    oldCopy.reset();
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), &newObject);
    newCopy.reset();
    EXPECT_EQ(Lookup("libalpha", "IAlpha"), nullptr);
}

struct PathCase {
    const char* path;
    const char* library;
};

// The name is the last path component cut at its ".so", so "/a/b/libx.so.1.2.3" loses the whole
// version tail and gives "libx". A component without ".so", such as "reuso-inspect", is kept
// whole, and an empty path gives an empty name.
TEST(LibraryRegistry, LibraryNameOfPathDropsDirectoryAndSoSuffix) {
    const PathCase cases[] = {
        {"/a/b/libx.so.1", "libx"},
        {"/a/b/libx.so", "libx"},
        {"/a/b/libx.so.1.2.3", "libx"},
        {"libx.so", "libx"},
        {"/opt/host/lib/libschematicreuso.so", "libschematicreuso"},
        {"/lib.so/libx.so", "libx"},  // a directory's ".so" does not count
        {"/usr/bin/reuso-inspect", "reuso-inspect"},
        {"tool", "tool"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LibraryCallbackRegistrant::LibraryNameOfPath(c.path), c.library) << c.path;
    }
}

TEST(LibraryRegistry, ImplicitLibraryIsTheCallingModule) {
    int object = 0;
    // On Linux /proc/self/exe links to the running program. Its path goes through
    // LibraryNameOfPath, so the expected name is formed by the rule tested above.
    const std::string executable = LibraryCallbackRegistrant::LibraryNameOfPath(
        std::filesystem::read_symlink("/proc/self/exe"));
    ASSERT_FALSE(executable.empty());
    {
        // No library name is passed, so the registrant has to work out which module constructed
        // it; here that is the test executable.
        const LibraryCallbackRegistrant registrant("IImplicit", &object);
        EXPECT_EQ(Lookup(executable.c_str(), "IImplicit"), &object) << executable;
        EXPECT_EQ(LibraryCallbackRegistrant::Registrations().back().libraryName, executable);
        EXPECT_EQ(Lookup("libreusohost", "IImplicit"), nullptr)
            << "registered under the library that implements the registrant, not the caller";
    }
    // Withdrawal must also work for an entry whose library name was derived.
    EXPECT_EQ(Lookup(executable.c_str(), "IImplicit"), nullptr);
}

}  // namespace

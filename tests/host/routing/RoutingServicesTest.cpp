// The routing side's services besides the database: the mechanical routing services found
// through the library-callback registry, the routing settings manager, and the listeners
// that hear of a change of the current specification.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/reference/RoutingDatabase.h"
#include "host/routing/MechanicalServiceFactory.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/SettingsManager.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "support/TempTree.h"

namespace {

using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::RoutingDatabase;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::Routing::SettingsManager;
using Vantor::Routing::Mechanical::IServices;
using Vantor::Routing::Mechanical::MechanicalRoutingLibraryName;
using Vantor::Routing::Mechanical::ServiceFactory;
using Vantor::System::LibraryCallbackRegistrant;

// The registry returns an untyped pointer, so the cast is correct only because the type name asked
// for is that of ServiceFactory. Asking for one type and casting to another would go unnoticed.
ServiceFactory* FindFactory() {
    return static_cast<ServiceFactory*>(LibraryCallbackRegistrant::GetInterfaceInternal(
        MechanicalRoutingLibraryName, typeid(ServiceFactory).name()));
}

// Reads the list of registrations instead of calling FindFactory, because a look-up itself enters
// the host's services and would change what is being checked.
bool Registered() {
    for (const auto& registration : LibraryCallbackRegistrant::Registrations()) {
        if (registration.libraryName == MechanicalRoutingLibraryName) {
            return true;
        }
    }
    return false;
}

TEST(MechanicalRoutingServices, AreFoundByLibraryAndTypeNameWithoutSetUp) {
    EXPECT_FALSE(Registered()) << "entered only when first looked for";
    // Spells out the library name where other look-ups use the constant, which ties the constant's
    // value to the name callers pass.
    ServiceFactory* factory =
        static_cast<ServiceFactory*>(LibraryCallbackRegistrant::GetInterfaceInternal(
            "libmechanicalrouting", typeid(ServiceFactory).name()));
    ASSERT_NE(factory, nullptr);
    EXPECT_TRUE(Registered());
    EXPECT_TRUE(RoutingDatabase::MechanicalServicesInstalled());
    // The library name is not enough for a match. The services interface is not registered under
    // its own type and has to be reached through the factory.
    EXPECT_EQ(LibraryCallbackRegistrant::GetInterfaceInternal(MechanicalRoutingLibraryName,
                                                              typeid(IServices).name()),
              nullptr)
        << "only the factory is registered";

    // Leaves the look-ups above out of the counts. Two GetServices calls and one
    // GetCurrentDiscipline call then make up the total of 3.
    HostCalls::Reset();
    IServices* services = factory->GetServices();
    ASSERT_NE(services, nullptr);
    EXPECT_EQ(factory->GetServices(), services);
    EXPECT_EQ(services->GetCurrentDiscipline(), RoutingDatabase::PipingDiscipline)
        << "without a snapshot";
    EXPECT_EQ(HostCalls::Of("Mechanical::ServiceFactory::GetServices"), 2u);
    EXPECT_EQ(HostCalls::Of("Mechanical::IServices::GetCurrentDiscipline"), 1u);
    EXPECT_EQ(HostCalls::Total(), 3u);
}

TEST(MechanicalRoutingServices, AreWithdrawnAndRestored) {
    // This look-up has to come before the size is taken, since it is what enters the services.
    // Without it, the baseline could lack the very entry that is withdrawn next.
    ServiceFactory* factory = FindFactory();
    ASSERT_NE(factory, nullptr);
    const auto registrations = LibraryCallbackRegistrant::Registrations().size();

    // Called twice to show that a repeat does nothing: the size falls by one, not two. Installing
    // twice below likewise adds a single entry, and the same factory comes back.
    RoutingDatabase::SetMechanicalServicesInstalled(false);
    RoutingDatabase::SetMechanicalServicesInstalled(false);
    EXPECT_FALSE(RoutingDatabase::MechanicalServicesInstalled());
    EXPECT_EQ(FindFactory(), nullptr);
    EXPECT_EQ(LibraryCallbackRegistrant::Registrations().size(), registrations - 1);

    RoutingDatabase::SetMechanicalServicesInstalled(true);
    RoutingDatabase::SetMechanicalServicesInstalled(true);
    EXPECT_EQ(FindFactory(), factory);
    EXPECT_EQ(LibraryCallbackRegistrant::Registrations().size(), registrations)
        << "registered once";

    // Reset must bring withdrawn services back as well, or a test that withdraws them would affect
    // those that follow.
    RoutingDatabase::SetMechanicalServicesInstalled(false);
    RoutingDatabase::Reset();
    EXPECT_EQ(FindFactory(), factory);
}

// The newest registration for a pair of names answers first. The host's factory enters itself as
// the oldest even though it is first looked for after own was registered, so a test's factory
// takes precedence whichever came first.
TEST(MechanicalRoutingServices, ARegistrantOfTheSameNamesAnswersInstead) {
    struct OwnFactory : ServiceFactory {
        IServices* GetServices() override { return nullptr; }
    } own;
    // Declared outside the block because it is compared after the registrant has gone.
    ServiceFactory* host = nullptr;
    {
        const LibraryCallbackRegistrant registrant(MechanicalRoutingLibraryName,
                                                   typeid(ServiceFactory).name(), &own);
        EXPECT_EQ(FindFactory(), &own) << "the host's are entered as the oldest";
        host = static_cast<ServiceFactory*>(
            LibraryCallbackRegistrant::Registrations().front().interfaceObject);
    }
    // The registrant's destructor withdrew own, so the look-up falls back to the host's factory.
    // Services that are not null confirm it, since own returns null.
    EXPECT_NE(host, &own);
    EXPECT_EQ(FindFactory(), host);
    ASSERT_NE(host, nullptr);
    EXPECT_NE(host->GetServices(), nullptr);
}

// Withdrawal also works when nothing has been entered yet: the look-up that would normally enter
// the services finds none and leaves the list without them. Installing them again makes the next
// look-up succeed.
TEST(MechanicalRoutingServices, WithdrawnBeforeTheFirstLookUpStayAway) {
    RoutingDatabase::SetMechanicalServicesInstalled(false);
    EXPECT_EQ(FindFactory(), nullptr);
    EXPECT_FALSE(Registered());
    RoutingDatabase::SetMechanicalServicesInstalled(true);
    EXPECT_NE(FindFactory(), nullptr);
}

TEST(MechanicalRoutingServices, TheDisciplineIsTheSetOneElseTheSnapshotsElsePiping) {
    ReusoTest::TempTree tree;
    ManagedServer::LoadSnapshot(
        tree.Write("instrumentation.json",
                   R"({ "serverVersion": [5, 3, 0], "routing": { "currentDiscipline": 2 } })"));
    // One services pointer is used throughout. It works out the discipline at each call, so it
    // follows later loads and resets and need not be fetched again.
    const IServices* services = FindFactory()->GetServices();
    EXPECT_EQ(services->GetCurrentDiscipline(), RoutingDatabase::InstrumentationDiscipline);

    // A value set by hand ranks above the snapshot's and is taken as it is, here 7 instead of the
    // snapshot's 2.
    RoutingDatabase::SetCurrentDiscipline(7);
    EXPECT_EQ(services->GetCurrentDiscipline(), 7);
    ManagedServer::LoadSnapshot(ManagedServerTests::ReplacementSnapshot);
    EXPECT_EQ(services->GetCurrentDiscipline(), 7) << "loading a snapshot keeps the set one";

    // Drops the 7. The snapshot loaded last names no discipline, so the answer falls through to
    // piping, not back to the 2 of the first snapshot.
    RoutingDatabase::Reset();
    EXPECT_EQ(services->GetCurrentDiscipline(), RoutingDatabase::PipingDiscipline)
        << "a snapshot without a current discipline";
    EXPECT_EQ(ManagedServer::CurrentDiscipline(), RoutingDatabase::PipingDiscipline);
}

// The argument does not select anything: 0 and 42 give the same settings object. Its root class is
// empty without a snapshot and is taken from the library snapshot once that is loaded.
TEST(RoutingSettings, EveryPartHasTheSnapshotsLibraryRootClass) {
    SettingsManager& manager = SettingsManager::GetInstance();
    EXPECT_EQ(&SettingsManager::GetInstance(), &manager);
    auto* settings = manager.GetRoutingSettings(0);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(manager.GetRoutingSettings(42), settings);
    EXPECT_EQ(settings->GetLibraryRootClassId(), "") << "without a snapshot";

    ManagedServer::LoadSnapshot(ManagedServerTests::LibrarySnapshot);
    HostCalls::Reset();
    EXPECT_EQ(SettingsManager::GetInstance().GetRoutingSettings(0)->GetLibraryRootClassId(),
              "PID_ROOT");
    EXPECT_EQ(HostCalls::Of("SettingsManager::GetInstance"), 1u);
    EXPECT_EQ(HostCalls::Of("SettingsManager::GetRoutingSettings"), 1u);
    EXPECT_EQ(HostCalls::Of("IRoutingSettings::GetLibraryRootClassId"), 1u);
    EXPECT_EQ(HostCalls::Total(), 3u);
}

// Adds nothing to the library fixture; it gives these tests a suite name of their own.
class SpecificationListeners : public ManagedServerTests::ManagedLibraryTest {};

// Listeners run in the order they were added. An exception from one reaches the caller of
// UpdateSpecificationChanged and keeps the later ones from running, so "third" is never heard.
TEST_F(SpecificationListeners, AListenerThatThrowsEndsTheAnnouncement) {
    std::vector<std::string> heard;
    ManagedServer::AddSpecificationChangedListener([&] { heard.push_back("first"); });
    ManagedServer::AddSpecificationChangedListener([] { throw std::runtime_error("refused"); });
    ManagedServer::AddSpecificationChangedListener([&] { heard.push_back("third"); });
    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    // Choosing a specification announces nothing by itself, or the throwing listener would already
    // end the test here. The announcement is the separate call below.
    ASSERT_TRUE(database->SetCurrentSpecification("CS150"));
    EXPECT_THROW(database->UpdateSpecificationChanged(), std::runtime_error);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});

    // The listeners hold a reference to the local heard, so they must be gone before it is. With
    // none left the announcement does nothing, and heard keeps its single entry.
    ManagedServer::ClearSpecificationChangedListeners();
    EXPECT_NO_THROW(database->UpdateSpecificationChanged());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(database->GetSpecificationName(), "CS150") << "the model is kept";
    EXPECT_EQ(ManagedServer::SnapshotPath(), ManagedServerTests::LibrarySnapshot);
}

}  // namespace

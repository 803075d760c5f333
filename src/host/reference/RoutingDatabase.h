#pragma once
// Set-up of the reference host's routing side beyond the snapshot: the mechanical routing
// services with their current discipline, a database that refuses specification changes,
// and where the native specification files are.
//
// The routing database knows the specifications of the managed-server snapshot's routing
// section followed by those of the native specification folder: the expansion of the host
// preference "Schematic_SpecificationsFolder_WIN", read anew on every request. Each ".xml"
// file there whose root is "Specification" is one specification named by the file name
// without its extension (a name the snapshot already has keeps the snapshot's record).
// routing/SpecificationCatalogue.h gives the file format. Native specifications have no part
// and no reuse tree.
//
// This set-up lives beside the snapshot: ManagedServer::LoadSnapshot and ManagedServer::Clear
// leave it as it is (only the current specification is the model's).

#include <string>

namespace Vantor::Reference {

class RoutingDatabase {
public:
    RoutingDatabase() = delete;

    // The routing side's discipline numbers.
    static constexpr int PipingDiscipline = 1;
    static constexpr int InstrumentationDiscipline = 2;

    // The mechanical routing services are registered from the start, under
    // Routing::Mechanical::MechanicalRoutingLibraryName ("libmechanicalrouting"); a host
    // without them has none. The registration is entered in the registry when the registry
    // is first asked for that library (or when installed here), so it appears in
    // LibraryCallbackRegistrant::Registrations only from then on, as the oldest entry (a
    // registrant of the same names answers instead).
    static void SetMechanicalServicesInstalled(bool installed);
    static bool MechanicalServicesInstalled();
    // The current discipline of the mechanical routing services: the snapshot's
    // routing.currentDiscipline until set here (PipingDiscipline without a snapshot or
    // without that key).
    static void SetCurrentDiscipline(int discipline);

    // While set, ReuseLibraryDatabase::SetCurrentSpecification changes nothing and answers
    // false, as a routing side that cannot load the specification does. Off at the start.
    static void RefuseSpecificationChanges(bool refuse);

    // The next ReuseLibraryDatabase::GetSpecificationName raises the host error code
    // (ERROR_raise, not fatal) instead of answering, as a routing database that cannot read
    // its current specification does; the read after it answers again. 0 withdraws a failure
    // that is pending. The call is counted either way.
    static void FailNextSpecificationNameRead(int code);

    // The folder the native specifications are read from now: the preference's text with
    // its environment references expanded as ReusoUtils::AskFullPathOfEnv does; empty when
    // the preference is not set or is an integer preference.
    static std::string NativeSpecificationsFolder();

    // Services installed, the snapshot's discipline, changes accepted, no failure pending.
    static void Reset();
};

}  // namespace Vantor::Reference

#pragma once
// The host's own entries in the library-callback registry, for the host's own components.
// A component declares its registration during static initialisation; the registry enters
// it the first time it is asked for that library, so that the interface is there from the
// start for anyone who looks, yet nothing is registered or counted before then. Nothing
// here counts a host call.

namespace Vantor::System::HostRegistrations {

// Arranges for install to run once, just before the registry first answers a look-up under
// libraryName (a text that lives as long as the process). Returns true, for use in a static
// initialiser.
bool Declare(const char* libraryName, void (*install)());

// Enters, or withdraws, a registration as a registrant would. An entered registration ranks
// below every registrant's: a library that registers the same names answers instead.
void Add(const char* libraryName, const char* interfaceTypeName, void* interfaceObject);
void Remove(const char* libraryName, const char* interfaceTypeName, void* interfaceObject);

}  // namespace Vantor::System::HostRegistrations

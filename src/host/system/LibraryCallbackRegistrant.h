#pragma once
// The host's library-callback registry. A library makes an interface object
// available to other libraries by keeping a registrant alive for as long as it
// is loaded; other libraries find the object by the registering library's name
// and the interface's run-time type name (typeid(Interface).name()).
//
// The registering library's name is its shared object's file name without the
// directory and without ".so" and what follows: "libschematicreuso" for
// ".../libschematicreuso.so".

#include <string>
#include <vector>

namespace Vantor::System {

class LibraryCallbackRegistrant {
public:
    // Registers the object under the type name for the library whose code calls
    // this constructor.
    LibraryCallbackRegistrant(const char* interfaceTypeName, void* interfaceObject);
    // Registers the object under an explicit library name (the host's own libraries).
    LibraryCallbackRegistrant(const char* libraryName, const char* interfaceTypeName,
                              void* interfaceObject);
    // Withdraws the registration.
    ~LibraryCallbackRegistrant();

    LibraryCallbackRegistrant(const LibraryCallbackRegistrant&) = delete;
    LibraryCallbackRegistrant& operator=(const LibraryCallbackRegistrant&) = delete;

    // The object registered under the library name and type name, or null.
    static void* GetInterfaceInternal(const char* libraryName, const char* interfaceTypeName);

    // The registering library's name for a shared object path (see above).
    static std::string LibraryNameOfPath(const std::string& sharedObjectPath);

    struct Registration {
        std::string libraryName;
        std::string interfaceTypeName;
        void* interfaceObject;
    };
    // Every registration in force, oldest first.
    static std::vector<Registration> Registrations();

private:
    void Register(std::string libraryName, const char* interfaceTypeName, void* interfaceObject);

    std::string libraryName;
    std::string interfaceTypeName;
    void* interfaceObject = nullptr;
};

}  // namespace Vantor::System

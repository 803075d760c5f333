#include "host/system/LibraryCallbackRegistrant.h"

#include <dlfcn.h>

#include <algorithm>
#include <list>
#include <string_view>
#include <vector>

#include "host/reference/HostCalls.h"
#include "host/system/HostRegistrations.h"

namespace Vantor::System {

namespace {

std::list<LibraryCallbackRegistrant::Registration>& Registry() {
    static auto* registry = new std::list<LibraryCallbackRegistrant::Registration>();
    return *registry;
}

struct DeclaredRegistration {
    const char* libraryName;
    void (*install)();
};

// Declarations not entered yet; filled during static initialisation, so built on first use.
std::vector<DeclaredRegistration>& Declared() {
    static auto* declared = new std::vector<DeclaredRegistration>();
    return *declared;
}

// Enters the declared registrations of one library before the registry answers for it.
void InstallDeclared(const char* libraryName) {
    auto& declared = Declared();
    const auto due = std::stable_partition(
        declared.begin(), declared.end(),
        [&](const auto& entry) { return std::string_view(entry.libraryName) != libraryName; });
    const std::vector<DeclaredRegistration> installing(due, declared.end());
    declared.erase(due, declared.end());
    for (const DeclaredRegistration& entry : installing) {
        entry.install();
    }
}

// Withdraws the newest entry of exactly this registration: when a reloaded library registered
// the same names before the old copy goes, the newer registration must stay.
void Withdraw(const std::string& libraryName, const std::string& typeName, const void* object) {
    auto& registry = Registry();
    const auto mine = std::find_if(registry.rbegin(), registry.rend(), [&](const auto& entry) {
        return entry.libraryName == libraryName && entry.interfaceTypeName == typeName &&
               entry.interfaceObject == object;
    });
    if (mine != registry.rend()) {
        registry.erase(std::next(mine).base());
    }
}

std::string LibraryNameOfCode(const void* codeAddress) {
    Dl_info info{};
    if (codeAddress == nullptr || ::dladdr(codeAddress, &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    return LibraryCallbackRegistrant::LibraryNameOfPath(info.dli_fname);
}

}  // namespace

std::string LibraryCallbackRegistrant::LibraryNameOfPath(const std::string& sharedObjectPath) {
    std::string name = sharedObjectPath.substr(sharedObjectPath.find_last_of('/') + 1);
    const std::size_t suffix = name.find(".so");
    if (suffix != std::string::npos) {
        name.resize(suffix);
    }
    return name;
}

LibraryCallbackRegistrant::LibraryCallbackRegistrant(const char* interfaceTypeName,
                                                     void* interfaceObject) {
    Reference::HostCalls::Count<"LibraryCallbackRegistrant::LibraryCallbackRegistrant">();
    // The constructor is not inlined into its caller, so the return address lies
    // in the code of the library that registers.
    Register(LibraryNameOfCode(__builtin_extract_return_addr(__builtin_return_address(0))),
             interfaceTypeName, interfaceObject);
}

LibraryCallbackRegistrant::LibraryCallbackRegistrant(const char* libraryName,
                                                     const char* interfaceTypeName,
                                                     void* interfaceObject) {
    Reference::HostCalls::Count<"LibraryCallbackRegistrant::LibraryCallbackRegistrant">();
    Register(libraryName ? libraryName : "", interfaceTypeName, interfaceObject);
}

void LibraryCallbackRegistrant::Register(std::string library, const char* typeName, void* object) {
    libraryName = std::move(library);
    interfaceTypeName = typeName ? typeName : "";
    interfaceObject = object;
    Registry().push_back({libraryName, interfaceTypeName, object});
}

LibraryCallbackRegistrant::~LibraryCallbackRegistrant() {
    Reference::HostCalls::Count<"LibraryCallbackRegistrant::~LibraryCallbackRegistrant">();
    Withdraw(libraryName, interfaceTypeName, interfaceObject);
}

void* LibraryCallbackRegistrant::GetInterfaceInternal(const char* libraryName,
                                                      const char* interfaceTypeName) {
    Reference::HostCalls::Count<"LibraryCallbackRegistrant::GetInterfaceInternal">();
    if (libraryName == nullptr || interfaceTypeName == nullptr) {
        return nullptr;
    }
    InstallDeclared(libraryName);
    auto& registry = Registry();
    // The newest registration answers, so a library loaded again replaces the old one.
    const auto found = std::find_if(registry.rbegin(), registry.rend(), [&](const auto& entry) {
        return entry.libraryName == libraryName && entry.interfaceTypeName == interfaceTypeName;
    });
    return found == registry.rend() ? nullptr : found->interfaceObject;
}

std::vector<LibraryCallbackRegistrant::Registration> LibraryCallbackRegistrant::Registrations() {
    return {Registry().begin(), Registry().end()};
}

namespace HostRegistrations {

bool Declare(const char* libraryName, void (*install)()) {
    if (libraryName != nullptr && install != nullptr) {
        Declared().push_back({libraryName, install});
    }
    return true;
}

void Add(const char* libraryName, const char* interfaceTypeName, void* interfaceObject) {
    // Oldest of all, as if registered at the start of the process.
    Registry().push_front({libraryName ? libraryName : "",
                           interfaceTypeName ? interfaceTypeName : "", interfaceObject});
}

void Remove(const char* libraryName, const char* interfaceTypeName, void* interfaceObject) {
    Withdraw(libraryName ? libraryName : "", interfaceTypeName ? interfaceTypeName : "",
             interfaceObject);
}

}  // namespace HostRegistrations

}  // namespace Vantor::System

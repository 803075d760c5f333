#include "host/system/LibraryCallbackRegistrant.h"

#include <dlfcn.h>

#include <algorithm>
#include <list>

#include "host/reference/HostCalls.h"

namespace Vantor::System {

namespace {

std::list<LibraryCallbackRegistrant::Registration>& Registry() {
    static auto* registry = new std::list<LibraryCallbackRegistrant::Registration>();
    return *registry;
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
    Reference::HostCalls::Count("LibraryCallbackRegistrant::LibraryCallbackRegistrant");
    // The constructor is not inlined into its caller, so the return address lies
    // in the code of the library that registers.
    Register(LibraryNameOfCode(__builtin_extract_return_addr(__builtin_return_address(0))),
             interfaceTypeName, interfaceObject);
}

LibraryCallbackRegistrant::LibraryCallbackRegistrant(const char* libraryName,
                                                     const char* interfaceTypeName,
                                                     void* interfaceObject) {
    Reference::HostCalls::Count("LibraryCallbackRegistrant::LibraryCallbackRegistrant");
    Register(libraryName ? libraryName : "", interfaceTypeName, interfaceObject);
}

void LibraryCallbackRegistrant::Register(std::string library, const char* typeName, void* object) {
    libraryName = std::move(library);
    interfaceTypeName = typeName ? typeName : "";
    interfaceObject = object;
    Registry().push_back({libraryName, interfaceTypeName, object});
}

LibraryCallbackRegistrant::~LibraryCallbackRegistrant() {
    Reference::HostCalls::Count("LibraryCallbackRegistrant::~LibraryCallbackRegistrant");
    auto& registry = Registry();
    // Withdraw this registrant's own entry: when a reloaded library registered the same
    // names before the old copy goes, the newer registration must stay.
    const auto mine = std::find_if(registry.rbegin(), registry.rend(), [&](const auto& entry) {
        return entry.libraryName == libraryName && entry.interfaceTypeName == interfaceTypeName &&
               entry.interfaceObject == interfaceObject;
    });
    if (mine != registry.rend()) {
        registry.erase(std::next(mine).base());
    }
}

void* LibraryCallbackRegistrant::GetInterfaceInternal(const char* libraryName,
                                                      const char* interfaceTypeName) {
    Reference::HostCalls::Count("LibraryCallbackRegistrant::GetInterfaceInternal");
    if (libraryName == nullptr || interfaceTypeName == nullptr) {
        return nullptr;
    }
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

}  // namespace Vantor::System

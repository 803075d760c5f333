/*
 * Opens a library and returns the interface that the callback registry holds under the given
 * names, turning a failure of either step into a PluginError.
 */
#include "PluginLoader.h"

#include <dlfcn.h>

#include "host/system/LibraryCallbackRegistrant.h"

namespace ReusoInspect {

void* LoadRegisteredInterface(const std::string& path, const std::string& what,
                              const char* libraryName, const char* interfaceTypeName) {
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        throw PluginError("cannot load " + what + ": " + std::string(reason ? reason : path));
    }
    void* found = Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal(
        libraryName, interfaceTypeName);
    // Only this failure closes the handle; on success it stays open, because the interface may
    // live in the library.
    if (found == nullptr) {
        ::dlclose(handle);
        throw PluginError(what + " " + path + " registered no interface for " + libraryName);
    }
    return found;
}

}  // namespace ReusoInspect

#include "PluginLoader.h"

#include <dlfcn.h>

#include <typeinfo>

#include "host/system/LibraryCallbackRegistrant.h"

namespace ReusoInspect {

using Vantor::SchematicReuso::ILibSchematicReusoInterface;

PluginLoader::PluginLoader(const std::string& path) {
    handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = ::dlerror();
        throw PluginError("cannot load plug-in: " + std::string(reason ? reason : path));
    }
    void* found = Vantor::System::LibraryCallbackRegistrant::GetInterfaceInternal(
        Vantor::SchematicReuso::kLibraryName, typeid(ILibSchematicReusoInterface).name());
    if (found == nullptr) {
        ::dlclose(handle);
        throw PluginError("plug-in " + path + " registered no interface for " +
                          Vantor::SchematicReuso::kLibraryName);
    }
    interface = static_cast<ILibSchematicReusoInterface*>(found);
}

// The plug-in stays loaded: the host never unloads a library whose objects it still holds.
PluginLoader::~PluginLoader() = default;

}  // namespace ReusoInspect

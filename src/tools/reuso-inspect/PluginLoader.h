#pragma once
// Loads a library as the host does: dlopen, then the interface it registered
// with the host's library-callback registry, found by the library's name and
// the interface's type name. A library once loaded stays loaded: the host never
// unloads a library whose objects it holds.

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ReusoInspect {

// A library could not be loaded or registered no interface; one line of text.
class PluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The interface registered under (libraryName, interfaceTypeName) once the library
// at path is loaded; what names the library in errors ("plug-in", ...). Throws PluginError.
void* LoadRegisteredInterface(const std::string& path, const std::string& what,
                              const char* libraryName, const char* interfaceTypeName);

template <typename Interface>
Interface& LoadInterface(const std::string& path, const std::string& what,
                         const char* libraryName) {
    return *static_cast<Interface*>(
        LoadRegisteredInterface(path, what, libraryName, typeid(Interface).name()));
}

}  // namespace ReusoInspect

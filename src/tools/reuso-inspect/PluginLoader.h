#pragma once
// Loads the plug-in as the host does: dlopen, then the exported interface from
// the host's library-callback registry by library name and interface type name.

#include <stdexcept>
#include <string>

#include "schematicreuso/no/ind/SchematicReuso_ILibSchematicReusoInterface.h"

namespace ReusoInspect {

// The plug-in could not be loaded or registered no interface; one line of text.
class PluginError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PluginLoader {
public:
    // Loads the shared object at path; throws PluginError.
    explicit PluginLoader(const std::string& path);
    ~PluginLoader();
    PluginLoader(const PluginLoader&) = delete;
    PluginLoader& operator=(const PluginLoader&) = delete;

    Vantor::SchematicReuso::ILibSchematicReusoInterface& Interface() const { return *interface; }

private:
    void* handle = nullptr;
    Vantor::SchematicReuso::ILibSchematicReusoInterface* interface = nullptr;
};

}  // namespace ReusoInspect

// The plug-in's readers of library files on arbitrary files: the schematic library
// configuration file and a class-definition file. A reader may turn a file down through the
// host's error display; a crash, an escaping exception or a sanitizer report is a fault.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "host/core/UString.h"
#include "host/reference/Diagnostics.h"
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionReader.h"
#include "schematicreuso/no/ind/SchematicReuso_SchematicApp.h"

using Vantor::UString;
using Vantor::SchematicReuso::ClassDefinitionReader;
using Vantor::SchematicReuso::SchematicApp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("library.xml", data, size);

    // The application keeps the disciplines of every file it read (by design: the default
    // file adds to the configured one), so a long run grows by what the inputs declare.
    SchematicApp* app = SchematicApp::GetInstance();
    (void)app->ReadSchematicLibraryConfigureFile(path);

    ClassDefinitionReader reader(path);
    reader.Read();
    std::vector<UString> names;
    reader.GetInstanceDisplayNames(names);
    if (names.size() != reader.GetInstances().size()) {
        __builtin_trap();
    }
    for (const auto& instance : reader.GetInstances()) {
        // Every instance has one value per declaration, in declaration order.
        if (instance.systemAttributeValues.size() != reader.GetSystemAttributes().size() ||
            instance.attributeValues.size() != reader.GetAttributes().size()) {
            __builtin_trap();
        }
    }

    Vantor::Reference::Diagnostics::Clear();
    return 0;
}

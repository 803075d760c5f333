// The class-definition reader on arbitrary files, with both of its contents (everything, or
// the instances' display names only). What it reads must be what a second reading with pugixml
// finds (XmlOracle.h): the class name, the declarations in order, every instance with one value
// per declaration; the display-names reading the same instances without values. A file that is
// not well-formed leaves the reader empty with one error display naming the file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "XmlOracle.h"
#include "host/reference/Diagnostics.h"
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionReader.h"
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

namespace {

namespace Oracle = ReusoFuzz::XmlOracle;
using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::Reference::Diagnostics;
using Vantor::SchematicReuso::ClassDefinitionAttribute;
using Vantor::SchematicReuso::ClassDefinitionReader;

// Compares by position, so a swapped, dropped or repeated declaration counts as a difference. The
// oracle gives empty text for an attribute that is not there: a declaration without a type must be
// read with an empty type, not skipped.
void RequireDeclarations(const std::vector<ClassDefinitionAttribute>& read,
                         const std::vector<pugi::xml_node>& expected) {
    // Require does not return when the sizes differ, so the loop can index both lists with one
    // counter.
    Require(read.size() == expected.size(), "declaration count");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Require(read[i].name == UString(Oracle::Attribute(expected[i], "name")) &&
                    read[i].type == UString(Oracle::Attribute(expected[i], "type")),
                "declaration " + std::to_string(i));
    }
}

// Values pair with declarations by position, and a declaration the instance has no attribute for
// still needs its pair, with an empty value. With declarations A and B and an instance holding
// only B="2", the pairs must be (A, "") and (B, "2").
void RequireValues(const std::vector<std::pair<UString, UString>>& values,
                   const std::vector<ClassDefinitionAttribute>& declarations,
                   pugi::xml_node instance) {
    Require(values.size() == declarations.size(), "one value per declaration");
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string name = declarations[i].name.utf8();
        Require(values[i].first == declarations[i].name &&
                    values[i].second == UString(Oracle::Attribute(instance, name)),
                "value of " + name);
    }
}

void RequireEmpty(const ClassDefinitionReader& reader) {
    Require(reader.GetClassName().empty() && reader.GetSystemAttributes().empty() &&
                reader.GetAttributes().empty() && reader.GetInstances().empty(),
            "the reader stays empty");
}

// Both readers must have read the same file, and root must belong to a document that is still
// alive, since the nodes point into it.
void RequireRead(const ClassDefinitionReader& reader, const ClassDefinitionReader& names,
                 pugi::xml_node root) {
    // A missing catalog gives a null node, which has no children and no attributes. The expected
    // lists are then empty and the expected class name is empty text, with no special case here.
    const pugi::xml_node catalog = Oracle::Child(root, "AttributeCatalog");
    Require(reader.GetClassName() ==
                UString(Oracle::Attribute(
                    Oracle::Child(Oracle::Child(root, "ClassCatalog"), "Class"), "name")),
            "class name");
    RequireDeclarations(reader.GetSystemAttributes(), Oracle::Named(catalog, "SystemAttribute"));
    RequireDeclarations(reader.GetAttributes(), Oracle::Named(catalog, "Attribute"));
    // Named also takes processing instructions, so <?Instance?> counts as an instance. Attribute
    // returns empty text for it, so its display name and all its values must be empty.
    const auto instances = Oracle::Named(Oracle::Child(root, "InstanceCatalog"), "Instance");
    // Checked ahead of the loop, which indexes the instances of both readings by the oracle's
    // count.
    Require(reader.GetInstances().size() == instances.size() &&
                names.GetInstances().size() == instances.size(),
            "instance count");
    std::vector<UString> displayNames;
    names.GetInstanceDisplayNames(displayNames);
    for (std::size_t i = 0; i < instances.size(); ++i) {
        const auto& instance = reader.GetInstances()[i];
        const UString displayName(Oracle::Attribute(instances[i], "DISPLAY_NAME"));
        Require(instance.displayName == displayName && displayNames[i] == displayName,
                "display name of instance " + std::to_string(i));
        RequireValues(instance.systemAttributeValues, reader.GetSystemAttributes(), instances[i]);
        RequireValues(instance.attributeValues, reader.GetAttributes(), instances[i]);
        Require(names.GetInstances()[i].attributeValues.empty() &&
                    names.GetInstances()[i].systemAttributeValues.empty(),
                "the display-names reading keeps no values");
    }
}

}  // namespace

// Both readings finish before the displays are examined, so the list holds what the two of them
// reported together.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("classes.xml", data, size);
    ClassDefinitionReader reader(path);
    reader.Read();
    ClassDefinitionReader names(path, ClassDefinitionReader::Contents::DisplayNames);
    names.Read();

    // Owns the parsed tree until the function returns, which keeps the root handed to RequireRead
    // valid.
    const auto document = Oracle::Parse(path);
    const auto& displays = Diagnostics::Displays();
    if (document == nullptr) {
        RequireEmpty(reader);
        RequireEmpty(names);
        // Two readings with one display each make 2. The count is tested first, so displays[0] is
        // reached only when it exists.
        Require(displays.size() == 2 &&
                    displays[0].code == Vantor::SchematicReuso::XmlFile::UnreadableFileCode &&
                    displays[0].text.find(path) != std::string::npos,
                "each reading shows one error display naming the file");
    } else if (std::string(Oracle::Root(*document).name()) != "ClassDefinition") {
        RequireEmpty(reader);
        RequireEmpty(names);
        // The message is built even when the check holds, so the inner test keeps displays[0] from
        // being read on an empty list.
        Require(displays.empty(),
                "another root is no error: " + (displays.empty() ? "" : displays[0].text));
    } else {
        RequireRead(reader, names, Oracle::Root(*document));
        Require(displays.empty(), "a class-definition file reads without an error: " +
                                      (displays.empty() ? "" : displays[0].text));
    }
    // The displays outlive a single input. Left in place, they would break the next input's count
    // of 2 or its check for none.
    Diagnostics::Clear();
    return 0;
}

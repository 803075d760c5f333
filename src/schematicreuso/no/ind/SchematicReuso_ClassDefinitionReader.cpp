/*
 * Loads one class-definition file into vectors, or hands its display names to a callback without
 * storing instances. Both entry points share ReadFile, which gathers the class name and
 * declarations, then passes each instance element to the callable it was given. Nothing is cleared
 * before a read, so a second one on the same object would append its declarations to those of the
 * first.
 */
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionReader.h"

#include "host/error/ERROR.h"
#include "host/files/CFI.h"
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionNames.h"
#include "schematicreuso/no/ind/SchematicReuso_HostErrorHandling.h"
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

namespace Vantor::SchematicReuso {

namespace Names = ClassDefinitionNames;

namespace {

ClassDefinitionAttribute DeclarationOf(XERCES_DOM_node* node) {
    return {XmlFile::AttributeText(node, Names::Name), XmlFile::AttributeText(node, Names::Type)};
}

// Looks values up by declared name, so the result matches the declarations index by index: for
// declarations A and B and an instance carrying only B, it holds (A, empty) and (B, its value).
std::vector<std::pair<UString, UString>> ValuesOf(
    XERCES_DOM_node* instance, const std::vector<ClassDefinitionAttribute>& declarations) {
    std::vector<std::pair<UString, UString>> values;
    values.reserve(declarations.size());
    for (const ClassDefinitionAttribute& declaration : declarations) {
        values.emplace_back(declaration.name, XmlFile::AttributeText(instance, declaration.name));
    }
    return values;
}

}  // namespace

ClassDefinitionReader::ClassDefinitionReader(UString fileName, Contents contents)
    : fileName(std::move(fileName)), contents(contents) {}

// A template, so that an instance costs a direct call: a file holds many thousands.
template <typename Instance>
void ClassDefinitionReader::ReadFile(const Instance& instance) {
    // Zero means the file exists. Raising here leaves before any parsing, and the catch in Read or
    // ReadDisplayNames reports the error.
    if (CFI_ask_file_exist(fileName.utf8_str()) != 0) {
        ERROR_raise(__FILE__, __LINE__, 4720008, "Configuration file %s does not exist.",
                    fileName.utf8_str());
    }
    const XmlFile file(fileName);
    if (!file.HasRoot(Names::ClassDefinition)) {
        return;
    }
    XERCES_DOM_node* root = file.Root();
    // Declarations first, whatever the order in the file, so instances can be read against them.
    if (XERCES_DOM_node* theClass =
            XmlFile::Child(XmlFile::Child(root, Names::ClassCatalog), Names::Class)) {
        className = XmlFile::AttributeText(theClass, Names::Name);
    }
    XERCES_DOM_node* catalog = XmlFile::Child(root, Names::AttributeCatalog);
    XmlFile::ForEachChildNamed(catalog, Names::SystemAttribute, [&](XERCES_DOM_node* node) {
        systemAttributes.push_back(DeclarationOf(node));
    });
    XmlFile::ForEachChildNamed(catalog, Names::Attribute, [&](XERCES_DOM_node* node) {
        attributes.push_back(DeclarationOf(node));
    });
    XmlFile::ForEachChildNamed(XmlFile::Child(root, Names::InstanceCatalog), Names::Instance,
                               instance);
}

void ClassDefinitionReader::Read() {
    try {
        ReadFile([this](XERCES_DOM_node* node) { KeepInstance(node); });
    } catch (const std::exception& error) {
        ReportHostError(error, __FILE__, __LINE__);
    }
}

void ClassDefinitionReader::ReadDisplayNames(const std::function<void(UString)>& take) {
    try {
        // A std::exception thrown by take also lands in the catch below: the remaining instances
        // are skipped, while names already handed over stay with the caller.
        ReadFile([&take](XERCES_DOM_node* node) {
            take(XmlFile::AttributeText(node, Names::DisplayName));
        });
    } catch (const std::exception& error) {
        ReportHostError(error, __FILE__, __LINE__);
    }
}

void ClassDefinitionReader::KeepInstance(XERCES_DOM_node* node) {
    // Appended first and filled in place; the reference stays valid because nothing else grows the
    // vector meanwhile.
    ClassDefinitionInstance& instance = instances.emplace_back();
    instance.displayName = XmlFile::AttributeText(node, Names::DisplayName);
    if (contents == Contents::Everything) {
        instance.systemAttributeValues = ValuesOf(node, systemAttributes);
        instance.attributeValues = ValuesOf(node, attributes);
    }
}

void ClassDefinitionReader::GetInstanceDisplayNames(std::vector<UString>& displayNames) const {
    // The caller's existing entries count too, since names are appended: 3 present and 5 instances
    // reserve 8.
    displayNames.reserve(displayNames.size() + instances.size());
    for (const ClassDefinitionInstance& instance : instances) {
        displayNames.push_back(instance.displayName);
    }
}

}  // namespace Vantor::SchematicReuso

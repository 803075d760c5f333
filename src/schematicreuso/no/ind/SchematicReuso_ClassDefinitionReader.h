#pragma once
// Reader of one class-definition file: a class, its attribute declarations and
// its instances, whose display names are the allowed values of a connection
// attribute. Built for one file, read once, then queried. Root "ClassDefinition";
// any other root, or a file without a parser, leaves the reader empty. A missing
// or unreadable file is reported through the host's error display and also
// leaves the reader empty.

#include <functional>
#include <utility>
#include <vector>

#include "host/core/UString.h"
#include "host/xml/BRIXXML.h"

namespace Vantor::SchematicReuso {

struct ClassDefinitionAttribute {
    UString name;
    UString type;
};

struct ClassDefinitionInstance {
    UString displayName;
    // One (declared name, value) pair per declaration, in declaration order; an
    // attribute the instance does not carry has the empty value.
    std::vector<std::pair<UString, UString>> systemAttributeValues;
    std::vector<std::pair<UString, UString>> attributeValues;
};

class ClassDefinitionReader {
public:
    // What Read keeps of the instances: everything, or only their display names (all that
    // an attribute's value list needs; an instance then has no value pairs). A file of many
    // declarations and instances holds a pair per declaration and instance.
    enum class Contents { Everything, DisplayNames };

    explicit ClassDefinitionReader(UString fileName, Contents contents = Contents::Everything);

    void Read();
    // Reads the file as Read does but keeps no instance: hands each instance's display name
    // to take, in file order (what an attribute's value list needs, without a copy of the
    // instances in between).
    void ReadDisplayNames(const std::function<void(UString)>& take);
    // Appends the display name of every instance, in file order.
    void GetInstanceDisplayNames(std::vector<UString>& displayNames) const;

    const UString& GetClassName() const { return className; }
    const std::vector<ClassDefinitionAttribute>& GetSystemAttributes() const {
        return systemAttributes;
    }
    const std::vector<ClassDefinitionAttribute>& GetAttributes() const { return attributes; }
    const std::vector<ClassDefinitionInstance>& GetInstances() const { return instances; }

private:
    // Reads the declarations, then calls instance (a callable taking the XERCES_DOM_node* of
    // the element) for each instance element in file order.
    template <typename Instance>
    void ReadFile(const Instance& instance);
    // Read's instance: its display name and, for Everything, its values.
    void KeepInstance(XERCES_DOM_node* node);

    UString fileName;
    Contents contents;
    UString className;
    std::vector<ClassDefinitionAttribute> systemAttributes;
    std::vector<ClassDefinitionAttribute> attributes;
    std::vector<ClassDefinitionInstance> instances;
};

}  // namespace Vantor::SchematicReuso

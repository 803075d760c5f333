// What exists from the moment the host loads the library. The definitions in
// this file are initialised in the order they appear: the readers' names, then
// the exported interface with its registration, then the localisation name.
// Unloading destroys them in reverse order, which withdraws the registration;
// the interface object and the application singleton are never freed.

#include <new>
#include <typeinfo>

#include "host/memory/CppMemory.h"
#include "host/system/L10N.h"
#include "host/system/LibraryCallbackRegistrant.h"
#include "schematicreuso/no/ind/SchematicReuso_ClassDefinitionNames.h"
#include "schematicreuso/no/ind/SchematicReuso_ConfigurationNames.h"
#include "schematicreuso/no/ind/SchematicReuso_LibSchematicReusoInterfaceImpl.h"

namespace Vantor::SchematicReuso {

namespace ClassDefinitionNames {
const UString ClassDefinition = "ClassDefinition";
const UString ClassCatalog = "ClassCatalog";
const UString Class = "Class";
const UString AttributeCatalog = "AttributeCatalog";
const UString SystemAttribute = "SystemAttribute";
const UString Attribute = "Attribute";
const UString InstanceCatalog = "InstanceCatalog";
const UString Instance = "Instance";
const UString Name = "name";
const UString Type = "type";
const UString DisplayName = "DISPLAY_NAME";
}  // namespace ClassDefinitionNames

namespace ConfigurationNames {
const UString Disciplines = "Disciplines";
const UString Discipline = "Discipline";
const UString DisciplineName = "Name";
const UString Fittings = "Fittings";
const UString Fitting = "Fitting";
const UString Connection = "Connection";
const UString LineTypePath = "LineTypePath";
const UString AttributeDefinition = "AttributeDefinition";
const UString Generic = "Generic";
const UString Path = "Path";
const UString Name = "name";
const UString Type = "type";
}  // namespace ConfigurationNames

namespace {

ILibSchematicReusoInterface* CreateInterfaceObject() {
    void* storage = Memory::CppMemory::allocate(sizeof(LibSchematicReusoInterfaceImpl));
    return new (storage) LibSchematicReusoInterfaceImpl();
}

const System::LibraryCallbackRegistrant interfaceRegistrant(
    typeid(ILibSchematicReusoInterface).name(), CreateInterfaceObject());

const System::L10N::LibraryRegistrant localisationRegistrant(kLibraryName);

}  // namespace

}  // namespace Vantor::SchematicReuso

// The reference object model: a fixed class hierarchy, the record of logged changes and
// strings that the object model owns.

#include "host/objectmodel/OM.h"

#include <array>
#include <map>
#include <utility>

#include "host/objectmodel/Utf8String.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ObjectModel.h"

namespace Vantor::OM {

namespace {

using Reference::HostCalls;
using Reference::ObjectModel;

// Each class with its direct superclass; ObjectClass has none.
constexpr std::array<std::pair<ClassId, ClassId>, 4> Superclasses{{
    {ObjectModel::NavigatorItemClass, ObjectModel::ObjectClass},
    {ObjectModel::ReuseSpecMemberViewItemClass, ObjectModel::NavigatorItemClass},
    {ObjectModel::ReuseSpecMemberViewSpecItemClass, ObjectModel::ReuseSpecMemberViewItemClass},
    {ObjectModel::ReuseSpecRootItemClass, ObjectModel::NavigatorItemClass},
}};

// Null means the class has no row in the table, which holds for ObjectClass and for a value the
// table does not know. The loop binds by reference, so the pointer leads into the static table and
// stays valid after the return.
const ClassId* SuperclassOf(ClassId classId) {
    for (const auto& [subclass, superclass] : Superclasses) {
        if (subclass == classId) {
            return &superclass;
        }
    }
    return nullptr;
}

struct ModelState {
    // Keyed by address: an entry outlives its object until ForgetLogsOf or ForgetLogs removes it.
    std::map<const Object*, int> logs;
    std::size_t liveStrings = 0;
};

// Never destroyed, so that calls made while static objects are destroyed still find it.
ModelState& State() {
    static auto* state = new ModelState();
    return *state;
}

}  // namespace

namespace Strings {

Utf8String* Create(const char* text) {
    auto* string = new Utf8String{text != nullptr ? text : ""};
    ++State().liveStrings;
    return string;
}

// Null returns before the count is touched; the unsigned count would wrap around below 0.
void Delete(Utf8String* string) {
    if (string != nullptr) {
        delete string;
        --State().liveStrings;
    }
}

// The pointer leads into the string's own text and is valid only until that string is deleted or
// its text changes.
const char* Text(const Utf8String* string) {
    return string != nullptr ? string->text.c_str() : "";
}

}  // namespace Strings

// The table is a tree, so walking up ends after at most one step per class.
bool IsSubClass(ClassId classId, ClassId ofClassId) {
    HostCalls::Count<"OM::IsSubClass">();
    const ClassId* current = &classId;
    // A class counts as its own subclass, since step 0 compares classId itself.
    // ReuseSpecMemberViewSpecItemClass against ObjectClass matches at step 3, after passing
    // ReuseSpecMemberViewItemClass and NavigatorItemClass.
    for (std::size_t step = 0; current != nullptr && step <= Superclasses.size(); ++step) {
        if (*current == ofClassId) {
            return true;
        }
        current = SuperclassOf(*current);
    }
    return false;
}

void OM__log(Object* object) {
    HostCalls::Count<"OM::OM__log">();
    if (object == nullptr) {
        return;
    }
    // The other flag bits are kept. Logging an object again leaves its flags as they are but still
    // adds to its count.
    object->flags |= LoggedFlag;
    ++State().logs[object];
}

}  // namespace Vantor::OM

namespace Vantor::Reference {

// Looks up with find, because operator[] would add an entry for an object that was never logged.
int ObjectModel::LogsOf(const OM::Object* object) {
    const auto& logs = OM::State().logs;
    const auto found = logs.find(object);
    return found != logs.end() ? found->second : 0;
}

// Drops only the count; the object's LoggedFlag stays as it is.
void ObjectModel::ForgetLogsOf(const OM::Object* object) {
    OM::State().logs.erase(object);
}

void ObjectModel::ForgetLogs() {
    OM::State().logs.clear();
}

std::size_t ObjectModel::LiveStrings() {
    return OM::State().liveStrings;
}

}  // namespace Vantor::Reference

Vantor::OM::Utf8String* OM_create_utf8_string(const char* text) {
    Vantor::Reference::HostCalls::Count<"OM_create_utf8_string">();
    return Vantor::OM::Strings::Create(text);
}

void OM__delete_utf8_string(Vantor::OM::Utf8String* text) {
    Vantor::Reference::HostCalls::Count<"OM__delete_utf8_string">();
    Vantor::OM::Strings::Delete(text);
}

const char* OM_ask_utf8_string(const Vantor::OM::Utf8String* text) {
    Vantor::Reference::HostCalls::Count<"OM_ask_utf8_string">();
    return Vantor::OM::Strings::Text(text);
}

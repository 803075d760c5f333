/*
 * Keeps a name, a type and a growing list of allowed values, and reports its explicit
 * constructors, its append and its reads to HostCalls.
 */
#include "host/attr/AttrDesc.h"

#include "host/reference/HostCalls.h"

namespace Vantor::Attr {

using Reference::HostCalls;

Desc::Desc(const UString& name, Type type) : name(name), type(type) {
    HostCalls::Count<"Desc::Desc">();
}

// Written out to count copies, so a new member must be added here too; the defaulted moves and
// assignments stay uncounted.
Desc::Desc(const Desc& other) : name(other.name), type(other.type), valueList(other.valueList) {
    HostCalls::Count<"Desc::Desc">();
}

void Desc::AddToValueList(const UString& value) {
    HostCalls::Count<"Desc::AddToValueList">();
    valueList.push_back(value);
}

UString Desc::GetName() const {
    HostCalls::Count<"Desc::GetName">();
    return name;
}

Type Desc::GetType() const {
    HostCalls::Count<"Desc::GetType">();
    return type;
}

std::vector<UString> Desc::GetValueList() const {
    HostCalls::Count<"Desc::GetValueList">();
    return valueList;
}

}  // namespace Vantor::Attr

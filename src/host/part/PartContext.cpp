// The reference host's part context: the tag of the one work part, set up by tests.

#include "host/part/PartContext.h"

#include "host/reference/HostCalls.h"
#include "host/reference/WorkPart.h"

namespace Vantor::Reference {

namespace {

Part::Tag& CurrentTag() {
    static Part::Tag tag = WorkPart::DefaultTag;
    return tag;
}

}  // namespace

void WorkPart::SetTag(Part::Tag tag) {
    CurrentTag() = tag;
}

Part::Tag WorkPart::Tag() {
    return CurrentTag();
}

void WorkPart::Reset() {
    SetTag(DefaultTag);
}

}  // namespace Vantor::Reference

namespace Vantor::Part::Context {

Tag GetCoreWorkPartTag() {
    Reference::HostCalls::Count<"Part::Context::GetCoreWorkPartTag">();
    return Reference::WorkPart::Tag();
}

}  // namespace Vantor::Part::Context

#pragma once
// A part object of the managed server, as a part identifier resolves it. Held by SharedPtr;
// the host keeps the part alive for as long as a caller holds the pointer.

#include "host/core/UString.h"

namespace Vantor::DataManagement {

class IPartObject {
public:
    virtual ~IPartObject() = default;

    // The part's name. For the part that holds a pipe specification this is the text the
    // schematic side knows the specification by (its specification id).
    virtual UString GetName() const = 0;

protected:
    IPartObject() = default;
    IPartObject(const IPartObject&) = default;
    IPartObject& operator=(const IPartObject&) = default;
};

}  // namespace Vantor::DataManagement

#pragma once
// The definition of one classification attribute: the attribute id under which classified
// objects carry a value, and the attribute's name. The host hands definitions out as
// SharedPtr<ClassificationAttribute>; callers keep them and pass them on, and may read the
// id and the name.

#include "host/core/UString.h"

namespace Vantor::Classification {

class ClassificationAttribute {
public:
    virtual ~ClassificationAttribute() = default;

    // The attribute id (1 or more) under which objects carry the attribute's value.
    virtual int GetId() const = 0;
    // The attribute's name, as the server defines it.
    virtual UString GetName() const = 0;

protected:
    ClassificationAttribute() = default;
    ClassificationAttribute(const ClassificationAttribute&) = default;
    ClassificationAttribute& operator=(const ClassificationAttribute&) = default;
};

}  // namespace Vantor::Classification

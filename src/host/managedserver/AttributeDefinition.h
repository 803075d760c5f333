#pragma once
// The reference host's classification attribute definition, as the snapshot defines it.

#include "host/classification/ClassificationAttribute.h"
#include "host/core/UString.h"

namespace Vantor::Reference::Server {

class AttributeDefinition final : public Classification::ClassificationAttribute {
public:
    AttributeDefinition(int id, UString name) : id(id), name(std::move(name)) {}

    int GetId() const override;
    UString GetName() const override;

    // The name for the host's own use, which counts no host call.
    const UString& Name() const { return name; }

private:
    int id;
    UString name;
};

}  // namespace Vantor::Reference::Server

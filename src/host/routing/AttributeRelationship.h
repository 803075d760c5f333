#pragma once
// One attribute relationship of a pipe specification: a rule that the specification holds
// at one node of its reuse-library tree (a library class). A value that callers copy into
// their own lists; they read only the node it belongs to.

#include "host/core/UString.h"

namespace Vantor::Routing {

class AttributeRelationship {
public:
    AttributeRelationship() = default;
    // A relationship held at the library node with this id.
    explicit AttributeRelationship(UString libraryNodeId);

    // The id of the library node the relationship belongs to: a class id, or the text that
    // stands for the library's root node ("ROUTING_PART_LIBRARY_ROOT_ID").
    UString GetLibraryNodeId() const;

private:
    UString libraryNodeId;
};

}  // namespace Vantor::Routing

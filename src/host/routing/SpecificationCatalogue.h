#pragma once
// The pipe specifications the routing side knows at this moment: those of the managed-server
// snapshot's routing section, in snapshot order, then the native specification files of the
// folder that RoutingDatabase::NativeSpecificationsFolder names, read anew on every request.
//
// A native file is a regular ".xml" file (letter case of the extension ignored) directly in
// that folder whose root is "Specification"; its name is the file name without the
// extension, and files are taken in bytewise order of their names. Its "disciplines"
// attribute lists discipline numbers separated by commas and/or white space (entries that
// are no number are ignored; without the attribute it belongs to every discipline),
// "marked" of "true" or "1" marks it, and its "Relationship" children give, in order, the
// library node ids ("node") of its attribute relationships. A file that does not parse or
// has another root, a file named like the no-specification name or like a specification
// listed before it, is left out. No part holds a native specification.
//
// Reading counts no host call; the routing services that use it count themselves. A
// specification of the snapshot is made into its shared content on its first request and
// handed out as that from then on; a native one is read from its file on every request.

#include <vector>

#include "host/core/UString.h"
#include "host/routing/SpecificationContent.h"

namespace Vantor::Reference::RoutingSide {

// Every specification, in the routing side's order.
std::vector<Routing::SharedSpecificationContent> AllSpecifications();
// The specification of this name (exact comparison); null for an unknown name and for the
// no-specification name.
Routing::SharedSpecificationContent FindSpecification(const UString& name);

}  // namespace Vantor::Reference::RoutingSide

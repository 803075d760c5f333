#pragma once
// Reads of an item revision's datasets in the managed-server model, shared by the services
// that export datasets and those that read them in place.

#include <vector>

#include "host/core/UString.h"
#include "host/managedserver/ServerModel.h"

namespace Vantor::Reference::Server {

// The item's datasets of a kind (exact comparison), in the server's order.
std::vector<const DatasetRecord*> DatasetsOfKind(const ItemRevisionRecord& item,
                                                 const UString& kind);
// The first of them; null when the item has none of the kind.
const DatasetRecord* FirstDatasetOfKind(const ItemRevisionRecord& item, const UString& kind);

}  // namespace Vantor::Reference::Server

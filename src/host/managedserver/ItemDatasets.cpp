/*
 * Picks an item revision's datasets by kind; the read for a single one runs the full search and
 * takes its front.
 */
#include "host/managedserver/ItemDatasets.h"

namespace Vantor::Reference::Server {

std::vector<const DatasetRecord*> DatasetsOfKind(const ItemRevisionRecord& item,
                                                 const UString& kind) {
    std::vector<const DatasetRecord*> found;
    for (const DatasetRecord& dataset : item.datasets) {
        if (dataset.kind == kind) {
            // The pointer leads into item.datasets, so it holds only while the item lives and that
            // vector is not changed.
            found.push_back(&dataset);
        }
    }
    return found;
}

const DatasetRecord* FirstDatasetOfKind(const ItemRevisionRecord& item, const UString& kind) {
    const auto found = DatasetsOfKind(item, kind);
    return found.empty() ? nullptr : found.front();
}

}  // namespace Vantor::Reference::Server

#pragma once
// The managed-server model the reference host answers from, and the listeners of the
// routing side that hear about a change of the current specification.

#include <memory>

#include "host/managedserver/ServerModel.h"

namespace Vantor::Reference::Server {

// The model of the last snapshot loaded, or an empty model.
ServerModel& Current();
// What the classification and folder services see: the current model in managed mode,
// an empty model in native mode.
const ServerModel& Visible();
// Makes model current; the previous one is destroyed.
void Replace(std::unique_ptr<ServerModel> model, std::string snapshotPath);
// Calls every listener added through ManagedServer::AddSpecificationChangedListener.
void AnnounceSpecificationChanged();
// Whether ManagedServer::ReportUnwrittenExports is set for the dataset kind (exact
// comparison).
bool ExportsReportedUnwritten(const UString& datasetKind);

}  // namespace Vantor::Reference::Server

// Refreshing a classification node: the reference navigator records the request.

#include "host/reference/HostCalls.h"
#include "host/reference/Navigator.h"
#include "host/reusecore/ReuseCore.h"

void REUSO_refresh_classification_node(Vantor::UString classId) {
    Vantor::Reference::HostCalls::Count<"REUSO_refresh_classification_node">();
    Vantor::Reference::Navigator::RecordRefreshedNode(classId.utf8());
}

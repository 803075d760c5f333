// The routing side's reuse-library database of the reference host: the specifications of the
// managed-server snapshot's routing section and of the native specification folder
// (SpecificationCatalogue), with the snapshot's current specification.

#include "host/routing/ReuseLibraryDatabase.h"

#include <utility>

#include "host/error/ERROR.h"
#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"
#include "host/reference/RoutingDatabase.h"
#include "host/routing/SpecificationCatalogue.h"

namespace Vantor::Routing {

namespace {

namespace Server = Reference::Server;
namespace RoutingSide = Reference::RoutingSide;
using Reference::HostCalls;

bool& ChangesRefused() {
    static bool refused = false;
    return refused;
}

// The host error code the next GetSpecificationName raises; 0 for none.
int& SpecificationNameFailure() {
    static int code = 0;
    return code;
}

class ReferenceDatabase final : public ReuseLibraryDatabase {
public:
    UString GetSpecificationName() const override {
        HostCalls::Count<"ReuseLibraryDatabase::GetSpecificationName">();
        if (const int code = std::exchange(SpecificationNameFailure(), 0); code != 0) {
            ERROR_raise(__FILE__, __LINE__, code);
        }
        return Server::Current().currentSpecification;
    }

    bool SetCurrentSpecification(const UString& name) override {
        HostCalls::Count<"ReuseLibraryDatabase::SetCurrentSpecification">();
        Server::ServerModel& model = Server::Current();
        if (ChangesRefused() || name == model.currentSpecification) {
            return false;
        }
        if (model.SetCurrentSpecification(name)) {
            return true;
        }
        // Not the snapshot's: a native specification, if its file is there now.
        if (!RoutingSide::FindSpecification(name)) {
            return false;
        }
        model.currentSpecification = name;
        return true;
    }

    void UpdateSpecificationChanged() override {
        HostCalls::Count<"ReuseLibraryDatabase::UpdateSpecificationChanged">();
        Server::AnnounceSpecificationChanged();
    }

    std::vector<UString> GetSpecificationNamesForDiscipline(
        int discipline, UString& markedName, RaiseLoadSpecErrorOption /*option*/) const override {
        HostCalls::Count<"ReuseLibraryDatabase::GetSpecificationNamesForDiscipline">();
        std::vector<UString> names{Server::NoSpecificationName};
        markedName = UString();
        for (const SharedSpecificationContent& specification : RoutingSide::AllSpecifications()) {
            if (!specification->BelongsTo(discipline)) {
                continue;
            }
            names.push_back(specification->Name());
            if (specification->Marked() && markedName.empty()) {
                markedName = specification->Name();
            }
        }
        return names;
    }

    ReuseNode* GetMasterRoot() const override {
        HostCalls::Count<"ReuseLibraryDatabase::GetMasterRoot">();
        // A native specification has no reuse tree: its root is the empty one.
        // Nodes are handed out as the mutable interface the routing side declares.
        return const_cast<Server::ReuseTreeNode*>(&Server::Current().MasterRoot());
    }
};

}  // namespace

ReuseLibraryDatabase* ReuseLibraryDatabase::Get() {
    HostCalls::Count<"ReuseLibraryDatabase::Get">();
    static auto* database = new ReferenceDatabase();
    return database;
}

bool ReuseLibraryDatabase::IsEmptySpecificationName(const UString& name) {
    HostCalls::Count<"ReuseLibraryDatabase::IsEmptySpecificationName">();
    return name == Server::NoSpecificationName;
}

UString ReuseLibraryDatabase::GetEmptySpecificationName() {
    HostCalls::Count<"ReuseLibraryDatabase::GetEmptySpecificationName">();
    return Server::NoSpecificationName;
}

}  // namespace Vantor::Routing

namespace Vantor::Reference {

void RoutingDatabase::RefuseSpecificationChanges(bool refuse) {
    Routing::ChangesRefused() = refuse;
}

void RoutingDatabase::FailNextSpecificationNameRead(int code) {
    Routing::SpecificationNameFailure() = code;
}

}  // namespace Vantor::Reference

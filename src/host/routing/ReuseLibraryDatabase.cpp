// The routing side's reuse-library database of the reference host, backed by the routing
// section of the managed-server snapshot.

#include "host/routing/ReuseLibraryDatabase.h"

#include <algorithm>

#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"

namespace Vantor::Routing {

namespace {

namespace Server = Reference::Server;
using Reference::HostCalls;

class SnapshotDatabase final : public ReuseLibraryDatabase {
public:
    UString GetSpecificationName() const override {
        HostCalls::Count("ReuseLibraryDatabase::GetSpecificationName");
        return Server::Current().currentSpecification;
    }

    bool SetCurrentSpecification(const UString& name) override {
        HostCalls::Count("ReuseLibraryDatabase::SetCurrentSpecification");
        return Server::Current().SetCurrentSpecification(name);
    }

    void UpdateSpecificationChanged() override {
        HostCalls::Count("ReuseLibraryDatabase::UpdateSpecificationChanged");
        Server::AnnounceSpecificationChanged();
    }

    std::vector<UString> GetSpecificationNamesForDiscipline(
        int discipline, UString& markedName, RaiseLoadSpecErrorOption /*option*/) const override {
        HostCalls::Count("ReuseLibraryDatabase::GetSpecificationNamesForDiscipline");
        std::vector<UString> names{Server::NoSpecificationName};
        markedName = UString();
        for (const Server::SpecificationRecord& specification :
             Server::Current().specifications.All()) {
            const auto& disciplines = specification.disciplines;
            if (std::find(disciplines.begin(), disciplines.end(), discipline) ==
                disciplines.end()) {
                continue;
            }
            names.push_back(specification.name);
            if (specification.marked) {
                markedName = specification.name;
            }
        }
        return names;
    }

    ReuseNode* GetMasterRoot() const override {
        HostCalls::Count("ReuseLibraryDatabase::GetMasterRoot");
        // Nodes are handed out as the mutable interface the routing side declares.
        return const_cast<Server::ReuseTreeNode*>(&Server::Current().MasterRoot());
    }
};

}  // namespace

ReuseLibraryDatabase* ReuseLibraryDatabase::Get() {
    HostCalls::Count("ReuseLibraryDatabase::Get");
    static auto* database = new SnapshotDatabase();
    return database;
}

bool ReuseLibraryDatabase::IsEmptySpecificationName(const UString& name) {
    HostCalls::Count("ReuseLibraryDatabase::IsEmptySpecificationName");
    return name == Server::NoSpecificationName;
}

UString ReuseLibraryDatabase::GetEmptySpecificationName() {
    HostCalls::Count("ReuseLibraryDatabase::GetEmptySpecificationName");
    return Server::NoSpecificationName;
}

}  // namespace Vantor::Routing

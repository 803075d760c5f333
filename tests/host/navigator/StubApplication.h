/*
 * Answers the navigator's questions from public sets and maps that a test fills in beforehand, and
 * logs each question before its answer is looked up. With the tables left empty nothing is hidden
 * and every object passes as a member view item. A second class owns such a stub together with a
 * registry, enters the stub under the host's current application name and points the navigator at
 * that registry. The navigator is pointed away again when that object is destroyed, so it has to
 * live as long as the navigator is being exercised.
 */
#pragma once
// A navigator-side application for the navigator's tests: its predicates answer from tables
// and every question the navigator asks is recorded, in order, as "Operation argument...".

#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/classification/IClassificationObject.h"
#include "host/diagrammingreuso/ApplicationRegistry.h"
#include "host/diagrammingreuso/IApplication.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Navigator.h"

namespace NavigatorTests {

using Vantor::UString;

class StubApplication : public Vantor::DiagrammingReuso::IApplication {
public:
    std::set<std::string> hiddenFolders;       // IsFolderFilterOut
    std::set<std::string> hiddenObjects;       // IsICOFilterOut, by symbol id
    std::set<std::string> notMemberViewItems;  // CheckReuseMemberViewItem, by symbol id
    std::set<std::string> hiddenFiles;         // IsFileFilterOut
    std::map<std::string, std::vector<std::string>> equipmentObjects;  // by file
    std::map<std::string, int> folderLevels;
    std::set<std::string> foldersWithRelationship;
    std::string failingFolder;  // IsFolderFilterOut throws for it

    // Hands out the log itself and not a copy, even from a const stub, so a test can clear it
    // between steps.
    std::vector<std::string>& Calls() const { return calls; }

    bool IsFolderFilterOut(const UString& folderId, int* level,
                           bool* hasRelationship) const override {
        Record("IsFolderFilterOut " + folderId.utf8());
        // The question is already logged when this throws, and neither output has been written.
        if (folderId.utf8() == failingFolder) {
            throw std::runtime_error("the application failed");
        }
        // Both outputs are filled in for hidden folders too. A folder missing from the tables gets
        // level 0 and no relationship.
        const auto found = folderLevels.find(folderId.utf8());
        *level = found != folderLevels.end() ? found->second : 0;
        *hasRelationship = foldersWithRelationship.count(folderId.utf8()) > 0;
        return hiddenFolders.count(folderId.utf8()) > 0;
    }
    // Logs the whole batch as one entry with the object ids joined by commas: objects A and B give
    // "CacheSymbolFile A,B".
    void CacheSymbolFile(const std::vector<ObjectPtr>& objects) override {
        std::string ids;
        for (const ObjectPtr& object : objects) {
            ids += (ids.empty() ? "" : ",") + object->GetObjectId().utf8();
        }
        Record("CacheSymbolFile " + ids);
    }
    // Joins class and object id with "::", so object GATE-1 of class VALVES becomes
    // "VALVES::GATE-1". Entries in hiddenObjects and notMemberViewItems have to be written in this
    // form to match such an object.
    UString GetSymbolId(const ObjectPtr& object) override {
        const std::string id = object->GetClassId().utf8() + "::" + object->GetObjectId().utf8();
        Record("GetSymbolId " + id);
        return id;
    }
    UString GetSymbolName(const UString& symbolId, const ObjectPtr& object,
                          const UString& defaultName) override {
        // A null object is allowed here and logged as "null". The default name is put in brackets
        // so that an empty one still shows in the log.
        Record("GetSymbolName " + symbolId.utf8() + " " + (object ? "object" : "null") + " [" +
               defaultName.utf8() + "]");
        return "name of " + symbolId.utf8();
    }
    bool IsICOFilterOut(const UString& symbolId) override {
        Record("IsICOFilterOut " + symbolId.utf8());
        return hiddenObjects.count(symbolId.utf8()) > 0;
    }
    // The table lists exceptions, so an id found in it answers false. A proxy passed in is noted
    // in the log but never replaced or filled in.
    bool CheckReuseMemberViewItem(const ObjectPtr& object, ObjectPtr& proxy) override {
        const std::string id = object->GetClassId().utf8() + "::" + object->GetObjectId().utf8();
        Record("CheckReuseMemberViewItem " + id + (proxy ? " with proxy" : ""));
        return notMemberViewItems.count(id) == 0;
    }
    std::vector<UString> GetSymbolIdsOfEquipments(const UString& file) override {
        Record("GetSymbolIdsOfEquipments " + file.utf8());
        const auto found = equipmentObjects.find(file.utf8());
        return found != equipmentObjects.end()
                   ? std::vector<UString>(found->second.begin(), found->second.end())
                   : std::vector<UString>();
    }
    bool IsFileFilterOut(const UString& path) override {
        Record("IsFileFilterOut " + path.utf8());
        return hiddenFiles.count(path.utf8()) > 0;
    }

private:
    // Const because IsFolderFilterOut is const and must log as well, which is why the log is
    // mutable.
    void Record(std::string call) const { calls.push_back(std::move(call)); }

    mutable std::vector<std::string> calls;
};

// The stub registered as the host's current application, for the life of the object.
class RegisteredStub {
public:
    RegisteredStub() {
        registry.emplace(Vantor::Reference::HostApplication::CurrentApplicationName(), &app);
        Vantor::Reference::Navigator::SetApplicationRegistry(&registry);
    }
    // Runs before the members are destroyed, so the navigator lets go of the registry while it
    // still exists. It sets null rather than an earlier registry, so two of these objects should
    // not overlap.
    ~RegisteredStub() { Vantor::Reference::Navigator::SetApplicationRegistry(nullptr); }
    // A copied registry would still hold the address of the first object's app.
    RegisteredStub(const RegisteredStub&) = delete;
    RegisteredStub& operator=(const RegisteredStub&) = delete;

    // Declared before the registry, so the stub is destroyed after the registry that refers to it.
    StubApplication app;
    Vantor::DiagrammingReuso::ApplicationRegistry registry;
};

}  // namespace NavigatorTests

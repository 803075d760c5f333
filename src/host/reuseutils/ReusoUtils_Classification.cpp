// The managed server's classification: objects, classes and their hierarchy, attributes,
// and the check of class lists against the server.

#include <deque>
#include <numeric>
#include <unordered_set>

#include "host/error/ERROR.h"
#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"
#include "host/reuseutils/ReusoUtils.h"

namespace Vantor::Cavel::Core {

namespace {

namespace Server = Reference::Server;
using Reference::HostCalls;
using IdSet = std::unordered_set<UString, UString::Hash>;

// Answers lookups of classified objects, classes, their hierarchy and attributes from the model
// that Server::Visible() returns. A class record holds its objects as positions in the model's
// object list and its parents and children as ids, so the helpers turn positions into objects and
// follow ids through model.classes. The public methods count the call first, then look up what was
// asked for; an unknown class gives an empty result or is left out. ValidateClassLists checks
// whole groups of class ids against the same model.
void AppendObjectsOf(const Server::ServerModel& model, const Server::ClassRecord& record,
                     ClassificationObjects& objects) {
    for (const std::size_t position : record.objects) {
        objects.push_back(model.objects.All()[position].Object());
    }
}

// Every class below classId, depth first in the server's order, each once. An explicit
// stack keeps deep hierarchies off the call stack.
std::vector<UString> Descendants(const Server::ServerModel& model, const UString& classId) {
    std::vector<UString> result;
    IdSet seen{classId};
    std::vector<UString> pending;
    // Uses the lookup without a null check, so classId and the child ids reached from it must have
    // records; callers look the class up first.
    const auto pushChildren = [&](const UString& id) {
        const auto& children = model.classes.Find(id)->children;
        // Pushed in reverse because the stack pops from the back: children B, C go in as C, B, so
        // B and its subtree come out before C.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    };
    pushChildren(classId);
    while (!pending.empty()) {
        UString next = std::move(pending.back());
        pending.pop_back();
        // A class with two parents can wait on the stack twice; the first pop lists it and later
        // ones are skipped. Since seen starts with classId, a cycle ends without listing the class
        // itself.
        if (seen.insert(next).second) {
            result.push_back(next);
            pushChildren(next);
        }
    }
    return result;
}

// Every class above classId, nearest first (breadth first), each once.
std::vector<UString> Ancestors(const Server::ServerModel& model, const UString& classId) {
    std::vector<UString> result;
    IdSet seen{classId};
    std::deque<UString> pending{classId};
    while (!pending.empty()) {
        for (const UString& parent : model.classes.Find(pending.front())->parents) {
            // Marked when queued, since in a breadth-first walk the first sighting is the nearest.
            // For D with parents B and C, both under A, the result is B, C, A.
            if (seen.insert(parent).second) {
                result.push_back(parent);
                pending.push_back(parent);
            }
        }
        pending.pop_front();
    }
    return result;
}

ClassificationObjects ObjectsOfClass(const Server::ServerModel& model,
                                     const Server::ClassRecord& record, bool directMembersOnly) {
    ClassificationObjects objects;
    AppendObjectsOf(model, record, objects);
    // The class's own objects come first, then those below it. Descendants lists a class once, so
    // one reached by two paths adds its objects a single time.
    if (!directMembersOnly) {
        for (const UString& descendant : Descendants(model, record.id)) {
            AppendObjectsOf(model, *model.classes.Find(descendant), objects);
        }
    }
    return objects;
}

}  // namespace

SharedPtr<Classification::IClassificationObject> ReusoUtils::GetICOByICOId(
    const UString& classId, const UString& objectId) {
    HostCalls::Count<"ReusoUtils::GetICOByICOId">();
    return Server::Visible().FindObject(classId, objectId);
}

ClassificationObjects ReusoUtils::GetClassICOsByClassId(const UString& classId,
                                                        bool directMembersOnly) {
    HostCalls::Count<"ReusoUtils::GetClassICOsByClassId">();
    const Server::ServerModel& model = Server::Visible();
    const Server::ClassRecord* record = model.classes.Find(classId);
    // An unknown class and a class without objects give the same empty result.
    return record ? ObjectsOfClass(model, *record, directMembersOnly) : ClassificationObjects();
}

ClassificationObjectsByClass ReusoUtils::GetClassICOsByClassIds(
    const std::vector<UString>& classIds, bool directMembersOnly) {
    HostCalls::Count<"ReusoUtils::GetClassICOsByClassIds">();
    const Server::ServerModel& model = Server::Visible();
    ClassificationObjectsByClass result;
    for (const UString& classId : classIds) {
        if (const Server::ClassRecord* record = model.classes.Find(classId)) {
            // An unknown id gets no entry, unlike a known class without objects, which gets an
            // empty one. A repeated id keeps its first entry.
            result.try_emplace(classId, ObjectsOfClass(model, *record, directMembersOnly));
        }
    }
    return result;
}

std::vector<UString> ReusoUtils::GetParentClassIdsByClassId(const UString& classId,
                                                            bool includeClass, bool directOnly) {
    HostCalls::Count<"ReusoUtils::GetParentClassIdsByClassId">();
    const Server::ServerModel& model = Server::Visible();
    const Server::ClassRecord* record = model.classes.Find(classId);
    if (record == nullptr) {
        return {};
    }
    std::vector<UString> result;
    // The class itself goes ahead of its parents, and only once it is known to exist.
    if (includeClass) {
        result.push_back(classId);
    }
    const std::vector<UString> parents = directOnly ? record->parents : Ancestors(model, classId);
    result.insert(result.end(), parents.begin(), parents.end());
    return result;
}

std::vector<UString> ReusoUtils::GetChildrenClassIdsByClassId(const UString& classId,
                                                              bool allDescendants,
                                                              const UString& idFilter) {
    HostCalls::Count<"ReusoUtils::GetChildrenClassIdsByClassId">();
    const Server::ServerModel& model = Server::Visible();
    const Server::ClassRecord* record = model.classes.Find(classId);
    if (record == nullptr) {
        return {};
    }
    // Both branches yield a copy, so the filtering below leaves the model's own child list
    // untouched.
    std::vector<UString> result = allDescendants ? Descendants(model, classId) : record->children;
    // Keeps ids that contain idFilter anywhere. The filter runs after the walk, so a matching
    // descendant stays even when the class between is dropped.
    std::erase_if(result, [&](const UString& id) { return id.find(idFilter) == UString::npos; });
    return result;
}

AttributeValues ReusoUtils::GetICOAttributesByICO(
    const SharedPtr<Classification::IClassificationObject>& object) {
    HostCalls::Count<"ReusoUtils::GetICOAttributesByICO">();
    AttributeValues values;
    if (const Server::ObjectRecord* record = Server::Visible().FindRecord(object.get())) {
        values.insert(record->attributes.Pairs().begin(), record->attributes.Pairs().end());
    }
    return values;
}

SharedPtr<Classification::ClassificationAttribute> ReusoUtils::GetClassAttrPtrByAttrId(
    int attributeId) {
    HostCalls::Count<"ReusoUtils::GetClassAttrPtrByAttrId">();
    const auto* definition = Server::Visible().attributes.Find(attributeId);
    // Find gives a pointer to the stored shared pointer, hence the dereference; an unknown id
    // gives null.
    return definition ? *definition : nullptr;
}

// classIds holds the groups end to end and groupSizes cuts it up; entry i of both outputs belongs
// to group i. With only A known, ids A, X, Y and sizes 2, 0, 1 give the lists {A}, {}, {} and the
// flags true, true, false.
void ReusoUtils::ValidateClassLists(const std::vector<UString>& classIds,
                                    const std::vector<std::size_t>& groupSizes,
                                    std::vector<bool>& validFlags,
                                    std::vector<std::vector<UString>>& acceptedLists) {
    HostCalls::Count<"ReusoUtils::ValidateClassLists">();
    const std::size_t total = std::accumulate(groupSizes.begin(), groupSizes.end(), std::size_t{0});
    // The loop below advances through classIds by these sizes with no bounds check of its own, so
    // the sum has to match first.
    if (total != classIds.size()) {
        ERROR_raise(__FILE__, __LINE__, Error::Severe::SevereCode,
                    "ValidateClassLists: the group sizes add up to %zu, but %zu class ids were "
                    "given",
                    total, classIds.size());
    }
    const Server::ServerModel& model = Server::Visible();
    validFlags.clear();
    acceptedLists.clear();
    auto next = classIds.begin();
    for (const std::size_t size : groupSizes) {
        std::vector<UString>& accepted = acceptedLists.emplace_back();
        std::copy_if(next, next + static_cast<std::ptrdiff_t>(size), std::back_inserter(accepted),
                     [&](const UString& id) { return model.classes.Find(id) != nullptr; });
        // One known id is enough to make a group valid, and so is asking for nothing.
        validFlags.push_back(size == 0 || !accepted.empty());
        next += static_cast<std::ptrdiff_t>(size);
    }
}

}  // namespace Vantor::Cavel::Core

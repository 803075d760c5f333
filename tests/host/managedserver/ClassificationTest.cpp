// The managed server's classification and folders as the library utilities answer them
// from the library snapshot: objects, the class hierarchy, attributes, names, folder
// listings and the checks of configured ids against the server.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/error/Exception.h"
#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/reuseutils/ReusoUtils.h"

namespace {

using namespace ManagedServerTests;
using Vantor::SharedPtr;
using Vantor::UString;
using Vantor::Cavel::Core::ClassificationObjects;
using Vantor::Cavel::Core::Listing;
using Vantor::Cavel::Core::ReusoUtils;
using Vantor::Classification::IClassificationObject;
using Vantor::Reference::HostCalls;
using Vantor::Reference::ManagedServer;
using Ids = std::vector<UString>;

// Keeps the order of the list, so a comparison with Ids checks order and number as well as
// membership. Each entry is dereferenced, so the list must not hold null.
Ids ObjectIds(const ClassificationObjects& objects) {
    Ids ids;
    for (const auto& object : objects) {
        ids.push_back(object->GetObjectId());
    }
    return ids;
}

// An object that another component made: the server knows it by its ids alone.
class ForeignObject : public IClassificationObject {
public:
    // Only the two ids are stored, and nothing ties the object to the loaded snapshot. A test can
    // therefore pair ids that do not belong together.
    ForeignObject(UString classId, UString objectId) : classId(classId), objectId(objectId) {}
    UString GetObjectId() const override { return objectId; }
    UString GetClassId() const override { return classId; }
    // Drops the flag, so setting it on such an object never reaches the server's own flag.
    void SetMemberFlag(bool) override {}
    Vantor::DataManagement::DatabaseIdentifier GetDatabaseIdentifier() const override {
        return Vantor::DataManagement::DatabaseIdentifier(objectId);
    }

private:
    UString classId;
    UString objectId;
};

TEST_F(ManagedLibraryTest, ObjectsAreFoundByClassAndObjectIdOrByObjectIdAlone) {
    const auto object = ReusoUtils::GetICOByICOId("PID_VALVES", "ICO-0001");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetClassId(), "PID_VALVES");
    EXPECT_EQ(object->GetObjectId(), "ICO-0001");
    EXPECT_FALSE(object->GetDatabaseIdentifier().IsNull());
    EXPECT_EQ(object->GetDatabaseIdentifier().GetText(), "ICO-0001");

    // This compares the pointers, not the ids: the lookup without a class must hand back the very
    // object found above.
    EXPECT_EQ(ReusoUtils::GetICOByICOId("", "ICO-0001"), object) << "empty class id: any class";
    // The object exists but in another class, so a class id that is given must match. An empty
    // object id, two lines on, is no wildcard as an empty class id is.
    EXPECT_EQ(ReusoUtils::GetICOByICOId("PID_PIPE_STOCK", "ICO-0001"), nullptr);
    EXPECT_EQ(ReusoUtils::GetICOByICOId("PID_VALVES", "ICO-7777"), nullptr);
    EXPECT_EQ(ReusoUtils::GetICOByICOId("PID_VALVES", ""), nullptr);
    // Colons and percent signs are ordinary characters of an id here. The object id must come back
    // unchanged, neither split at the "::" nor decoded.
    EXPECT_EQ(ReusoUtils::GetICOByICOId("PID:ODD%", "A::B%")->GetObjectId(), "A::B%");
    // Lookups that find nothing count too: two hits in PID_VALVES or any class, three misses and
    // the odd ids make six.
    EXPECT_EQ(HostCalls::Of("ReusoUtils::GetICOByICOId"), 6u);

    // The flag is set through the object and read back from the server by object id. An object
    // never flagged answers false, while an unknown id answers no value at all, so the two cases
    // stay distinct.
    object->SetMemberFlag(true);
    EXPECT_EQ(ManagedServer::MemberFlag("ICO-0001"), true) << "one object per server object";
    EXPECT_EQ(ManagedServer::MemberFlag("ICO-0009"), false);
    EXPECT_EQ(ManagedServer::MemberFlag("ICO-7777"), std::nullopt);
}

TEST_F(ManagedLibraryTest, ParentsAreNearestFirstAndEachOnce) {
    // PID_GATE_ACTUATED has two parents, whose ancestors meet at PID_ROOT.
    EXPECT_EQ(ReusoUtils::GetParentClassIdsByClassId("PID_GATE_ACTUATED", false, true),
              (Ids{"PID_VALVES", "PID_INSTRUMENTS"}));
    // The last flag limits the answer to direct parents. Without it the walk goes level by level:
    // first both parents, then PID_PIPING above PID_VALVES and PID_ROOT above PID_INSTRUMENTS.
    // Going up one branch at a time would put PID_PIPING before PID_INSTRUMENTS. PID_ROOT is
    // reached again above PID_PIPING but is not repeated.
    EXPECT_EQ(ReusoUtils::GetParentClassIdsByClassId("PID_GATE_ACTUATED", false, false),
              (Ids{"PID_VALVES", "PID_INSTRUMENTS", "PID_PIPING", "PID_ROOT"}));
    // The middle flag puts the class itself ahead of its ancestors.
    EXPECT_EQ(ReusoUtils::GetParentClassIdsByClassId("PID_GATE_ACTUATED", true, false).front(),
              "PID_GATE_ACTUATED");
    // A class without parents still yields itself when asked to. An unknown class yields nothing,
    // even with that flag set, so an id is not echoed back unless the server knows it.
    EXPECT_EQ(ReusoUtils::GetParentClassIdsByClassId("PID_ROOT", true, false), Ids{"PID_ROOT"});
    EXPECT_TRUE(ReusoUtils::GetParentClassIdsByClassId("PID_X", true, false).empty());
}

TEST_F(ManagedLibraryTest, ChildrenAreDepthFirstInServerOrderEachOnceAndFiltered) {
    // Without the recursive flag only the direct children come back. The class that was asked
    // about is in neither form of the answer.
    EXPECT_EQ(ReusoUtils::GetChildrenClassIdsByClassId("PID_ROOT", false, ""),
              (Ids{"PID_PIPING", "PID_INSTRUMENTS", "PID:ODD%"}));
    // PID_GATE_ACTUATED lies below both PID_VALVES and PID_INSTRUMENTS. It is listed where the
    // walk meets it first, right after PID_VALVES, and is skipped under PID_INSTRUMENTS.
    EXPECT_EQ(ReusoUtils::GetChildrenClassIdsByClassId("PID_ROOT", true, ""),
              (Ids{"PID_PIPING", "PID_PIPE_STOCK", "PID_VALVES", "PID_GATE_ACTUATED",
                   "PID_INSTRUMENTS", "PID_Actuator_Electric", "PID:ODD%"}));
    // The filter keeps ids that contain it (letter case counts) but walks through the others.
    EXPECT_EQ(ReusoUtils::GetChildrenClassIdsByClassId("PID_ROOT", true, "Actuat"),
              (Ids{"PID_Actuator_Electric"}));
    // The match lies two levels below PID_PIPING, and neither PID_PIPING nor PID_VALVES contains
    // "ACTUAT". A filter that cut off branches at the first mismatch would return nothing here.
    EXPECT_EQ(ReusoUtils::GetChildrenClassIdsByClassId("PID_ROOT", true, "ACTUAT"),
              (Ids{"PID_GATE_ACTUATED"}));
    // A class without children and an unknown class give the same empty list, so this call cannot
    // tell a caller which of the two it was.
    EXPECT_TRUE(ReusoUtils::GetChildrenClassIdsByClassId("PID_PIPE_STOCK", true, "").empty());
    EXPECT_TRUE(ReusoUtils::GetChildrenClassIdsByClassId("PID_X", true, "").empty());
}

TEST_F(ManagedLibraryTest, ClassObjectsAreDirectMembersOrTheWholeSubtree) {
    EXPECT_EQ(ObjectIds(ReusoUtils::GetClassICOsByClassId("PID_VALVES", true)),
              (Ids{"ICO-0001", "ICO-0009"}));
    // With the flag off the objects of the classes below are added after the direct members:
    // ICO-0200 is missing from the direct list above and comes last here.
    EXPECT_EQ(ObjectIds(ReusoUtils::GetClassICOsByClassId("PID_VALVES", false)),
              (Ids{"ICO-0001", "ICO-0009", "ICO-0200"}));
    EXPECT_TRUE(ReusoUtils::GetClassICOsByClassId("PID_X", false).empty());

    // In this form an unknown class can be told from an empty one, by whether its key is there.
    // PID_PIPING has no direct objects, though PID_VALVES below it does, so its entry is an empty
    // list.
    const auto byClass =
        ReusoUtils::GetClassICOsByClassIds({"PID_VALVES", "PID_X", "PID_PIPING"}, true);
    EXPECT_EQ(byClass.size(), 2u) << "an unknown class is absent";
    EXPECT_EQ(ObjectIds(byClass.at("PID_VALVES")), (Ids{"ICO-0001", "ICO-0009"}));
    EXPECT_TRUE(byClass.at("PID_PIPING").empty()) << "a known class without objects is present";
}

TEST_F(ManagedLibraryTest, AttributesAndNamesComeFromTheObjectsIds) {
    const auto gate = ReusoUtils::GetICOByICOId("PID_VALVES", "ICO-0001");
    const Vantor::Cavel::Core::AttributeValues expected{{1001, "Gate valve"},
                                                        {1002, "PID_VALVES::ICO-0009"}};
    EXPECT_EQ(ReusoUtils::GetICOAttributesByICO(gate), expected);
    const auto foreign = std::make_shared<ForeignObject>("PID_VALVES", "ICO-0001");
    // The object is a different one with the same two ids, and the answer is the same. The lookup
    // must go by what the interface returns and not assume an object of its own making.
    EXPECT_EQ(ReusoUtils::GetICOAttributesByICO(foreign), expected);
    EXPECT_EQ(ReusoUtils::GetICODisplayName(foreign), "Gate valve");
    // ICO-0001 exists, but not in this class. Both ids have to fit before attributes are returned,
    // and null gives an empty result rather than an error.
    const auto misfiled = std::make_shared<ForeignObject>("PID_PIPE_STOCK", "ICO-0001");
    EXPECT_TRUE(ReusoUtils::GetICOAttributesByICO(misfiled).empty());
    EXPECT_TRUE(ReusoUtils::GetICOAttributesByICO(nullptr).empty());

    EXPECT_EQ(ReusoUtils::GetICOItemRevPathId(gate), "@DB/VLV-001/A");
    EXPECT_EQ(ReusoUtils::GetICOItemRevPathId(ReusoUtils::GetICOByICOId("", "ICO-0009")), "")
        << "an object without an item revision";
    EXPECT_EQ(ReusoUtils::GetICOItemRevPathId(nullptr), "");
    EXPECT_EQ(ReusoUtils::GetICODisplayName(nullptr), "");

    EXPECT_EQ(ReusoUtils::GetItemRevDisplayName("VLV-001/A"), "Gate valve");
    // The path id that GetICOItemRevPathId returns cannot be passed on as it is: with the "@DB/"
    // prefix the name comes back empty.
    EXPECT_EQ(ReusoUtils::GetItemRevDisplayName("@DB/VLV-001/A"), "") << "takes the part name";
    EXPECT_EQ(ReusoUtils::GetItemRevDisplayName("VLV-001/B"), "");

    const auto definition = ReusoUtils::GetClassAttrPtrByAttrId(1002);
    // Stops the test on null, because the next lines dereference the definition.
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetId(), 1002);
    EXPECT_EQ(definition->GetName(), "Proxy");
    EXPECT_EQ(ReusoUtils::GetClassAttrPtrByAttrId(1003), nullptr);
}

TEST_F(ManagedLibraryTest, FolderListingsGiveManagedNamesAndKeepNamesAlreadyListed) {
    Listing listing{{"@db/lt-process/a", "Listed before"}};
    // The empty and the unknown folder add nothing and do not keep the folder after them from
    // being listed. Were ids compared by letter case, the process line would appear twice and the
    // listing would have three entries.
    ReusoUtils::AskQuarnFolderContents({"FLD-EMPTY", "FLD-UNKNOWN", "FLD-LINES"}, listing);
    // Listing ids ignore letter case: the entry listed before keeps its id and its name.
    const Listing expected{{"@db/lt-process/a", "Listed before"},
                           {"@DB/LT-SIGNAL/B", "Signal line"}};
    EXPECT_EQ(listing, expected);
}

TEST_F(ManagedLibraryTest, ClassGroupsAreValidWhenEmptyOrOneClassIsKnown) {
    const Ids classIds{"PID_X", "PID_VALVES", "PID_Y", "PID_PIPE_STOCK", "PID_Z"};
    // Both outputs start with leftovers, six flags for four groups and a stale list, to show that
    // the call replaces their content instead of adding to it.
    std::vector<bool> valid{true, true, true, true, true, true};
    std::vector<Ids> accepted{{"stale"}};
    // The sizes cut the flat id list in order: three ids, of which only PID_VALVES is known; none,
    // which is valid; PID_PIPE_STOCK; and PID_Z, which is unknown and makes its group invalid. 3 +
    // 0 + 1 + 1 uses up all five ids.
    ReusoUtils::ValidateClassLists(classIds, {3, 0, 1, 1}, valid, accepted);
    EXPECT_EQ(valid, (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(accepted, (std::vector<Ids>{{"PID_VALVES"}, {}, {"PID_PIPE_STOCK"}, {}}));

    ReusoUtils::ValidateClassLists({}, {}, valid, accepted);
    EXPECT_TRUE(valid.empty());
    EXPECT_TRUE(accepted.empty());

    // The sizes cover 3 + 1 = 4 of the five ids, which raises an exception instead of leaving the
    // last id unchecked.
    EXPECT_THROW(ReusoUtils::ValidateClassLists(classIds, {3, 1}, valid, accepted),
                 Vantor::Error::Exception)
        << "group sizes that do not add up are the caller's mistake";
}

TEST_F(ManagedLibraryTest, FolderListsAreValidWhenEmptyOrOneFolderIsKnown) {
    std::vector<bool> known{true};
    Ids accepted{"stale"};
    EXPECT_TRUE(
        ReusoUtils::ValidateQuarnFolderList({"FLD-X", "FLD-LINES", "FLD-EMPTY"}, known, accepted));
    // One flag per id in the order given, while the accepted list holds only the known ids and so
    // may be shorter.
    EXPECT_EQ(known, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(accepted, (Ids{"FLD-LINES", "FLD-EMPTY"}));

    // An empty id counts as an unknown folder, which differs from an empty list: the list is valid
    // because it asks for nothing.
    EXPECT_FALSE(ReusoUtils::ValidateQuarnFolderList({"FLD-X", ""}, known, accepted));
    EXPECT_EQ(known, (std::vector<bool>{false, false}));
    EXPECT_TRUE(accepted.empty());
    EXPECT_TRUE(ReusoUtils::ValidateQuarnFolderList({}, known, accepted));
    EXPECT_TRUE(known.empty());

    EXPECT_TRUE(ReusoUtils::ValidateQuarnFolder("FLD-EMPTY")) << "known, even without items";
    EXPECT_FALSE(ReusoUtils::ValidateQuarnFolder("FLD-X"));
    EXPECT_FALSE(ReusoUtils::ValidateQuarnFolder(""));
}

TEST_F(ManagedLibraryTest, InNativeModeTheServerKnowsNothing) {
    // The snapshot stays loaded, so the empty answers below come from the mode alone.
    Vantor::Reference::HostApplication::SetManagedMode(false);
    EXPECT_EQ(ReusoUtils::GetICOByICOId("PID_VALVES", "ICO-0001"), nullptr);
    EXPECT_TRUE(ReusoUtils::GetChildrenClassIdsByClassId("PID_ROOT", true, "").empty());
    EXPECT_EQ(ReusoUtils::GetClassAttrPtrByAttrId(1001), nullptr);
    EXPECT_EQ(ReusoUtils::GetItemRevDisplayName("VLV-001/A"), "");
    EXPECT_FALSE(ReusoUtils::ValidateQuarnFolder("FLD-LINES"));
    std::vector<bool> valid;
    std::vector<Ids> accepted;
    ReusoUtils::ValidateClassLists({"PID_VALVES"}, {1}, valid, accepted);
    // There is still one flag for the group: the outputs keep their shape and the class merely
    // counts as unknown.
    EXPECT_EQ(valid, std::vector<bool>{false});
    EXPECT_TRUE(ReusoUtils::GetClassICOsByClassId("PID_VALVES", true).empty());
    EXPECT_TRUE(ReusoUtils::GetClassICOsByClassIds({"PID_VALVES"}, true).empty());
    EXPECT_TRUE(ReusoUtils::GetParentClassIdsByClassId("PID_VALVES", true, false).empty());
    Listing listing;
    ReusoUtils::AskQuarnFolderContents({"FLD-LINES"}, listing);
    EXPECT_TRUE(listing.empty());

    // No snapshot is loaded in between, so the object can only come from the model that was there
    // before the switch.
    Vantor::Reference::HostApplication::SetManagedMode(true);
    EXPECT_NE(ReusoUtils::GetICOByICOId("PID_VALVES", "ICO-0001"), nullptr) << "the model was kept";
}

}  // namespace

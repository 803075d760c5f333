// The object model: its class hierarchy, logged changes and the strings it owns.

#include <gtest/gtest.h>

#include <string>

#include "host/navigator/ReuseSpecRootNode.h"
#include "host/objectmodel/OM.h"
#include "host/reference/ObjectModel.h"

namespace {

using Vantor::OM::ClassId;
using Vantor::Reference::ObjectModel;

// Besides declared pairs, the table covers ids the model does not know. An unknown id still counts
// as a subclass of itself, so equality is enough without a declaration, but it is not a subclass
// of ObjectClass, and neither is a default-constructed id.
TEST(ObjectModel, IsSubClassHoldsForTheClassItselfAndEveryDeclaredSubclass) {
    const ClassId unknown{999999};
    const struct {
        ClassId classId, ofClassId;
        bool expected;
    } cases[] = {
        {ObjectModel::ReuseSpecMemberViewItemClass, ObjectModel::ReuseSpecMemberViewItemClass,
         true},
        {ObjectModel::ReuseSpecMemberViewSpecItemClass, ObjectModel::ReuseSpecMemberViewItemClass,
         true},
        {ObjectModel::ReuseSpecMemberViewSpecItemClass, ObjectModel::NavigatorItemClass, true},
        {ObjectModel::ReuseSpecMemberViewSpecItemClass, ObjectModel::ObjectClass, true},
        {ObjectModel::ReuseSpecMemberViewItemClass, ObjectModel::ReuseSpecMemberViewSpecItemClass,
         false},  // a superclass is no subclass
        {ObjectModel::ReuseSpecRootItemClass, ObjectModel::ReuseSpecMemberViewItemClass, false},
        {ObjectModel::ObjectClass, ObjectModel::NavigatorItemClass, false},
        {unknown, unknown, true},
        {unknown, ObjectModel::ObjectClass, false},
        {ClassId{}, ObjectModel::ObjectClass, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Vantor::OM::IsSubClass(c.classId, c.ofClassId), c.expected)
            << static_cast<int>(c.classId) << " of " << static_cast<int>(c.ofClassId);
    }
    // The routing side has its own constant for this class. The two must stay equal, or an item
    // created with the model's id would fail a check made against the routing constant.
    EXPECT_EQ(Vantor::RoutingUI::ReuseSpecMemberViewItemClassId,
              ObjectModel::ReuseSpecMemberViewItemClass);
}

// Logging ORs one bit into flags and raises a count kept for that object: two calls on first give
// a count of 2, while bit 1 survives. The null call has no effect on either object.
TEST(ObjectModel, LoggingSetsTheLoggedFlagAndIsCountedPerObject) {
    Vantor::OM::Object first;
    first.flags = 1;
    Vantor::OM::Object second;
    Vantor::OM::OM__log(&first);
    Vantor::OM::OM__log(&first);
    Vantor::OM::OM__log(nullptr);
    EXPECT_EQ(first.flags, 1u | Vantor::OM::LoggedFlag) << "the other bits are kept";
    EXPECT_EQ(second.flags, 0u);
    EXPECT_EQ(ObjectModel::LogsOf(&first), 2);
    EXPECT_EQ(ObjectModel::LogsOf(&second), 0);
    ObjectModel::ForgetLogsOf(&first);
    EXPECT_EQ(ObjectModel::LogsOf(&first), 0);
}

TEST(ObjectModel, StringsAreOwnedCopiesUntilReleased) {
    // Compared as a difference, since strings made elsewhere may already be live.
    const std::size_t before = ObjectModel::LiveStrings();
    std::string source = "Spezifikationen \xC3\xBC";
    Vantor::OM::Utf8String* copy = OM_create_utf8_string(source.c_str());
    source.assign("changed");
    // A null source still yields a string object. It counts as live, hence before + 2, and must be
    // deleted like one with text.
    Vantor::OM::Utf8String* empty = OM_create_utf8_string(nullptr);
    EXPECT_STREQ(OM_ask_utf8_string(copy), "Spezifikationen \xC3\xBC");
    EXPECT_STREQ(OM_ask_utf8_string(empty), "");
    // Asking a null string gives empty text rather than a null pointer, so an item without a title
    // can be read without a check.
    EXPECT_STREQ(OM_ask_utf8_string(nullptr), "");
    EXPECT_EQ(ObjectModel::LiveStrings(), before + 2);

    OM__delete_utf8_string(copy);
    OM__delete_utf8_string(empty);
    OM__delete_utf8_string(nullptr);
    EXPECT_EQ(ObjectModel::LiveStrings(), before);
}

}  // namespace

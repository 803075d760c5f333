// Attribute descriptors: name, type and an ordered value list that keeps duplicates, with
// copies that do not share the list.

#include <gtest/gtest.h>

#include <vector>

#include "host/attr/AttrDesc.h"

namespace {

using Vantor::UString;
using Vantor::Attr::Desc;
using Vantor::Attr::DescVector;
using Vantor::Attr::Type;

// Builds descriptors with the two-argument constructor, fills them through AddToValueList and
// reads them back through the getters. The first test casts 5 to Type and expects
// TextWithValueList, which pins the enumerator's number as well as its name; the second changes
// copies on both sides after copying.
TEST(AttrDesc, KeepsNameTypeAndValuesInOrderWithDuplicates) {
    Desc desc("NominalSize", static_cast<Type>(5));
    EXPECT_EQ(desc.GetName(), "NominalSize");
    EXPECT_EQ(desc.GetType(), Type::TextWithValueList);
    EXPECT_TRUE(desc.GetValueList().empty());
    for (const char* value : {"DN50", "DN25", "", "DN50"}) {
        desc.AddToValueList(value);
    }
    EXPECT_EQ(desc.GetValueList(), (std::vector<UString>{"DN50", "DN25", "", "DN50"}));
}

TEST(AttrDesc, CopiesAreIndependent) {
    Desc original("Material", Type::TextWithValueList);
    original.AddToValueList("Steel");
    DescVector descriptors;
    descriptors.push_back(original);
    original.AddToValueList("Copper");
    // Both sides grow after the copy, so sharing shows in either direction: one common list would
    // read Steel, Copper, PVC in both checks.
    descriptors.front().AddToValueList("PVC");

    EXPECT_EQ(original.GetValueList(), (std::vector<UString>{"Steel", "Copper"}));
    EXPECT_EQ(descriptors.front().GetValueList(), (std::vector<UString>{"Steel", "PVC"}));

    Desc assigned("Other", Type::Integer);
    // Assignment has to replace the name, type and list the target was built with.
    assigned = original;
    EXPECT_EQ(assigned.GetName(), "Material");
    EXPECT_EQ(assigned.GetType(), Type::TextWithValueList);
    EXPECT_EQ(assigned.GetValueList(), original.GetValueList());
}

}  // namespace

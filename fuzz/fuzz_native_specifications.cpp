// The routing side's native specification files on arbitrary bytes: the input is the file
// FUZZ.xml of the native specification folder, beside A.xml, a specification marked for
// discipline 1. What the routing database and the specifications manager answer must be what
// a second reading with pugixml finds: whether FUZZ is a specification at all, its
// relationships in order (the node of every "Relationship" child that has one), which nodes
// hold relationships, which disciplines it belongs to and whether it is the marked one of
// them, and that it has no part and no reuse tree.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "RoutingReadings.h"
#include "host/core/UString.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Preferences.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/routing/XMLSpecificationsManager.h"

namespace {

using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::Routing::AttributeRelationship;
using Vantor::Routing::ReuseLibraryDatabase;
using Vantor::Routing::Specification;
using Vantor::Routing::XMLSpecificationsManager;

// Must match the stem of the file each run writes, specifications/FUZZ.xml, because every lookup
// below asks for the specification by this name.
const char* const kName = "FUZZ";
std::string folder;

// What the second reading finds.
struct Expected {
    // Stays false for text that does not parse or whose root is not a Specification; the other
    // fields then keep their defaults and are not consulted.
    bool found = false;
    // An empty set differs from nothing: a disciplines attribute with no valid number in it, such
    // as "x", gives an empty set and so belongs to no discipline, while a missing attribute
    // belongs to all.
    std::optional<std::set<long long>> disciplines;  // nothing: every discipline
    bool marked = false;
    std::vector<std::string> nodes;
};

bool IsSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A whole decimal number within int, optionally negative; nothing for any other entry.
std::optional<long long> WholeNumber(const std::string& entry) {
    // A lone "-" has size 1, so first stays 0 and the sign fails the digit test below; an empty
    // entry is caught by the next check. "-12" starts its digits at 1.
    std::size_t first = entry.size() > 1 && entry[0] == '-' ? 1 : 0;
    if (first == entry.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (std::size_t i = first; i < entry.size(); ++i) {
        if (entry[i] < '0' || entry[i] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (entry[i] - '0');
        // Checked after each digit, so value cannot overflow however long the entry is. 2147483648
        // is let through here because it is the magnitude of the smallest int; the range check
        // after the sign is applied refuses it when positive.
        if (value > 2147483648LL) {
            return std::nullopt;
        }
    }
    value = first == 1 ? -value : value;
    if (value > 2147483647LL || value < -2147483648LL) {
        return std::nullopt;
    }
    return value;
}

// Splits on separators and keeps the entries that are whole numbers, dropping the rest without
// failing the list: "3, x,,-1" gives -1 and 3. The set also merges repeats, so "1 1" counts once.
std::set<long long> Disciplines(const std::string& list) {
    std::set<long long> numbers;
    std::string entry;
    // Runs one step past the last character so that the final entry, which no separator follows,
    // is still taken.
    for (std::size_t i = 0; i <= list.size(); ++i) {
        if (i == list.size() || IsSeparator(list[i])) {
            if (const auto number = WholeNumber(entry)) {
                numbers.insert(*number);
            }
            entry.clear();
        } else {
            entry += list[i];
        }
    }
    return numbers;
}

Expected ReadAgain(const std::uint8_t* data, std::size_t size) {
    Expected expected;
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) {
        return expected;
    }
    pugi::xml_node root;
    // The first element at the top level decides, and later ones are ignored. With no element at
    // all, root stays a null handle whose name is empty, so the name test below fails instead of
    // reading through a null pointer.
    for (pugi::xml_node child = document.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) {
            root = child;
            break;
        }
    }
    if (std::string(root.name()) != "Specification") {
        return expected;
    }
    expected.found = true;
    for (pugi::xml_attribute attribute = root.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const std::string name = attribute.name();
        // pugixml keeps repeated attributes, so the first "disciplines" wins and a second one is
        // passed over.
        if (name == "disciplines" && !expected.disciplines) {
            expected.disciplines = Disciplines(attribute.value());
        }
    }
    // A missing attribute reads as an empty string and so counts as unmarked. Only the exact texts
    // "true" and "1" mark the specification; "TRUE" does not.
    const std::string marked = root.attribute("marked").value();
    expected.marked = marked == "true" || marked == "1";
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::string(child.name()) != "Relationship") {
            continue;
        }
        for (pugi::xml_attribute attribute = child.first_attribute(); attribute;
             attribute = attribute.next_attribute()) {
            if (std::string(attribute.name()) == "node") {
                // The first "node" attribute settles the child even when it is empty: node=""
                // node="B" adds nothing, because the break comes whether or not a value was kept.
                if (*attribute.value() != '\0') {
                    expected.nodes.emplace_back(attribute.value());
                }
                break;
            }
        }
    }
    return expected;
}

bool BelongsTo(const Expected& expected, long long discipline) {
    return !expected.disciplines || expected.disciplines->count(discipline) != 0;
}

// Builds the expected answer in the order the lists must have: "None", then A for discipline 1,
// then FUZZ. A comes first there, so when both are marked A is the marked one; in discipline 2 a
// marked FUZZ takes the place, and with no marked specification the name stays empty.
void RequireDiscipline(const Expected& expected, int discipline) {
    std::vector<UString> names{"None"};
    UString marked;
    if (discipline == 1) {
        names.emplace_back("A");
        marked = "A";
    }
    if (expected.found && BelongsTo(expected, discipline)) {
        names.emplace_back(kName);
        if (expected.marked && marked.empty()) {
            marked = kName;
        }
    }
    ReusoFuzz::RoutingReadings::RequireDiscipline(discipline, names, marked);
}

void RequireRelationships(const Specification& specification, const Expected& expected) {
    Require(ReusoFuzz::RoutingReadings::NodesOf(specification) == expected.nodes,
            "relationships in order");
    for (const std::string& node : expected.nodes) {
        Require(specification.HasAttributeRelationship(node), "a node holds relationships");
        std::vector<AttributeRelationship> atNode;
        specification.GetAttributeRelationshipsAtNode(node, atNode);
        std::size_t count = 0;
        for (const std::string& other : expected.nodes) {
            // One node may be named by several relationships, and each must be returned: for nodes
            // V, W, V the count at V is 2.
            count += other == node ? 1 : 0;
        }
        Require(atNode.size() == count, "the relationships at a node");
        // A near miss of a real id, to catch matching by prefix. The input may itself list the
        // longer id, so the expected answer is looked up and not taken to be false.
        const std::string other = node + "_";
        const bool listed =
            std::find(expected.nodes.begin(), expected.nodes.end(), other) != expected.nodes.end();
        Require(specification.HasAttributeRelationship(other) == listed, "exact node ids");
    }
    // Holds because the second reading drops empty node values, and the order check above has
    // already shown that both readings agree.
    Require(!specification.HasAttributeRelationship(""), "no relationship at the empty node");
    Require(specification.GetPartIdentifier().IsNull(), "no part");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = ReusoFuzz::ScratchDirectory() + "/specifications";
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so A.xml is complete on disk
    // before anything can look for it.
    std::ofstream(folder + "/A.xml") << R"(<Specification disciplines="1" marked="1"/>)";
    Vantor::Reference::Preferences::SetString("Schematic_SpecificationsFolder_WIN", folder);
    Vantor::Reference::HostApplication::SetManagedMode(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReusoFuzz::WriteInput("specifications/FUZZ.xml", data, size);
    const Expected expected = ReadAgain(data, size);

    Specification specification;
    const bool found = XMLSpecificationsManager::GetSpecificationByName(kName, specification);
    Require(found == expected.found, "found exactly when it is a specification");
    if (found) {
        RequireRelationships(specification, expected);
    }
    // A few disciplines besides the file's own first ones and their neighbours.
    std::set<long long> disciplines = {1, 2, 0, -1, 2147483647};
    if (expected.disciplines) {
        std::size_t taken = 0;
        // The set is in ascending order, so this takes the eight smallest numbers. The cap keeps
        // an input with a long list from costing a query for every entry.
        for (auto number = expected.disciplines->begin();
             number != expected.disciplines->end() && taken < 8; ++number, ++taken) {
            disciplines.insert(*number);
            // The largest int has no neighbour above it that would survive the cast to int below.
            // Everything else in the set fits, since WholeNumber refuses numbers outside int.
            if (*number < 2147483647LL) {
                disciplines.insert(*number + 1);
            }
        }
    }
    for (const long long discipline : disciplines) {
        RequireDiscipline(expected, static_cast<int>(discipline));
    }

    ReuseLibraryDatabase* database = ReuseLibraryDatabase::Get();
    Require(database->SetCurrentSpecification(kName) == expected.found, "becomes current");
    if (expected.found) {
        Require(database->GetMasterRoot()->GetMemberCount() == 0 &&
                    !database->GetMasterRoot()->HasChildren(),
                "no reuse tree");
        // The database is reached through Get() and not built anew for each input, so the
        // selection is put back before the next input rewrites FUZZ.xml.
        database->SetCurrentSpecification("None");
    }
    return 0;
}

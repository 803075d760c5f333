// Which library a command inspects without --profile: the reuso-profile.json of the folder it
// is given in or of a folder above, else the bundled example; and every report says which.
// With --clean-env the shell's environment does not reach the host.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;
using ReusoInspectTest::kExamples;
using ReusoInspectTest::Outcome;
using ReusoInspectTest::RunInspector;
using testing::HasSubstr;
using testing::StartsWith;

// A copy of the native example.
class NativeCopy {
public:
    NativeCopy() : root(tree.Path("library")) {
        fs::copy(kExamples + "/native", root, fs::copy_options::recursive);
    }

    const std::string& Root() const { return root; }

private:
    ReusoTest::TempTree tree;
    std::string root;
};

std::string In(const std::string& folder) {
    return "cd '" + folder + "' &&";
}

TEST(ProfileDiscovery, CheckFromALibrarysFolderOrBelowChecksThatLibraryAndSaysSo) {
    // Broken so that its check finds something the bundled example does not have.
    const NativeCopy copy;
    fs::remove(copy.Root() + "/app/library/nozzles/generic_nozzle.xml");
    const std::string profile = copy.Root() + "/reuso-profile.json";
    for (const std::string& folder : {copy.Root(), copy.Root() + "/app/library/symbols/valves"}) {
        SCOPED_TRACE(folder);
        const Outcome text = RunInspector("check", In(folder));
        EXPECT_EQ(text.status, 1) << text.err;
        EXPECT_THAT(text.out, StartsWith("Checking the library folder " + copy.Root() +
                                         "/app/library with the profile " + profile + "\n"));
        EXPECT_THAT(text.out, HasSubstr("nozzles/generic_nozzle.xml, which does not exist"));

        const ordered_json json = ordered_json::parse(RunInspector("--json check", In(folder)).out);
        EXPECT_EQ(json.at("profile"), profile);
        EXPECT_EQ(json.at("profileSource"), "found");
        EXPECT_EQ(json.at("library"), copy.Root() + "/app/library");
    }
    const Outcome given = RunInspector(
        "--json --profile " + kExamples + "/managed/profile.json check", In(copy.Root()));
    EXPECT_EQ(ordered_json::parse(given.out).at("library"), kExamples + "/managed/server.json")
        << "--profile wins over the folder's own";
}

TEST(ProfileDiscovery, FromAFolderWithoutProfileItSaysItChecksTheBundledExample) {
    const ReusoTest::TempTree tree;
    const std::string empty = tree.Folder("empty");
    const Outcome text = RunInspector("check", In(empty));
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_THAT(text.out, StartsWith("Checking the library folder " + kExamples +
                                     "/native/app/library with the profile " + kExamples +
                                     "/native/profile.json (the bundled example: no "
                                     "reuso-profile.json in " +
                                     empty + " or a folder above it)\n"));
    const ordered_json json = ordered_json::parse(RunInspector("--json identity", In(empty)).out);
    EXPECT_EQ(json.at("profileSource"), "bundled");
    EXPECT_EQ(json.at("profile"), kExamples + "/native/profile.json");
}

// A profile that leaves SCHEMATIC_APP_DIR to the shell works only where the shell sets it:
// --clean-env shows what the profile alone gives the host.
TEST(ProfileDiscovery, CleanEnvironmentGivesTheHostOnlyTheProfilesVariables) {
    const NativeCopy copy;
    const std::string profile = copy.Root() + "/leaky.json";
    std::ofstream(profile) << R"({"preferences": {
    "Schematic_Library_ConfigurationFile_WIN": "$SCHEMATIC_APP_DIR/library/configure/plant.xml",
    "Schematic_SpecificationsFolder_WIN": "$SCHEMATIC_APP_DIR/library/specifications"}})";
    const std::string shell = "SCHEMATIC_APP_DIR=" + copy.Root() + "/app";
    const std::string check = "--json --profile " + profile + " check";
    const Outcome leaky = RunInspector(check, shell);
    EXPECT_EQ(leaky.status, 0) << leaky.out;
    const Outcome clean = RunInspector(check + " --clean-env", shell);
    EXPECT_EQ(clean.status, 1);
    EXPECT_THAT(clean.out, HasSubstr("refers to $SCHEMATIC_APP_DIR, which no variable defines"));

    const Outcome example =
        RunInspector("--clean-env --profile " + kExamples + "/native/profile.json check");
    EXPECT_EQ(example.status, 0) << "the example's profile sets all it needs\n" << example.out;
}

}  // namespace

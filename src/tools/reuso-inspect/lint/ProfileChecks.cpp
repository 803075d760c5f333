/*
 * Resolves the folders that one process variable and one host preference name, and hands what it
 * finds to the rest of the check through the shared context. Check looks at the tee folders for
 * native entries alone and at the specifications in either case. Both ways go through NamedPaths,
 * which is given the place in the profile so that a finding can point there. Specification files
 * are then opened one by one, and their discipline lists are judged.
 */
#include "ProfileChecks.h"

#include <charconv>
#include <cstdlib>

#include "DocumentCheck.h"
#include "NamedPaths.h"
#include "XmlText.h"
#include "host/files/FileTypes.h"
#include "host/reference/Preferences.h"
#include "host/reuseutils/FolderFiles.h"

namespace ReusoInspect {

namespace {

constexpr const char* kTeeFolders = "PID_TEE_DIR";
constexpr const char* kSpecifications = "Schematic_SpecificationsFolder_WIN";

// The whole text must be used up: "12a" stops at the "a", so stop differs from end. Empty text and
// a number too large for int set an error. "-3" passes, while "+3" and " 3" do not.
bool IsWholeNumber(const std::string& entry) {
    int number = 0;
    const char* end = entry.data() + entry.size();
    const auto [stop, error] = std::from_chars(entry.data(), end, number);
    return error == std::errc() && stop == end;
}

// A native specification's "disciplines": the routing side ignores an entry that is no whole
// number, so a specification without a valid one belongs to no discipline at all.
void CheckDisciplines(LintContext& context, const std::string& path, const LibraryFile& file) {
    const pugi::xml_attribute disciplines = file.Root().attribute("disciplines");
    if (!disciplines) {
        return;
    }
    const std::vector<std::string> entries = ListEntries(disciplines.value());
    std::string ignored;
    bool anyNumber = false;
    for (const std::string& entry : entries) {
        if (IsWholeNumber(entry)) {
            anyNumber = true;
        } else {
            ignored += (ignored.empty() ? "\"" : ", \"") + entry + "\"";
        }
    }
    // An attribute that is present but has no entries goes on from here, since anyNumber is still
    // false; it is reported as naming no discipline.
    if (anyNumber && ignored.empty()) {
        return;
    }
    const std::string what = "disciplines \"" + std::string(disciplines.value()) + "\"";
    // The comma put between ignored entries picks the wording: "x" alone reads "is no discipline
    // number", "x", "y" reads "are no discipline numbers".
    const std::string problem = ignored.empty() ? what + " names no discipline"
                                                : what + ": " + ignored +
                                                      (ignored.find(',') == std::string::npos
                                                           ? " is no discipline number"
                                                           : " are no discipline numbers");
    context.findings.Error("bad-value", LintContext::At(path, file, file.Root()),
                           problem + (anyNumber ? ", which the routing side ignores"
                                                : ", so the specification belongs to no "
                                                  "discipline and is never offered"));
}

}  // namespace

void ProfileChecks::Check(bool nativeEntries) {
    if (nativeEntries) {
        CheckTeeFolders();
    }
    CheckSpecifications();
}

void ProfileChecks::CheckTeeFolders() {
    if (std::getenv(kTeeFolders) == nullptr) {
        return;
    }
    const std::string what =
        context.profile.SetsVariable(kTeeFolders)
            ? std::string("the process variable ") + kTeeFolders
            : std::string("the process variable ") + kTeeFolders + " (set outside the profile)";
    for (const std::string& folder : NamedPaths(context).Folders(
             "$" + std::string(kTeeFolders), context.profile.Variable(kTeeFolders), what)) {
        // The folders are looked up in either mode, but only a native check records them for their
        // symbols.
        if (!context.settings.managed) {
            context.folders.Add(folder, FolderUse::Fittings);
        }
    }
}

void ProfileChecks::CheckSpecifications() {
    const auto value = Vantor::Reference::Preferences::Find(kSpecifications);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    // A preference that is missing or holds something other than text ends the check without a
    // finding.
    if (text == nullptr) {
        return;
    }
    const std::optional<std::string> folder =
        NamedPaths(context).Folder(*text, context.profile.Preference(kSpecifications),
                                   std::string("preference ") + kSpecifications);
    if (!folder) {
        return;
    }
    for (const std::string& name :
         Vantor::Cavel::Core::FileNamesOfType(*folder, Vantor::Files::FileTypes::PartFile)) {
        const std::string path = *folder + "/" + name;
        // The role is set before the file is opened, so it holds for a file that fails to open
        // too.
        context.folders.SetOtherRole(path);
        if (const LibraryFile* file =
                DocumentCheck(context).Open(path, "specification file", {"Specification"})) {
            CheckDisciplines(context, path, *file);
        }
    }
}

}  // namespace ReusoInspect

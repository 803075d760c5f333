#include "ProfileChecks.h"

#include <cstdlib>

#include "DocumentCheck.h"
#include "NamedPaths.h"
#include "host/files/FileTypes.h"
#include "host/reference/Preferences.h"
#include "host/reuseutils/FolderFiles.h"

namespace ReusoInspect {

namespace {

constexpr const char* kTeeFolders = "PID_TEE_DIR";
constexpr const char* kSpecifications = "Schematic_SpecificationsFolder_WIN";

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
        if (!context.settings.managed) {
            context.folders.Add(folder, FolderUse::Fittings);
        }
    }
}

void ProfileChecks::CheckSpecifications() {
    const auto value = Vantor::Reference::Preferences::Find(kSpecifications);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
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
        context.folders.SetOtherRole(path);
        DocumentCheck(context).Open(path, "specification file", {"Specification"});
    }
}

}  // namespace ReusoInspect

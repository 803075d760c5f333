#include "DiffCommand.h"

#include <sched.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ChildProcess.h"
#include "DiffPage.h"
#include "DiffReport.h"
#include "GitRevisions.h"
#include "ReadableStream.h"
#include "ReadableText.h"
#include "ReleaseComparison.h"
#include "ScratchFolder.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr int kDiffers = 1;

// One version of the library: where it came from, and the profile to inspect it with.
struct Library {
    DiffSide side;
    std::string profile;
    // Where the previews of the kept files are (release-view --keep-files); empty: none kept.
    std::string keptFiles;
};

std::string ThisExecutable() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        throw std::runtime_error("cannot find the inspector's own executable: " + error.message());
    }
    return self.string();
}

std::string Absolute(const std::string& path) {
    return fs::absolute(path).lexically_normal().string();
}

std::vector<std::string> ViewCommand(const Options& options, const Library& library) {
    std::vector<std::string> command = {ThisExecutable(), "--json",        "--plugin",
                                        options.plugin,   "--inspection",  options.inspection,
                                        "--profile",      library.profile, "release-view"};
    if (options.diff.check) {
        command.push_back("--check");
    }
    if (!library.keptFiles.empty()) {
        command.insert(command.end(), {"--keep-files", library.keptFiles});
    }
    return command;
}

// The texts of a view as they were: the view names them in their readable form.
void FromReadable(json& value) {
    if (value.is_string()) {
        std::string& text = value.get_ref<std::string&>();
        if (text.find('\\') != std::string::npos) {
            text = OriginalText(text);
        }
    } else if (value.is_array()) {
        for (json& element : value) {
            FromReadable(element);
        }
    } else if (value.is_object()) {
        bool escapedKeys = false;
        for (auto& [key, member] : value.items()) {
            FromReadable(member);
            escapedKeys = escapedKeys || key.find('\\') != std::string::npos;
        }
        if (escapedKeys) {
            json original = json::object();
            for (auto& [key, member] : value.items()) {
                original[OriginalText(key)] = std::move(member);
            }
            value = std::move(original);
        }
    }
}

// Why a release view could not be made, as the inspector's JSON document of a refusal says
// (its standard error went to ours); empty when the document says nothing.
std::string WhyNoView(const ChildProcess& process) {
    const json document = json::parse(process.Output(), nullptr, false);
    if (!document.is_object() || !document.contains("error") || !document["error"].is_object()) {
        return "";
    }
    std::string why = OriginalText(document["error"].value("message", ""));
    return why.empty() ? why : ": " + why;
}

json ViewOf(const ChildProcess& process, const Library& library, const char* which) {
    if (process.Status() != 0) {
        throw std::runtime_error("diff: the " + std::string(which) + " library (" +
                                 library.side.Description() + ") could not be inspected" +
                                 WhyNoView(process));
    }
    try {
        json view = json::parse(process.Output());
        FromReadable(view);
        return view;
    } catch (const json::exception& error) {
        throw std::runtime_error("diff: the " + std::string(which) +
                                 " library's view does not read: " + error.what());
    }
}

// The preview file of each symbol of a view; the view names files in the profile's folder
// relative to it.
std::map<std::string, std::string> PreviewFiles(const json& view, const Library& library) {
    std::map<std::string, std::string> files;
    const fs::path folder = fs::path(library.profile).parent_path();
    for (const json& entry : view.value("previewFiles", json::array())) {
        if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string()) {
            const fs::path file = entry[1].get<std::string>();
            files.emplace(entry[0].get<std::string>(),
                          (file.is_absolute() ? file : folder / file).string());
        }
    }
    return files;
}

void WritePage(const std::string& path, const std::string& page) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << page;
    file.close();
    if (!file) {
        throw std::runtime_error("cannot write the HTML page " + path);
    }
}

// The two libraries of diff --git: revisions written into the scratch folder, or the work tree.
class GitLibraries {
public:
    GitLibraries(const std::vector<std::string>& revisions, const std::string& scratch)
        : repository(fs::current_path().string()), scratch(scratch) {
        before = Revision(revisions[0], "old");
        after = revisions.size() > 1 ? Revision(revisions[1], "new") : WorkTree();
    }

    Library before;
    Library after;

private:
    Library Revision(const std::string& revision, const char* name) {
        const std::string commit = repository.Commit(revision);
        const std::string root = scratch + "/" + name;
        repository.Materialise(commit, root);
        const std::optional<std::string> profile = ProfileInRevision(root, repository.Place());
        if (!profile) {
            throw std::runtime_error("diff --git: " + revision + " holds no " + Wanted());
        }
        Library library;
        library.side.profile = fs::relative(*profile, root).string();
        library.side.revision = revision;
        library.side.commit = commit;
        library.profile = *profile;
        return library;
    }

    Library WorkTree() const {
        const std::optional<std::string> profile =
            ProfileInRevision(repository.TopFolder(), repository.Place());
        if (!profile) {
            throw std::runtime_error("diff --git: the work tree holds no " + Wanted());
        }
        Library library;
        library.side.profile = *profile;
        library.side.workTree = true;
        library.profile = *profile;
        return library;
    }

    std::string Wanted() const {
        const std::string& place = repository.Place();
        return "reuso-profile.json in " + (place.empty() ? std::string("its top folder") : place) +
               " or a folder above it";
    }

    GitRevisions repository;
    std::string scratch;
};

// Both libraries' release views: at once when this process may run on more than one processor,
// else one after the other (two at once on one processor only compete for it).
std::pair<std::unique_ptr<ChildProcess>, std::unique_ptr<ChildProcess>> Inspected(
    const Options& options, const Library& before, const Library& after) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    const bool several =
        ::sched_getaffinity(0, sizeof processors, &processors) != 0 || CPU_COUNT(&processors) > 1;
    auto oldView = std::make_unique<ChildProcess>(ViewCommand(options, before));
    if (!several) {
        Run(*oldView);
    }
    auto newView = std::make_unique<ChildProcess>(ViewCommand(options, after));
    ChildProcess::RunAll({oldView.get(), newView.get()});
    return {std::move(oldView), std::move(newView)};
}

// What limits either view, naming the library.
std::vector<std::string> Notes(const json& oldView, const json& newView) {
    std::vector<std::string> notes;
    for (const auto& [side, view] : {std::pair{"old", &oldView}, std::pair{"new", &newView}}) {
        for (const json& note : view->value("notes", json::array())) {
            if (note.is_string()) {
                notes.push_back(std::string(side) + " library: " + note.get<std::string>());
            }
        }
    }
    return notes;
}

}  // namespace

int RunDiff(const Options& options) {
    const DiffOptions& asked = options.diff;
    if (!asked.git && asked.arguments.size() != 2) {
        throw std::runtime_error("diff takes two host profiles, OLD NEW (or --git REV [REV2])");
    }
    const bool page = options.htmlFile.has_value();
    // The revisions' files and the previews the page shows live here until the end.
    std::optional<ScratchFolder> scratch;
    if (asked.git || page) {
        scratch.emplace(std::nullopt, std::string());
    }
    Library before;
    Library after;
    if (asked.git) {
        GitLibraries libraries(asked.arguments, scratch->Path());
        before = std::move(libraries.before);
        after = std::move(libraries.after);
    } else {
        before.side.profile = asked.arguments[0];
        after.side.profile = asked.arguments[1];
        before.profile = Absolute(asked.arguments[0]);
        after.profile = Absolute(asked.arguments[1]);
    }
    // The files each library's inspection exported: kept where the person asked, else for the
    // page's previews until the end.
    if (options.keepFiles || page) {
        const std::string kept = options.keepFiles ? Absolute(*options.keepFiles) : scratch->Path();
        before.keptFiles = kept + "/old";
        after.keptFiles = kept + "/new";
    }
    const auto [oldView, newView] = Inspected(options, before, after);
    const json oldDocument = ViewOf(*oldView, before, "old");
    const json newDocument = ViewOf(*newView, after, "new");
    const std::vector<std::string> notes = Notes(oldDocument, newDocument);
    const ReleaseDifference difference = ReleaseDifference::Between(oldDocument, newDocument);
    nlohmann::ordered_json document;
    if (options.json) {
        document = DiffDocument(difference, before.side, after.side);
    }
    if (page) {
        const std::string path = Absolute(*options.htmlFile);
        WritePage(path,
                  DiffPage(difference, before.side, after.side,
                           {PreviewFiles(oldDocument, before), PreviewFiles(newDocument, after)}));
        document["html"] = path;
    }
    if (options.json) {
        document["notes"] = notes;
        std::cout << ReadableDocument(document, TextFor::Json).dump(2) << '\n';
    } else {
        // The lines are final bytes already (DiffReport.h).
        std::ostream out(ReadableStream::DeviceBuffer(std::cout));
        WriteDiffText(out, difference, before.side, after.side);
        out.flush();
    }
    for (const std::string& note : notes) {
        std::cerr << "note: " << note << '\n';
    }
    return difference.Differs() ? kDiffers : 0;
}

}  // namespace ReusoInspect

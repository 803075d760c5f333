#include "ManagedLibraryCheck.h"

#include "SymbolFileCheck.h"

namespace ReusoInspect {

ManagedLibraryCheck::ManagedLibraryCheck(LintContext& context, ManagedConfiguration configuration)
    : context(context),
      configuration(std::move(configuration)),
      snapshot(context, server.SnapshotPath()) {}

void ManagedLibraryCheck::Run(Progress& progress) {
    std::vector<std::pair<std::string, std::string>> lineTypes;  // folder, item
    for (const std::string& folder : configuration.lineTypeFolderIds) {
        for (const std::string& item : server.FolderItems(folder)) {
            lineTypes.emplace_back(folder, item);
        }
    }
    progress.Start("Checking managed symbols", server.Objects().size() + lineTypes.size());
    for (const ServerView::Object& object : server.Objects()) {
        CheckObject(object);
        progress.Advance();
    }
    for (const auto& [folder, item] : lineTypes) {
        CheckItem(item, {FolderUse::LineTypes}, snapshot.Folder(folder),
                  "line type " + item + " of folder " + folder);
        progress.Advance();
    }
    progress.Finish();
}

void ManagedLibraryCheck::CheckObject(const ServerView::Object& object) {
    const std::string id = object.object->ObjectId().utf8();
    const Place place = snapshot.Object(id);
    CheckDisplayName(object, place);
    const std::string label = "object " + id + " of class " + object.object->ClassId().utf8();
    const ServerView::Object* found = SourceOf(object, place, label);
    if (found == nullptr) {
        return;
    }
    const ServerView::Object& source = *found;
    const std::string sourceLabel =
        &source == &object ? label
                           : label + " (its proxy " + source.object->ObjectId().utf8() + ")";
    if (source.itemRevision.empty()) {
        context.findings.Error("missing-item", place,
                               sourceLabel +
                                   " has no item revision, so its symbol has no "
                                   "definition file");
        return;
    }
    CheckItem(source.itemRevision.utf8(), {FolderUse::Library}, place, sourceLabel);
}

void ManagedLibraryCheck::CheckDisplayName(const ServerView::Object& object, const Place& place) {
    const int attribute = configuration.symbolNameAttributeId;
    std::string name;
    if (attribute <= 0) {
        name = object.name.utf8();
    } else if (const auto value = object.attributes.find(attribute);
               value != object.attributes.end()) {
        name = value->second.utf8();
    }
    if (name.empty()) {
        return;
    }
    const std::string classId = object.object->ClassId().utf8();
    const std::string objectId = object.object->ObjectId().utf8();
    const auto [first, added] = displayNames[classId].emplace(name, objectId);
    if (!added) {
        context.findings.Warning("duplicate-entry", place,
                                 "object " + objectId + " of class " + classId + " is named \"" +
                                     name + "\" like object " + first->second +
                                     ", so the navigator shows two items of one name");
    }
}

const ServerView::Object* ManagedLibraryCheck::SourceOf(const ServerView::Object& object,
                                                        const Place& place,
                                                        const std::string& label) {
    const auto proxyValue = object.attributes.find(configuration.proxyAttributeId);
    if (configuration.proxyAttributeId <= 0 || proxyValue == object.attributes.end()) {
        return &object;
    }
    if (const ServerView::Object* proxy = server.ObjectOfSymbolId(proxyValue->second.utf8())) {
        return proxy;
    }
    context.findings.Error(
        "unknown-proxy", place,
        label + ": its proxy attribute " + std::to_string(configuration.proxyAttributeId) +
            " names \"" + proxyValue->second.utf8() +
            "\", which is no object of the server (CLASS::OBJECT), so the application "
            "falls back on the object's own files");
    return nullptr;
}

void ManagedLibraryCheck::CheckItem(const std::string& partName, const std::set<FolderUse>& uses,
                                    const Place& place, const std::string& label) {
    const ServerView::Item* item = server.FindItem(partName);
    const ServerView::Dataset* definition =
        item ? ServerView::FirstDataset(*item, "Text") : nullptr;
    if (definition == nullptr) {
        context.findings.Error("missing-dataset", place,
                               "item revision " + partName + " of " + label +
                                   " has no \"Text\" dataset, so the symbol has no definition "
                                   "file");
        return;
    }
    const ServerView::Dataset* preview = ServerView::PreviewDataset(*item);
    SymbolFileCheck(context).CheckDefinition(definition->path, uses,
                                             preview ? preview->path : std::string());
}

}  // namespace ReusoInspect

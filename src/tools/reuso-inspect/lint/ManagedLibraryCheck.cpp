/*
 * Walks the server's objects and then the items of the line-type folders, and turns what is wrong
 * with them into findings. An object passes through its display name check, then the choice of the
 * object that gives the files, then the check of that object's item; a line type goes straight to
 * the item check. Both routes meet in CheckItem, which hands each new definition file to
 * SymbolFileCheck. The maps of display names and checked definitions grow during the run, so a
 * later object is judged against the earlier ones.
 */
#include "ManagedLibraryCheck.h"

#include "SymbolFileCheck.h"

namespace ReusoInspect {

// The snapshot is built from the server, so the server must stay declared before it in the class:
// members are initialised in the order of their declaration, not of this list.
ManagedLibraryCheck::ManagedLibraryCheck(LintContext& context, ManagedConfiguration configuration)
    : context(context), configuration(std::move(configuration)), snapshot(context, server) {}

void ManagedLibraryCheck::Run(Progress& progress) {
    // The line types are gathered before any check, as the progress needs the full number of steps
    // at its start: one for each object and one for each folder item.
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
        // The finding is placed at the folder, as the item was reached through it and not through
        // an object. An item listed in two folders is visited once for each.
        CheckItem(item, {FolderUse::LineTypes}, {true, folder},
                  "line type " + item + " of folder " + folder);
        progress.Advance();
    }
    progress.Finish();
}

void ManagedLibraryCheck::CheckObject(const ServerView::Object& object) {
    const std::string id = object.objectId.utf8();
    const Subject subject{false, id};
    // The name belongs to the object itself and not to its proxy, so it is checked before the
    // source is looked for, and also when the proxy turns out to be unknown.
    CheckDisplayName(object, subject);
    const std::string label = "object " + id + " of class " + object.classId.utf8();
    const ServerView::Object* found = SourceOf(object, subject, label);
    // SourceOf has reported the unknown proxy already.
    if (found == nullptr) {
        return;
    }
    const ServerView::Object& source = *found;
    // SourceOf returns the address of the object itself when no proxy applies, so comparing
    // addresses tells whether the message has to mention a proxy.
    const std::string sourceLabel =
        &source == &object ? label : label + " (its proxy " + source.objectId.utf8() + ")";
    if (source.itemRevision.empty()) {
        Error("missing-item", subject,
              sourceLabel + " has no item revision, so its symbol has no definition file");
        return;
    }
    CheckItem(source.itemRevision.utf8(), {FolderUse::Library}, subject, sourceLabel);
}

void ManagedLibraryCheck::CheckDisplayName(const ServerView::Object& object,
                                           const Subject& subject) {
    const int attribute = configuration.symbolNameAttributeId;
    std::string name;
    // Without a configured attribute the object's own name counts. With one, an object that lacks
    // the attribute keeps an empty name and is not compared.
    if (attribute <= 0) {
        name = object.name.utf8();
    } else if (const Vantor::UString* value = object.attributes.Find(attribute)) {
        name = value->utf8();
    }
    if (name.empty()) {
        return;
    }
    const std::string classId = object.classId.utf8();
    // Names are compared within one class. emplace leaves an existing entry as it is, so with
    // objects 1, 2 and 3 of one name, both 2 and 3 are reported as being like object 1.
    const auto [first, added] = displayNames[classId].emplace(name, subject.id);
    if (!added) {
        context.findings.Warning("duplicate-entry", PlaceOf(subject),
                                 "object " + subject.id + " of class " + classId + " is named \"" +
                                     name + "\" like object " + first->second +
                                     ", so the navigator shows two items of one name");
    }
}

const ServerView::Object* ManagedLibraryCheck::SourceOf(const ServerView::Object& object,
                                                        const Subject& subject,
                                                        const std::string& label) {
    const Vantor::UString* proxyValue = object.attributes.Find(configuration.proxyAttributeId);
    // An id of zero or below means that no proxy attribute is configured, so whatever the look-up
    // above gave is then ignored.
    if (configuration.proxyAttributeId <= 0 || proxyValue == nullptr) {
        return &object;
    }
    if (const ServerView::Object* proxy = server.ObjectOfSymbolId(proxyValue->utf8())) {
        return proxy;
    }
    Error("unknown-proxy", subject,
          label + ": its proxy attribute " + std::to_string(configuration.proxyAttributeId) +
              " names \"" + proxyValue->utf8() +
              "\", which is no object of the server (CLASS::OBJECT), so the application "
              "falls back on the object's own files");
    return nullptr;
}

void ManagedLibraryCheck::CheckItem(const std::string& partName, const std::set<FolderUse>& uses,
                                    const Subject& subject, const std::string& label) {
    const ServerView::Item* item = server.FindItem(partName);
    // An unknown item and an item without a "Text" dataset both end as null here and share one
    // finding; past that return, item is not null.
    const ServerView::Dataset* definition =
        item ? ServerView::FirstDataset(*item, "Text") : nullptr;
    if (definition == nullptr) {
        Error("missing-dataset", subject,
              "item revision " + partName + " of " + label +
                  " has no \"Text\" dataset, so the symbol has no definition file");
        return;
    }
    const ServerView::Dataset* preview = ServerView::PreviewDataset(*item);
    std::string definitionPath(definition->path);
    std::string previewPath(preview ? preview->path : "");
    // The insertion succeeds the first time a combination of file, uses and preview is seen. The
    // same file with another preview is another combination and is checked again.
    if (checkedDefinitions.emplace(definitionPath, uses, previewPath).second) {
        SymbolFileCheck(context).CheckDefinition(definitionPath, uses, previewPath);
    }
}

void ManagedLibraryCheck::Error(const std::string& code, const Subject& subject,
                                const std::string& message) {
    context.findings.Error(code, PlaceOf(subject), message);
}

Place ManagedLibraryCheck::PlaceOf(const Subject& subject) const {
    return subject.folder ? snapshot.Folder(subject.id) : snapshot.Object(subject.id);
}

}  // namespace ReusoInspect

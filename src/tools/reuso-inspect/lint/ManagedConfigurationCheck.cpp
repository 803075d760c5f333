/*
 * Checks the ids that a managed library configuration gives against what the server holds, and
 * gathers those the later checks need. Check takes the file key by key from a table of known keys:
 * Entries reads a key's ids with their places from either of the two file formats, and CheckKey
 * tests for a required id before passing on to the list or the single-value rules. The format is
 * kept in a member that Check sets first, since reading and naming a key both depend on it.
 * Findings go to the shared context, and the returned configuration carries the line-type folder
 * ids and two attribute ids.
 */
#include "ManagedConfigurationCheck.h"

#include <algorithm>
#include <set>

#include "ServerView.h"
#include "XmlText.h"

namespace ReusoInspect {

namespace {

using Kind = ManagedConfigurationCheck::Kind;
using Key = ManagedConfigurationCheck::Key;
using Entry = ManagedConfigurationCheck::Entry;

// The words serve the messages and, through CodeOf, the finding codes, so changing one here also
// changes a code such as "unknown-folder".
const char* Thing(Kind kind) {
    switch (kind) {
        case Kind::RootClass:
        case Kind::ClassList:
            return "class";
        case Kind::SpecificationFolder:
        case Kind::FolderList:
            return "folder";
        case Kind::Instance:
        case Kind::InstrumentInstance:
            return "instance";
        case Kind::Attribute:
            break;
    }
    return "attribute";
}

// Testing for 'i' and 'a' is enough for "instance" and "attribute"; a new word with another
// leading vowel would need adding here.
std::string AThing(Kind kind) {
    const std::string thing = Thing(kind);
    return (thing[0] == 'i' || thing[0] == 'a' ? "an " : "a ") + thing;
}

std::string CodeOf(Kind kind) {
    return std::string("unknown-") + Thing(kind);
}

// A list item's id: its ID attribute, else the text of its ID child.
std::string ItemId(pugi::xml_node item) {
    // An ID attribute that is present but empty still wins: the ID child is read only when there
    // is no attribute.
    const pugi::xml_attribute id = item.attribute("ID");
    return id ? id.value() : ElementText(item.child("ID"));
}

}  // namespace

ManagedConfiguration ManagedConfigurationCheck::Check(const std::string& path,
                                                      const LibraryFile& file) {
    // Set before the loop, because Entries and NameOf choose the attribute or the element by it.
    older = std::string_view(file.Root().name()) == "Quarninformation";
    if (older) {
        context.findings.Warning("older-format", LintContext::At(path, file, file.Root()),
                                 "the managed library configuration is in the older format "
                                 "(root Quarninformation); reuso-inspect upgrade " +
                                     path + " --in-place writes it in the current format");
    }
    ManagedConfiguration configuration;
    for (const Key& key : kManagedKeys) {
        // A key without an older name cannot be looked up in that format, and NameOf would hand a
        // null pointer to the message strings.
        if (older && key.older == nullptr) {
            continue;
        }
        // Tells a key that is there but empty from one that is absent, which the entries alone do
        // not show.
        const bool named = older ? static_cast<bool>(file.Root().attribute(key.older))
                                 : static_cast<bool>(file.Root().child(key.current));
        CheckKey(key, Entries(key, path, file), named, configuration);
    }
    return configuration;
}

std::vector<Entry> ManagedConfigurationCheck::Entries(const Key& key, const std::string& path,
                                                      const LibraryFile& file) const {
    const pugi::xml_node root = file.Root();
    std::vector<Entry> entries;
    // The older format keeps its values in attributes of the root, so each entry gets the root's
    // line. A missing attribute reads as empty text, which still makes one entry for a
    // single-value key.
    if (older) {
        const std::string text = root.attribute(key.older).value();
        const Place place = LintContext::At(path, file, root);
        for (const std::string& id :
             IsListKey(key.kind) ? ListEntries(text) : std::vector<std::string>{text}) {
            entries.push_back({id, place});
        }
        return entries;
    }
    const pugi::xml_node element = root.child(key.current);
    if (!IsListKey(key.kind)) {
        // An absent element also gives one entry, placed at the root, so that CheckKey can take
        // the front entry of a required key.
        return {{ElementText(element), LintContext::At(path, file, element ? element : root)}};
    }
    const char* itemTag = key.kind == Kind::FolderList ? "Folder" : "Class";
    for (const pugi::xml_node item : element.children(itemTag)) {
        entries.push_back({ItemId(item), LintContext::At(path, file, item)});
    }
    return entries;
}

void ManagedConfigurationCheck::CheckKey(const Key& key, const std::vector<Entry>& entries,
                                         bool named, ManagedConfiguration& configuration) {
    // Required kinds must be single-value ones: a list may have no entries, and front() would then
    // be undefined.
    if (Required(key.kind) && entries.front().id.empty()) {
        const std::string what = named ? std::string(NameOf(key)) + " is empty"
                                       : "there is no " + std::string(NameOf(key));
        const char* why = key.kind == Kind::InstrumentInstance
                              ? " (the server's version turns instrumentation on)"
                              : "";
        context.findings.Error(CodeOf(key.kind), entries.front().place,
                               what + ", but the application requires " + AThing(key.kind) + why);
        // Ends here so that an empty required id gets this one finding and is not looked up as
        // well.
        return;
    }
    if (IsListKey(key.kind)) {
        CheckList(key, entries);
    } else if (named) {
        CheckSingle(key, entries.front(), configuration);
    }
    // Only folders the server has are passed on, in the order of the file.
    if (key.kind == Kind::FolderList) {
        for (const Entry& entry : entries) {
            if (Known(key.kind, entry.id)) {
                configuration.lineTypeFolderIds.push_back(entry.id);
            }
        }
    }
}

void ManagedConfigurationCheck::CheckList(const Key& key, const std::vector<Entry>& entries) {
    // Worked out over the whole list first, as the severity for an unknown id depends on entries
    // that may come after it.
    const bool anyKnown = std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return Known(key.kind, entry.id);
    });
    const std::string code = CodeOf(key.kind);
    std::set<std::string> listed;
    for (const Entry& entry : entries) {
        const std::string named = std::string(NameOf(key)) + " names " + entry.id;
        // Tested before the lookup, so a repeated id gets only the duplicate warning. With A, B, A
        // and only B known, the first A is an unknown warning, B passes and the second A is a
        // duplicate; were B unknown too, the first A and B would be errors.
        if (!listed.insert(entry.id).second) {
            context.findings.Warning("duplicate-entry", entry.place,
                                     std::string(NameOf(key)) + " lists " + entry.id + " twice");
        } else if (Known(key.kind, entry.id)) {
            continue;
        } else if (anyKnown) {
            context.findings.Warning(code, entry.place,
                                     named + ", " + AThing(key.kind) +
                                         " the server does not have; the application uses "
                                         "the others of the list");
        } else {
            context.findings.Error(code, entry.place,
                                   named + ", " + AThing(key.kind) +
                                       " the server does not have, and none of the list is "
                                       "known, so the application has none");
        }
    }
}

void ManagedConfigurationCheck::CheckSingle(const Key& key, const Entry& entry,
                                            ManagedConfiguration& configuration) {
    const std::string named = std::string(NameOf(key)) + " names " + entry.id;
    if (key.kind == Kind::Attribute) {
        // Trims surrounding white space: in two spaces, "42" and a line break, first is 2 and the
        // last match 3, so two characters are taken.
        const std::size_t first = entry.id.find_first_not_of(" \t\r\n");
        const std::string text =
            first == std::string::npos
                ? std::string()
                : entry.id.substr(first, entry.id.find_last_not_of(" \t\r\n") - first + 1);
        // At most nine digits, so the largest value is 999999999 and std::stoi cannot overflow a
        // 32-bit int. A sign is no digit, so "-5" is refused.
        const bool number =
            !text.empty() && text.size() < 10 &&
            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!text.empty() && !number) {
            context.findings.Error("bad-value", entry.place,
                                   std::string(NameOf(key)) + " is \"" + text +
                                       "\", which is no attribute id (a whole number)");
            return;
        }
        // Empty text becomes 0, which is stored without asking the server.
        const int id = number ? std::stoi(text) : 0;
        // Only a warning: the id is still stored below.
        if (id > 0 && !ServerView().HasAttribute(id)) {
            context.findings.Warning(
                "unknown-attribute", entry.place,
                named + ", but the server has no attribute definition of that id");
        }
        // The current name identifies the key in both formats; other attribute keys are checked
        // but not stored.
        if (std::string_view(key.current) == "Proxy_Attribute_ID") {
            configuration.proxyAttributeId = id;
        } else if (std::string_view(key.current) == "Symbol_Name_Attribute_ID") {
            configuration.symbolNameAttributeId = id;
        }
        return;
    }
    // An empty id gets here only for a key that is not required, and passes without a finding.
    if (!entry.id.empty() && !Known(key.kind, entry.id)) {
        context.findings.Error(CodeOf(key.kind), entry.place,
                               named + ", " + AThing(key.kind) + " the server does not have");
    }
}

bool ManagedConfigurationCheck::Required(Kind kind) const {
    // The instrument instance is required only while the server has instrumentation enabled, and
    // the server is asked only for that kind.
    return kind == Kind::RootClass || kind == Kind::SpecificationFolder || kind == Kind::Instance ||
           (kind == Kind::InstrumentInstance && ServerView().InstrumentationEnabled());
}

const char* ManagedConfigurationCheck::NameOf(const Key& key) const {
    return older ? key.older : key.current;
}

bool ManagedConfigurationCheck::Known(Kind kind, const std::string& id) const {
    const ServerView server;
    switch (kind) {
        case Kind::RootClass:
        case Kind::ClassList:
            return server.HasClass(id);
        case Kind::SpecificationFolder:
        case Kind::FolderList:
            return server.HasFolder(id);
        case Kind::Instance:
        case Kind::InstrumentInstance:
            return server.HasObject(id);
        // Attribute ids are not looked up here; CheckSingle asks the server about them once it has
        // the number.
        case Kind::Attribute:
            break;
    }
    return true;
}

}  // namespace ReusoInspect

/*
 * Joins two sources of pipe specifications into one sequence of shared, read-only contents: the
 * records of the current server model and the XML files of a configured folder. The full list
 * takes the records first and then the folder; a lookup by name turns to the folder only when the
 * model has no such record. Both use the same folder scan, which drops names the model already
 * holds, so a record hides a file of the same name. Record contents are cached on the record,
 * while files are parsed again.
 */
#include "host/routing/SpecificationCatalogue.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_set>

#include "host/files/FileTypes.h"
#include "host/managedserver/CurrentServer.h"
#include "host/reference/Preferences.h"
#include "host/reference/RoutingDatabase.h"
#include "host/reuseutils/EnvironmentReferences.h"
#include "host/reuseutils/FolderFiles.h"
#include "host/symbollibrary/SymbolLibraryXml.h"

namespace Vantor::Reference {

namespace RoutingSide {

namespace {

constexpr const char* FolderPreference = "Schematic_SpecificationsFolder_WIN";

bool IsListSeparator(char c) {
    return c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The numbers of a discipline list; an entry that is not a whole decimal number is ignored.
std::vector<int> DisciplineNumbers(std::string_view list) {
    std::vector<int> numbers;
    std::size_t position = 0;
    while (position < list.size()) {
        std::size_t end = position;
        while (end < list.size() && !IsListSeparator(list[end])) {
            ++end;
        }
        const std::string_view entry = list.substr(position, end - position);
        int number = 0;
        const char* last = entry.data() + entry.size();
        const auto [stop, error] = std::from_chars(entry.data(), last, number);
        // Empty entries, such as the one between comma and space in "3, 12", fail the first test
        // and leave 3 and 12. An entry like "4x" is dropped because parsing stops before its end,
        // and one too large for int because from_chars reports an error. Order and duplicates are
        // kept.
        if (!entry.empty() && error == std::errc() && stop == last) {
            numbers.push_back(number);
        }
        // Steps over the separator; after the last entry this can be size + 1, which still ends
        // the loop.
        position = end + 1;
    }
    return numbers;
}

Routing::SharedSpecificationContent ReadNativeFile(const std::string& path, std::string name) {
    pugi::xml_document document;
    if (!Diagramming::SymbolLibrary::LoadSymbolLibraryXml(path, document)) {
        return nullptr;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Specification") {
        return nullptr;
    }
    // Stays without a value when the attribute is absent, which means every discipline; an
    // attribute that is present but yields no number gives an empty list, which matches none.
    std::optional<std::vector<int>> disciplines;
    if (const pugi::xml_attribute list = root.attribute("disciplines")) {
        disciplines = DisciplineNumbers(list.value());
    }
    const std::string_view marked = root.attribute("marked").value();
    std::vector<UString> nodeIds;
    for (const pugi::xml_node relationship : root.children("Relationship")) {
        // A relationship names the node it is held at; one without a node is held nowhere.
        const std::string_view node = relationship.attribute("node").value();
        if (!node.empty()) {
            nodeIds.emplace_back(node);
        }
    }
    return std::make_shared<const Routing::SpecificationContent>(
        UString(std::move(name)), std::move(disciplines), marked == "true" || marked == "1",
        nodeIds, UString());
}

// The native specifications that the snapshot does not have, those of one name only when
// onlyName is given.
std::vector<Routing::SharedSpecificationContent> NativeSpecifications(
    const Server::ServerModel& model, const UString* onlyName) {
    const std::string folder = RoutingDatabase::NativeSpecificationsFolder();
    // The extension is cut off by length, not by text, because its letter case can differ from
    // file to file.
    const std::size_t extensionLength =
        std::strlen(Files::FileTypes::Extension(Files::FileTypes::PartFile));
    std::vector<Routing::SharedSpecificationContent> found;
    std::unordered_set<std::string> names;
    for (const std::string& fileName :
         Cavel::Core::FileNamesOfType(folder, Files::FileTypes::PartFile)) {
        std::string name = fileName.substr(0, fileName.size() - extensionLength);
        // Testing the name before the file is opened means a lookup by name parses only files that
        // bear that name.
        if ((onlyName != nullptr && name != onlyName->utf8()) ||
            name == Server::NoSpecificationName || names.count(name) != 0 ||
            model.specifications.Find(name) != nullptr) {
            continue;
        }
        const std::string path = folder.back() == '/' ? folder + fileName : folder + '/' + fileName;
        if (auto content = ReadNativeFile(path, name)) {
            // A name counts as taken only once its file has been read successfully, so after an
            // unusable "A.XML" a following "A.xml" can still supply A.
            names.insert(std::move(name));
            found.push_back(std::move(content));
        }
    }
    return found;
}

// The record's shared content, made on its first request. The model's records are not
// changed once loaded, so the content stays the record's.
const Routing::SharedSpecificationContent& ContentOf(const Server::SpecificationRecord& record) {
    if (!record.content) {
        record.content = std::make_shared<const Routing::SpecificationContent>(
            record.name, record.disciplines, record.marked, record.relationships, record.part);
    }
    return record.content;
}

}  // namespace

std::vector<Routing::SharedSpecificationContent> AllSpecifications() {
    const Server::ServerModel& model = Server::Current();
    std::vector<Routing::SharedSpecificationContent> all;
    for (const Server::SpecificationRecord& record : model.specifications.All()) {
        all.push_back(ContentOf(record));
    }
    for (Routing::SharedSpecificationContent& native : NativeSpecifications(model, nullptr)) {
        all.push_back(std::move(native));
    }
    return all;
}

Routing::SharedSpecificationContent FindSpecification(const UString& name) {
    const Server::ServerModel& model = Server::Current();
    if (const Server::SpecificationRecord* record = model.specifications.Find(name)) {
        return ContentOf(*record);
    }
    std::vector<Routing::SharedSpecificationContent> native = NativeSpecifications(model, &name);
    // The scan keeps each name once, so there is at most one element here.
    return native.empty() ? nullptr : std::move(native.front());
}

}  // namespace RoutingSide

std::string RoutingDatabase::NativeSpecificationsFolder() {
    const auto value = Preferences::Find(RoutingSide::FolderPreference);
    // A preference that is missing or holds something other than a string gives an empty folder
    // name.
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? Cavel::Core::ExpandEnvironmentReferences(*text) : std::string();
}

}  // namespace Vantor::Reference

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
        if (!entry.empty() && error == std::errc() && stop == last) {
            numbers.push_back(number);
        }
        position = end + 1;
    }
    return numbers;
}

std::optional<SpecificationEntry> ReadNativeFile(const std::string& path, std::string name) {
    pugi::xml_document document;
    if (!Diagramming::SymbolLibrary::LoadSymbolLibraryXml(path, document)) {
        return std::nullopt;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "Specification") {
        return std::nullopt;
    }
    SpecificationEntry entry;
    entry.name = std::move(name);
    if (const pugi::xml_attribute disciplines = root.attribute("disciplines")) {
        entry.disciplines = DisciplineNumbers(disciplines.value());
    }
    const std::string_view marked = root.attribute("marked").value();
    entry.marked = marked == "true" || marked == "1";
    for (const pugi::xml_node relationship : root.children("Relationship")) {
        // A relationship names the node it is held at; one without a node is held nowhere.
        const std::string_view node = relationship.attribute("node").value();
        if (!node.empty()) {
            entry.relationships.emplace_back(node);
        }
    }
    return entry;
}

// The native specifications that the snapshot does not have, those of one name only when
// onlyName is given.
std::vector<SpecificationEntry> NativeSpecifications(const Server::ServerModel& model,
                                                     const UString* onlyName) {
    const std::string folder = RoutingDatabase::NativeSpecificationsFolder();
    const std::size_t extensionLength =
        std::strlen(Files::FileTypes::Extension(Files::FileTypes::PartFile));
    std::vector<SpecificationEntry> found;
    std::unordered_set<std::string> names;
    for (const std::string& fileName :
         Cavel::Core::FileNamesOfType(folder, Files::FileTypes::PartFile)) {
        std::string name = fileName.substr(0, fileName.size() - extensionLength);
        if ((onlyName != nullptr && name != onlyName->utf8()) ||
            name == Server::NoSpecificationName || names.count(name) != 0 ||
            model.specifications.Find(name) != nullptr) {
            continue;
        }
        const std::string path = folder.back() == '/' ? folder + fileName : folder + '/' + fileName;
        if (auto entry = ReadNativeFile(path, name)) {
            names.insert(std::move(name));
            found.push_back(std::move(*entry));
        }
    }
    return found;
}

SpecificationEntry EntryOf(const Server::SpecificationRecord& record) {
    return {record.name, record.disciplines, record.marked, record.relationships, record.part};
}

}  // namespace

bool SpecificationEntry::BelongsTo(int discipline) const {
    return !disciplines ||
           std::find(disciplines->begin(), disciplines->end(), discipline) != disciplines->end();
}

std::vector<SpecificationEntry> AllSpecifications() {
    const Server::ServerModel& model = Server::Current();
    std::vector<SpecificationEntry> all;
    for (const Server::SpecificationRecord& record : model.specifications.All()) {
        all.push_back(EntryOf(record));
    }
    for (SpecificationEntry& native : NativeSpecifications(model, nullptr)) {
        all.push_back(std::move(native));
    }
    return all;
}

std::optional<SpecificationEntry> FindSpecification(const UString& name) {
    const Server::ServerModel& model = Server::Current();
    if (const Server::SpecificationRecord* record = model.specifications.Find(name)) {
        return EntryOf(*record);
    }
    std::vector<SpecificationEntry> native = NativeSpecifications(model, &name);
    return native.empty() ? std::nullopt : std::make_optional(std::move(native.front()));
}

}  // namespace RoutingSide

std::string RoutingDatabase::NativeSpecificationsFolder() {
    const auto value = Preferences::Find(RoutingSide::FolderPreference);
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text != nullptr ? Cavel::Core::ExpandEnvironmentReferences(*text) : std::string();
}

}  // namespace Vantor::Reference

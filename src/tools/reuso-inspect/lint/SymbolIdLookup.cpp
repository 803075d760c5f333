/*
 * Decides whether a symbol id names something by looking at the file system or at the server
 * model, and collects near names when it does not. Find turns down an empty id, then takes the
 * native or the managed path by the managed flag. Each path narrows step by step, from file to
 * object or from class to object, and the first step that fails decides both the reason and the
 * candidates. A returned value is therefore the failure, and an empty optional means that the id
 * was found.
 */
#include "SymbolIdLookup.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <pugixml.hpp>

#include "NearestNames.h"
#include "ServerView.h"
#include "host/diagramminglibauthor/SymbolInFileId.h"
#include "host/managedserver/ClassifiedSymbolId.h"
#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ManagedPartName.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
namespace Server = Vantor::Reference::Server;

bool IsSymbolFileName(const fs::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) {
        // The cast through unsigned char keeps a non-ASCII byte from reaching tolower as a
        // negative value, for which its behaviour is undefined.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".xml" || extension == ".qaf";
}

// The symbol files of the folder (".xml", ".qaf"), as paths in the folder's spelling.
std::vector<std::string> SymbolFilesBeside(const fs::path& file) {
    std::vector<std::string> files;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing: the loop does
    // not start, or ends at the failed step, and the paths gathered so far are returned.
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        if (entry->is_regular_file(ignored) && IsSymbolFileName(entry->path())) {
            files.push_back(entry->path().string());
        }
    }
    // Directory order is unspecified, so sorting gives the candidates the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// The names of the objects a symbol definition file (or a part's symbol) holds, as the host
// reads them; none for any other file.
std::vector<std::string> ObjectsOf(const std::string& file) {
    pugi::xml_document document;
    std::vector<std::string> names;
    if (!document.load_file(file.c_str())) {
        return names;
    }
    pugi::xml_node symbol = document.document_element();
    if (std::string_view(symbol.name()) == "Part") {
        // A Part without a Symbol gives a null node here, whose children are an empty range, so
        // the result is an empty list.
        symbol = symbol.child("Symbol");
    } else if (std::string_view(symbol.name()) != "Symbol") {
        return names;
    }
    for (const pugi::xml_node object : symbol.children("Object")) {
        names.push_back(object.attribute("name").value());
    }
    return names;
}

SymbolIdLookup::Unknown Nearest(const std::string& id, std::string why,
                                const std::vector<std::string>& ids) {
    return {std::move(why), NearestNames::Of(id, ids)};
}

}  // namespace

std::optional<SymbolIdLookup::Unknown> SymbolIdLookup::Find(const std::string& id) const {
    if (id.empty()) {
        return Unknown{"the id is empty", {}};
    }
    return managed ? FindServerSymbol(id) : FindFile(id);
}

std::optional<SymbolIdLookup::Unknown> SymbolIdLookup::FindFile(const std::string& id) const {
    namespace SymbolInFileId = Vantor::DiagrammingLibAuthor::SymbolInFileId;
    const auto [file, object] = SymbolInFileId::Separate(id);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        // A bare name such as valve.xml has an empty parent path. The absolute form gives
        // SymbolFilesBeside a folder to list and shows in the message where the file was sought.
        const fs::path path = fs::absolute(file, error).lexically_normal();
        return Nearest(file, "no such file " + path.string(), SymbolFilesBeside(path));
    }
    // An id that is only a path needs no more than the existing file; its content is not read.
    if (object.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> held;
    for (const std::string& name : ObjectsOf(file)) {
        if (name == object) {
            return std::nullopt;
        }
        // Candidates are whole ids, not bare object names, so they compare with the id and can be
        // used as they stand: for a.xml holding Valve and Pump they are a.xml|Valve and
        // a.xml|Pump.
        held.push_back(SymbolInFileId::Combine(file, name));
    }
    return Nearest(
        id, held.empty() ? file + " holds no objects" : file + " holds no object " + object, held);
}

std::optional<SymbolIdLookup::Unknown> SymbolIdLookup::FindServerSymbol(
    const std::string& id) const {
    const ServerView server;
    const Server::ServerModel& model = Server::Current();
    // The part-name form is tried first; only an id that does not decode as one is split into
    // class and object below.
    if (const std::optional<std::string> partName = Server::ManagedPartName::Decode(id)) {
        if (server.FindItem(*partName) != nullptr) {
            return std::nullopt;
        }
        std::vector<std::string> items;
        for (const auto& item : model.itemRevisions.All()) {
            items.push_back(item.CliName().utf8());
        }
        return Nearest(id, "the server has no item revision " + *partName, items);
    }
    const auto [classId, objectId] = Server::ClassifiedSymbolId::Separate(id);
    if (classId.empty()) {
        return Unknown{"it is neither CLASS::OBJECT nor @DB/ITEM/REVISION", {}};
    }
    if (server.ObjectOfSymbolId(id) != nullptr) {
        return std::nullopt;
    }
    // The whole id has already failed, so the class is looked up only to tell a missing class from
    // a missing object, which get different reasons and candidates.
    const Server::ClassRecord* record = model.classes.Find(Vantor::UString(classId));
    if (record == nullptr) {
        std::vector<std::string> classes;
        for (const auto& known : model.classes.All()) {
            classes.push_back(known.id.utf8());
        }
        return Unknown{"the server has no class " + classId, NearestNames::Of(classId, classes)};
    }
    std::vector<std::string> objects;
    // The class record holds positions in the model's object list, not the objects themselves.
    for (const std::size_t position : record->objects) {
        const std::string object = model.objects.All()[position].objectId.utf8();
        objects.push_back(Server::ClassifiedSymbolId::Combine(classId, object));
    }
    return Nearest(id, "the server has no object " + objectId + " in class " + classId, objects);
}

}  // namespace ReusoInspect

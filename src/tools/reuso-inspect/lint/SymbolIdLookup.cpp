#include "SymbolIdLookup.h"

#include <filesystem>

#include "ServerView.h"
#include "host/managedserver/ClassifiedSymbolId.h"
#include "host/managedserver/ManagedPartName.h"

namespace ReusoInspect {

namespace Server = Vantor::Reference::Server;

std::optional<std::string> SymbolIdLookup::WhyNothing(const std::string& id) const {
    if (id.empty()) {
        return "the id is empty";
    }
    return managed ? WhyNoServerSymbol(id) : WhyNoFile(id);
}

std::optional<std::string> SymbolIdLookup::WhyNoFile(const std::string& id) const {
    const std::size_t bar = id.rfind('|');
    const std::string file = bar == std::string::npos ? id : id.substr(0, bar);
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return "no such file " + std::filesystem::absolute(file, error).lexically_normal().string();
}

std::optional<std::string> SymbolIdLookup::WhyNoServerSymbol(const std::string& id) const {
    const ServerView server;
    if (const std::optional<std::string> partName = Server::ManagedPartName::Decode(id)) {
        if (server.FindItem(*partName) != nullptr) {
            return std::nullopt;
        }
        return "the server has no item revision " + *partName;
    }
    const auto [classId, objectId] = Server::ClassifiedSymbolId::Separate(id);
    if (classId.empty()) {
        return "it is neither CLASS::OBJECT nor @DB/ITEM/REVISION";
    }
    if (server.ObjectOfSymbolId(id) != nullptr) {
        return std::nullopt;
    }
    return "the server has no object " + objectId + " in class " + classId;
}

}  // namespace ReusoInspect

#include "HostProfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include "host/managedserver/JsonKeys.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Localisation.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Preferences.h"
#include "host/reference/SymbolDesigner.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class ProfileReader {
public:
    ProfileReader(std::string path, std::string directory)
        : path(std::move(path)), directory(std::move(directory)) {}

    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        throw ProfileError("profile " + path + ": " + Vantor::Reference::Server::KeyInMessage(key) +
                           ": " + problem);
    }

    std::string Text(const json& value, const std::string& key) const {
        if (!value.is_string()) {
            Fail(key, "must be a text");
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (text.find('\0') != std::string::npos) {
            Fail(key, "holds a NUL character, which would cut the text short");
        }
        return ReplaceAll(text, "${PROFILE_DIR}", directory);
    }

    // A preference's whole number, which must fit the host's int.
    int Integer(const json& value, const std::string& key) const {
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
        if (!fits) {
            Fail(key, value.dump() + " is out of range for an integer preference (" +
                          std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) + ")");
        }
        return static_cast<int>(value.get<std::int64_t>());
    }

    // The name of an entry of an object (a variable, a preference, an identifier).
    const std::string& Name(const std::string& name, const std::string& key) const {
        if (name.find('\0') != std::string::npos) {
            Fail(key, "the name holds a NUL character, which would cut it short");
        }
        return name;
    }

    // A process environment variable's name: setenv takes no empty name and none with "=".
    const std::string& VariableName(const std::string& name, const std::string& key) const {
        if (name.empty() || name.find('=') != std::string::npos) {
            Fail(key, "is no environment variable name (empty, or it holds \"=\")");
        }
        return Name(name, key);
    }

    std::string ExistingFile(const json& value, const std::string& key) const {
        fs::path file = Text(value, key);
        if (file.is_relative()) {
            file = fs::path(directory) / file;
        }
        if (!fs::is_regular_file(file)) {
            Fail(key, "file " + file.string() + " does not exist");
        }
        return file.lexically_normal().string();
    }

    bool Boolean(const json& value, const std::string& key) const {
        if (!value.is_boolean()) {
            Fail(key, "must be true or false");
        }
        return value.get<bool>();
    }

    const json& Object(const json& value, const std::string& key) const {
        if (!value.is_object()) {
            Fail(key, "must be an object");
        }
        return value;
    }

private:
    std::string path;
    std::string directory;
};

// The key of a JSON pointer as profile errors name keys: "preferences.NAME".
std::string DottedKey(json::json_pointer at) {
    std::string key;
    for (; !at.empty(); at = at.parent_pointer()) {
        key = at.back() + (key.empty() ? "" : "." + key);
    }
    return key;
}

std::string ReadText(const std::string& path) {
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) {
        throw ProfileError("profile " + path + ": cannot be read: it is a folder");
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        throw ProfileError("profile " + path + ": cannot be read: " + std::strerror(errno));
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        throw ProfileError("profile " + path + ": cannot be read: " + std::strerror(errno));
    }
    return std::move(text).str();
}

// The document; a key given twice in one object is an error, not the last one kept.
json ParseFile(const std::string& path) {
    const std::string text = ReadText(path);
    json document;
    try {
        document = json::parse(text);
    } catch (const json::exception& error) {  // a syntax error, or a number beyond a double
        throw ProfileError("profile " + path + ": not valid JSON: " + error.what());
    }
    if (const auto duplicate = Vantor::Reference::Server::FirstDuplicateKey(text)) {
        throw ProfileError("profile " + path + ": " +
                           Vantor::Reference::Server::KeyInMessage(DottedKey(*duplicate)) +
                           ": given twice");
    }
    return document;
}

}  // namespace

HostProfile HostProfile::Load(const std::string& path) {
    HostProfile profile;
    profile.path = path;
    profile.directory = fs::absolute(path).parent_path().lexically_normal().string();
    const ProfileReader reader(path, profile.directory);
    const json document = ParseFile(path);
    reader.Object(document, "(document)");

    for (const auto& [key, value] : document.items()) {
        if (key == "mode") {
            const std::string mode = reader.Text(value, key);
            if (mode != "native" && mode != "managed") {
                reader.Fail(key, "must be \"native\" or \"managed\", not \"" + mode + "\"");
            }
            profile.managed = mode == "managed";
        } else if (key == "application") {
            profile.application = reader.Text(value, key);
        } else if (key == "environment") {
            for (const auto& [name, text] : reader.Object(value, key).items()) {
                const std::string entry = key + "." + name;
                profile.environment[reader.VariableName(name, entry)] = reader.Text(text, entry);
            }
        } else if (key == "preferences") {
            for (const auto& [name, setting] : reader.Object(value, key).items()) {
                const std::string entry = key + "." + name;
                auto& preference = profile.preferences[reader.Name(name, entry)];
                if (setting.is_number_integer()) {
                    preference = reader.Integer(setting, entry);
                } else if (setting.is_string()) {
                    preference = reader.Text(setting, entry);
                } else {
                    reader.Fail(entry, "must be an integer or a text");
                }
            }
        } else if (key == "server") {
            profile.server = reader.ExistingFile(value, key);
        } else if (key == "translations") {
            for (const auto& [identifier, text] : reader.Object(value, key).items()) {
                const std::string entry = key + "." + identifier;
                profile.translations[reader.Name(identifier, entry)] = reader.Text(text, entry);
            }
        } else if (key == "symbolDesigner") {
            profile.symbolDesigner = reader.Boolean(value, key);
        } else {
            reader.Fail(key, "unknown key");
        }
    }
    if (profile.managed && !profile.server) {
        reader.Fail("server", "a managed profile needs a server snapshot");
    }
    return profile;
}

void HostProfile::Apply() const {
    for (const auto& [name, value] : environment) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    for (const auto& [name, value] : preferences) {
        if (const int* number = std::get_if<int>(&value)) {
            Vantor::Reference::Preferences::SetInt(name, *number);
        } else {
            Vantor::Reference::Preferences::SetString(name, std::get<std::string>(value));
        }
    }
    Vantor::Reference::HostApplication::SetManagedMode(managed);
    if (!application.empty()) {
        Vantor::Reference::HostApplication::SetCurrentApplicationName(application);
    }
    if (server) {
        try {
            Vantor::Reference::ManagedServer::LoadSnapshot(*server);
        } catch (const Vantor::Reference::SnapshotError& error) {
            throw ProfileError("profile " + path + ": server: " + error.what());
        }
    }
    Vantor::Reference::SymbolDesigner::Install();
    for (const auto& [identifier, text] : translations) {
        Vantor::Reference::Localisation::SetTranslation(identifier, text);
    }
    Vantor::Reference::HostApplication::SetInSymbolDesigner(symbolDesigner);
    // The host runs in the library's folder: relative paths in its configuration
    // files are taken from there.
    if (::chdir(directory.c_str()) != 0) {
        throw ProfileError("profile " + path + ": cannot enter its directory " + directory);
    }
}

}  // namespace ReusoInspect

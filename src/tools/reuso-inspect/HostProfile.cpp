#include "HostProfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <unistd.h>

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
        throw ProfileError("profile " + path + ": " + key + ": " + problem);
    }

    std::string Text(const json& value, const std::string& key) const {
        if (!value.is_string()) {
            Fail(key, "must be a text");
        }
        return ReplaceAll(value.get<std::string>(), "${PROFILE_DIR}", directory);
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

json ParseFile(const std::string& path) {
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) {
        throw ProfileError("profile " + path + ": cannot be read: it is a folder");
    }
    std::ifstream stream(path);
    if (!stream) {
        throw ProfileError("profile " + path + ": cannot be read: " + std::strerror(errno));
    }
    try {
        return json::parse(stream);
    } catch (const json::parse_error& error) {
        throw ProfileError("profile " + path + ": not valid JSON: " + error.what());
    }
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
                profile.environment[name] = reader.Text(text, key + "." + name);
            }
        } else if (key == "preferences") {
            for (const auto& [name, setting] : reader.Object(value, key).items()) {
                if (setting.is_number_integer()) {
                    profile.preferences[name] = setting.get<int>();
                } else if (setting.is_string()) {
                    profile.preferences[name] = reader.Text(setting, key + "." + name);
                } else {
                    reader.Fail(key + "." + name, "must be an integer or a text");
                }
            }
        } else if (key == "server") {
            profile.server = reader.ExistingFile(value, key);
        } else if (key == "translations") {
            for (const auto& [identifier, text] : reader.Object(value, key).items()) {
                profile.translations[identifier] = reader.Text(text, key + "." + identifier);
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

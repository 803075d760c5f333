/*
 * Reads a JSON host profile and sets the process and the reference host up from it. Load takes the
 * text from a file or standard input, parses it and passes the value of each key through a
 * ProfileReader, which returns the checked value or throws. Refusals go through Refuse, so a
 * ProfileError carries the file, the line where known and the bare problem; Apply builds its own
 * for a rejected snapshot. Load changes nothing in the host, while Apply changes the environment,
 * the host's settings and finally the working directory, so relative paths must be resolved before
 * it runs.
 */
#include "HostProfile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <unistd.h>

#include "host/managedserver/JsonKeys.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Localisation.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Preferences.h"
#include "host/reference/SymbolDesigner.h"
#include "lint/JsonPointerLines.h"

namespace ReusoInspect {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The search resumes after the inserted text, so a replacement that itself holds the searched text
// is not expanded again and the loop ends. from must not be empty, as an empty text is found at
// every position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// A relative path is resolved against the current directory, so this gives the right file only
// until Apply changes that directory. The name for standard input is no path and stays as it is.
std::string Absolute(const std::string& path) {
    return path == kStandardInputName ? path : fs::absolute(path).lexically_normal().string();
}

// A refusal of the profile at path (as the command line gave it): the problem follows the
// profile's name in the one-line message.
[[noreturn]] void Refuse(const std::string& path, std::optional<int> line,
                         const std::string& problem) {
    // The message names the path as it was given, while File() gets the absolute one and Problem()
    // the bare text: "p.json" loaded from /work has the message "profile p.json: ..." and the file
    // "/work/p.json".
    throw ProfileError("profile " + path + ": " + problem, ProfileError::Refused::Profile,
                       Absolute(path), line, problem);
}

// The JSON pointer of a key as profile errors name keys: "preferences.NAME" is
// "/preferences/NAME"; "(document)" is the whole document.
std::string PointerOfKey(const std::string& key) {
    // An empty JSON pointer addresses the whole document.
    if (key == "(document)") {
        return {};
    }
    // Only the first dot separates, since a name may hold dots itself: "preferences.a.b" becomes
    // "/preferences/a.b". Appending with / also escapes the token, so a name "a/b" is written
    // "a~1b".
    const std::size_t dot = key.find('.');
    json::json_pointer pointer = json::json_pointer() / key.substr(0, dot);
    return (dot == std::string::npos ? pointer : pointer / key.substr(dot + 1)).to_string();
}

// Checks single values of the profile and returns them converted. The methods take the dotted key
// only to name it, and to find its line, when they throw.
class ProfileReader {
public:
    ProfileReader(std::string path, std::string directory, const TextLines& text)
        : path(std::move(path)), directory(std::move(directory)), text(text) {}

    // Finds the line by turning the key back into a JSON pointer, so key must have the dotted form
    // that PointerOfKey takes apart, or be "(document)".
    [[noreturn]] void Fail(const std::string& key, const std::string& problem) const {
        Refuse(path, LineOfPointer(text, PointerOfKey(key)),
               Vantor::Reference::Server::KeyInMessage(key) + ": " + problem);
    }

    std::string Text(const json& value, const std::string& key) const {
        if (!value.is_string()) {
            Fail(key, "must be a text");
        }
        const std::string& text = value.get_ref<const std::string&>();
        // Apply hands the environment to setenv as C strings, which end at the first NUL, so the
        // rest of such a text would be lost without notice.
        if (text.find('\0') != std::string::npos) {
            Fail(key, "holds a NUL character, which would cut the text short");
        }
        // With the directory /lib/p, "${PROFILE_DIR}/a" gives "/lib/p/a".
        return ReplaceAll(text, "${PROFILE_DIR}", directory);
    }

    // A preference's whole number, which must fit the host's int.
    int Integer(const json& value, const std::string& key) const {
        // The value must already be known to be a JSON integer. Unsigned numbers are compared as
        // unsigned, because one above the signed 64-bit maximum would turn negative in an int64_t
        // and could seem to fit: 18446744073709551615 would read as -1.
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

    // Turns a file name into a normalised path and refuses it unless a regular file is there. A
    // relative name is joined to the profile's directory, not the current one: "../data/s.json" in
    // /lib/p gives /lib/data/s.json. Normalising works on the text alone and resolves no symbolic
    // link.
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

    // Returns the value itself, not a copy, so that Load can iterate over it; the reference is
    // good for as long as the document is.
    const json& Object(const json& value, const std::string& key) const {
        if (!value.is_object()) {
            Fail(key, "must be an object");
        }
        return value;
    }

private:
    std::string path;
    std::string directory;
    // Not owned: the TextLines object must outlive the reader, which Load ensures by declaring it
    // first.
    const TextLines& text;
};

// The key of a JSON pointer as profile errors name keys: "preferences.NAME".
std::string DottedKey(json::json_pointer at) {
    std::string key;
    // Built from the last token to the first: "/environment/PATH" gives "PATH", then
    // "environment.PATH".
    for (; !at.empty(); at = at.parent_pointer()) {
        key = at.back() + (key.empty() ? "" : "." + key);
    }
    return key;
}

// Returns the whole content as one text. Standard input can be consumed only once, so later users
// have to take the text that Load keeps in the profile.
std::string ReadText(const std::string& path) {
    if (path == kStandardInputName) {
        std::ostringstream text;
        text << std::cin.rdbuf();
        return std::move(text).str();
    }
    // On Linux, opening a folder for reading can succeed and fail only at the first read, so it is
    // told apart beforehand. An error of this test itself is ignored, as opening the file then
    // reports the cause.
    std::error_code ignored;
    if (fs::is_directory(path, ignored)) {
        Refuse(path, std::nullopt, "cannot be read: it is a folder");
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        Refuse(path, std::nullopt, std::string("cannot be read: ") + std::strerror(errno));
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        Refuse(path, std::nullopt, std::string("cannot be read: ") + std::strerror(errno));
    }
    return std::move(text).str();
}

// The line of a JSON parser's complaint about text.
std::optional<int> LineOfParseError(const TextLines& text, const json::exception& error) {
    // Only a parse_error has a position. Other JSON exceptions, such as the out_of_range for the
    // number 1e999, leave the line unknown.
    const auto* parse = dynamic_cast<const json::parse_error*>(&error);
    if (parse == nullptr) {
        return std::nullopt;
    }
    // byte counts from 1 while LineAt is given an offset from 0, so byte 1 becomes offset 0. A
    // byte of 0 stays 0 instead of wrapping round.
    return text.LineAt(parse->byte > 0 ? parse->byte - 1 : 0);
}

// The document; a key given twice in one object is an error, not the last one kept.
json ParseFile(const std::string& path, const TextLines& text) {
    json document;
    try {
        document = json::parse(text.Text());
    } catch (const json::exception& error) {  // a syntax error, or a number beyond a double
        Refuse(path, LineOfParseError(text, error), std::string("not valid JSON: ") + error.what());
    }
    // Searched in the text, since the parsed document no longer shows that a key was repeated.
    if (const auto duplicate = Vantor::Reference::Server::FirstDuplicateKey(text.Text())) {
        Refuse(path, LineOfPointer(text, duplicate->to_string()),
               Vantor::Reference::Server::KeyInMessage(DottedKey(*duplicate)) + ": given twice");
    }
    return document;
}

// The line a snapshot refusal ("SNAPSHOT: /objects/3/id: duplicate ...", or a JSON syntax
// error "... at line 4, column 2: ...") is about; the problem is what follows the snapshot's
// name.
std::optional<int> LineOfSnapshotProblem(const std::string& snapshot, const std::string& problem) {
    if (const std::size_t at = problem.find(" at line ");
        problem.rfind("not valid JSON", 0) == 0 && at != std::string::npos) {
        return std::atoi(problem.c_str() + at + 9);
    }
    // A problem that does not start with a JSON pointer names no place, so its line stays unknown.
    if (problem.empty() || problem.front() != '/') {
        return std::nullopt;
    }
    // The snapshot is read again only to count its lines. The pointer ends before the first ": ",
    // so "/objects/3/id: duplicate" looks up "/objects/3/id"; without a ": " the whole problem is
    // taken as the pointer.
    std::ifstream stream(snapshot, std::ios::binary);
    std::ostringstream content;
    content << stream.rdbuf();
    return LineOfPointer(TextLines(std::move(content).str()),
                         problem.substr(0, problem.find(": ")));
}

}  // namespace

// Fills a local object, so a refusal leaves the caller with nothing half read. Missing keys keep
// their defaults: "{}" gives a native profile without a server. The JSON object is iterated in
// sorted key order, so of several bad keys the one reported is the first by name, not by place in
// the file.
HostProfile HostProfile::Load(const std::string& path) {
    HostProfile profile;
    profile.path = path == "-" ? kStandardInputName : path;
    profile.directory = path == "-" ? fs::current_path().string()
                                    : fs::absolute(path).parent_path().lexically_normal().string();
    profile.text = ReadText(profile.path);
    const TextLines text(profile.text);
    const ProfileReader reader(profile.path, profile.directory, text);
    const json document = ParseFile(profile.path, text);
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
                // The entry is created before its value is checked; a refusal below throws the
                // whole profile away with it.
                auto& preference = profile.preferences[reader.Name(name, entry)];
                // True for signed and unsigned integers alike. A number written as 1.0 is a float
                // and is refused below.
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
    // Checked after the loop because a missing key never comes up in it. The reverse is allowed: a
    // native profile may name a server, and Apply loads it too.
    if (profile.managed && !profile.server) {
        reader.Fail("server", "a managed profile needs a server snapshot");
    }
    return profile;
}

// Works through the settings in a fixed order and undoes nothing on failure: when the snapshot is
// refused, the environment, preferences, mode and application name are already set.
void HostProfile::Apply() const {
    for (const auto& [name, value] : environment) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    for (const auto& [name, value] : preferences) {
        // The variant holds an int or a string, so a null pointer here means that it is the
        // string.
        if (const int* number = std::get_if<int>(&value)) {
            Vantor::Reference::Preferences::SetInt(name, *number);
        } else {
            Vantor::Reference::Preferences::SetString(name, std::get<std::string>(value));
        }
    }
    Vantor::Reference::HostApplication::SetManagedMode(managed);
    // An empty name, the default, leaves the host's current one alone.
    if (!application.empty()) {
        Vantor::Reference::HostApplication::SetCurrentApplicationName(application);
    }
    if (server) {
        try {
            Vantor::Reference::ManagedServer::LoadSnapshot(*server);
        } catch (const Vantor::Reference::SnapshotError& error) {
            const std::string message = error.what();
            // Cuts the snapshot's name off, which leaves the form LineOfSnapshotProblem expects:
            // for /l/s.json, "/l/s.json: /a: bad" becomes "/a: bad". A message without the prefix
            // is taken whole.
            const std::string prefix = *server + ": ";
            const std::string problem =
                message.rfind(prefix, 0) == 0 ? message.substr(prefix.size()) : message;
            throw ProfileError("profile " + path + ": server: " + message,
                               ProfileError::Refused::Snapshot, *server,
                               LineOfSnapshotProblem(*server, problem), problem);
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
        // The working directory has not changed when chdir fails, so Refuse can still resolve a
        // relative path.
        Refuse(path, std::nullopt, "cannot enter its directory " + directory);
    }
}

}  // namespace ReusoInspect

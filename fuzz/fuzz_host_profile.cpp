// The host profile loader on arbitrary bytes. A profile is accepted exactly when a reading of
// this target's own finds it usable (valid JSON; one object; known keys, none given twice in
// one object; the values of the right types; integer preferences within int; no text or name
// holding a NUL; environment variable names that setenv takes; an existing server file; a
// server in managed mode); an accepted profile holds the document's values with
// ${PROFILE_DIR} replaced, and a refused one names the profile.

#include <sys/stat.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "HostProfile.h"

namespace {

using nlohmann::json;
using ReusoFuzz::Require;
using ReusoInspect::HostProfile;
using ReusoInspect::ProfileError;

// Counts the keys the text gives, duplicates included.
class KeyCount : public nlohmann::json_sax<json> {
public:
    // Counts keys at all depths, since the parser reports nested objects through the same handler.
    // It is only meaningful for a fresh instance and one parse, because nothing resets it.
    std::size_t keys = 0;
    // Returning true tells the parser to go on. A false from one of these handlers would end the
    // parse early and leave the count short.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_object() override { return true; }
    bool end_array() override { return true; }
    bool key(string_t&) override {
        ++keys;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

// The keys of every object of the document once each.
std::size_t DistinctKeys(const json& value) {
    // An object's size() counts a repeated name once. The recursion below also enters arrays,
    // because KeyCount sees the keys of objects inside them too; scalars add nothing.
    std::size_t count = value.is_object() ? value.size() : 0;
    if (value.is_structured()) {
        for (const json& member : value) {
            count += DistinctKeys(member);
        }
    }
    return count;
}

bool HasNul(const std::string& text) {
    // The search covers the string's whole length, so it finds a NUL that JSON text wrote as an
    // escape in the middle of a value.
    return text.find('\0') != std::string::npos;
}

bool Text(const json& value) {
    // The type test must come first, as get<std::string>() throws on a value that is not a string.
    return value.is_string() && !HasNul(value.get<std::string>());
}

std::string WithProfileDir(const std::string& text, const std::string& directory) {
    std::string result;
    const std::string marker = "${PROFILE_DIR}";
    std::size_t from = 0;
    // Each search resumes behind the marker just replaced, so an inserted directory is never
    // scanned for markers itself. With directory "/t", "${PROFILE_DIR}/a:${PROFILE_DIR}" becomes
    // "/t/a:/t".
    for (std::size_t at; (at = text.find(marker, from)) != std::string::npos;
         from = at + marker.size()) {
        result += text.substr(from, at - from) + directory;
    }
    return result + text.substr(from);
}

bool TextsUnder(const json& value, bool variableNames) {
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [name, text] : value.items()) {
        // With variableNames set, a name must also be non-empty and free of '=', which are
        // setenv's own conditions. Translations skip these two tests, so an empty name or one with
        // '=' passes there.
        const bool nameOk =
            !HasNul(name) &&
            (!variableNames || (!name.empty() && name.find('=') == std::string::npos));
        if (!nameOk || !Text(text)) {
            return false;
        }
    }
    return true;
}

bool Preferences(const json& value) {
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [name, setting] : value.items()) {
        // The parser stores non-negative integers as unsigned, and those are compared as such:
        // 18446744073709551615 read as int64 would turn into -1 and pass. So 2147483647 and
        // -2147483648 are accepted, 2147483648 is not. A number written as 1.0 is a float and
        // fails.
        const bool integer =
            setting.is_number_integer() &&
            (setting.is_number_unsigned() ? setting.get<std::uint64_t>() <= INT_MAX
                                          : setting.get<std::int64_t>() >= INT_MIN &&
                                                setting.get<std::int64_t>() <= INT_MAX);
        if (HasNul(name) || !(integer || Text(setting))) {
            return false;
        }
    }
    return true;
}

bool ServerFile(const json& value, const std::string& directory) {
    if (!Text(value)) {
        return false;
    }
    // The directory is filled in before the path is tested for being relative, so
    // "${PROFILE_DIR}/s.json" under an absolute directory stays as it is, while "s.json" is looked
    // up beside the profile and not in the working directory.
    std::filesystem::path file = WithProfileDir(value.get<std::string>(), directory);
    if (file.is_relative()) {
        file = std::filesystem::path(directory) / file;
    }
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts, while a directory does not.
    return ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool Member(const std::string& key, const json& value, const std::string& directory) {
    if (key == "mode") {
        // Comparing a json value of another type with a text gives false, so no type test is
        // needed here.
        return value == "native" || value == "managed";
    }
    if (key == "application") {
        return Text(value);
    }
    if (key == "environment") {
        return TextsUnder(value, true);
    }
    if (key == "translations") {
        return TextsUnder(value, false);
    }
    if (key == "preferences") {
        return Preferences(value);
    }
    if (key == "server") {
        return ServerFile(value, directory);
    }
    if (key == "symbolDesigner") {
        return value.is_boolean();
    }
    return false;
}

bool Usable(const std::string& text, const std::string& directory, json& document) {
    try {
        document = json::parse(text);
    } catch (const json::exception&) {
        return false;
    }
    // The parsed document keeps one value per name, so repeats show only in a second pass over the
    // raw text. {"environment":{"A":"1","A":"2"}} gives 3 keys here but 2 distinct ones, and is
    // refused.
    KeyCount count;
    json::sax_parse(text, &count);
    if (!document.is_object() || count.keys != DistinctKeys(document)) {
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (!Member(key, value, directory)) {
            return false;
        }
    }
    // This runs after the loop because value() throws if "mode" is not a text, which Member has
    // ruled out by now. A native profile may also name a server, and that file must exist as well.
    return document.value("mode", "native") != "managed" || document.contains("server");
}

// Expects a document that Usable accepted: the conversions below rely on the types checked there.
void RequireValues(const HostProfile& profile, const json& document, const std::string& directory) {
    Require(profile.managed == (document.value("mode", "native") == "managed"), "mode");
    Require(profile.application == WithProfileDir(document.value("application", ""), directory),
            "application");
    const json environment = document.value("environment", json::object());
    // Equal sizes together with the lookup of each name below show that the profile has no entry
    // beyond the document's. Names are looked up as written; only values have the directory filled
    // in.
    Require(profile.environment.size() == environment.size(), "environment entries");
    for (const auto& [name, text] : environment.items()) {
        Require(profile.environment.at(name) == WithProfileDir(text.get<std::string>(), directory),
                "environment." + name);
    }
    const json preferences = document.value("preferences", json::object());
    Require(profile.preferences.size() == preferences.size(), "preference entries");
    for (const auto& [name, setting] : preferences.items()) {
        const auto& read = profile.preferences.at(name);
        if (setting.is_number_integer()) {
            // std::get throws if the loader stored the other alternative, so a number kept as text
            // fails here too.
            Require(std::get<int>(read) == setting.get<std::int64_t>(), "preferences." + name);
        } else {
            Require(std::get<std::string>(read) ==
                        WithProfileDir(setting.get<std::string>(), directory),
                    "preferences." + name);
        }
    }
    Require(profile.symbolDesigner == document.value("symbolDesigner", false), "symbolDesigner");
    // Only the presence of a server is compared, not the path that the loader made of it.
    Require(profile.server.has_value() == document.contains("server"), "server");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("profile.json", data, size);
    const std::string directory = ReusoFuzz::ScratchDirectory();
    json document;
    // Judged before the loader runs, so both outcomes below are held against the same independent
    // answer. It also fills document, which RequireValues reads only once usable has been
    // required.
    const bool usable =
        Usable(std::string(reinterpret_cast<const char*>(data), size), directory, document);
    try {
        const HostProfile profile = HostProfile::Load(path);
        Require(usable, "a profile accepted that has a fault");
        // Only ProfileError counts as a refusal; an exception of an unrelated type leaves this
        // function and ends the run as a failure.
        RequireValues(profile, document, directory);
    } catch (const ProfileError& error) {
        Require(!usable, std::string("a usable profile refused: ") + error.what());
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        Require(std::string(error.what()).rfind("profile " + path + ": ", 0) == 0,
                "a refusal names the profile");
    }
    return 0;
}

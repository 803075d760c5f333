#pragma once
// A host profile: how the inspector sets the reference host up before it loads
// the plug-in (mode, current application, process environment, preferences,
// managed-server snapshot, localisation texts, whether the user works in the
// symbol designer). "${PROFILE_DIR}" in any text value is the profile's own
// directory; relative file names are taken from there.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

namespace ReusoInspect {

// A profile that cannot be used; the text names the profile, the key and the problem: no
// JSON, an unknown key, a key given twice in one object, a value of the wrong type, an integer
// preference outside the host's int, a text or a name holding a NUL character, an environment
// variable name that is empty or holds "=", a file that does not exist; or a server snapshot
// that the host refuses (the text then names the snapshot and the JSON pointer of the value).
// Beside the one line of text it tells which file was refused, where in it, and the problem
// without the file's name, so that a report can list it like any finding.
class ProfileError : public std::runtime_error {
public:
    enum class Refused { Profile, Snapshot };

    ProfileError(const std::string& message, Refused refused, std::string file,
                 std::optional<int> line, std::string problem)
        : std::runtime_error(message),
          refused(refused),
          file(std::move(file)),
          line(line),
          problem(std::move(problem)) {}

    Refused What() const { return refused; }
    const std::string& File() const { return file; }  // absolute
    std::optional<int> Line() const { return line; }
    const std::string& Problem() const { return problem; }

private:
    Refused refused;
    std::string file;
    std::optional<int> line;
    std::string problem;
};

// The name of a profile read from standard input (--profile -), as compilers name it.
inline constexpr const char* kStandardInputName = "<stdin>";

struct HostProfile {
    std::string path;       // the profile file itself, or kStandardInputName
    std::string text;       // what it holds
    std::string directory;  // its directory
    bool managed = false;
    std::string application;
    std::map<std::string, std::string> environment;
    std::map<std::string, std::variant<int, std::string>> preferences;
    std::optional<std::string> server;  // absolute path of the snapshot
    // Localisation identifier to the text the host's localisation gives for it.
    std::map<std::string, std::string> translations;
    bool symbolDesigner = false;

    // Reads and checks the profile at path, or with "-" the one on standard input (its folder
    // is the current one); throws ProfileError.
    static HostProfile Load(const std::string& path);
    // Sets the process environment, preferences, mode and application name,
    // loads the server snapshot, installs the symbol designer, sets the
    // translations and the symbol designer state, and makes the profile's
    // directory the working directory; throws ProfileError.
    void Apply() const;
};

}  // namespace ReusoInspect

#pragma once
// The version of the managed server a session works with: a major version and two further
// numbers (minor, patch), compared in that order. A value that callers copy and keep.

namespace Vantor::DataManagement::Session {

// The managed server's major versions. Every int is a value of the type; the enumerators
// name the versions callers compare with.
enum class MajorVersion : int {
    V1 = 1,
    V2 = 2,
    V3 = 3,
    V4 = 4,
    V5 = 5,
    V6 = 6,
};

class ServerVersion {
public:
    // Version 0.0.0, older than every server.
    ServerVersion() = default;
    ServerVersion(MajorVersion major, int minor, int patch);

    MajorVersion GetMajorVersion() const;
    int GetMinorVersion() const;
    int GetPatchVersion() const;

    // True when this version is other or later: the major versions decide, then the minor,
    // then the patch numbers.
    bool operator>=(const ServerVersion& other) const;

private:
    MajorVersion major{};
    int minor = 0;
    int patch = 0;
};

}  // namespace Vantor::DataManagement::Session

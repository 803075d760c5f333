#pragma once
// Moves a managed library configuration from the older format (root Quarninformation, every
// key an attribute of the root, a list an attribute of identifiers separated by commas and/or
// white space) to the current one (root PIDQuarnLibraryConfiguration, every key a child
// element, a list one "Folder" or "Class" item with an ID attribute per identifier), so that
// the application reads the same configuration from the new file as from the old one.
//
// The caller passes the file's bytes and relies on:
//   - the keys in the order of their attributes, each value exactly as the host's reader took
//     it (escaped where the host's parse would otherwise read it differently);
//   - the encoding kept: UTF-8, UTF-16 and UTF-32 (either byte order) and Latin-1 as the file
//     had it, its byte order mark and its line ends (CR LF or LF); characters Latin-1 cannot
//     hold written as character references;
//   - the XML declaration, comments and processing instructions before and after the root, and
//     the root's own comments, processing instructions and elements that neither format reads,
//     kept in their order after the keys; attributes of the root that are no key kept on the
//     new root (neither format reads them);
//   - a note for each thing that cannot be carried over or reads differently in the current
//     format (an element the current format would read as a key, a key given twice, a document
//     type declaration, the hiding of actuator classes the current format adds), with its line.
// Nothing is thrown for what the bytes hold.

#include <optional>
#include <string>
#include <vector>

namespace ReusoInspect {

struct UpgradeNote {
    std::optional<int> line;  // where in the older file; none for text not in UTF-8 or Latin-1
    std::string message;
};

struct ConfigurationUpgrade {
    enum class Outcome {
        Upgraded,        // text holds the file in the current format
        AlreadyCurrent,  // the root is PIDQuarnLibraryConfiguration already
        NotWellFormed,   // no XML document: problem and line say why and where
        OtherRoot,       // a document, but no managed library configuration
    };

    Outcome outcome = Outcome::NotWellFormed;
    std::string text;  // the upgraded file's bytes
    std::vector<UpgradeNote> notes;
    std::string problem;      // NotWellFormed: the parser's reason; OtherRoot: the root's name
    std::optional<int> line;  // NotWellFormed, OtherRoot: the line

    static ConfigurationUpgrade Of(const std::string& bytes);
};

}  // namespace ReusoInspect

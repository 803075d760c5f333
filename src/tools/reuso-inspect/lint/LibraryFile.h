#pragma once
// One file of the library as the check read it: whether it could be read and, for an XML
// document, whether it parses, with the line of each element. ParsedFiles reads each file
// once and hands every check the same LibraryFile.

#include <sys/stat.h>

#include <optional>
#include <pugixml.hpp>
#include <string>

#include "TextLines.h"

namespace ReusoInspect {

class LibraryFile {
public:
    enum class State {
        Missing,        // nothing at the path
        Unreadable,     // not a regular file, or the system refused to read it
        NotWellFormed,  // read, but no XML document
        Read,           // read (and, when asked for a document, parsed)
    };

    // What is read of the file: all of it, all of it parsed as XML, or its first bytes (what
    // tells an image's kind).
    enum class Content { Text, Xml, Head };
    static constexpr std::size_t kHeadBytes = 16;

    // What the reader knows of the file before opening it: nothing, or that the reading of its
    // folder found a regular file (or a link to one) by that name, which is then opened
    // without being looked at by name first. Either way the status through the descriptor
    // refuses to read what is no regular file.
    enum class Known { Nothing, ListedRegular };

    // Reads path. Never throws for what the file holds.
    LibraryFile(const std::string& path, Content content);
    // Reads name in the open folder folder (a descriptor; AT_FDCWD reads name as a path), as
    // the path of it would be read.
    LibraryFile(int folder, const std::string& name, Content content, Known known = Known::Nothing);
    // A text read already (a profile given on standard input), not parsed.
    explicit LibraryFile(std::string text);
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;

    State GetState() const { return state; }
    bool IsDocument() const { return state == State::Read && document.document_element(); }
    // The system's reason (Unreadable) or the parser's (NotWellFormed); empty otherwise.
    const std::string& Problem() const { return problem; }
    // The line of the parser's complaint (NotWellFormed).
    std::optional<int> ProblemLine() const { return problemLine; }
    // The offset of the first byte that is no UTF-8 in a document whose encoding is UTF-8
    // (declared, or by default); nothing when there is none or the encoding is another.
    std::optional<std::size_t> NonUtf8Offset() const { return nonUtf8Offset; }
    // The document's root element; a null node unless the file is a parsed document.
    pugi::xml_node Root() const { return document.document_element(); }
    // The line where node starts in the file.
    std::optional<int> LineOf(pugi::xml_node node) const;
    // The bytes read (all of them, or the head); empty unless Read.
    const std::string& Bytes() const { return lines.Text(); }
    const TextLines& Lines() const { return lines; }

private:
    void Parse();
    // Whether a stat gave the status of a regular file; if not, the state and problem say why.
    bool RegularFile(int statResult, const struct stat& status);
    // The state and problem of a call about the file that failed with errno.
    void Failed();

    State state = State::Missing;
    std::string problem;
    std::optional<int> problemLine;
    std::optional<std::size_t> nonUtf8Offset;
    TextLines lines;
    pugi::xml_document document;
};

}  // namespace ReusoInspect

#pragma once
// The files one check reads, each read once: every check that asks for a file gets the
// LibraryFile read the first time. The counts show that nothing was read twice.

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LibraryFile.h"
#include "LibraryFolders.h"

namespace ReusoInspect {

class ParsedFiles {
public:
    // The XML document at path (read and parsed on the first request).
    const LibraryFile& Document(const std::string& path);
    // The text at path, not parsed (a JSON file whose lines a finding names).
    const LibraryFile& Text(const std::string& path);
    // Takes text as the text at path, read already (a profile given on standard input).
    void Provide(const std::string& path, std::string text);
    // The first bytes of the file at path (an image, whose kind they tell).
    const LibraryFile& Head(const std::string& path);
    // The files the folder walk found (LibraryFolders::SymbolFiles): one of them is opened
    // without being looked at by name first, as the folder's reading told that it is a regular
    // file; what it is when opened is still looked at through the descriptor.
    void KnowListedFiles(LibraryFolders::FolderFiles listed);
    // The names the walk found in folder (as its files' paths name it); null for a folder it
    // did not read.
    const std::set<std::string>* ListedFiles(const std::string& folder) const;
    // Lets go of what was read of path (its checks are done): a check of many files then
    // holds one at a time. The file stays counted; asked for again, it is read again.
    void Forget(const std::string& path);

    // How many files were read, and how many times a file was read in all.
    std::size_t FilesRead() const { return files.size(); }
    // The files asked for, in path order (one a file however often it was read), handed over
    // at the end of a check: none are left.
    std::vector<std::string> TakePaths();
    std::size_t Reads() const { return reads; }

    ParsedFiles() = default;
    ~ParsedFiles();
    ParsedFiles(const ParsedFiles&) = delete;
    ParsedFiles& operator=(const ParsedFiles&) = delete;

private:
    const LibraryFile& Get(const std::string& path, LibraryFile::Content content);
    std::unique_ptr<LibraryFile> Read(const std::string& path, LibraryFile::Content content);

    // The folder of the file read last, kept open: a check reads a folder's files one after
    // another, and a file found by its name in the open folder costs the system no look-up of
    // every folder above it. Negative when the folder could not be opened.
    std::string openFolder;
    int openFolderDescriptor = -1;
    const std::set<std::string>* openFolderListed = nullptr;

    LibraryFolders::FolderFiles listedFiles;

    // What is held of one file: its reading for each kind of content asked for.
    using Held = std::array<std::unique_ptr<LibraryFile>, 3>;
    using Files = std::map<std::string, Held>;
    // The entry of path, made when it is asked for the first time. The checks ask about one
    // file several times in a row, so the entry found last is tried first.
    Held& HeldOf(const std::string& path);

    // Every file asked for, in path order, with what is held of it.
    Files files;
    Files::iterator lastAsked = files.end();
    std::size_t reads = 0;
};

}  // namespace ReusoInspect

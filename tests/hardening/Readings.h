#pragma once
// Each reader of files from outside, run on one file after it read a good one, as a test
// sees it: what it answered (an error code, the exception that turned the file down), what
// the host's displays recorded, and what the reader holds afterwards, as texts. The good file
// gives the reader "Kept" (a discipline, an attribute value, an object name) or, for the
// snapshot, the class KEPT, so that a test can see that what was read before stays.

#include <string>
#include <vector>

#include "host/reference/Diagnostics.h"
#include "support/TempTree.h"

namespace HardeningTests {

struct Reading {
    int code = 0;         // the reader's result: 0 or the code of the error it reported
    std::string refusal;  // the text of the exception that turned the file down
    std::vector<Vantor::Reference::Display> displays;
    std::vector<std::string> held;  // what the reader holds afterwards
};

enum class Reader {
    SchematicConfiguration,  // held: the disciplines' names
    ManagedConfiguration,    // held: "root=ID", "proxy=N", then the line-type folders
    ClassDefinition,         // held: an attribute's allowed values (the file beside good.xml)
    SymbolFile,              // held: "idType=N", "symbolType=N", "part=0|1", then the objects
    SymbolArchive,           // held: the variants, then each preview's file name
    Snapshot,                // held: the snapshot in use ("kept" or "new"), "KEPT" when it has
                             // that class, "C0 with N classes below" when it has C0
    HostProfile,             // held: the environment, then the preferences, "NAME=VALUE"
};

// Writes the good files into tree and gives the path where the reader is to find the file
// under test.
std::string Prepare(Reader reader, const ReusoTest::TempTree& tree);
// Reads the good file, then the one at path (writing nothing: it may run without rights).
Reading Read(Reader reader, const ReusoTest::TempTree& tree, const std::string& path);

}  // namespace HardeningTests

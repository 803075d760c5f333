#pragma once
// A directory tree of its own for one test, under $TMPDIR, removed afterwards.

#include <string>

namespace ReusoTest {

class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::string& Root() const { return root; }
    // The absolute path of a relative one inside the tree.
    std::string Path(const std::string& relative) const;
    // Writes a file (creating its folders) and gives its absolute path.
    std::string Write(const std::string& relative, const std::string& content) const;
    // Creates a folder (and its parents) and gives its absolute path.
    std::string Folder(const std::string& relative) const;

private:
    std::string root;
};

}  // namespace ReusoTest

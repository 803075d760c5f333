#pragma once
// A copy of one bundled example ("native" or "managed") in a test's own folder, to change or
// break one way: texts replaced, files written or removed, and the line where a text stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "inspector/RunInspector.h"
#include "support/TempTree.h"

namespace ReusoInspectTest {

inline std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A copy of one example to change.
class ExampleCopy {
public:
    explicit ExampleCopy(const std::string& example) : root(tree.Path(example)) {
        std::filesystem::copy(kExamples + "/" + example, root,
                              std::filesystem::copy_options::recursive);
    }

    std::string Path(const std::string& relative) const { return root + "/" + relative; }

    void Replace(const std::string& relative, const std::string& from,
                 const std::string& to) const {
        std::string text = Read(Path(relative));
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << relative;
        text.replace(at, from.size(), to);
        Write(relative, text);
    }
    void ReplaceAll(const std::string& relative, const std::string& from,
                    const std::string& to) const {
        for (std::string text = Read(Path(relative)); text.find(from) != std::string::npos;
             text = Read(Path(relative))) {
            Replace(relative, from, to);
        }
    }
    void Write(const std::string& relative, const std::string& text) const {
        std::ofstream(Path(relative), std::ios::binary | std::ios::trunc) << text;
    }
    void Remove(const std::string& relative) const { std::filesystem::remove_all(Path(relative)); }

    // The line of the first occurrence of marker in the file.
    int LineOf(const std::string& relative, const std::string& marker) const {
        const std::string text = Read(Path(relative));
        const std::size_t at = text.find(marker);
        EXPECT_NE(at, std::string::npos) << marker << " in " << relative;
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
    }

private:
    ReusoTest::TempTree tree;
    std::string root;
};

}  // namespace ReusoInspectTest

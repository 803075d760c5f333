#pragma once
// Shared set-up of the managed-server tests: the fixture snapshots, a test that starts with
// the library snapshot loaded in managed mode, and fresh directories for generated files.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/reference/HostApplication.h"
#include "host/reference/HostCalls.h"
#include "host/reference/ManagedServer.h"

namespace ManagedServerTests {

namespace fs = std::filesystem;

inline const std::string LibrarySnapshot =
    std::string(REUSO_FIXTURES_DIR) + "/managedserver/library/snapshot.json";
inline const std::string ReplacementSnapshot =
    std::string(REUSO_FIXTURES_DIR) + "/managedserver/replacement.json";

// A fresh directory under $TMPDIR, removed with its content when the test ends.
class TemporaryDirectory {
public:
    TemporaryDirectory() {
        std::string pattern = (fs::temp_directory_path() / "managed-server-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("mkdtemp failed");
        }
        path = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const fs::path& Path() const { return path; }
    // Writes a file below the directory, creating its folders; returns its path.
    fs::path Write(const fs::path& relative, const std::string& content) const {
        const fs::path file = path / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

private:
    fs::path path;
};

inline std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}

// Starts in managed mode with the library snapshot loaded and the call counters at zero.
class ManagedLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vantor::Reference::HostApplication::SetManagedMode(true);
        Vantor::Reference::ManagedServer::LoadSnapshot(LibrarySnapshot);
        Vantor::Reference::HostCalls::Reset();
    }
};

}  // namespace ManagedServerTests

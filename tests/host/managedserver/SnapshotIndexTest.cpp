// The index a snapshot's load keeps in the cache folder: read back it gives the model the
// parse gives, and it is never used for other bytes, another format or a damaged file.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/managedserver/BuildIdentity.h"
#include "host/managedserver/CurrentServer.h"
#include "host/managedserver/ManagedServerTestSupport.h"
#include "host/managedserver/ModelIndex.h"
#include "host/managedserver/SnapshotIndex.h"
#include "host/managedserver/SnapshotKey.h"
#include "host/managedserver/SnapshotReader.h"
#include "host/managedserver/StripedHash.h"

namespace {

using namespace ManagedServerTests;
using namespace Vantor::Reference::Server;
using Vantor::Reference::ManagedServer;
using Vantor::Reference::SnapshotError;

// Every field of a model, written out; two models that read the same are the same.
void DescribeTree(std::ostream& out, const ReuseTreeNode& node) {
    // A node becomes its id, its members in their own order, its rows, then its children between
    // braces, so the same nodes nested another way give another text.
    out << "node " << node.Id() << " members";
    for (const auto& member : node.Members()) {
        out << ' ' << member.classId << "::" << member.objectId;
    }
    // Sorted by row name, so the order in which Rows() hands the rows out cannot make equal trees
    // read differently. Cells keep the order they are met in: a row O1 with a cell NPS of 2 reads
    // " row O1 NPS=2".
    std::map<std::string, std::string> rows;
    for (const auto& [name, row] : node.Rows()) {
        for (const auto& [cell, value] : row) {
            rows[name.utf8()] += " " + cell.utf8() + "=" + value.utf8();
        }
    }
    for (const auto& [name, cells] : rows) {
        out << " row " << name << cells;
    }
    out << " {";
    for (const auto& child : node.OwnedChildren()) {
        DescribeTree(out, *child);
    }
    out << "}\n";
}

// The tables are written in the order All() gives them, and positions and id offsets go in as
// numbers. Two models with the same records in another order therefore read as different.
std::string Describe(const ServerModel& model) {
    std::ostringstream out;
    out << model.serverVersion[0] << '.' << model.serverVersion[1] << '.' << model.serverVersion[2]
        << '\n';
    for (const ClassRecord& record : model.classes.All()) {
        out << "class " << record.id << " parents";
        for (const auto& parent : record.parents) out << ' ' << parent;
        out << " children";
        for (const auto& child : record.children) out << ' ' << child;
        out << " objects";
        for (const auto position : record.objects) out << ' ' << position;
        out << '\n';
    }
    for (const ItemRevisionRecord& record : model.itemRevisions.All()) {
        out << "item " << record.partName << " '" << record.name << "'";
        for (const DatasetRecord& dataset : record.datasets) {
            out << " (" << dataset.kind << ' ' << dataset.path << ' ' << dataset.modified << ')';
        }
        out << '\n';
    }
    for (const auto& definition : model.attributes.All()) {
        out << "attribute " << definition->GetId() << ' ' << definition->Name() << '\n';
    }
    for (const ObjectRecord& record : model.objects.All()) {
        out << "object " << record.classId << ' ' << record.objectId << " '" << record.name << "' "
            << record.itemRevision << " @" << record.idOffset;
        for (const auto& [id, value] : record.attributes.Pairs()) out << ' ' << id << '=' << value;
        out << '\n';
    }
    for (const FolderRecord& record : model.folders.All()) {
        out << "folder " << record.id << " @" << record.idOffset;
        for (const auto& item : record.itemRevisions) out << ' ' << item;
        out << '\n';
    }
    for (const SpecificationRecord& record : model.specifications.All()) {
        out << "specification " << record.name << ' ' << record.part << " marked " << record.marked
            << " disciplines";
        for (const int discipline : record.disciplines) out << ' ' << discipline;
        out << " relationships";
        for (const auto& node : record.relationships) out << ' ' << node;
        out << '\n';
        // The tree is dereferenced without a check, so a specification in the model must hold one.
        DescribeTree(out, *record.tree);
    }
    // Copied into a sorted set first, so that the container's own order of the files does not
    // count as a difference.
    for (const std::string& file :
         std::set<std::string>(model.datasetFiles.begin(), model.datasetFiles.end())) {
        out << "file " << file << '\n';
    }
    out << "current " << model.currentSpecification << ' ' << model.currentDiscipline << " root "
        << model.libraryRootClassId << '\n';
    return out.str();
}

// ModelIndex::Write gives an index in pieces; end to end, in their order, they are the bytes
// ModelIndex::Read takes and the index file holds.
std::string Joined(const std::vector<std::string>& pieces) {
    std::string whole;
    for (const std::string& piece : pieces) whole += piece;
    return whole;
}

TEST(SnapshotIndex, ReadsBackTheModelTheParseGives) {
    for (const std::string& snapshot : {LibrarySnapshot, ReplacementSnapshot,
                                        std::string(REUSO_EXAMPLES_DIR) + "/managed/server.json"}) {
        const auto parsed = SnapshotReader(snapshot).Read();
        const auto key = SnapshotKey::Of(snapshot);
        ASSERT_TRUE(key);
        // The same key goes into the write and the read, and the snapshot's own folder is passed
        // along with it. A null result would mean the index was refused.
        const auto read = ModelIndex::Read(Joined(ModelIndex::Write(*parsed, *key)), *key,
                                           fs::path(key->absolutePath).parent_path());
        ASSERT_NE(read, nullptr) << snapshot;
        EXPECT_EQ(Describe(*read), Describe(*parsed)) << snapshot;
        // Two empty models would also be equal; this shows that the comparison above had something
        // to compare.
        EXPECT_NE(Describe(*parsed), Describe(ServerModel())) << snapshot;
    }
}

// Loads through the index in a cache folder of the test's own; the home folder is one where
// no cache folder can be made, should a test leave XDG_CACHE_HOME unusable.
class SnapshotIndexLoad : public ::testing::Test {
protected:
    // HOME is saved before it is replaced, since TearDown puts it back. It then names a plain
    // file, under which no folder can be created, so a fallback to the home folder cannot touch
    // the user's real cache.
    void SetUp() override {
        const char* home = ::getenv("HOME");
        userHome = home != nullptr ? home : "";
        ::setenv("HOME", cache.Write("home-is-a-file", "").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
        snapshot = folder.Write("server.json", Snapshot("first")).string();
        folder.Write("data/part.xml", "<x/>");
    }

    // Only the object's name varies. "first", "firsT" and "other" all have five letters, so
    // swapping one for another keeps the size of the snapshot, and the name a load returns tells
    // which content it came from.
    static std::string Snapshot(const std::string& name) {
        return R"({ "serverVersion": [5, 3, 0], "classes": [ { "id": "PID_ROOT" } ],
  "items": [ { "id": "PART", "revision": "A",
               "datasets": [ { "kind": "Text", "file": "data/part.xml" } ] } ],
  "objects": [ { "class": "PID_ROOT", "id": "OBJ-1", "name": ")" +
               name + R"(", "item": "PART/A" } ] })";
    }
    // The place depends on the snapshot's absolute path, not on its content, so it stays the same
    // when a test rewrites the snapshot. It needs a usable cache folder, as the result is
    // dereferenced unchecked.
    std::string IndexFile() const {
        return *SnapshotIndex::FileOf(SnapshotKey::Of(snapshot)->absolutePath);
    }
    // Each call is a full load through the index, with its side effects: it may write or replace
    // the index file. The model must contain OBJ-1.
    std::string LoadedName() const {
        return SnapshotIndex::Load(snapshot)->objects.Find("OBJ-1")->name.utf8();
    }

    TemporaryDirectory cache;
    TemporaryDirectory folder;
    std::string snapshot;

private:
    // Runs before the temporary folders above are destroyed, so the environment no longer names
    // them when they go.
    void TearDown() override {
        ::unsetenv("XDG_CACHE_HOME");
        ::setenv("HOME", userHome.c_str(), 1);
    }

    // What HOME held before SetUp, or empty when it was not set.
    std::string userHome;
};

// The first load must leave an index under the cache folder. The second part swaps that file for
// one with another name in it, which shows that the next load answers from the index and not from
// the snapshot.
TEST_F(SnapshotIndexLoad, IsWrittenByTheFirstLoadAndAnswersTheNext) {
    EXPECT_EQ(LoadedName(), "first");
    ASSERT_TRUE(fs::exists(IndexFile()));
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the path begins with this folder.
    EXPECT_EQ(IndexFile().rfind(cache.Path().string() + "/reuso/snapshots/", 0), 0u);
    // Filed under the build that wrote it (after the magic, the version and its length).
    ASSERT_FALSE(BuildIdentity().empty());
    // 8 bytes of magic, 4 of version and 8 of length put the identity at offset 20.
    EXPECT_EQ(ReadFile(IndexFile()).substr(8 + 4 + 8, BuildIdentity().size()), BuildIdentity());
    // A model of other bytes under this snapshot's key: only an index can give it.
    const auto key = SnapshotKey::Of(snapshot);
    auto other = SnapshotReader(folder.Write("other.json", Snapshot("other")).string()).Read();
    std::ofstream(IndexFile(), std::ios::binary | std::ios::trunc)
        << Joined(ModelIndex::Write(*other, *key));
    // The snapshot still says "first", so "other" can have come only from the planted index.
    EXPECT_EQ(LoadedName(), "other");
}

TEST_F(SnapshotIndexLoad, SeesOneByteChangedWithTheSameSizeAndTime) {
    EXPECT_EQ(LoadedName(), "first");
    // Taken before the rewrite below, which would otherwise replace the times to be restored.
    struct stat before {};
    ASSERT_EQ(::stat(snapshot.c_str(), &before), 0);
    std::string text = ReadFile(snapshot);
    text.replace(text.find("first"), 5, "firsT");
    std::ofstream(snapshot, std::ios::binary | std::ios::trunc) << text;
    // utimensat takes the access time first and the modification time second.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, snapshot.c_str(), times, 0), 0);
    EXPECT_EQ(LoadedName(), "firsT");
    EXPECT_EQ(LoadedName(), "firsT") << "from the index the change wrote";
}

// Damages a whole index written for the snapshot; the payload's hash made right again where
// the damage is to pass it.
struct Damage {
    const char* what;
    // payloadAt is the offset of the first payload byte. A plain function pointer takes only
    // lambdas that capture nothing.
    void (*apply)(std::string& index, std::size_t payloadAt);
};

// The hash fills the 8 bytes just before the payload and covers everything from there to the end.
// Call it after the payload has its final content and size, or the hash no longer fits.
void RehashPayload(std::string& index, std::size_t payloadAt) {
    const std::uint64_t hash = HashOf(std::string_view(index).substr(payloadAt));
    std::memcpy(index.data() + payloadAt - sizeof hash, &hash, sizeof hash);
}

const Damage Damages[] = {
    {"truncated in its payload",
     [](std::string& index, std::size_t payloadAt) {
         // Half of the payload stays, 50 bytes of 100 for example. With the hash right again, only
         // the reader's own bounds can reveal the missing half.
         index.resize(payloadAt + (index.size() - payloadAt) / 2);
         RehashPayload(index, payloadAt);
     }},
    {"truncated in its header", [](std::string& index, std::size_t) { index.resize(20); }},
    {"of another format version",
     [](std::string& index, std::size_t payloadAt) {
         // The name is changed too, so that an index used in spite of its version would show as
         // "other" instead of "first".
         index.replace(index.find("first"), 5, "other");
         RehashPayload(index, payloadAt);
         index[8] = static_cast<char>(index[8] + 1);  // the version follows the 8-byte magic
     }},
    {"of another build",
     [](std::string& index, std::size_t) {
         // The build's identity follows the magic, the version and the identity's length.
         index[8 + 4 + 8] = static_cast<char>(index[8 + 4 + 8] ^ 1);
     }},
    {"a byte changed in its payload",
     [](std::string& index, std::size_t) { index.replace(index.find("first"), 5, "other"); }},
    {"a reference out of its table",
     [](std::string& index, std::size_t payloadAt) {
         // The last text reference (the library root class): past the end of the text table.
         std::memset(index.data() + index.size() - 4, 0x7f, 4);
         // The hash is right again, so the refusal has to come from checking the reference against
         // the table.
         RehashPayload(index, payloadAt);
     }},
    {"a count beyond its bytes",
     [](std::string& index, std::size_t payloadAt) {
         // Four bytes of 0xff make a count of 4294967295, far more texts than the file has bytes
         // for.
         std::memset(index.data() + payloadAt, 0xff, 4);  // the number of texts
         RehashPayload(index, payloadAt);
     }},
};

TEST_F(SnapshotIndexLoad, ADamagedIndexIsNotUsedAndIsWrittenAgain) {
    EXPECT_EQ(LoadedName(), "first");
    const std::string whole = ReadFile(IndexFile());
    const std::string path = SnapshotKey::Of(snapshot)->absolutePath;
    // The header ends with the snapshot's path and the 8-byte hash, so the payload starts 8 bytes
    // after the end of the path.
    const std::size_t payloadAt = whole.find(path) + path.size() + sizeof(std::uint64_t);
    for (const Damage& damage : Damages) {
        std::string index = whole;
        damage.apply(index, payloadAt);
        std::ofstream(IndexFile(), std::ios::binary | std::ios::trunc) << index;
        EXPECT_EQ(LoadedName(), "first") << damage.what;
        // The load must also put back an index equal to the first one byte for byte, so writing
        // the same snapshot again has to give the same bytes.
        EXPECT_EQ(ReadFile(IndexFile()), whole) << damage.what;
    }
}

TEST_F(SnapshotIndexLoad, KeepsTheSixteenIndexesUsedLastAndNoAbandonedWrite) {
    const fs::path indexes = cache.Path() / "reuso" / "snapshots";
    fs::create_directories(indexes);
    // The file's content is no real index; its name and its last write time, set back by the given
    // age, are what this test relies on.
    const auto plant = [&](const std::string& name, std::chrono::minutes age) {
        const fs::path file = indexes / name;
        std::ofstream(file) << "an index";
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
        return file;
    };
    std::vector<fs::path> planted;
    // Sixteen planted files and the one the load writes make seventeen, so exactly one has to go:
    // the one 16 days old.
    for (int day = 1; day <= 16; ++day) {
        planted.push_back(
            plant("planted-" + std::to_string(day) + ".index", std::chrono::hours(24 * day)));
    }
    const fs::path abandoned = plant("abandoned.index.a1b2c3", std::chrono::hours(2));
    const fs::path writing = plant("writing.index.d4e5f6", std::chrono::minutes(1));
    EXPECT_EQ(LoadedName(), "first");
    EXPECT_TRUE(fs::exists(IndexFile()));
    for (int day = 1; day <= 15; ++day) {
        EXPECT_TRUE(fs::exists(planted[day - 1])) << day;
    }
    EXPECT_FALSE(fs::exists(planted.back())) << "used longest ago";
    EXPECT_FALSE(fs::exists(abandoned));
    EXPECT_TRUE(fs::exists(writing)) << "another process may be writing it";
}

TEST_F(SnapshotIndexLoad, ConfinesTheDatasetsAgainOnEveryLoad) {
    EXPECT_EQ(LoadedName(), "first");
    // The snapshot itself is untouched and its index exists by now; only the dataset changes, into
    // a link that leads outside the folder.
    fs::remove(folder.Path() / "data/part.xml");
    fs::create_symlink("/etc/passwd", folder.Path() / "data/part.xml");
    EXPECT_THROW(SnapshotIndex::Load(snapshot), SnapshotError);
}

TEST_F(SnapshotIndexLoad, ARefusedSnapshotWritesNoIndex) {
    std::ofstream(snapshot, std::ios::trunc) << R"({ "serverVersion": [5, 3, 0], "classes": 7 })";
    EXPECT_THROW(SnapshotIndex::Load(snapshot), SnapshotError);
    EXPECT_FALSE(fs::exists(IndexFile()));
    // The whole cache folder is searched, so a leftover temporary file counts as well as a
    // finished index. The one plain file allowed is the one SetUp made for HOME.
    for (const auto& entry : fs::recursive_directory_iterator(cache.Path())) {
        EXPECT_TRUE(entry.path().filename() == "home-is-a-file" || !entry.is_regular_file())
            << entry.path();
    }
}

TEST_F(SnapshotIndexLoad, ACacheFolderThatCannotBeMadeMeansNoIndex) {
    // A file where the cache folder should be: nothing can be created below it, and the load must
    // still give the model.
    const fs::path file = cache.Write("plain-file", "");
    ::setenv("XDG_CACHE_HOME", file.c_str(), 1);
    EXPECT_EQ(LoadedName(), "first");
    // A relative folder is not taken (it would move with the working folder): the home's
    // cache folder is, which cannot be made here either.
    ::setenv("XDG_CACHE_HOME", "relative/folder", 1);
    EXPECT_EQ(LoadedName(), "first");
    // Nothing may have been made in the working folder, and below, HOME must still be the plain
    // file it was.
    EXPECT_FALSE(fs::exists("relative"));
    EXPECT_TRUE(fs::is_regular_file(::getenv("HOME")));
}

}  // namespace

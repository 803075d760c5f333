/*
 * Turns a server model into a binary index bound to one snapshot and one build, and rebuilds the
 * model from it. The index is a header, a hash of the payload, a table of distinct texts and a
 * body that refers to texts and earlier records by position. Reading compares the header and the
 * hash first, then takes the payload in exactly the order in which it was written, checking each
 * reference as it goes. Whatever fails a check gives null instead of a partly filled model. A
 * change to the writing order or to a number's type needs the same change in the reader, and a new
 * format version.
 */
#include "host/managedserver/ModelIndex.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "host/managedserver/BuildIdentity.h"
#include "host/managedserver/DatasetFolder.h"
#include "host/managedserver/StripedHash.h"

namespace Vantor::Reference::Server {

namespace {

namespace fs = std::filesystem;

// Raised by the layout: any change of what is written, or of what it means, raises it.
constexpr std::uint32_t FormatVersion = 2;
// Eight characters without a closing NUL, so the header takes it by sizeof and not as a C string.
constexpr char Magic[8] = {'R', 'E', 'U', 'S', 'O', 'I', 'D', 'X'};
// As the snapshot reader's limit; it also bounds the recursion here.
constexpr std::size_t MaxTreeDepth = 100;
// A specification's relationships may name this node although it need not be a class of the model.
constexpr const char* LibraryRootNodeId = "ROUTING_PART_LIBRARY_ROOT_ID";

// Everything before the payload's hash: an index is read only when these bytes are the same.
std::string Header(const SnapshotKey& key) {
    std::string header(Magic, sizeof Magic);
    const auto add = [&](const auto& value) {
        header.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // The length goes first so that neighbouring texts cannot run together: "AB" then "C" differs
    // from "A" then "BC".
    const auto addText = [&](std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        header.append(text);
    };
    add(FormatVersion);
    addText(BuildIdentity());
    add(key.size);
    add(key.modifiedNanoseconds);
    add(key.contentHash);
    addText(key.absolutePath);
    return header;
}

// Writes the payload: numbers as they lie in memory, texts as indices into a table that
// holds each distinct text once and comes first (so that the model read back shares the
// bytes of equal texts).
class Writer {
public:
    // The text table and the body, in this order.
    std::pair<std::string, std::string> Finish() {
        // The table can only be put together now, when the last text is known. The body is moved
        // out, so the writer is spent after this call.
        std::string table;
        Put(table, static_cast<std::uint32_t>(positions.All().size()));
        for (const std::string_view text : positions.All()) {
            Put(table, static_cast<std::uint32_t>(text.size()));
            table.append(text);
        }
        return {std::move(table), std::move(body)};
    }

    template <typename Value>
    void Number(Value value) {
        // The argument's type fixes the width in the index, so the reader has to ask for the same
        // type: an int here is a Number<int> there.
        static_assert(std::is_arithmetic_v<Value>);
        Put(body, value);
    }
    void Count(std::size_t count) { Number(static_cast<std::uint32_t>(count)); }
    void Text(std::string_view text) {
        // Place gives the position of an equal text or appends a new one: "Bolt", "M8", "Bolt"
        // become 0, 1, 0. The table keeps views and not copies, so the viewed bytes have to last
        // until Finish.
        Number(static_cast<std::uint32_t>(positions.Place(text, text).first));
    }
    void Text(const UString& text) { Text(std::string_view(text.utf8())); }
    // A record's own key (an object's id, an item revision's part name), unique in the model:
    // written where it stands, without a search of the table that would never find it.
    void Key(const UString& key) {
        Count(key.length());
        body.append(key.utf8());
    }
    void Text(const std::string& text) { Text(std::string_view(text)); }

private:
    template <typename Value>
    static void Put(std::string& out, Value value) {
        out.append(reinterpret_cast<const char*>(&value), sizeof value);
    }

    IndexedRecords<std::string_view, std::string_view> positions;
    std::string body;
};

// A record that the model has, by its position: 0 for none (an empty key), else the
// position plus one.
template <typename Records, typename Key>
std::uint32_t PositionOf(const Records& records, const Key& key) {
    if (key.empty()) {
        return 0;
    }
    // Find points into the vector that All gives, so the difference is the record's position: the
    // third record gives 2 + 1 = 3. A key that is not empty must be present, as a null from Find
    // has no position.
    return static_cast<std::uint32_t>(records.Find(key) - records.All().data()) + 1;
}

// Writes a node before its children, each list led by its count, so that ReadTree can rebuild the
// tree in one forward pass without end marks.
void WriteTree(Writer& out, const ServerModel& model, const ReuseTreeNode& node) {
    out.Text(node.Id());
    out.Count(node.Members().size());
    for (const auto& member : node.Members()) {
        // The object's position stands for the whole member; on reading, both the class and the
        // object id are taken from that object.
        out.Number(PositionOf(model.objects, member.objectId));
    }
    out.Count(node.Rows().size());
    for (const auto& [objectName, row] : node.Rows()) {
        out.Text(objectName);
        out.Count(row.size());
        for (const auto& [name, value] : row) {
            out.Text(name);
            out.Text(value);
        }
    }
    out.Count(node.OwnedChildren().size());
    for (const auto& child : node.OwnedChildren()) {
        WriteTree(out, model, *child);
    }
}

// The order of the sections matters: classes come before objects, and files before item revisions,
// because the reader resolves a position at once against the records it already has.
// Specifications come after everything their trees refer to.
std::pair<std::string, std::string> WritePayload(const ServerModel& model) {
    Writer out;
    for (const int part : model.serverVersion) {
        out.Number(part);
    }
    out.Count(model.classes.All().size());
    for (const ClassRecord& record : model.classes.All()) {
        out.Text(record.id);
        out.Count(record.parents.size());
        for (const UString& parent : record.parents) {
            out.Text(parent);
        }
    }
    std::unordered_map<std::string_view, std::uint32_t> filePositions;
    out.Count(model.datasetFiles.size());
    for (const std::string& file : model.datasetFiles) {
        // The map's size before the insertion is the file's position, so the files are numbered 0,
        // 1, 2 in the order in which this loop writes them.
        filePositions.emplace(file, static_cast<std::uint32_t>(filePositions.size()));
        out.Text(file);
    }
    out.Count(model.itemRevisions.All().size());
    for (const ItemRevisionRecord& record : model.itemRevisions.All()) {
        out.Key(record.partName);
        out.Text(record.name);
        out.Count(record.datasets.size());
        for (const DatasetRecord& dataset : record.datasets) {
            out.Text(dataset.kind);
            // Each dataset's path must be among the model's dataset files; at throws for one that
            // is not.
            out.Number(filePositions.at(dataset.path));
            out.Text(dataset.modified);
        }
    }
    out.Count(model.attributes.All().size());
    for (const auto& definition : model.attributes.All()) {
        out.Number(definition->GetId());
        out.Text(definition->Name());
    }
    out.Count(model.objects.All().size());
    for (const ObjectRecord& record : model.objects.All()) {
        out.Number(PositionOf(model.classes, record.classId));
        out.Key(record.objectId);
        out.Text(record.name);
        out.Number(PositionOf(model.itemRevisions, record.itemRevision));
        // Widened to 64 bits so that the layout does not depend on the size of size_t.
        out.Number(static_cast<std::uint64_t>(record.idOffset));
        out.Count(record.attributes.Pairs().size());
        for (const auto& [id, value] : record.attributes.Pairs()) {
            out.Number(id);
            out.Text(value);
        }
    }
    out.Count(model.folders.All().size());
    for (const FolderRecord& record : model.folders.All()) {
        out.Text(record.id);
        out.Number(static_cast<std::uint64_t>(record.idOffset));
        out.Count(record.itemRevisions.size());
        for (const UString& item : record.itemRevisions) {
            out.Number(PositionOf(model.itemRevisions, item));
        }
    }
    out.Count(model.specifications.All().size());
    for (const SpecificationRecord& record : model.specifications.All()) {
        out.Text(record.name);
        out.Number(PositionOf(model.itemRevisions, record.part));
        out.Count(record.disciplines.size());
        for (const int discipline : record.disciplines) {
            out.Number(discipline);
        }
        out.Number(static_cast<std::uint8_t>(record.marked));
        out.Count(record.relationships.size());
        for (const UString& node : record.relationships) {
            out.Text(node);
        }
        // The tree is dereferenced without a test, so a specification must have one, if only with
        // an empty root.
        WriteTree(out, model, *record.tree);
    }
    out.Text(model.currentSpecification);
    out.Number(model.currentDiscipline);
    out.Text(model.libraryRootClassId);
    return out.Finish();
}

// The payload's reading. Anything that does not hold raises Unsound; the model is then not
// used.
struct Unsound {};

// Consumes the payload from front to back and fills a new model. Each read shortens the unread
// rest, so the order of the calls is the format itself.
class Reader {
public:
    // The payload is viewed and the folder kept by reference, so both must outlive the reader.
    Reader(std::string_view payload, std::uint64_t snapshotSize, const fs::path& folder)
        : rest(payload),
          snapshotSize(snapshotSize),
          folder(folder),
          datasetFolder(folder),
          model(std::make_unique<ServerModel>()) {}

    // Meant for one call: it uses up the payload and hands the model over.
    std::unique_ptr<ServerModel> Read() {
        ReadTexts();
        for (int& part : model->serverVersion) {
            part = Number<int>();
        }
        ReadClasses();
        ReadDatasetFiles();
        ReadItemRevisions();
        ReadAttributes();
        ReadObjects();
        ReadFolders();
        ReadSpecifications();
        const UString current = Text();
        // A false from SetCurrentSpecification is accepted only when the model already holds that
        // very name.
        Require(model->SetCurrentSpecification(current) || current == model->currentSpecification);
        model->currentDiscipline = Number<int>();
        const UString root = Text();
        Require(root.empty() || model->classes.Find(root) != nullptr);
        model->libraryRootClassId = root;
        // Bytes left over mean that the payload does not match the layout, even if all the reads
        // before succeeded.
        Require(rest.empty());
        return std::move(model);
    }

private:
    static void Require(bool holds) {
        if (!holds) {
            throw Unsound();
        }
    }

    template <typename Value>
    Value Number() {
        Value value;
        Require(rest.size() >= sizeof value);
        // Copied and not read through a cast pointer, because keys and texts of any length leave
        // the numbers unaligned.
        std::memcpy(&value, rest.data(), sizeof value);
        rest.remove_prefix(sizeof value);
        return value;
    }
    // A count of elements each at least minimumBytes long, so that no count makes the reader
    // reserve more than the index's size.
    std::size_t Count(std::size_t minimumBytes) {
        const std::size_t count = Number<std::uint32_t>();
        // With 100 bytes left and at least 8 for each element, a count of 12 passes and 13 is
        // refused. A caller's minimum may lie below an element's true least size but not above it,
        // or sound counts would be refused.
        Require(count <= rest.size() / minimumBytes);
        return count;
    }
    const UString& Text() {
        const std::uint32_t position = Number<std::uint32_t>();
        Require(position < texts.size());
        // The reference stays good for the reader's life, since the table is not resized once
        // ReadTexts has filled it.
        return texts[position];
    }
    const UString& Id() {
        const UString& id = Text();
        Require(!id.empty());
        return id;
    }
    // As Writer::Key wrote it.
    UString Key() {
        const std::size_t length = Number<std::uint32_t>();
        Require(length != 0 && length <= rest.size());
        UString key(std::string(rest.substr(0, length)));
        rest.remove_prefix(length);
        return key;
    }

    void ReadTexts() {
        // The least a text takes is its length field; an empty text has nothing after it.
        texts.resize(Count(sizeof(std::uint32_t)));
        for (UString& text : texts) {
            const std::size_t length = Number<std::uint32_t>();
            Require(length <= rest.size());
            text = UString(std::string(rest.substr(0, length)));
            rest.remove_prefix(length);
        }
    }

    // A record by PositionOf; null for none.
    template <typename Record>
    const Record* Referenced(const std::vector<Record>& records) {
        const std::uint32_t position = Number<std::uint32_t>();
        // Equality is allowed because positions are shifted by one: with 5 records, 5 means the
        // last and 0 means none.
        Require(position <= records.size());
        return position == 0 ? nullptr : &records[position - 1];
    }
    template <typename Record>
    const Record& Required(const std::vector<Record>& records) {
        const Record* record = Referenced(records);
        Require(record != nullptr);
        return *record;
    }
    // The part name of an item revision by its position; empty for none.
    UString ItemRevision() {
        const ItemRevisionRecord* item = Referenced(model->itemRevisions.All());
        return item == nullptr ? UString() : item->partName;
    }

    void ReadClasses() {
        // A class takes at least 8 bytes: 4 for its id's position and 4 for the count of its
        // parents.
        const std::size_t count = Count(8);
        model->classes.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            ClassRecord record;
            record.id = Id();
            record.parents.resize(Count(4));
            for (UString& parent : record.parents) {
                parent = Id();
            }
            // A copy, since the record is moved from in the same call that needs the key.
            const UString id = record.id;
            Require(model->classes.Add(id, std::move(record)));
        }
        // Parents are checked in a second pass because a class may stand in the list before its
        // parent.
        for (const ClassRecord& record : model->classes.All()) {
            for (auto parent = record.parents.begin(); parent != record.parents.end(); ++parent) {
                // The search over the parents before this one comes back to it only when none of
                // them is equal, so a parent named twice is refused.
                Require(model->classes.Find(*parent) != nullptr &&
                        std::find(record.parents.begin(), parent, *parent) == parent);
            }
        }
        // Linking comes after the check above, so that each parent named is known to exist, and
        // before the test for cycles.
        model->LinkClassChildren();
        RequireAcyclicClasses();
    }

    void RequireAcyclicClasses() const {
        const std::vector<std::size_t> waiting = model->UnplacedParents();
        // A single class with a parent still unplaced refuses the whole index.
        Require(std::all_of(waiting.begin(), waiting.end(), [](std::size_t n) { return n == 0; }));
    }

    // Each file as the snapshot reader resolved it: below the folder by its text, and still a
    // regular file inside it, links followed.
    void ReadDatasetFiles() {
        std::string prefix = folder.lexically_normal().string();
        // The closing slash keeps a sibling out: without it "/data/snap2/x" would pass as lying
        // below "/data/snap".
        if (prefix.empty() || prefix.back() != '/') {
            prefix += '/';
        }
        files.resize(Count(4));
        for (std::string_view& file : files) {
            const std::string& text = Id().utf8();
            Require(text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0);
            const fs::path path(text);
            // The prefix test alone would pass "/data/snap/../x"; its normal form differs from it,
            // so it is refused here.
            Require(path.lexically_normal() == path &&
                    datasetFolder.Confine(path) == DatasetFolder::Place::Inside);
            const auto [known, added] = model->datasetFiles.insert(text);
            Require(added);
            // Views the model's own copy and not the text table, which goes away with the reader.
            // The vector keeps the written order, on which the datasets' file positions rest,
            // whatever the order of the set.
            file = *known;
        }
    }

    void ReadItemRevisions() {
        // At least 12 bytes each: the key's length, the name's position and the count of datasets.
        // A dataset takes 12 as well, for its kind, file and modified text.
        const std::size_t count = Count(12);
        model->itemRevisions.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            ItemRevisionRecord record;
            record.partName = Key();
            record.name = Text();
            record.datasets.resize(Count(12));
            for (DatasetRecord& dataset : record.datasets) {
                dataset.kind = Id();
                const std::uint32_t file = Number<std::uint32_t>();
                Require(file < files.size());
                dataset.path = files[file];
                dataset.modified = Text().utf8();
            }
            const UString partName = record.partName;
            Require(model->itemRevisions.Add(partName, std::move(record)));
        }
    }

    void ReadAttributes() {
        const std::size_t count = Count(8);
        model->attributes.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const int id = Number<int>();
            // Ids start at 1, so nought and negative numbers are refused before the definition is
            // made.
            Require(id >= 1);
            Require(model->attributes.Add(id, std::make_shared<AttributeDefinition>(id, Text())));
        }
    }

    void ReadObjects() {
        // The 28 bytes are five numbers of 4 (class, key length, name, item revision, attribute
        // count) and the 8 of the offset.
        const std::size_t count = Count(28);
        model->objects.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const UString& classId = Required(model->classes.All()).id;
            ObjectRecord record(classId, Key());
            record.name = Text();
            record.itemRevision = ItemRevision();
            record.idOffset = IdOffset();
            const std::size_t attributes = Count(8);
            for (std::size_t j = 0; j < attributes; ++j) {
                const int id = Number<int>();
                // Attributes were read earlier, so a value whose definition is absent shows up
                // here.
                Require(model->attributes.Find(id) != nullptr);
                Require(record.attributes.Add(id, Text()));
            }
            Require(model->AddObject(std::move(record)));
        }
    }

    std::size_t IdOffset() {
        const auto offset = Number<std::uint64_t>();
        // The offset must fall inside the snapshot: for one of 500 bytes, 499 passes and 500 does
        // not. The size comes from the key that the header was compared with.
        Require(offset < snapshotSize);
        return static_cast<std::size_t>(offset);
    }

    void ReadFolders() {
        const std::size_t count = Count(16);
        model->folders.Reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            FolderRecord record;
            record.id = Id();
            record.idOffset = IdOffset();
            record.itemRevisions.resize(Count(4));
            for (UString& item : record.itemRevisions) {
                // Unlike an object or a specification, which may have no item revision, a folder's
                // entry must name one.
                item = Required(model->itemRevisions.All()).partName;
            }
            const UString id = record.id;
            Require(model->folders.Add(id, std::move(record)));
        }
    }

    void ReadSpecifications() {
        const std::size_t count = Count(30);
        for (std::size_t i = 0; i < count; ++i) {
            SpecificationRecord record;
            record.name = Id();
            // This name is kept for the state of having no specification, so no record may bear
            // it.
            Require(record.name != NoSpecificationName);
            record.part = ItemRevision();
            record.disciplines.resize(Count(4));
            for (int& discipline : record.disciplines) {
                discipline = Number<int>();
            }
            const auto marked = Number<std::uint8_t>();
            // Other values are refused and not taken as true, so that a flag has only one written
            // form for each state.
            Require(marked <= 1);
            record.marked = marked == 1;
            record.relationships.resize(Count(4));
            for (UString& node : record.relationships) {
                node = Id();
                Require(node == LibraryRootNodeId || model->classes.Find(node) != nullptr);
            }
            record.tree = ReadTree(0, true);
            const UString name = record.name;
            Require(model->specifications.Add(name, std::move(record)));
        }
    }

    // A node of a class the model has; the root alone may be the empty one of no tree.
    std::unique_ptr<ReuseTreeNode> ReadTree(std::size_t depth, bool root) {
        // Stops the recursion before it goes too deep; the root is at depth 0, so depth 100 is the
        // last one accepted.
        Require(depth <= MaxTreeDepth);
        const UString& id = Text();
        Require((root && id.empty()) || model->classes.Find(id) != nullptr);
        auto node = std::make_unique<ReuseTreeNode>(id);
        const std::size_t members = Count(4);
        for (std::size_t i = 0; i < members; ++i) {
            const ObjectRecord& object = Required(model->objects.All());
            node->AddMember({object.classId, object.objectId});
        }
        const std::size_t rows = Count(8);
        for (std::size_t i = 0; i < rows; ++i) {
            const UString& objectName = Text();
            // A row is filed under an object's id, which the objects read before must contain.
            Require(model->objects.Find(objectName) != nullptr);
            Routing::ReuseRow cells;
            const std::size_t count = Count(8);
            for (std::size_t j = 0; j < count; ++j) {
                // The name is read in a statement of its own: as two arguments of one call, the
                // reads could happen in either order and swap name and value.
                const UString& name = Text();
                Require(cells.emplace(name, Text()).second);
            }
            // Tested before adding, so that a second row for the same object refuses the index.
            Require(node->Rows().count(objectName) == 0);
            node->AddRow(objectName, std::move(cells));
        }
        // A child takes at least 16 bytes: its id's position and the three counts of members, rows
        // and children.
        const std::size_t children = Count(16);
        for (std::size_t i = 0; i < children; ++i) {
            node->AddChild(ReadTree(depth + 1, false));
        }
        return node;
    }

    // The part of the payload not yet read; it only ever shrinks from the front.
    std::string_view rest;
    const std::uint64_t snapshotSize;
    const fs::path& folder;
    DatasetFolder datasetFolder;
    std::vector<UString> texts;
    std::vector<std::string_view> files;
    std::unique_ptr<ServerModel> model;
};

}  // namespace

// Gives the index as pieces to be laid end to end in this order, which spares joining the large
// ones in memory.
std::vector<std::string> ModelIndex::Write(const ServerModel& model, const SnapshotKey& key) {
    auto [table, body] = WritePayload(model);
    StripedHash payloadHash;
    // The table goes in before the body, as they lie in the index, because Read hashes the two as
    // one run.
    payloadHash.Add(table);
    payloadHash.Add(body);
    std::string header = Header(key);
    const std::uint64_t hash = payloadHash.Value();
    header.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    std::vector<std::string> pieces;
    pieces.push_back(std::move(header));
    pieces.push_back(std::move(table));
    pieces.push_back(std::move(body));
    return pieces;
}

std::unique_ptr<ServerModel> ModelIndex::Read(std::string_view index, const SnapshotKey& key,
                                              const fs::path& folder) {
    const std::string header = Header(key);
    std::uint64_t payloadHash = 0;
    // The length is tested first, so that both the header and the stored hash are there to be
    // read.
    if (index.size() < header.size() + sizeof payloadHash ||
        index.substr(0, header.size()) != header) {
        return nullptr;
    }
    std::memcpy(&payloadHash, index.data() + header.size(), sizeof payloadHash);
    const std::string_view payload = index.substr(header.size() + sizeof payloadHash);
    // Checked over the whole payload before any of it is interpreted, so damaged bytes are turned
    // away without building a model.
    if (HashOf(payload) != payloadHash) {
        return nullptr;
    }
    try {
        return Reader(payload, key.size, folder).Read();
    } catch (const Unsound&) {
        // Only a failed check becomes null; another exception, such as one for lack of memory,
        // goes on to the caller.
        return nullptr;
    }
}

}  // namespace Vantor::Reference::Server

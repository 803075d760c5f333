/*
 * Turns a snapshot's JSON into a checked ServerModel, or ends the load at a value that breaks a
 * rule, naming its place by a JSON pointer. The stream hands array elements, array ends and whole
 * members to one builder, which reads an element through its section's method or keeps it until
 * the sections it needs are complete. References are looked up in the model built so far, which is
 * why completing sections, linking classes and reading the routing come in a fixed order. A
 * builder serves one load, and a second parse starts with a fresh one.
 */
#include "host/managedserver/SnapshotReader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "host/managedserver/ClassifiedSymbolId.h"
#include "host/managedserver/DatasetFolder.h"
#include "host/managedserver/ManagedPartName.h"
#include "host/managedserver/QuickJsonParse.h"
#include "host/managedserver/SnapshotStream.h"
#include "host/managedserver/SnapshotValues.h"

namespace Vantor::Reference::Server {

namespace {

namespace fs = std::filesystem;

// The relationship node id that stands for the library's root node rather than a class.
constexpr const char* LibraryRootNodeId = "ROUTING_PART_LIBRARY_ROOT_ID";
// Deeper trees are taken for a mistake; the limit also bounds the reader's recursion.
constexpr std::size_t MaxTreeDepth = 100;

using IdSet = std::unordered_set<UString, UString::Hash>;

// "YYYY-MM-DDTHH:MM:SSZ": in this one form, text order is time order.
bool IsUtcTime(const std::string& text) {
    // A 'd' in the pattern accepts any digit, and the other characters must match themselves. The
    // size is compared first because std::equal reads as many characters from text as the pattern
    // has, 20, and would run past the end of a shorter one.
    constexpr std::string_view pattern = "dddd-dd-ddTdd:dd:ddZ";
    return text.size() == pattern.size() &&
           std::equal(pattern.begin(), pattern.end(), text.begin(), [](char want, char have) {
               return want == 'd' ? (have >= '0' && have <= '9') : want == have;
           });
}

fs::path AbsoluteFolderOf(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? fs::path() : absolute.parent_path();
}

// Builds the model from the snapshot's values as they stream in. Sections come in any order
// in the file, but a section is read only once the sections it refers to are complete (the
// classes, linked and checked for cycles, before the objects; the items before the objects
// and folders; the attribute definitions before the objects; the routing section last);
// an element that comes early waits for them.
class ModelBuilder : SnapshotStream::Handler {
public:
    // Members are initialized in the order of their declaration, so directory is ready when
    // datasetFolder is built from it. path is kept by reference and must outlive the builder.
    ModelBuilder(const std::string& path, SnapshotStream::Parser parser)
        : path(path),
          parser(parser),
          values(path),
          directory(AbsoluteFolderOf(path)),
          datasetFolder(directory),
          model(std::make_unique<ServerModel>()) {}

    // Works once per builder, since the model is moved out at the end. The stream calls Element,
    // ArrayEnd and Member while it reads; what still waits after that is read here. A missing
    // version is reported before the routing is read.
    std::unique_ptr<ServerModel> Build() {
        SnapshotStream(values,
                       {"serverVersion", "classes", "items", "objects", "attributeDefinitions",
                        "folders", "routing"},
                       parser)
            .Read(path, *this);
        // A section absent from the file has no array end to report, and would keep the sections
        // that need it waiting. Marked as ended, it completes empty: in a file with objects but no
        // attributeDefinitions, the objects are read by the ReadWaiting below.
        for (Section& section : sections) {
            section.ended = true;
        }
        ReadWaiting();
        if (!versionSeen) {
            Fail(JsonPointer() / "serverVersion", "missing");
        }
        if (routing) {
            ReadRouting(*routing, JsonPointer() / "routing");
        }
        return std::move(model);
    }

private:
    // Reads an element of a section: its value, its pointer and where the file spells its
    // "id" key (SnapshotStream::Handler::Element).
    using ReadEntry = void (ModelBuilder::*)(const Json&, const JsonPointer&, std::size_t);

    // An element kept for later. The index is its place in the file's array, so that an error
    // found late still points to the right entry, and the value is held here because Element is
    // lent it by reference.
    struct StreamedElement {
        std::size_t index;
        Json value;
        std::size_t idOffset;
    };

    struct Section {
        Section(const char* key, ReadEntry read, std::vector<const char*> needs)
            : key(key), read(read), needs(std::move(needs)) {}

        const char* key;
        ReadEntry read;
        std::vector<const char*> needs;        // the sections that must be complete first
        bool ended = false;                    // the file's array ended (or the file did)
        bool complete = false;                 // ended, and every element read
        std::vector<StreamedElement> waiting;  // elements that came early
    };

    // Compares text, not pointers. The result of the search is used unchecked, so key must name
    // one of the sections; this goes for the names in needs as well.
    Section& Find(std::string_view key) {
        return *std::find_if(sections.begin(), sections.end(),
                             [&](const Section& section) { return key == section.key; });
    }

    // True at once for a section without needs, as all_of holds on an empty list: classes, items
    // and attributeDefinitions are read as they stream in.
    bool Ready(const Section& section) {
        return std::all_of(section.needs.begin(), section.needs.end(),
                           [&](const char* need) { return Find(need).complete; });
    }

    void ReadElement(const Section& section, std::size_t index, const Json& element,
                     std::size_t idOffset) {
        (this->*section.read)(element, JsonPointer() / section.key / index, idOffset);
    }

    // Reads what waited in every section that is ready now, completing those that ended, in
    // the order of the sections, until nothing more can be read.
    void ReadWaiting() {
        // A pass counts as progress when it completes a section, since that can make others ready.
        // A section completes once, so with five sections there are at most six passes, the last
        // of which completes nothing. A ready section that has not ended is drained but does not
        // ask for another pass.
        for (bool progress = true; progress;) {
            progress = false;
            for (Section& section : sections) {
                if (section.complete || !Ready(section)) {
                    continue;
                }
                for (const StreamedElement& element : section.waiting) {
                    ReadElement(section, element.index, element.value, element.idOffset);
                }
                section.waiting.clear();
                if (section.ended) {
                    section.complete = true;
                    // Linking needs the whole class list. It runs here, before the loop goes on to
                    // the objects, so that they are read against classes already linked and
                    // checked.
                    if (std::string_view(section.key) == "classes") {
                        LinkClasses(JsonPointer() / "classes");
                    }
                    progress = true;
                }
            }
        }
    }

    bool StreamsElements(const std::string& key) const override {
        return std::any_of(sections.begin(), sections.end(),
                           [&](const Section& section) { return key == section.key; });
    }

    void Element(const std::string& key, std::size_t index, const Json& element,
                 std::size_t idOffset) override {
        Section& section = Find(key);
        // An element may not overtake those that wait, which keeps the records in the order of the
        // file.
        if (section.waiting.empty() && Ready(section)) {
            ReadElement(section, index, element, idOffset);
        } else {
            section.waiting.push_back({index, element, idOffset});
        }
    }

    void ArrayEnd(const std::string& key) override {
        // Set before ReadWaiting, which completes a section when it has ended. The call is needed
        // even if nothing waits, as for an empty array or one whose elements were read directly.
        Find(key).ended = true;
        ReadWaiting();
    }

    void Member(const std::string& key, const Json& value) override {
        const JsonPointer root;
        const JsonPointer at = root / key;
        if (key == "serverVersion") {
            versionSeen = true;
            ReadServerVersion(value, at);
        } else if (key == "routing") {
            // Kept and not read here: the sections it refers to may come later in the file.
            routing = value;
        } else {
            values.Array(value, at);  // a section that is no list
        }
    }

    // Does not return, so callers can use a looked-up record right after their null check without
    // another branch.
    [[noreturn]] void Fail(const JsonPointer& at, const std::string& problem) const {
        values.Fail(at, problem);
    }
    static std::string Quoted(const UString& text) { return SnapshotValues::Quoted(text); }

    // --- References ---

    // A reference gives the record's own text, so that every reference to a record shares its
    // bytes.
    UString KnownClass(const Json& value, const JsonPointer& at) const {
        const UString id = values.Id(value, at);
        const ClassRecord* known = model->classes.Find(id);
        if (known == nullptr) {
            Fail(at, "unknown class " + Quoted(id));
        }
        return known->id;
    }

    UString KnownItemRevision(const Json& value, const JsonPointer& at) const {
        const UString partName = values.Id(value, at);
        const ItemRevisionRecord* known = model->itemRevisions.Find(partName);
        if (known == nullptr) {
            Fail(at, "unknown item revision " + Quoted(partName));
        }
        return known->partName;
    }

    // A dataset's kind: a few texts given again for every dataset, each held once for the
    // load, its copies sharing its bytes.
    UString KnownKind(UString kind) { return *datasetKinds.insert(std::move(kind)).first; }

    // --- Server version and classes ---

    void ReadServerVersion(const Json& value, const JsonPointer& at) {
        const Json& numbers = values.Array(value, at);
        // Compared before the loop, which writes to serverVersion by the index of the list and
        // would go past its end with a longer one.
        if (numbers.size() != model->serverVersion.size()) {
            Fail(at, "must hold three numbers: the major, minor and patch version");
        }
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            model->serverVersion[i] = values.Integer(numbers[i], at / i);
            if (model->serverVersion[i] < 0) {
                Fail(at / i, "must not be negative");
            }
        }
    }

    void ReadClass(const Json& entry, const JsonPointer& at, std::size_t /*idOffset*/) {
        const Json& fields = values.Fields(entry, at, {"id", "parents"});
        ClassRecord record;
        record.id = values.Id(values.Required(fields, at, "id"), at / "id");
        if (const Json* parents = SnapshotValues::Optional(fields, "parents")) {
            values.ForEach(*parents, at / "parents",
                           [&](const Json& parent, const JsonPointer& here) {
                               // Parents are taken unchecked here because a parent may stand later
                               // in the list than its child; LinkClasses looks them up when the
                               // list is complete.
                               record.parents.push_back(values.Id(parent, here));
                           });
        }
        // Copied first, as the record is moved into the Add call and the id is still needed for
        // the message. Item revisions, folders and specifications are added the same way.
        const UString id = record.id;
        if (!model->classes.Add(id, std::move(record))) {
            Fail(at / "id", "duplicate class id " + Quoted(id));
        }
    }

    // Checks the parents before anything is built on them: ReportCycle looks classes up without a
    // null check. The position i of a class serves as its index in the file too, which rests on
    // ReadClass adding one record per element, in file order, or ending the load.
    void LinkClasses(const JsonPointer& at) {
        const auto& classes = model->classes.All();
        for (std::size_t i = 0; i < classes.size(); ++i) {
            const auto& parents = classes[i].parents;
            for (std::size_t j = 0; j < parents.size(); ++j) {
                if (model->classes.Find(parents[j]) == nullptr) {
                    Fail(at / i / "parents" / j, "unknown class " + Quoted(parents[j]));
                }
                // Searches the parents before j: with A, B, A the third finds the first, and the
                // error points to parents/2.
                if (std::find(parents.begin(), parents.begin() + j, parents[j]) !=
                    parents.begin() + j) {
                    Fail(at / i / "parents" / j, "parent listed twice");
                }
            }
        }
        model->LinkClassChildren();
        CheckAcyclic(at);
    }

    // Places every class after its parents (Kahn's algorithm); a class that cannot be placed
    // lies on, or below, a cycle of parents.
    void CheckAcyclic(const JsonPointer& at) const {
        const std::vector<std::size_t> waiting = model->UnplacedParents();
        const auto unplaced = std::find_if(waiting.begin(), waiting.end(),
                                           [](std::size_t count) { return count > 0; });
        if (unplaced != waiting.end()) {
            ReportCycle(at, static_cast<std::size_t>(unplaced - waiting.begin()), waiting);
        }
    }

    // The position of a class the model has among the classes.
    std::size_t ClassPosition(const UString& id) const {
        // The difference of two pointers into the array of classes. The id must be known, as a
        // null from Find would give a meaningless position.
        return static_cast<std::size_t>(model->classes.Find(id) - model->classes.All().data());
    }

    // Walks up unplaced parents until a class repeats: that class is on a cycle.
    [[noreturn]] void ReportCycle(const JsonPointer& at, std::size_t start,
                                  const std::vector<std::size_t>& waiting) const {
        const auto& classes = model->classes.All();
        // Picks the first unplaced parent, the same one on each call for a class, so the parent
        // index in the error below is the step the walk itself took.
        const auto unplacedParent = [&](std::size_t child) {
            const auto& parents = classes[child].parents;
            for (std::size_t j = 0; j < parents.size(); ++j) {
                if (waiting[ClassPosition(parents[j])] > 0) {
                    return j;
                }
            }
            return parents.size();  // not reached: an unplaced class has an unplaced parent
        };
        // The start may lie below the cycle and not on it. With A under B, B under C and C under
        // B, the walk from A goes to B, C and B again, and stops at B, the class to name. As seen
        // stops it at the first repeat, it takes at most as many steps as there are classes.
        std::vector<bool> seen(classes.size());
        std::size_t current = start;
        while (!seen[current]) {
            seen[current] = true;
            current = ClassPosition(classes[current].parents[unplacedParent(current)]);
        }
        Fail(at / current / "parents" / unplacedParent(current),
             "class " + Quoted(classes[current].id) + " would be its own ancestor");
    }

    // --- Item revisions and datasets ---

    UString NameComponent(const Json& fields, const JsonPointer& at, const char* key) const {
        // The separator is banned from both parts so that two different pairs cannot give one part
        // name: with it, id a/b with revision c and id a with revision b/c would both become
        // a/b/c.
        UString text = values.Text(values.Required(fields, at, key), at / key);
        if (!ManagedPartName::IsNameComponent(text.utf8())) {
            Fail(at / key, "must not be empty and must hold no '/' and no control character");
        }
        return text;
    }

    void ReadItemRevision(const Json& entry, const JsonPointer& at, std::size_t /*idOffset*/) {
        const Json& fields = values.Fields(entry, at, {"id", "revision", "name", "datasets"});
        ItemRevisionRecord record;
        record.partName =
            NameComponent(fields, at, "id") + "/" + NameComponent(fields, at, "revision");
        if (const Json* name = SnapshotValues::Optional(fields, "name")) {
            record.name = values.Text(*name, at / "name");
        }
        if (const Json* datasets = SnapshotValues::Optional(fields, "datasets")) {
            values.ForEach(*datasets, at / "datasets",
                           [&](const Json& dataset, const JsonPointer& here) {
                               record.datasets.push_back(ReadDataset(dataset, here));
                           });
        }
        const UString partName = record.partName;
        if (!model->itemRevisions.Add(partName, std::move(record))) {
            Fail(at / "revision", "duplicate item revision " + Quoted(partName));
        }
    }

    // The absolute path of a dataset's file. Many datasets may name one file (a symbol
    // shared by the items of a family): each file is confined once per load.
    std::string_view DatasetFile(const UString& file, const JsonPointer& at) {
        // A new entry starts as an empty view and is filled at once. The view points to text kept
        // in the model's own set, not in the builder, which is gone after the load. Different
        // spellings, such as a.prt and ./a.prt, are confined separately but normalize to the same
        // text and share one entry of that set.
        auto [known, added] = datasetFiles.try_emplace(file.utf8());
        if (added) {
            known->second =
                *model->datasetFiles.insert(ConfinedDatasetFile(file, at).string()).first;
        }
        return known->second;
    }

    // A dataset file lies in the snapshot's folder or below it: a relative path without
    // "..", whose target (links followed) is inside the folder too. Anything else would let
    // a snapshot hand out any file of the machine as a dataset.
    fs::path ConfinedDatasetFile(const UString& file, const JsonPointer& at) const {
        const fs::path relative(file.utf8());
        // Joined to directory, an absolute path would replace it altogether. Root names and root
        // directories are tested apart because on some platforms a path can have one of them and
        // still not be absolute.
        if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
            Fail(at, Quoted(file) + " must be relative to the snapshot's folder");
        }
        // Runs on the path as written, since lexically_normal would fold the dots away: a/../b is
        // refused though it would end inside the folder. Whole components are compared, so a name
        // like a..b passes.
        for (const fs::path& component : relative) {
            if (component == "..") {
                Fail(at, Quoted(file) + " must not climb out of the snapshot's folder");
            }
        }
        const fs::path resolved = (directory / relative).lexically_normal();
        // The text checks above cannot see where links lead, so the joined path is judged here.
        // The first two cases need no break because Fail does not return.
        switch (datasetFolder.Confine(resolved)) {
            case DatasetFolder::Place::Outside:
                Fail(at, Quoted(file) + " leads outside the snapshot's folder");
            case DatasetFolder::Place::NoFile:
                Fail(at, "dataset file " + Quoted(resolved.string()) + " does not exist");
            case DatasetFolder::Place::Inside:
                break;
        }
        return resolved;
    }

    DatasetRecord ReadDataset(const Json& entry, const JsonPointer& at) {
        const Json& fields = values.Fields(entry, at, {"kind", "file", "modified"});
        DatasetRecord record;
        record.kind = KnownKind(values.Id(values.Required(fields, at, "kind"), at / "kind"));
        const UString file = values.Id(values.Required(fields, at, "file"), at / "file");
        record.path = DatasetFile(file, at / "file");
        if (const Json* modified = SnapshotValues::Optional(fields, "modified")) {
            record.modified = values.Text(*modified, at / "modified").utf8();
            if (!IsUtcTime(record.modified)) {
                Fail(at / "modified", "must be a UTC time written YYYY-MM-DDTHH:MM:SSZ");
            }
        }
        return record;
    }

    // --- Attribute definitions and objects ---

    void ReadAttributeDefinition(const Json& entry, const JsonPointer& at,
                                 std::size_t /*idOffset*/) {
        const Json& fields = values.Fields(entry, at, {"id", "name"});
        const int id = values.Integer(values.Required(fields, at, "id"), at / "id");
        // The same lower bound as in AttributeId: a definition with id 0 could not be named by an
        // object.
        if (id < 1) {
            Fail(at / "id", "must be 1 or more");
        }
        UString name = values.Text(values.Required(fields, at, "name"), at / "name");
        if (!model->attributes.Add(id,
                                   std::make_shared<AttributeDefinition>(id, std::move(name)))) {
            Fail(at / "id", "duplicate attribute id " + std::to_string(id));
        }
    }

    // Resolves the class, the item revision and the attribute ids while reading, so the needs of
    // the objects section must list the three sections that hold them. The id is kept in a local
    // because the record is moved before the duplicate message is made.
    void ReadObject(const Json& entry, const JsonPointer& at, std::size_t idOffset) {
        const Json& fields =
            values.Fields(entry, at, {"class", "id", "name", "item", "attributes"});
        const UString classId = KnownClass(values.Required(fields, at, "class"), at / "class");
        const UString objectId = values.Id(values.Required(fields, at, "id"), at / "id");
        ObjectRecord record(classId, objectId);
        record.idOffset = idOffset;
        if (const Json* name = SnapshotValues::Optional(fields, "name")) {
            record.name = values.Text(*name, at / "name");
        }
        if (const Json* item = SnapshotValues::Optional(fields, "item")) {
            record.itemRevision = KnownItemRevision(*item, at / "item");
        }
        if (const Json* attributes = SnapshotValues::Optional(fields, "attributes")) {
            record.attributes = ReadAttributeValues(*attributes, at / "attributes");
        }
        if (!model->AddObject(std::move(record))) {
            Fail(at / "id", "duplicate object id " + Quoted(objectId));
        }
    }

    AttributeList ReadAttributeValues(const Json& value, const JsonPointer& at) const {
        AttributeList result;
        for (const auto& [key, text] : values.Object(value, at).items()) {
            const JsonPointer here = at / key;
            // Keys that differ as JSON text can give the same number: "7" and "07" both become 7,
            // and the second is refused here.
            if (!result.Add(AttributeId(key, here), values.Text(text, here))) {
                Fail(here, "attribute id given twice");
            }
        }
        return result;
    }

    int AttributeId(const std::string& key, const JsonPointer& at) const {
        int id = 0;
        const char* end = key.data() + key.size();
        // from_chars accepts no leading space or plus sign and reports a number too large for int
        // as an error. It stops at the first character that is no digit, so 12a gives 12 with stop
        // short of end and is refused. The empty test below comes before front(), which needs a
        // character.
        const auto [stop, error] = std::from_chars(key.data(), end, id);
        if (key.empty() || key.front() == '-' || error != std::errc() || stop != end || id < 1) {
            Fail(at, "must be an attribute id: a whole number of 1 or more");
        }
        if (model->attributes.Find(id) == nullptr) {
            Fail(at, "unknown attribute id " + key);
        }
        return id;
    }

    // --- Folders ---

    void ReadFolder(const Json& entry, const JsonPointer& at, std::size_t idOffset) {
        const Json& fields = values.Fields(entry, at, {"id", "items"});
        FolderRecord record;
        record.idOffset = idOffset;
        record.id = values.Id(values.Required(fields, at, "id"), at / "id");
        if (const Json* items = SnapshotValues::Optional(fields, "items")) {
            // Items are kept in the order given, and one listed twice stays twice.
            values.ForEach(*items, at / "items", [&](const Json& item, const JsonPointer& here) {
                record.itemRevisions.push_back(KnownItemRevision(item, here));
            });
        }
        const UString id = record.id;
        if (!model->folders.Add(id, std::move(record))) {
            Fail(at / "id", "duplicate folder id " + Quoted(id));
        }
    }

    // --- Routing ---

    void ReadRouting(const Json& value, const JsonPointer& at) {
        const Json& fields = values.Fields(
            value, at,
            {"currentSpecification", "currentDiscipline", "libraryRootClassId", "specifications"});
        // Read before the current name, which has to be found among them.
        if (const Json* specifications = SnapshotValues::Optional(fields, "specifications")) {
            values.ForEach(*specifications, at / "specifications",
                           [&](const Json& entry, const JsonPointer& here) {
                               ReadSpecification(entry, here);
                           });
        }
        if (const Json* current = SnapshotValues::Optional(fields, "currentSpecification")) {
            const UString name = values.Text(*current, at / "currentSpecification");
            // A false result alone is no error: the name may be the current one already.
            if (!model->SetCurrentSpecification(name) && name != model->currentSpecification) {
                Fail(at / "currentSpecification", "unknown specification " + Quoted(name));
            }
        }
        if (const Json* discipline = SnapshotValues::Optional(fields, "currentDiscipline")) {
            model->currentDiscipline = values.Integer(*discipline, at / "currentDiscipline");
        }
        if (const Json* root = SnapshotValues::Optional(fields, "libraryRootClassId")) {
            model->libraryRootClassId = KnownClass(*root, at / "libraryRootClassId");
        }
    }

    void ReadSpecification(const Json& entry, const JsonPointer& at) {
        const Json& fields = values.Fields(
            entry, at, {"name", "part", "disciplines", "marked", "relationships", "tree"});
        SpecificationRecord record;
        record.name = values.Id(values.Required(fields, at, "name"), at / "name");
        if (record.name == NoSpecificationName) {
            Fail(at / "name", Quoted(record.name) + " stands for no specification");
        }
        if (const Json* part = SnapshotValues::Optional(fields, "part")) {
            record.part = KnownItemRevision(*part, at / "part");
        }
        if (const Json* disciplines = SnapshotValues::Optional(fields, "disciplines")) {
            values.ForEach(*disciplines, at / "disciplines",
                           [&](const Json& discipline, const JsonPointer& here) {
                               record.disciplines.push_back(values.Integer(discipline, here));
                           });
        }
        // Comes after the disciplines, which CheckOneMarked reads from the record.
        if (const Json* marked = SnapshotValues::Optional(fields, "marked")) {
            record.marked = values.Boolean(*marked, at / "marked");
            CheckOneMarked(record, at / "marked");
        }
        if (const Json* relationships = SnapshotValues::Optional(fields, "relationships")) {
            values.ForEach(*relationships, at / "relationships",
                           [&](const Json& node, const JsonPointer& here) {
                               record.relationships.push_back(LibraryNode(node, here));
                           });
        }
        // A fresh set per specification: a class may stand in the trees of several specifications,
        // but once in each.
        IdSet treeIds;
        const Json* tree = SnapshotValues::Optional(fields, "tree");
        // Without a tree the record gets a root with an empty id, so tree is not null in either
        // case.
        record.tree = tree ? ReadTreeNode(*tree, at / "tree", 0, treeIds)
                           : std::make_unique<ReuseTreeNode>(UString());
        const UString name = record.name;
        if (!model->specifications.Add(name, std::move(record))) {
            Fail(at / "name", "duplicate specification name " + Quoted(name));
        }
    }

    // The routing side marks at most one specification per discipline.
    void CheckOneMarked(const SpecificationRecord& record, const JsonPointer& at) const {
        if (!record.marked) {
            return;
        }
        // The record checked is not yet among the specifications, so it meets those read earlier
        // and not itself. If one marked for disciplines 2 and 3 is there already, a new one marked
        // for 1 and 2 passes on 1 and fails on 2.
        for (const SpecificationRecord& other : model->specifications.All()) {
            for (const int discipline : record.disciplines) {
                if (other.marked && std::find(other.disciplines.begin(), other.disciplines.end(),
                                              discipline) != other.disciplines.end()) {
                    Fail(at, "specification " + Quoted(other.name) + " is marked for discipline " +
                                 std::to_string(discipline));
                }
            }
        }
    }

    UString LibraryNode(const Json& value, const JsonPointer& at) const {
        UString id = values.Id(value, at);
        // The root's id is no class id, so it is let through before the class lookup.
        if (id != LibraryRootNodeId && model->classes.Find(id) == nullptr) {
            Fail(at, "unknown library node " + Quoted(id));
        }
        return id;
    }

    // Reads a node and, by calling itself, its children. treeIds is one set for the whole tree, so
    // a class repeated in a distant branch is found too.
    std::unique_ptr<ReuseTreeNode> ReadTreeNode(const Json& value, const JsonPointer& at,
                                                std::size_t depth, IdSet& treeIds) const {
        // Tested before anything of the node is read. The root has depth 0, so nodes at depth 100
        // are accepted and their children, at 101, are refused.
        if (depth > MaxTreeDepth) {
            Fail(at, "nested more than " + std::to_string(MaxTreeDepth) + " levels deep");
        }
        const Json& fields = values.Fields(value, at, {"id", "members", "rows", "children"});
        const UString id = KnownClass(values.Required(fields, at, "id"), at / "id");
        if (!treeIds.insert(id).second) {
            Fail(at / "id", "node " + Quoted(id) + " is in the tree already");
        }
        auto node = std::make_unique<ReuseTreeNode>(id);
        if (const Json* members = SnapshotValues::Optional(fields, "members")) {
            values.ForEach(*members, at / "members",
                           [&](const Json& member, const JsonPointer& here) {
                               node->AddMember(ReadMember(member, here));
                           });
        }
        if (const Json* rows = SnapshotValues::Optional(fields, "rows")) {
            ReadRows(*rows, at / "rows", *node);
        }
        if (const Json* children = SnapshotValues::Optional(fields, "children")) {
            values.ForEach(*children, at / "children",
                           [&](const Json& child, const JsonPointer& here) {
                               node->AddChild(ReadTreeNode(child, here, depth + 1, treeIds));
                           });
        }
        return node;
    }

    ReuseTreeNode::Member ReadMember(const Json& value, const JsonPointer& at) const {
        const UString symbolId = values.Id(value, at);
        // PIPE::P1 gives class PIPE and object P1; an empty class id tells that the text does not
        // have this form.
        auto [classId, objectId] = ClassifiedSymbolId::Separate(symbolId.utf8());
        if (classId.empty()) {
            Fail(at, Quoted(symbolId) + " is not a classified symbol id CLASS::OBJECT");
        }
        if (model->FindObject(classId, objectId) == nullptr) {
            Fail(at, "unknown object " + Quoted(objectId) + " in class " + Quoted(classId));
        }
        return {std::move(classId), std::move(objectId)};
    }

    void ReadRows(const Json& value, const JsonPointer& at, ReuseTreeNode& node) const {
        for (const auto& [objectName, row] : values.Object(value, at).items()) {
            const JsonPointer here = at / objectName;
            if (model->objects.Find(objectName) == nullptr) {
                Fail(here, "unknown object " + Quoted(objectName));
            }
            Routing::ReuseRow cells;
            for (const auto& [name, cell] : values.Object(row, here).items()) {
                // The row compares its keys without letter case, so DN and dn, distinct in JSON,
                // meet here: the second emplace inserts nothing and the load ends.
                if (!cells.emplace(name, values.Text(cell, here / name)).second) {
                    Fail(here / name, "characteristic given twice (letter case is ignored)");
                }
            }
            node.AddRow(objectName, std::move(cells));
        }
    }

    const std::string& path;
    const SnapshotStream::Parser parser;
    SnapshotValues values;
    fs::path directory;
    DatasetFolder datasetFolder;
    // Relative file text to absolute path; a file that is refused ends the load.
    std::unordered_map<std::string, std::string_view> datasetFiles;
    std::unordered_set<UString, UString::Hash> datasetKinds;
    std::unique_ptr<ServerModel> model;
    // The order counts: each section stands after the ones it needs, so when the file has ended a
    // single pass of ReadWaiting can complete the whole table.
    std::vector<Section> sections{
        {"classes", &ModelBuilder::ReadClass, {}},
        {"items", &ModelBuilder::ReadItemRevision, {}},
        {"attributeDefinitions", &ModelBuilder::ReadAttributeDefinition, {}},
        {"objects", &ModelBuilder::ReadObject, {"classes", "items", "attributeDefinitions"}},
        {"folders", &ModelBuilder::ReadFolder, {"items"}},
    };
    std::optional<Json> routing;  // read last
    bool versionSeen = false;
};

}  // namespace

// The quick parse reads the usual snapshot; where it leaves the text to the full parser, the
// snapshot is read again from the start by a builder of its own.
std::unique_ptr<ServerModel> SnapshotReader::Read() const {
    try {
        // A builder left halfway holds records that a second run would meet as duplicates, so it
        // is given up together with its model. Exceptions of other types pass to the caller, as do
        // those of the second parse.
        return ModelBuilder(path, SnapshotStream::Parser::Quick).Build();
    } catch (const QuickJsonParse::LeftToFullParser&) {
        return ModelBuilder(path, SnapshotStream::Parser::Full).Build();
    }
}

}  // namespace Vantor::Reference::Server

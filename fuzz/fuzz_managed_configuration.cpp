// The managed library configuration reader on arbitrary files, in both formats (root
// "PIDQuarnLibraryConfiguration", every key a child element; or the older "Quarninformation",
// every key an attribute of the root), each input read into an application of its own and then
// checked against a small server. Every field must be what a second reading with pugixml
// finds (XmlOracle.h), narrowed as the check narrows it: a class, folder or instance id the
// server does not have is dropped, everything else kept in order. A file that is not
// well-formed is one error display and leaves every field at its default; the check shows at
// most one message.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "XmlOracle.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/ProcessEnvironment.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

namespace {

namespace Oracle = ReusoFuzz::XmlOracle;
using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::UStringList;
using Vantor::Reference::Diagnostics;
using Vantor::Reference::Display;

// The server every input is checked against.
const char kServer[] = R"({
  "serverVersion": [5, 3, 0],
  "classes": [ { "id": "PID_ROOT" }, { "id": "PID_PIPE_STOCK", "parents": ["PID_ROOT"] },
               { "id": "PID_TEES", "parents": ["PID_ROOT"] },
               { "id": "PID_NOZZLES", "parents": ["PID_ROOT"] },
               { "id": "PID_INSTRUMENTATION", "parents": ["PID_ROOT"] } ],
  "objects": [ { "class": "PID_TEES", "id": "ICO-TEE", "name": "Tee" },
               { "class": "PID_NOZZLES", "id": "ICO-NOZZLE", "name": "Nozzle" } ],
  "folders": [ { "id": "FLD-LINES" }, { "id": "FLD-SPECS" } ]
})";
// These three sets repeat the ids in kServer by hand. Known looks only here while the application
// under test asks the server, so an id added to or removed from one side alone makes valid inputs
// fail.
const std::set<std::string> kClasses = {"PID_ROOT", "PID_PIPE_STOCK", "PID_TEES", "PID_NOZZLES",
                                        "PID_INSTRUMENTATION"};
const std::set<std::string> kInstances = {"ICO-TEE", "ICO-NOZZLE"};
const std::set<std::string> kFolders = {"FLD-LINES", "FLD-SPECS"};

// Republishes the application's configuration fields and ReadApplicationData under public names,
// so the key tables can hold pointers to the fields and RequireFields can compare them. Each input
// gets its own instance, so no field value carries over from an earlier file.
class FreshApplication : public Vantor::SchematicReuso::Application {
public:
    using Application::classificationRootId;
    using Application::genericInstrumentationId;
    using Application::genericInstrumentNozzleId;
    using Application::genericInstrumentPipingTeeId;
    using Application::genericInstrumentTeeId;
    using Application::genericNozzleId;
    using Application::genericTeeId;
    using Application::hiddenClassIds;
    using Application::instrumentationClassIds;
    using Application::lineTypeFolderIds;
    using Application::nozzleClassIds;
    using Application::overStockClassIds;
    using Application::pipeSpecQuarnFolder;
    using Application::pipeStockClassIds;
    using Application::pipeStockNameAttributeId;
    using Application::proxyAttributeId;
    using Application::symbolNameAttributeId;
    using Application::teeClassIds;

    explicit FreshApplication(std::string file) : file(std::move(file)) {}
    // Points the application's reader at the input file; the UString& argument is left untouched.
    UString GetPIDLibraryConfigureFile(UString&) const override { return file; }
    void Read() { ReadApplicationData(); }

private:
    std::string file;
};

// What the server's check does with a field: nothing, or keep only the ids it has.
enum class Check { None, Classes, Folders, Instances, Folder };

// Ties one text setting to its field and check. The current name also serves as the message when a
// comparison fails, even for a file of the older format.
struct TextKey {
    const char* current;
    const char* older;  // null: the older format has no such key
    UString FreshApplication::*field;
    Check check;
};
// Unlike the other two key types, older must not be null here: RequireFields looks the attribute
// up without testing for it.
struct IntKey {
    const char* current;
    const char* older;
    int FreshApplication::*field;
};
// itemTag matters only in the current format, where each id has an element of its own; the older
// format packs the ids into one attribute, which Split takes apart.
struct ListKey {
    const char* current;
    const char* older;
    const char* itemTag;
    UStringList FreshApplication::*field;
    Check check;
};

const TextKey kTexts[] = {
    {"Classification_Root_ID", "Classification_Root_ID", &FreshApplication::classificationRootId,
     Check::Classes},
    {"Generic_Tee_Instance_ID", "Generic_Tee_Instance_ID", &FreshApplication::genericTeeId,
     Check::Instances},
    {"Generic_Instrument_Tee_Instance_ID", "Generic_Instrument_Tee_Instance_ID",
     &FreshApplication::genericInstrumentTeeId, Check::Instances},
    {"Generic_Instrument_Piping_Tee_Instance_ID", "Generic_Instrument_Piping_Tee_Instance_ID",
     &FreshApplication::genericInstrumentPipingTeeId, Check::Instances},
    {"Generic_Nozzle_Instance_ID", "Generic_Nozzle_Instance_ID", &FreshApplication::genericNozzleId,
     Check::Instances},
    {"Generic_Instrument_Nozzle_Instance_ID", "Generic_Instrument_Nozzle_Instance_ID",
     &FreshApplication::genericInstrumentNozzleId, Check::Instances},
    {"Generic_Instrumentation_Instance_ID", "Generic_Instrumentation_Instance_ID",
     &FreshApplication::genericInstrumentationId, Check::Instances},
    {"Specification_Folder", "Specification_Folder", &FreshApplication::pipeSpecQuarnFolder,
     Check::Folder},
};
// The symbol name attribute is the one integer whose key differs between the formats: an older
// file has to say Equipment_Name_Attribute_ID.
const IntKey kIntegers[] = {
    {"Symbol_Name_Attribute_ID", "Equipment_Name_Attribute_ID",
     &FreshApplication::symbolNameAttributeId},
    {"Proxy_Attribute_ID", "Proxy_Attribute_ID", &FreshApplication::proxyAttributeId},
    {"Pipe_Stock_Name_Attribute_ID", "Pipe_Stock_Name_Attribute_ID",
     &FreshApplication::pipeStockNameAttributeId},
};
// The two lists without an older key are expected empty after an older file. They are also the
// ones with Check::None, so their ids are expected as written, even when the server has no such
// class.
const ListKey kLists[] = {
    {"Line_Type_Folder_List", "Line_Type_Folder", "Folder", &FreshApplication::lineTypeFolderIds,
     Check::Folders},
    {"Pipe_Stock_Class_List", "Pipe_Stock_Class_ID", "Class", &FreshApplication::pipeStockClassIds,
     Check::Classes},
    {"Over_Stock_Class_List", nullptr, "Class", &FreshApplication::overStockClassIds, Check::None},
    {"Tee_Class_List", "Tee_Class_ID", "Class", &FreshApplication::teeClassIds, Check::Classes},
    {"Nozzle_Class_List", "Nozzle_Class_ID", "Class", &FreshApplication::nozzleClassIds,
     Check::Classes},
    {"Instrumentation_Class_List", "Instrumentation_Class_ID", "Class",
     &FreshApplication::instrumentationClassIds, Check::Classes},
    {"Hidden_Class_List", nullptr, "Class", &FreshApplication::hiddenClassIds, Check::None},
};

// The empty string is in none of the sets, so it counts as unknown for every check but None.
// Folder and Folders share a lookup, one serving a single id and the other a list.
bool Known(Check check, const std::string& id) {
    switch (check) {
        case Check::Classes:
            return kClasses.count(id) > 0;
        case Check::Instances:
            return kInstances.count(id) > 0;
        case Check::Folders:
        case Check::Folder:
            return kFolders.count(id) > 0;
        case Check::None:
            return true;
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler can still warn when a new Check is left out.
    return true;
}

// Spelled out instead of calling std::isspace, which depends on the locale and is undefined for
// negative char values, and input bytes of 0x80 and above can be negative.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// ASCII decimal digits with an optional sign, surrounded by white space, within int.
bool ReadsAsInt(std::string_view text, int& value) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    // The sign has to be noted before it is stripped. Only one is taken, so "+-5" fails at the
    // digit test.
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    // Blank text and a lone sign both end here. On every false return value is left alone, which
    // the caller relies on.
    if (text.empty()) {
        return false;
    }
    long long magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Testing inside the loop stops a long run of digits before magnitude can overflow. The
        // bound is one above the largest int because "-2147483648" is valid.
        if (magnitude > 2147483648LL) {
            return false;
        }
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    // Catches the one magnitude the loop lets through that has no positive int: "2147483648" is
    // rejected here, while "-2147483648" passes.
    if (signedValue > 2147483647LL) {
        return false;
    }
    value = static_cast<int>(signedValue);
    return true;
}

// The appended comma flushes the last part, so no extra step is needed after the loop. Empty parts
// vanish and order and duplicates stay: "A, B,,A" gives A, B, A.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text + ",") {
        if (c == ',' || IsSpace(c)) {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

// The identifiers of a current-format list: an item's ID attribute, else its ID child's text.
std::vector<std::string> ListItems(pugi::xml_node list, const char* itemTag) {
    std::vector<std::string> ids;
    for (pugi::xml_node item = list.first_child(); item; item = item.next_sibling()) {
        // Text between the items, comments and elements with another tag are passed over, not
        // treated as errors.
        if (item.type() != pugi::node_element || std::string(item.name()) != itemTag) {
            continue;
        }
        // The attribute's presence decides, not its content: with ID="" the ID child is not
        // consulted. An item with neither adds nothing.
        if (item.attribute("ID")) {
            ids.push_back(Oracle::Attribute(item, "ID"));
        } else if (const pugi::xml_node id = Oracle::Child(item, "ID")) {
            ids.push_back(Oracle::Text(id));
        }
    }
    return ids;
}

// Filters without sorting or merging: for Check::Classes, "PID_TEES", "X", "PID_TEES" becomes
// PID_TEES twice.
UStringList Kept(const std::vector<std::string>& ids, Check check) {
    UStringList kept;
    for (const std::string& id : ids) {
        if (Known(check, id)) {
            kept.emplace_back(id);
        }
    }
    return kept;
}

// Works out each expected value from the pugixml reading of the same file and compares it with the
// field. Adding a setting means adding a table row, with its field republished in
// FreshApplication.
void RequireFields(const FreshApplication& app, pugi::xml_node root, bool current) {
    for (const TextKey& key : kTexts) {
        std::string text;
        if (current) {
            text = Oracle::ChildText(root, key.current);
        } else if (key.older != nullptr) {
            text = Oracle::Attribute(root, key.older);
        }
        // A missing key and an unknown id both lead to an empty expected field.
        const bool kept = Known(key.check, text);
        Require(app.*key.field == UString(kept ? text : std::string()), key.current);
    }
    for (const IntKey& key : kIntegers) {
        int expected = 0;
        // The result is ignored on purpose: text that is absent, malformed or out of range leaves
        // expected at 0, the value the field must then have.
        ReadsAsInt(
            current ? Oracle::ChildText(root, key.current) : Oracle::Attribute(root, key.older),
            expected);
        Require(app.*key.field == expected, key.current);
    }
    for (const ListKey& key : kLists) {
        std::vector<std::string> ids;
        if (current) {
            // If the list element is absent, pugixml's null node has no children, so the expected
            // list is empty.
            ids = ListItems(Oracle::Child(root, key.current), key.itemTag);
        } else if (key.older != nullptr) {
            ids = Split(Oracle::Attribute(root, key.older));
        }
        Require(app.*key.field == Kept(ids, key.check), key.current);
    }
}

}  // namespace

// libFuzzer calls this once before the first input, so all inputs share the one server.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ReusoFuzz::UseManagedServer(kServer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = ReusoFuzz::WriteInput("configuration.xml", data, size);
    {
        FreshApplication app(path);
        app.Read();
        // Taken after Read, so it shows what reading and checking this input displayed.
        const auto& displays = Diagnostics::Displays();
        const auto document = Oracle::Parse(path);
        if (document == nullptr) {
            Require(displays.size() == 1 && displays[0].kind == Display::Kind::Error &&
                        displays[0].code == Vantor::SchematicReuso::XmlFile::UnreadableFileCode &&
                        displays[0].text.find(path) != std::string::npos,
                    "a file that is not well-formed: one error display naming it");
            // Samples one field of each kind: a text, a list and an integer.
            Require(app.classificationRootId.empty() && app.lineTypeFolderIds.empty() &&
                        app.symbolNameAttributeId == 0,
                    "a file that does not parse leaves the defaults");
        } else {
            const pugi::xml_node root = Oracle::Root(*document);
            const std::string rootName = root.name();
            const bool current = rootName == "PIDQuarnLibraryConfiguration";
            const bool older = rootName == "Quarninformation";
            if (current || older) {
                RequireFields(app, root, current);
            } else {
                Require(app.classificationRootId.empty() && app.teeClassIds.empty(),
                        "another root reads nothing");
            }
            // This holds for any well-formed file, whatever its root, so an error display there is
            // a failure too.
            Require(displays.size() <= 1, "the check shows one message at most");
            Require(displays.empty() || displays[0].kind == Display::Kind::Message,
                    "the check's report is a message");
        }
    }
    // The display counts above assume an empty start; a display left from this input would break
    // the next one's.
    Diagnostics::Clear();
    Vantor::Reference::ProcessEnvironment::ClearAssignments();
    return 0;
}

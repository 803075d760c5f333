// Reading the library configuration: the native configuration from the
// environment table, or the managed library configuration and its check
// against the server.

#include <iterator>
#include <utility>
#include <variant>

#include "host/application/APP.h"
#include "host/diagramminglibauthor/XMLReaders.h"
#include "host/environment/ENV.h"
#include "host/error/ERROR.h"
#include "host/files/CFI.h"
#include "host/preferences/PMAN.h"
#include "host/reuseutils/ReusoUtils.h"
#include "host/uifw/UIFW.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_EnvironmentReference.h"
#include "schematicreuso/no/ind/SchematicReuso_HostErrorHandling.h"
#include "schematicreuso/no/ind/SchematicReuso_XmlFile.h"

namespace Vantor::SchematicReuso {

using Cavel::Core::ReusoUtils;

namespace {

constexpr int kMissingManagedConfigurationFile = 70055008;
// Symbol types counted as reuse member view items: node (1) and port (4).
constexpr int kMemberViewSymbolTypes = 5;

// A variable missing from the table and one set to empty text give the same result, so callers
// need no separate test for a missing name.
UString TableText(const UStringNoCaseMap& table, const UString& name) {
    const auto entry = table.find(name);
    return entry == table.end() ? UString() : entry->second;
}

// The class ids of one validation request: the root id, then each group's ids, lent by the
// groups (moved, not copied) and given back when the request is done, however it ends.
class LentClassIds {
public:
    // The lists are read through the groups member, because lenders has already been moved from.
    // The root id goes in first as a group of size 1. With groups of 2, 0 and 3 ids, classIds
    // holds 6 entries and groupSizes is {1, 2, 0, 3}.
    LentClassIds(const UString& rootId, std::vector<UStringList*> lenders)
        : groups(std::move(lenders)), classIds{rootId}, groupSizes{1} {
        for (UStringList* group : groups) {
            classIds.insert(classIds.end(), std::make_move_iterator(group->begin()),
                            std::make_move_iterator(group->end()));
            groupSizes.push_back(group->size());
        }
    }
    // Starts after the root id, which was copied and needs no return, then walks the groups in the
    // order they were lent. Each group's own size decides how many ids it takes back, so the lists
    // must not be resized while this object lives. For groups of 2, 0 and 3, entries 1-2 go to the
    // first and 3-5 to the third.
    ~LentClassIds() {
        auto lent = classIds.begin() + 1;
        for (UStringList* group : groups) {
            for (UString& id : *group) {
                id = std::move(*lent++);
            }
        }
    }
    // A copy would have its own destructor, and the same lists would be written to twice.
    LentClassIds(const LentClassIds&) = delete;
    LentClassIds& operator=(const LentClassIds&) = delete;

    const UStringList& ClassIds() const { return classIds; }
    const std::vector<std::size_t>& GroupSizes() const { return groupSizes; }

private:
    std::vector<UStringList*> groups;
    UStringList classIds;
    std::vector<std::size_t> groupSizes;
};

}  // namespace

bool Application::UseQuarnLibraryConfiguration() const {
    return RTENV_ask_brixmanager_active();
}

std::vector<UString> Application::GetDisciplines() const {
    return {"Piping", "Instrumentation", "Electrical", "Hydraulic", "HVAC"};
}

void Application::ReadApplicationData() {
    // Lives until the method returns, so it spans the shared reads as well as the managed or
    // native branch.
    const ReportingOncePerCause reading;
    ResolveExisting(TableText(environmentVariables, "LIBRARY_CONFIG_FILE"), ResolvedKind::File,
                    libraryConfigFile);
    memberViewSymbolTypes = kMemberViewSymbolTypes;
    const DiagrammingReuso::IApplication& navigatorSide = *this;
    if (navigatorSide.UseQuarnLibraryConfiguration()) {
        ReadManagedConfiguration();
    } else {
        ReadNativeConfiguration();
    }
}

// Looks up each name in the environment table and resolves it to something that exists on disk.
// The generic symbol members therefore receive file paths here, where the managed reading puts
// instance ids in the same members.
void Application::ReadNativeConfiguration() {
    auto file = [&](const char* name, UString& member) {
        ResolveExisting(TableText(environmentVariables, name), ResolvedKind::File, member);
    };
    auto directories = [&](const UString& reference, UStringList& member) {
        ResolveExistingDirectories(reference, member);
    };
    ResolveExisting(TableText(environmentVariables, "LIBRARY_DIR"), ResolvedKind::Directory,
                    libraryDir);
    directories(TableText(environmentVariables, "LINE_TYPE_DIR"), lineTypeDirs);
    directories(TableText(environmentVariables, "TEE_DIR"), teeDirs);
    // teeDirs is passed a second time, now with a reference written out here instead of one looked
    // up in the table.
    directories("$PID_TEE_DIR", teeDirs);
    file("GENERIC_TEE", genericTeeId);
    file("GENERIC_INSTRUMENT_TEE", genericInstrumentTeeId);
    file("GENERIC_INSTRUMENT_PIPING_TEE", genericInstrumentPipingTeeId);
    directories(TableText(environmentVariables, "NOZZLE_DIR"), nozzleDirs);
    file("GENERIC_NOZZLE", genericNozzleId);
    file("GENERIC_INSTRUMENT_NOZZLE", genericInstrumentNozzleId);
    directories(TableText(environmentVariables, "INSTRUMENTATION_DIR"), instrumentationDirs);
    file("GENERIC_INSTRUMENT_SYMBOL", genericInstrumentationId);
}

void Application::ReadManagedConfiguration() {
    // The reader has reported its own failure; the check runs only on a file it read.
    if (ReadPIDQuarnLibraryConfiguration() == 0) {
        // The return code is not needed: the check shows its own message and has already reset the
        // members it rejected.
        CheckPIDQuarnLibraryConfiguration();
    }
    // From here on the settings apply even when the library file could not be read.
    symbolDatasetType = "Text";
    // Must follow the check, which empties a root id that the server rejects. Such an id is then
    // not published, and the environment variable keeps the value it had.
    if (!classificationRootId.empty()) {
        ENV_set_variable("PID_LIBRARY_CLASSIFICATION_ROOT_ID", classificationRootId.utf8_str());
    }
    pipeSpecUseNativeFolder = false;
    // Resolving into a fresh local means that pipeSpecNativeFolder is overwritten on each reading
    // and cannot keep a folder from an earlier one.
    UString specificationDir;
    ResolveExisting(TableText(environmentVariables, "SPECIFICATION_DIR"), ResolvedKind::Directory,
                    specificationDir);
    pipeSpecNativeFolder = specificationDir;
    defaultSpecification = PMAN_get_string("PID_DefaultSpecification");
}

// Reads the file by walking one table of keys, so a new setting normally needs only a new row.
// Returns 0 after a reading without errors, also when the root element belongs to neither format
// and no member was touched. Values go straight into the members, so an error halfway leaves those
// already read in place.
int Application::ReadPIDQuarnLibraryConfiguration() {
    using TextField = UString Application::*;
    using IntField = int Application::*;
    using ListField = UStringList Application::*;
    // The type of the member pointer held in field selects the XML reader; a row needs an itemTag
    // only when its field is a list.
    struct Key {
        const char* current;  // child element of the current format's root
        const char* older;    // attribute of the older format's root; null when it has none
        const char* itemTag;  // list items of the current format
        std::variant<TextField, IntField, ListField> field;
    };
    // In reading order.
    static const Key keys[] = {
        {"Classification_Root_ID", "Classification_Root_ID", nullptr,
         &Application::classificationRootId},
        {"Symbol_Name_Attribute_ID", "Equipment_Name_Attribute_ID", nullptr,
         &Application::symbolNameAttributeId},
        {"Proxy_Attribute_ID", "Proxy_Attribute_ID", nullptr, &Application::proxyAttributeId},
        {"Line_Type_Folder_List", "Line_Type_Folder", "Folder", &Application::lineTypeFolderIds},
        {"Pipe_Stock_Class_List", "Pipe_Stock_Class_ID", "Class", &Application::pipeStockClassIds},
        {"Over_Stock_Class_List", nullptr, "Class", &Application::overStockClassIds},
        {"Pipe_Stock_Name_Attribute_ID", "Pipe_Stock_Name_Attribute_ID", nullptr,
         &Application::pipeStockNameAttributeId},
        {"Tee_Class_List", "Tee_Class_ID", "Class", &Application::teeClassIds},
        {"Generic_Tee_Instance_ID", "Generic_Tee_Instance_ID", nullptr, &Application::genericTeeId},
        {"Generic_Instrument_Tee_Instance_ID", "Generic_Instrument_Tee_Instance_ID", nullptr,
         &Application::genericInstrumentTeeId},
        {"Generic_Instrument_Piping_Tee_Instance_ID", "Generic_Instrument_Piping_Tee_Instance_ID",
         nullptr, &Application::genericInstrumentPipingTeeId},
        {"Nozzle_Class_List", "Nozzle_Class_ID", "Class", &Application::nozzleClassIds},
        {"Generic_Nozzle_Instance_ID", "Generic_Nozzle_Instance_ID", nullptr,
         &Application::genericNozzleId},
        {"Generic_Instrument_Nozzle_Instance_ID", "Generic_Instrument_Nozzle_Instance_ID", nullptr,
         &Application::genericInstrumentNozzleId},
        {"Instrumentation_Class_List", "Instrumentation_Class_ID", "Class",
         &Application::instrumentationClassIds},
        {"Generic_Instrumentation_Instance_ID", "Generic_Instrumentation_Instance_ID", nullptr,
         &Application::genericInstrumentationId},
        {"Specification_Folder", "Specification_Folder", nullptr,
         &Application::pipeSpecQuarnFolder},
        {"Hidden_Class_List", nullptr, "Class", &Application::hiddenClassIds},
    };
    namespace Xml = DiagrammingLibAuthor;

    // The handler covers reading the file; an error while locating it is the caller's.
    UString scratch;
    const CavelReuso::IApplication& routingSide = *this;
    const UString path = routingSide.GetPIDLibraryConfigureFile(scratch);
    try {
        // Zero means that the file exists. The missing file error is raised inside the try block,
        // so the handler below reports it like a parsing error.
        if (CFI_ask_file_exist(path.utf8_str()) != 0) {
            ERROR_raise(__FILE__, __LINE__, kMissingManagedConfigurationFile);
        }
        const XmlFile file(path);
        XERCES_DOM_node* root = file.Root();
        if (file.HasRoot("PIDQuarnLibraryConfiguration")) {
            for (const Key& key : keys) {
                // The lambda is compiled once for each kind of member pointer, and if constexpr
                // drops the branches that would not fit its type. The row for proxyAttributeId
                // holds an int member, for example, so it goes to GetXMLNodeIntValue with the
                // element name Proxy_Attribute_ID.
                std::visit(
                    [&](auto field) {
                        using Field = decltype(field);
                        if constexpr (std::is_same_v<Field, TextField>) {
                            Xml::GetXMLNodeStringValue(root, key.current, this->*field);
                        } else if constexpr (std::is_same_v<Field, IntField>) {
                            Xml::GetXMLNodeIntValue(root, key.current, this->*field);
                        } else {
                            // For Tee_Class_List the reader is given the item tag Class and the
                            // name ID, and fills teeClassIds.
                            Xml::GetXMLNodeStringList(root, key.current, key.itemTag, "ID",
                                                      this->*field);
                        }
                    },
                    key.field);
            }
            // Has to come after the loop: the method searches below classificationRootId and adds
            // to hiddenClassIds, and both are filled by the loop. The older format does not get
            // this step.
            if (!IsInstrumentationEnabled()) {
                HideActuatorClasses();
            }
        } else if (file.HasRoot("Quarninformation")) {
            for (const Key& key : keys) {
                // The over stock and hidden class lists have no older name, so a file in the older
                // format leaves both members as they were.
                if (key.older == nullptr) {
                    continue;
                }
                std::visit(
                    [&](auto field) {
                        using Field = decltype(field);
                        // Text and list members share the else branch, and the member's type picks
                        // the matching GetXMLStringAttribute. A list such as teeClassIds is thus
                        // filled from the single attribute Tee_Class_ID.
                        if constexpr (std::is_same_v<Field, IntField>) {
                            Xml::GetXMLIntAttribute(root, key.older, this->*field);
                        } else {
                            Xml::GetXMLStringAttribute(root, key.older, this->*field);
                        }
                    },
                    key.field);
            }
        }
        return 0;
    } catch (const std::exception& error) {
        return ReportHostError(error, __FILE__, __LINE__);
    }
}

void Application::HideActuatorClasses() {
    // Classes are recognised by text found anywhere in their id, not by a lookup on the server, so
    // the outcome depends on how the library names its classes. Matches are added to those the
    // file listed.
    for (const UString& childId :
         ReusoUtils::GetChildrenClassIdsByClassId(classificationRootId, true, UString())) {
        if (childId.find("Actuator") != UString::npos ||
            childId.find("General_instrument_nozzle") != UString::npos) {
            hiddenClassIds.push_back(childId);
        }
    }
}

// Checks the members against the server and resets what it rejects, so later code finds an empty
// value instead of a bad id. All checks run even after a failure, but only the first failure's
// code is shown and returned; 0 means that none was recorded.
int Application::CheckPIDQuarnLibraryConfiguration() {
    int code = 0;
    // The order of the checks decides which code survives. If the tee classes fail with 70055704
    // and the nozzle classes with 70055706, the user sees the message for 70055704.
    auto fail = [&code](int checkCode) {
        if (code == 0) {
            code = checkCode;
        }
    };
    // A list the server rejects is emptied; one it accepts in part shrinks to what it accepts.
    auto checkGroup = [&](bool valid, const UStringList& accepted, UStringList& group,
                          int checkCode) {
        // Only a rejected list counts as a failure. One that merely shrinks records no code, so
        // the user gets no message about the dropped ids.
        if (!valid) {
            group.clear();
            fail(checkCode);
        } else if (accepted.size() != group.size()) {
            group = accepted;
        }
    };
    auto checkInstance = [&](UString& instanceId, int checkCode) {
        // An instance id is accepted when the server returns an object for it.
        if (ReusoUtils::GetICOByICOId(UString(), instanceId) == nullptr) {
            instanceId = UString();
            fail(checkCode);
        }
    };

    std::vector<bool> valid;
    std::vector<UStringList> accepted;
    std::size_t groups = 0;
    {
        // The inner block ends the loan before the checks below, which compare and replace the
        // same lists; until then their strings are moved out. The order of the lists fixes the
        // indexes used later: 0 root, 1 pipe stock, 2 tee, 3 nozzle, 4 instrumentation.
        const LentClassIds request(
            classificationRootId,
            {&pipeStockClassIds, &teeClassIds, &nozzleClassIds, &instrumentationClassIds});
        ReusoUtils::ValidateClassLists(request.ClassIds(), request.GroupSizes(), valid, accepted);
        groups = request.GroupSizes().size();
    }
    // An answer with too few entries is padded with rejected groups, which keeps the indexes 0 to
    // 4 valid.
    valid.resize(groups, false);
    accepted.resize(groups);

    if (!valid[0]) {
        classificationRootId = UString();
        fail(70055701);
    }
    std::vector<bool> knownFolders;
    UStringList acceptedFolders;
    const bool foldersValid =
        ReusoUtils::ValidateQuarnFolderList(lineTypeFolderIds, knownFolders, acceptedFolders);
    checkGroup(foldersValid, acceptedFolders, lineTypeFolderIds, 70055702);
    checkGroup(valid[1], accepted[1], pipeStockClassIds, 70055703);
    checkGroup(valid[2], accepted[2], teeClassIds, 70055704);
    checkInstance(genericTeeId, 70055705);
    checkGroup(valid[3], accepted[3], nozzleClassIds, 70055706);
    checkInstance(genericNozzleId, 70055707);
    // Without instrumentation these members keep the values read from the file, and a rejected
    // group 4 raises no message.
    if (IsInstrumentationEnabled()) {
        checkInstance(genericInstrumentTeeId, 70055712);
        checkInstance(genericInstrumentPipingTeeId, 70055713);
        checkInstance(genericInstrumentNozzleId, 70055711);
        checkGroup(valid[4], accepted[4], instrumentationClassIds, 70055709);
        checkInstance(genericInstrumentationId, 70055714);
    }
    if (!ReusoUtils::ValidateQuarnFolder(pipeSpecQuarnFolder)) {
        pipeSpecQuarnFolder = UString();
        fail(70055708);
    }
    if (code != 0) {
        UIFW_ask_uifw()->DisplayMessage(ERROR_decode(code), false);
    }
    return code;
}

}  // namespace Vantor::SchematicReuso

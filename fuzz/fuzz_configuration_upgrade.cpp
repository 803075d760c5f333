// The upgrade of an older-format managed library configuration on arbitrary files: it never
// throws; an upgraded file is in the current format (a second upgrade refuses it) and the
// application reads from it exactly the members it reads from the input, every one of them
// (with a server whose version turns instrumentation on, so the current format hides no
// actuator class), each reading in an application of its own; a file the upgrade calls not
// well-formed is one pugixml cannot parse as the host parses.

#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "host/reference/Diagnostics.h"
#include "host/reference/HostApplication.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/ProcessEnvironment.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "upgrade/ConfigurationUpgrade.h"

namespace {

using ReusoFuzz::Require;
using ReusoInspect::ConfigurationUpgrade;
using Vantor::UString;
using Vantor::UStringList;

// The ids the seeds name, so that the check after the reading keeps them.
const char kServer[] = R"({
  "serverVersion": [5, 3, 0],
  "classes": [ { "id": "PID_ROOT" }, { "id": "PID_PIPE_STOCK", "parents": ["PID_ROOT"] },
               { "id": "PID_TEES", "parents": ["PID_ROOT"] },
               { "id": "PID_REDUCING_TEES", "parents": ["PID_ROOT"] },
               { "id": "PID_NOZZLES", "parents": ["PID_ROOT"] },
               { "id": "PID_INSTRUMENTATION", "parents": ["PID_ROOT"] } ],
  "objects": [ { "class": "PID_TEES", "id": "ICO-TEE-GENERIC", "name": "Tee" },
               { "class": "PID_TEES", "id": "ICO-TEE-INSTRUMENT", "name": "Tee" },
               { "class": "PID_TEES", "id": "ICO-TEE-INSTRUMENT-PIPING", "name": "Tee" },
               { "class": "PID_NOZZLES", "id": "ICO-NOZZLE-GENERIC", "name": "Nozzle" },
               { "class": "PID_NOZZLES", "id": "ICO-NOZZLE-INSTRUMENT", "name": "Nozzle" },
               { "class": "PID_NOZZLES", "id": "ICO-INSTRUMENT-GENERIC", "name": "Nozzle" } ],
  "folders": [ { "id": "FLD-LINES" }, { "id": "FLD-SIGNALS" }, { "id": "FLD-SPECS" } ]
})";

// The host parses with these options (host/xml/BRIXXML.cpp).
constexpr unsigned int kHostParse =
    pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_ws_pcdata_single;

class FreshApplication : public Vantor::SchematicReuso::Application {
public:
    explicit FreshApplication(std::string file) : file(std::move(file)) {}
    UString GetPIDLibraryConfigureFile(UString&) const override { return file; }

    // Every member the managed library configuration fills, in one text per kind of member.
    std::string Members() {
        ReadApplicationData();
        std::string members;
        for (const UString* text :
             {&classificationRootId, &genericTeeId, &genericInstrumentTeeId,
              &genericInstrumentPipingTeeId, &genericNozzleId, &genericInstrumentNozzleId,
              &genericInstrumentationId, &pipeSpecQuarnFolder}) {
            members += std::to_string(text->utf8().size()) + ":" + text->utf8();
        }
        for (const int number :
             {symbolNameAttributeId, proxyAttributeId, pipeStockNameAttributeId}) {
            members += "#" + std::to_string(number);
        }
        for (const UStringList* list :
             {&lineTypeFolderIds, &pipeStockClassIds, &overStockClassIds, &teeClassIds,
              &nozzleClassIds, &instrumentationClassIds, &hiddenClassIds}) {
            members += "[";
            for (const UString& id : *list) {
                members += std::to_string(id.utf8().size()) + ":" + id.utf8();
            }
            members += "]";
        }
        return members;
    }

private:
    std::string file;
};

std::string MembersOf(const std::string& path) {
    std::string members = FreshApplication(path).Members();
    Vantor::Reference::Diagnostics::Clear();
    Vantor::Reference::ProcessEnvironment::ClearAssignments();
    return members;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ReusoFuzz::UseManagedServer(kServer);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const ConfigurationUpgrade upgrade = ConfigurationUpgrade::Of(bytes);
    pugi::xml_document document;
    const bool parses = document.load_buffer(data, size, kHostParse, pugi::encoding_auto) &&
                        document.document_element();
    Require(parses == (upgrade.outcome != ConfigurationUpgrade::Outcome::NotWellFormed),
            "not well-formed exactly when the host's parse finds no document");
    if (upgrade.outcome != ConfigurationUpgrade::Outcome::Upgraded) {
        Require(upgrade.text.empty(), "nothing written for a file that is not upgraded");
        return 0;
    }
    Require(ConfigurationUpgrade::Of(upgrade.text).outcome ==
                ConfigurationUpgrade::Outcome::AlreadyCurrent,
            "the upgraded file is in the current format");
    const std::string older = ReusoFuzz::WriteInput("older.xml", data, size);
    const std::string current = ReusoFuzz::WriteInput(
        "current.xml", reinterpret_cast<const std::uint8_t*>(upgrade.text.data()),
        upgrade.text.size());
    Require(MembersOf(current) == MembersOf(older), "the upgraded file reads as the older one");
    return 0;
}

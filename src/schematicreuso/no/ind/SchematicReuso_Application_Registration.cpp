// Registration with the host's application registries, activation and the
// routing application view.

#include <cstdint>
#include <cstring>

#include "host/application/APP.h"
#include "host/memory/SM.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/navigator/ReuseSpecificationRules.h"
#include "host/reusecore/ReuseCore.h"
#include "host/routing/ReuseLibraryDatabase.h"
#include "host/text/STR.h"
#include "host/undo/UNDO.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"
#include "schematicreuso/no/ind/SchematicReuso_HostErrorHandling.h"
#include "schematicreuso/no/ind/SchematicReuso_RoutingAppView.h"

namespace Vantor::SchematicReuso {

// One view for the whole process, created by Activate. Null means that no specification is
// available, and the filter and specification methods test it before they ask the routing side.
ROUTE_application_view_s* routingAppView = nullptr;

namespace {

constexpr int kActivationFailed = 70055009;

// Layout of the routing application-view record and of its discipline block.
namespace ViewRecord {
constexpr std::size_t DisciplineBlockSize = 1024;
// Byte offsets from the start of the record. They must agree with the host's own layout, which the
// compiler cannot check.
constexpr std::size_t Name = 8;
constexpr std::size_t FirstFlag = 16600;
constexpr std::size_t SecondFlag = 16604;
constexpr std::size_t DisciplineBlock = 16608;
}  // namespace ViewRecord
namespace DisciplineBlock {
// The name takes bytes 0 to 399, so the text pointer at 400 begins right behind it. The last
// pointer, at 512, ends well within the block's 1024 bytes.
constexpr std::size_t NameBuffer = 0;
constexpr std::size_t NameBufferSize = 400;
constexpr std::size_t ClassificationRoot = 440;
constexpr std::size_t Specification = 488;
constexpr std::size_t EmptyTexts[] = {400, 504, 480, 496, 512};
}  // namespace DisciplineBlock

// The type of the value decides how many bytes are written, which is why the flags name
// std::int32_t explicitly. Copying bytes avoids any demand on the alignment of the offset.
template <typename T>
void WriteAt(void* record, std::size_t offset, T value) {
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

// The record keeps the pointer after the UString is gone, so it needs a copy of its own.
char* PersistentCopy(const UString& text) {
    return SM_string_copy_persistent(text.utf8_str());
}

}  // namespace

// The registries are independent and either may be null. A name already present is left as it is,
// so repeating the call does nothing more.
void Application::RegisterApplication(DiagrammingReuso::ApplicationRegistry* navigatorRegistry,
                                      CavelReuso::ApplicationRegistry* routingRegistry) {
    if (navigatorRegistry != nullptr && navigatorRegistry->count(appName) == 0) {
        // Has to run before libraryConfigFile is tested below.
        ReadApplicationData();
        navigatorRegistry->emplace(appName, static_cast<DiagrammingReuso::IApplication*>(this));
        // A file already registered for this application wins; the configured one is added only
        // when there is none, and the change is announced after that.
        if (REUSO_get_register_application_lbf_file(appName).empty() &&
            !libraryConfigFile.empty()) {
            REUSO_add_register_application_lbf_file(appName, libraryConfigFile);
            REUSONAV_on_application_change(APP_get_id(appName.utf8_str()));
        }
    }
    if (routingRegistry != nullptr && routingRegistry->count(appName) == 0) {
        routingRegistry->emplace(appName, static_cast<CavelReuso::IApplication*>(this));
    }
}

void Application::UnregisterApplication(DiagrammingReuso::ApplicationRegistry* navigatorRegistry,
                                        CavelReuso::ApplicationRegistry* routingRegistry) const {
    if (navigatorRegistry != nullptr) {
        navigatorRegistry->erase(appName);
    }
    // The view and the filter flag are reset only if an entry was really erased, so a repeated
    // call does not disturb a view set since then.
    if (routingRegistry != nullptr && routingRegistry->erase(appName) > 0) {
        ROUTE_set_current_app_view(nullptr);
        REUSONAV_set_run_filter_flag(false, nullptr);
    }
}

// Returns true on each path; a failure is shown to the user instead of being returned.
bool Application::Activate() {
    if (!RTENV_ask_brixmanager_active()) {
        return true;
    }
    try {
        if (routingAppView == nullptr) {
            // Must come before the assignment, so that the bytes saved are those of the old
            // pointer.
            UNDO_save_bytes(&routingAppView, sizeof routingAppView);
            routingAppView = CreateRoutingAppView();
        }
        // With the view already current, the specification and the navigator rules are left
        // untouched.
        if (ROUTE_ask_current_app_view() == routingAppView) {
            return true;
        }
        ROUTE_set_current_app_view(routingAppView);
        Routing::ReuseLibraryDatabase* database = Routing::ReuseLibraryDatabase::Get();
        const UString currentSpecification = database->GetSpecificationName();
        // Brings back the specification that Deactivate stored, unless none was stored or it is
        // current already.
        if (!savedSpecificationName.empty() && savedSpecificationName != currentSpecification) {
            database->SetCurrentSpecification(savedSpecificationName);
        }
        RoutingUI::ReuseSpecificationRules::RegisterRulesWithREUSONAV();
    } catch (const std::exception& error) {
        // Back to null, so that the next activation builds a new view and IsSpecificationAvailable
        // answers false until then.
        routingAppView = nullptr;
        TakeOverHostError(error, __FILE__, __LINE__);
        ShowHostError(kActivationFailed);
    }
    return true;
}

bool Application::Deactivate() {
    if (RTENV_ask_brixmanager_active()) {
        savedSpecificationName = Routing::ReuseLibraryDatabase::Get()->GetSpecificationName();
    }
    return true;
}

// Builds a zeroed record, lets the host initialise it and only then writes its own fields, so
// these have the last word. The texts are copied as they are now; later configuration changes do
// not reach the view.
ROUTE_application_view_s* Application::CreateRoutingAppView() const {
    void* record = SM_calloc_persistent(1, ROUTE_application_view_size);
    auto* view = static_cast<ROUTE_application_view_s*>(record);
    ROUTE_init_application_view(view);
    WriteAt<std::int32_t>(record, ViewRecord::SecondFlag, 1);
    WriteAt(record, ViewRecord::Name, SM_string_copy_persistent("Flowra"));
    void* block = SM_calloc_persistent(1, ViewRecord::DisciplineBlockSize);
    WriteAt(record, ViewRecord::DisciplineBlock, block);
    // The discipline name is stored in the block itself, cut to the buffer's size, while the other
    // texts are held as pointers.
    STR_snprintf(static_cast<char*>(block) + DisciplineBlock::NameBuffer,
                 DisciplineBlock::NameBufferSize, "%s", "Piping");
    WriteAt(block, DisciplineBlock::Specification, PersistentCopy(defaultSpecification));
    WriteAt(block, DisciplineBlock::ClassificationRoot, PersistentCopy(classificationRootId));
    for (std::size_t offset : DisciplineBlock::EmptyTexts) {
        // Each field gets its own empty string instead of a shared one, so one can be replaced or
        // released without affecting the rest.
        WriteAt(block, offset, SM_string_copy_persistent(""));
    }
    WriteAt<std::int32_t>(record, ViewRecord::FirstFlag, 0);
    return view;
}

}  // namespace Vantor::SchematicReuso

// The title of the specification member view item on any translation text: the input gives
// the localised head (any bytes), the application's display name (any bytes) and the
// current specification's name (printable, or none). After the routing side's filter run the
// item's object-model title and the tree's text must be the title a plain reading of the
// format gives: the head with its first "%U" or "%s" taking the display name, "%%" a percent
// sign and every other directive written as it stands, then " (", the specification's name,
// ")", the whole cut at its first NUL byte (the object model keeps C strings). The old title
// is released each time.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "FuzzFiles.h"
#include "host/core/UString.h"
#include "host/reference/HostApplication.h"
#include "host/reference/Localisation.h"
#include "host/reference/ManagedServer.h"
#include "host/reference/Navigator.h"
#include "host/reference/ObjectModel.h"
#include "schematicreuso/no/ind/SchematicReuso_Application.h"

namespace {

using ReusoFuzz::Require;
using Vantor::UString;
using Vantor::Reference::Navigator;

constexpr const char* kTitle = "pidReuseSpecMemberViewSpecRoutingSpecsTitle";

// The head with its one text argument, as the format is documented.
std::string Formatted(const std::string& head, const std::string& argument) {
    std::string out;
    bool used = false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (head[i] == '%' && i + 1 < head.size()) {
            const char directive = head[i + 1];
            if (directive == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (!used && (directive == 'U' || directive == 's')) {
                out += argument;
                used = true;
                ++i;
                continue;
            }
        }
        out += head[i];
    }
    return out;
}

// A specification name of printable characters, never the no-specification name.
std::string SpecificationName(FuzzedDataProvider& input) {
    std::string name = input.ConsumeRandomLengthString(12);
    for (char& c : name) {
        c = static_cast<char>(0x20 + static_cast<unsigned char>(c) % 0x5f);
    }
    return name.empty() || name == "None" ? "S" + name : name;
}

class TitledApplication : public Vantor::SchematicReuso::Application {
public:
    TitledApplication() { classificationRootId = "ROOT"; }
};

TitledApplication* app = nullptr;
Vantor::DiagrammingReuso::ApplicationRegistry registry;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Vantor::Reference::HostApplication::SetManagedMode(true);
    app = new TitledApplication();
    registry.emplace(Vantor::Reference::HostApplication::CurrentApplicationName(),
                     static_cast<Vantor::DiagrammingReuso::IApplication*>(app));
    Navigator::SetApplicationRegistry(&registry);
    // Without the classification's node the filter runs no walk; the title is still set.
    Navigator::SetClassificationShown(false);
    static_cast<Vantor::DiagrammingReuso::IApplication*>(app)->Activate();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const bool current = input.ConsumeBool();
    const std::string specification = SpecificationName(input);
    const std::string displayName = input.ConsumeRandomLengthString(64);
    const std::string head = input.ConsumeRemainingBytesAsString();

    const nlohmann::json snapshot = {{"serverVersion", {5, 3, 0}},
                                     {"classes", {{{"id", "ROOT"}}}},
                                     {"routing",
                                      {{"currentSpecification", current ? specification : "None"},
                                       {"specifications", {{{"name", specification}}}}}}};
    const std::string text = snapshot.dump();
    Vantor::Reference::ManagedServer::LoadSnapshot(ReusoFuzz::WriteInput(
        "server.json", reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    Vantor::Reference::Localisation::SetTranslation(kTitle, head);
    app->SetAppDisplayName(UString(displayName));
    static_cast<Vantor::CavelReuso::IApplication*>(app)->ApplyFilter();

    std::string title =
        Formatted(head, displayName) + " (" + (current ? specification : "None") + ")";
    title = title.substr(0, title.find('\0'));
    Require(Navigator::MemberViewItemTitle() == title, "the item's title");
    Require(Navigator::MemberViewItemTreeText() == title, "the tree's text");
    Require(Vantor::Reference::ObjectModel::LiveStrings() == 1, "the old title released");
    Vantor::Reference::ManagedServer::Clear();
    return 0;
}

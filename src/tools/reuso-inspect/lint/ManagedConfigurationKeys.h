#pragma once
// The keys of the managed library configuration in both formats, in the order the application
// reads them: the current format's child element, the older format's attribute of the root
// (none for the over-stock and hidden class lists), and what the key holds.

#include <string>
#include <string_view>
#include <vector>

namespace ReusoInspect {

enum class ManagedKeyKind {
    RootClass,
    SpecificationFolder,
    ClassList,
    FolderList,
    Instance,            // required
    InstrumentInstance,  // required with instrumentation
    Attribute,           // an integer
};

struct ManagedKey {
    const char* current;  // the child element of the current format
    const char* older;    // the attribute of the older format; null when it has none
    ManagedKeyKind kind;
};

inline constexpr ManagedKey kManagedKeys[] = {
    {"Classification_Root_ID", "Classification_Root_ID", ManagedKeyKind::RootClass},
    {"Symbol_Name_Attribute_ID", "Equipment_Name_Attribute_ID", ManagedKeyKind::Attribute},
    {"Proxy_Attribute_ID", "Proxy_Attribute_ID", ManagedKeyKind::Attribute},
    {"Line_Type_Folder_List", "Line_Type_Folder", ManagedKeyKind::FolderList},
    {"Pipe_Stock_Class_List", "Pipe_Stock_Class_ID", ManagedKeyKind::ClassList},
    {"Over_Stock_Class_List", nullptr, ManagedKeyKind::ClassList},
    {"Pipe_Stock_Name_Attribute_ID", "Pipe_Stock_Name_Attribute_ID", ManagedKeyKind::Attribute},
    {"Tee_Class_List", "Tee_Class_ID", ManagedKeyKind::ClassList},
    {"Generic_Tee_Instance_ID", "Generic_Tee_Instance_ID", ManagedKeyKind::Instance},
    {"Generic_Instrument_Tee_Instance_ID", "Generic_Instrument_Tee_Instance_ID",
     ManagedKeyKind::InstrumentInstance},
    {"Generic_Instrument_Piping_Tee_Instance_ID", "Generic_Instrument_Piping_Tee_Instance_ID",
     ManagedKeyKind::InstrumentInstance},
    {"Nozzle_Class_List", "Nozzle_Class_ID", ManagedKeyKind::ClassList},
    {"Generic_Nozzle_Instance_ID", "Generic_Nozzle_Instance_ID", ManagedKeyKind::Instance},
    {"Generic_Instrument_Nozzle_Instance_ID", "Generic_Instrument_Nozzle_Instance_ID",
     ManagedKeyKind::InstrumentInstance},
    {"Instrumentation_Class_List", "Instrumentation_Class_ID", ManagedKeyKind::ClassList},
    {"Generic_Instrumentation_Instance_ID", "Generic_Instrumentation_Instance_ID",
     ManagedKeyKind::InstrumentInstance},
    {"Specification_Folder", "Specification_Folder", ManagedKeyKind::SpecificationFolder},
    {"Hidden_Class_List", nullptr, ManagedKeyKind::ClassList},
};

// A list of "Class" items ("Folder" items for a folder list) in the current format, of
// identifiers in one attribute in the older.
inline constexpr bool IsListKey(ManagedKeyKind kind) {
    return kind == ManagedKeyKind::ClassList || kind == ManagedKeyKind::FolderList;
}

}  // namespace ReusoInspect

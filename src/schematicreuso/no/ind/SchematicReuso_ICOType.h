#pragma once
// Which kind of classified item a listing or a display name is for. It decides
// the classification attribute that names the item.

namespace Vantor::SchematicReuso {

enum class ICOType : int {
    General = 0,
    Symbol = 1,
    PortEquipment = 2,
    Instrumentation = 3,
    PipeStock = 4,  // named by the pipe-stock name attribute
    OverStock = 5,
};

}  // namespace Vantor::SchematicReuso

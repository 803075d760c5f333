#pragma once
// What the application takes the symbol files of a folder for, and so which symbol type it
// expects of them (symbol type bits: 1 node, 2 connection, 4 port).

namespace ReusoInspect {

enum class FolderUse {
    Library,    // the library folder, walked as the navigator walks it: any symbol type
    LineTypes,  // a line-type folder: listed only with symbol type 2
    Ports,      // a nozzle folder: listed as port equipments only with symbol type 4
    Fittings,   // a folder of another fitting (tees, ...): any symbol type
};

}  // namespace ReusoInspect

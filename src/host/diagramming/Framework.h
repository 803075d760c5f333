#pragma once
// The diagram framework: the schematic sheets open in the host and which one
// the user works on.

namespace Vantor::Diagramming {

class Sheet;

class Framework {
public:
    // The framework of the running host; never null.
    static Framework* GetFramework();
    // The active diagram sheet, or null when no sheet is active.
    Sheet* GetActiveSheet() const;
};

}  // namespace Vantor::Diagramming

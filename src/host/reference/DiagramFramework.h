#pragma once
// Set-up of the reference host's diagram framework: whether a schematic sheet is active. The
// host starts with one sheet open and active.

namespace Vantor::Reference {

class DiagramFramework {
public:
    DiagramFramework() = delete;

    // Makes the host's sheet active, or leaves no sheet active.
    static void SetSheetActive(bool active);
    static bool HasActiveSheet();
    // Back to the start: a sheet is active.
    static void Reset();
};

}  // namespace Vantor::Reference

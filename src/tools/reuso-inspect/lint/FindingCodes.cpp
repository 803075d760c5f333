/*
 * Holds the finding codes as plain data, each row pairing a code string with the words that
 * describe it. Nothing here ties a row to the check that reports it: a Finding carries its code as
 * a string, and Findings lists it without looking it up in this table. A new or renamed code
 * therefore needs its row changed by hand, spelled exactly alike, or the table does not describe
 * it.
 */
#include "FindingCodes.h"

namespace ReusoInspect {

// Hands out a reference to the one table, not a copy, so a caller may hold it, or pointers to its
// rows, until static objects are destroyed at exit.
const std::vector<FindingCode>& FindingCodes() {
    // Built on the first call and kept for later ones; should several threads come first together,
    // one builds it while the others wait. Callers see the rows in the order written here, so a
    // new row's position matters.
    static const std::vector<FindingCode> codes = {
        {"missing-preference", "The preference that names the configuration file is not set"},
        {"undefined-variable", "A $NAME in a path of the configuration that no variable defines"},
        {"missing-file", "A file the configuration or a preference names does not exist"},
        {"missing-folder", "A folder the configuration or a preference names does not exist"},
        {"unreadable-file", "A file that is a folder or that the system does not let be read"},
        {"not-well-formed", "An XML file that does not parse"},
        {"wrong-root", "An XML file whose root is not the one its role needs"},
        {"not-a-symbol",
         "An XML file in a symbol folder that is no symbol: the navigator hides it"},
        {"bad-encoding",
         "A byte that is no UTF-8 in a UTF-8 file, or a file name that is no UTF-8"},
        {"bad-symbol", "A part without a symbol, an archive without variants, a bad variant"},
        {"bad-symbol-type", "A symbol without a type, or with one that is not 1 to 7"},
        {"type-mismatch", "A symbol type that the use of its folder does not list"},
        {"no-preview", "A part or archive variant without a preview image"},
        {"bad-preview", "A preview that is no PNG, JPEG, BMP or GIF image"},
        {"unknown-class", "A class id of the configuration that the server does not have"},
        {"unknown-folder", "A folder id of the configuration that the server does not have"},
        {"unknown-instance", "An instance id of the configuration that the server does not have"},
        {"unknown-attribute", "An attribute id without an attribute definition on the server"},
        {"unknown-item", "The managed configuration names no item revision of the server"},
        {"unknown-proxy", "An object's proxy attribute names no object of the server"},
        {"missing-item", "An object without an item revision"},
        {"missing-dataset", "An item revision without the \"Text\" dataset of its definition"},
        {"bad-value", "A value that is no whole number where the application needs one"},
        {"empty-value", "A class-definition instance without DISPLAY_NAME"},
        {"empty-folder", "An attribute folder without class-definition files"},
        {"duplicate-entry",
         "Something listed twice, or two symbols of one folder or class with "
         "one display name"},
        {"no-disciplines", "No discipline in the configuration file nor in the default file"},
        {"condition-report", "An internal condition the application reported about a symbol"},
        {"bad-profile", "A host profile that the host refuses"},
        {"bad-snapshot", "A server snapshot that the host refuses"},
    };
    return codes;
}

}  // namespace ReusoInspect

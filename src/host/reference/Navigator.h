#pragma once
// Set-up and records of the reference host's reuse-library navigator: one navigator, shown
// from the start, with its run-filter flag (off at start), the application changes it was
// told about, the registrations of the routing side's specification rules, and what it
// showed when it was filtered.
//
// Filtering (REUSONAV_set_filter_to_classification_node) really walks the classification
// below the node, as the navigator fills its tree, asking the current application's
// predicates (the entry of the registry set here for the host's current application name):
// each class folder is asked IsFolderFilterOut; a shown folder's objects are named
// (CacheSymbolFile for the folder's page of objects, then GetSymbolId and GetSymbolName)
// and asked IsICOFilterOut, then CheckReuseMemberViewItem; a shown folder's child classes
// follow. A hidden folder's content is not asked. In native mode the navigator shows a
// library folder: every directory below it and every part file (181) and symbol archive (2),
// each file asked IsFileFilterOut (see ShowNativeLibrary).
//
// A class reachable under two parents is shown (and asked) under both. A class that is its
// own ancestor is not shown again below itself; a tree has at most MaxDepth levels (the root
// is level 1) and ItemLimit() items (MaxItems unless set): what lies beyond is not shown and
// the run is marked cut.
// A folder without objects is not asked CacheSymbolFile.

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "host/core/UString.h"
#include "host/diagrammingreuso/ApplicationRegistry.h"
#include "host/navigator/ReuseNavigator.h"
#include "host/objectmodel/OM.h"

namespace Vantor::Reference {

// One item of the navigator's tree as the navigator showed it.
struct NavigatorItem {
    enum class Kind { Folder, Object, File };

    Kind kind = Kind::Folder;
    // Class id, symbol id, or directory or file path: the text the application was asked
    // about, whose bytes its answers' records share.
    UString id;
    std::string name;  // the name the navigator shows (GetSymbolName for objects)
    bool hidden = false;
    // The predicate that hid the item ("IsFolderFilterOut", "IsICOFilterOut",
    // "CheckReuseMemberViewItem", "IsFileFilterOut"); empty for a shown item.
    std::string decidedBy;
    int level = 0;                        // a folder's level output of IsFolderFilterOut
    bool hasRelationship = false;         // a folder's relationship output of IsFolderFilterOut
    std::vector<NavigatorItem> children;  // in the navigator's order
};

// Where a tree stopped short, if it did: at the item limit, at MaxDepth, or both.
struct TreeCut {
    bool items = false;
    bool depth = false;

    bool Any() const { return items || depth; }
};

// One filter run: the classification root it was asked for and the tree it showed.
struct FilterRun {
    std::string rootClassId;
    bool includeContent = true;  // false: only the root folder was asked
    bool redraw = true;
    bool cut = false;  // the tree reached MaxDepth or the item limit
    TreeCut cutAt;     // which of them
    NavigatorItem root;
};

// What the navigator asks of a native library's files while it shows it: Every question
// (names and filters, as the navigator does), or only those that tell which items a symbol
// archive stands for (ArchiveItems): IsFileFilterOut and GetSymbolIdsOfEquipments of each
// archive. With ArchiveItems no item is named by the application (an object has its own name
// from its id) nor asked IsICOFilterOut, and a part file is listed unasked, alone.
enum class NativeQuestions { Every, ArchiveItems };

// What an application asked the navigator to open.
struct Expansion {
    bool classification = true;  // REUSONAV_ExpandClassificationLibrary, else the native one
    std::string rootClassId, classId, objectId;  // classification
    std::string libraryDir, file;                // native
    bool select = false;
    int mode = 0;
};

class Navigator {
public:
    static constexpr int MaxDepth = 100;
    // The item limit of a navigator on screen, which the host starts with.
    static constexpr int MaxItems = 100000;
    static constexpr std::size_t NoItemLimit = std::numeric_limits<std::size_t>::max();

    // REUSONAV_set_filter_to_classification_node's answers when it filtered nothing.
    static constexpr int NoNavigatorResult = 1;
    static constexpr int UnknownNodeResult = 2;
    static constexpr int NoApplicationResult = 3;

    // The navigator while it is shown, null while it is hidden.
    static ToolingUI::REUSONAVNav* Current();
    // Hiding the navigator makes a host that shows none; the navigator keeps its flag.
    static void SetShown(bool shown);

    static bool RunFilterFlag();
    static void SetRunFilterFlag(bool flag);

    // Application ids passed to REUSONAV_on_application_change, in order.
    static void RecordApplicationChange(int applicationId);
    static const std::vector<int>& ApplicationChanges();

    // How often the specification rules were registered.
    static void RecordRulesRegistration();
    static int RulesRegistrations();

    // The registry whose entry for the host's current application name the navigator asks
    // while it fills its tree; null (the start) asks nobody and shows nothing.
    static void SetApplicationRegistry(const DiagrammingReuso::ApplicationRegistry* registry);
    // Whether the navigator shows the classification (shown from the start): with it,
    // REUSONAV_get_classification_root_node gives a node for a root class the managed
    // server has.
    static void SetClassificationShown(bool shown);
    // The most items a tree holds, folders, objects and files together (at least 1, the
    // root): MaxItems from the start and after Reset; NoItemLimit holds every item, as a
    // report of the whole library needs.
    static void SetItemLimit(std::size_t limit);
    static std::size_t ItemLimit();
    // Every filter run, in order.
    static const std::vector<FilterRun>& FilterRuns();
    // Shows a native library folder as the navigator does: the folder's tree with every
    // file named (GetSymbolName with no object and the path) and asked IsFileFilterOut. A
    // shown file for which GetSymbolIdsOfEquipments gives several distinct objects (an
    // equipment file) is also asked IsICOFilterOut, and its objects follow it as Object
    // items, each named and asked IsICOFilterOut. A folder's directories come first, then
    // its files, each in bytewise order of their names; links to directories are not
    // followed, and MaxDepth and the item limit bound the tree; cut, when given, tells
    // whether they cut it. questions can ask less than the navigator does (NativeQuestions).
    static NavigatorItem ShowNativeLibrary(const std::string& directory, TreeCut* cut = nullptr,
                                           NativeQuestions questions = NativeQuestions::Every);
    // What applications asked to open, in order.
    static void RecordExpansion(Expansion expansion);
    static const std::vector<Expansion>& Expansions();
    // Class ids passed to REUSO_refresh_classification_node, in order.
    static void RecordRefreshedNode(const std::string& classId);
    static const std::vector<std::string>& RefreshedNodes();

    // The routing side's specification node: there once the rules are registered and the
    // navigator is shown. Its member view item is of class
    // RoutingUI::ReuseSpecMemberViewItemClassId unless set here (a class unrelated to it
    // makes an item that is no member view item).
    static void SetMemberViewItemClass(OM::ClassId classId);
    // The member view item's object-model title; empty until retitled.
    static std::string MemberViewItemTitle();
    // The text the tree shows for the member view item (SetItemText); empty until set.
    static std::string MemberViewItemTreeText();
    // How often the member view item was logged (OM__log) as about to change.
    static int MemberViewItemLogs();

    // Back to the start: shown, flag off, nothing recorded, no registry, classification
    // shown, the member view item of its own class and untitled, the item limit MaxItems.
    static void Reset();
};

}  // namespace Vantor::Reference

#pragma once
// Why the navigator hid an item, as a person reads it.
//
// The navigator records only which predicate hid an item, and the predicates answer
// yes or no. A library administrator needs to know which rule of the library hid it
// and what to change, so this unit looks at the library's state the predicate looked
// at (the configuration's class lists, the authoring type, the routing side's current
// specification, equipment files, symbol types, tee directories) and names the rule.
// It only explains a decision already made; it never decides whether an item shows.

#include <string>

#include "schematicreuso/no/ind/SchematicReuso_ApplicationConfiguration.h"

namespace Vantor::Reference {
struct NavigatorItem;
}

namespace Vantor::SchematicReuso {
class SchematicApp;
}

namespace ReusoInspect {

struct FilterReason {
    std::string code;  // "class-rule", "not-in-specification-tree", ...
    std::string text;  // a sentence part that reads after "hidden: "
};

class FilterReasons {
public:
    // Asks app, which must outlive this object; takes its configuration and authoring
    // type as they are now.
    explicit FilterReasons(Vantor::SchematicReuso::SchematicApp& app);

    // The reason for a hidden item (item.decidedBy names the predicate that hid it).
    // Codes by predicate:
    //   IsFolderFilterOut         class-rule, not-in-specification-tree
    //   IsICOFilterOut            equipment-file-outside-designer,
    //                             equipment-object-inside-designer, no-row-for-object
    //   CheckReuseMemberViewItem  not-member-view-type
    //   IsFileFilterOut           not-member-view-type, inside-tee-directory
    // Any other predicate gives "other".
    FilterReason Explain(const Vantor::Reference::NavigatorItem& item) const;

private:
    FilterReason Folder(const std::string& classId) const;
    FilterReason Object(const std::string& symbolId) const;
    FilterReason File(const std::string& file) const;
    FilterReason NotMemberViewType(const std::string& symbolId) const;
    // The class rule's reason when the authoring type's class rule alone hides the
    // class; empty code otherwise.
    FilterReason ClassRule(const std::string& classId) const;
    bool OutsidePipeStockClasses(const std::string& classId) const;
    std::string RowlessNode(const std::string& objectName) const;

    Vantor::SchematicReuso::SchematicApp& app;
    const Vantor::SchematicReuso::ApplicationConfiguration configuration;
    const int authoringType;
};

}  // namespace ReusoInspect

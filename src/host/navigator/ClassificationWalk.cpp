// The classification walk reads the server anew for every folder and copies what it needs
// before it asks the application, so a predicate that reaches back into the host never
// leaves the walk holding a record of a model that changed under it.

#include "host/navigator/ClassificationWalk.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/managedserver/CurrentServer.h"
#include "host/navigator/TreeBounds.h"

namespace Vantor::Reference::NavigatorModel {

namespace {

using DiagrammingReuso::IApplication;
using ObjectPtr = IApplication::ObjectPtr;

struct FolderContent {
    std::vector<ObjectPtr> objects;
    std::vector<UString> pathIds;  // per object
    std::vector<UString> childClassIds;
};

FolderContent ContentOf(const UString& classId) {
    FolderContent content;
    const Server::ServerModel& model = Server::Visible();
    const Server::ClassRecord* record = model.classes.Find(classId);
    if (record == nullptr) {
        return content;
    }
    for (const std::size_t position : record->objects) {
        const Server::ObjectRecord& object = model.objects.All()[position];
        content.objects.push_back(object.Object());
        content.pathIds.push_back(model.ItemRevPathId(object));
    }
    content.childClassIds = record->children;
    return content;
}

class Walk {
public:
    explicit Walk(IApplication& application) : application(application) {}

    ClassificationTree Run(const UString& rootClassId, bool includeContent) {
        ClassificationTree tree;
        tree.root = AskFolder(rootClassId);
        if (!tree.root.hidden && includeContent) {
            Fill(tree.root, rootClassId, 1);
        }
        tree.cut = bounds.cut;
        return tree;
    }

private:
    NavigatorItem AskFolder(const UString& classId) {
        NavigatorItem folder;
        folder.kind = NavigatorItem::Kind::Folder;
        folder.id = classId;
        folder.name = classId.utf8();
        folder.hidden =
            application.IsFolderFilterOut(classId, &folder.level, &folder.hasRelationship);
        if (folder.hidden) {
            folder.decidedBy = "IsFolderFilterOut";
        }
        return folder;
    }

    NavigatorItem AskObject(const ObjectPtr& object, const UString& pathId) {
        NavigatorItem item;
        item.kind = NavigatorItem::Kind::Object;
        const UString symbolId = application.GetSymbolId(object);
        item.id = symbolId;
        item.name = application.GetSymbolName(symbolId, object, pathId).utf8();
        ObjectPtr proxy;
        if (application.IsICOFilterOut(symbolId)) {
            item.hidden = true;
            item.decidedBy = "IsICOFilterOut";
        } else if (!application.CheckReuseMemberViewItem(object, proxy)) {
            item.hidden = true;
            item.decidedBy = "CheckReuseMemberViewItem";
        }
        return item;
    }

    // Fills a shown folder at depth (the root is 1): its objects, then its child classes.
    // The recursion is bounded by MaxDepth.
    void Fill(NavigatorItem& folder, const UString& classId, int depth) {
        const FolderContent content = ContentOf(classId);
        if (!content.objects.empty()) {
            application.CacheSymbolFile(content.objects);
        }
        for (std::size_t i = 0; i < content.objects.size(); ++i) {
            if (!bounds.Room()) {
                return;
            }
            folder.children.push_back(AskObject(content.objects[i], content.pathIds[i]));
        }
        path.push_back(classId);
        for (const UString& childId : content.childClassIds) {
            if (std::find(path.begin(), path.end(), childId) != path.end()) {
                continue;  // a class below itself
            }
            if (depth >= Navigator::MaxDepth) {
                bounds.cut.depth = true;
                break;
            }
            if (!bounds.Room()) {
                break;
            }
            NavigatorItem child = AskFolder(childId);
            if (!child.hidden) {
                Fill(child, childId, depth + 1);
            }
            folder.children.push_back(std::move(child));
        }
        path.pop_back();
    }

    IApplication& application;
    std::vector<UString> path;  // the classes from the root down to the folder being filled
    TreeBounds bounds;
};

}  // namespace

ClassificationTree WalkClassification(IApplication& application, const std::string& rootClassId,
                                      bool includeContent) {
    Walk walk(application);
    return walk.Run(UString(rootClassId), includeContent);
}

}  // namespace Vantor::Reference::NavigatorModel

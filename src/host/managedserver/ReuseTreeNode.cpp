/*
 * Builds and searches a tree whose children are listed twice in the same order: ownedChildren
 * keeps them alive, children holds the plain pointers that the routing interface returns. Find
 * makes its id index on the node it is called on, so a first search writes to a node even though
 * it is const. The interface's overrides count a host call before they answer; Find does not.
 */
#include "host/managedserver/ReuseTreeNode.h"

#include "host/managedserver/CurrentServer.h"
#include "host/reference/HostCalls.h"

namespace Vantor::Reference::Server {

void ReuseTreeNode::AddRow(const UString& objectName, Routing::ReuseRow row) {
    rows.emplace(objectName, std::move(row));
}

void ReuseTreeNode::AddChild(std::unique_ptr<ReuseTreeNode> child) {
    children.push_back(child.get());
    ownedChildren.push_back(std::move(child));
    // Drops this node's index only. An ancestor that has already been searched keeps its own and
    // would not find the new child, which is why subtrees are completed before they are attached.
    subtree.reset();
}

void ReuseTreeNode::AddToIndex(Index& index) const {
    index.try_emplace(id, this);
    for (const auto& child : ownedChildren) {
        child->AddToIndex(index);
    }
}

const ReuseTreeNode* ReuseTreeNode::Find(const UString& nodeId) const {
    if (subtree == nullptr) {
        auto index = std::make_unique<Index>();
        AddToIndex(*index);
        subtree = std::move(index);
    }
    const auto found = subtree->find(nodeId);
    return found == subtree->end() ? nullptr : found->second;
}

Routing::ReuseNode* ReuseTreeNode::FindNode(const UString& nodeId) const {
    HostCalls::Count<"ReuseNode::FindNode">();
    // Nodes are handed out as the mutable interface the routing side declares.
    return const_cast<ReuseTreeNode*>(Find(nodeId));
}

int ReuseTreeNode::GetMemberCount() const {
    HostCalls::Count<"ReuseNode::GetMemberCount">();
    return static_cast<int>(members.size());
}

SharedPtr<Classification::IClassificationObject> ReuseTreeNode::GetMember(int index) const {
    HostCalls::Count<"ReuseNode::GetMember">();
    // A negative index is ruled out first, as the cast would turn it into a huge one.
    if (index < 0 || static_cast<std::size_t>(index) >= members.size()) {
        return nullptr;
    }
    const Member& member = members[static_cast<std::size_t>(index)];
    return Current().FindObject(member.classId, member.objectId);
}

bool ReuseTreeNode::HasChildren() const {
    HostCalls::Count<"ReuseNode::HasChildren">();
    return !children.empty();
}

const std::vector<Routing::ReuseNode*>& ReuseTreeNode::GetChildren() const {
    HostCalls::Count<"ReuseNode::GetChildren">();
    return children;
}

const Routing::ReuseRow* ReuseTreeNode::FindRow(const UString& objectName) const {
    HostCalls::Count<"ReuseNode::FindRow">();
    const auto found = rows.find(objectName);
    return found == rows.end() ? nullptr : &found->second;
}

}  // namespace Vantor::Reference::Server

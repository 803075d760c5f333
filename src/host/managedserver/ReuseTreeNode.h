#pragma once
// A node of a specification's reuse-library tree in the managed-server model. The node
// keeps its members as ids and resolves them against the current model on every request,
// so a member the server no longer has comes back null. A node owns its children, and a
// child is added with its subtree complete. Finding a node by id is a hash look-up: the
// first search below a node indexes its subtree, and adding a child drops that index.

#include <memory>
#include <unordered_map>
#include <vector>

#include "host/core/UString.h"
#include "host/routing/ReuseNode.h"

namespace Vantor::Reference::Server {

class ReuseTreeNode final : public Routing::ReuseNode {
public:
    struct Member {
        UString classId;
        UString objectId;
    };

    // A node without members, rows and children; the empty id makes the root of no
    // specification.
    explicit ReuseTreeNode(UString id) : id(std::move(id)) {}

    const UString& Id() const { return id; }
    void AddMember(Member member) { members.push_back(std::move(member)); }
    // Keeps the first row given for an object name.
    void AddRow(const UString& objectName, Routing::ReuseRow row);
    void AddChild(std::unique_ptr<ReuseTreeNode> child);
    // The node of the subtree with this id (the first in preorder when several have it),
    // without counting a host call.
    const ReuseTreeNode* Find(const UString& nodeId) const;

    // The node's parts as they were added (rows by object name, in no order).
    const std::vector<Member>& Members() const { return members; }
    const std::unordered_map<UString, Routing::ReuseRow, UString::Hash>& Rows() const {
        return rows;
    }
    const std::vector<std::unique_ptr<ReuseTreeNode>>& OwnedChildren() const {
        return ownedChildren;
    }

    ReuseNode* FindNode(const UString& nodeId) const override;
    int GetMemberCount() const override;
    SharedPtr<Classification::IClassificationObject> GetMember(int index) const override;
    bool HasChildren() const override;
    const std::vector<ReuseNode*>& GetChildren() const override;
    const Routing::ReuseRow* FindRow(const UString& objectName) const override;

private:
    using Index = std::unordered_map<UString, const ReuseTreeNode*, UString::Hash>;
    // Adds the subtree's nodes in preorder, each id keeping its first node.
    void AddToIndex(Index& index) const;

    UString id;
    std::vector<Member> members;
    std::unordered_map<UString, Routing::ReuseRow, UString::Hash> rows;
    std::vector<std::unique_ptr<ReuseTreeNode>> ownedChildren;
    std::vector<ReuseNode*> children;
    mutable std::unique_ptr<Index> subtree;  // made by the first Find
};

}  // namespace Vantor::Reference::Server

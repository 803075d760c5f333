#pragma once
// A node of the routing side's reuse-library tree for the current pipe specification. Each
// node stands for a library class (its node id is the class id): it holds the classified
// objects the specification allows there (its members), a row of route characteristic
// values per object name, and its child nodes. Nodes belong to the reuse-library database;
// a pointer stays valid until the current specification changes.

#include <map>
#include <vector>

#include "host/classification/IClassificationObject.h"
#include "host/core/SharedPtr.h"
#include "host/core/UString.h"

namespace Vantor::Routing {

// One row of a node: route characteristic name to value, names compared without regard to
// letter case.
using ReuseRow = std::map<UString, UString, UString::BytewiseComparatorNoCase>;

class ReuseNode {
public:
    virtual ~ReuseNode() = default;

    // The node with this node id (exact comparison) in the subtree of this node, the node
    // itself included, or null.
    virtual ReuseNode* FindNode(const UString& nodeId) const = 0;
    // The number of member objects of the node.
    virtual int GetMemberCount() const = 0;
    // The member object at index (0 up to GetMemberCount); null when the server no longer
    // has the object or the index is out of range.
    virtual SharedPtr<Classification::IClassificationObject> GetMember(int index) const = 0;
    // True when the node has child nodes.
    virtual bool HasChildren() const = 0;
    // The child nodes, in the tree's order; callers copy the list before they walk it.
    virtual const std::vector<ReuseNode*>& GetChildren() const = 0;
    // The node's row for an object name (the object id part of a classified symbol id), or
    // null when the node has none for it.
    virtual const ReuseRow* FindRow(const UString& objectName) const = 0;

protected:
    ReuseNode() = default;
    ReuseNode(const ReuseNode&) = default;
    ReuseNode& operator=(const ReuseNode&) = default;
};

}  // namespace Vantor::Routing

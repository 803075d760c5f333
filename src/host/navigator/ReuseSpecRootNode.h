#pragma once
// The routing side's node for pipe specifications in the reuse-library navigator. Below it
// sits the specification member view item, an object of the host's object model whose
// title the navigator shows; applications retitle that item and have the tree show the new
// title. The node and its item belong to the routing side; callers hold the pointers only
// during the call in which they got them.

#include <cstdint>

namespace Vantor::OM {
class Object;
enum class ClassId : int;
}  // namespace Vantor::OM

namespace Vantor::RoutingUI {

// Where an item sits in the navigator's tree: the tree's item and a second word that
// selects a part of the item's row (0, the only value callers use: the item's own text).
struct TreeHandle {
    void* item = nullptr;
    std::uintptr_t part = 0;
};

class ReuseSpecRootNode {
public:
    virtual ~ReuseSpecRootNode() = default;

    // The specification member view item below the node, or null when there is none.
    virtual OM::Object* GetMemberViewItem() const = 0;
    // The tree handle of the member view item, its second word 0.
    virtual TreeHandle GetTreeHandle() const = 0;
    // Has the navigator's tree show a UTF-8 text for the item at the handle; callers pass
    // the handle that GetTreeHandle gave, with its second word 0.
    virtual void SetItemText(TreeHandle handle, const char* text) = 0;

protected:
    ReuseSpecRootNode() = default;
    ReuseSpecRootNode(const ReuseSpecRootNode&) = default;
    ReuseSpecRootNode& operator=(const ReuseSpecRootNode&) = default;
};

// The object-model class of the specification member view item: an item is one when its
// class is this class or a subclass of it.
extern const OM::ClassId ReuseSpecMemberViewItemClassId;

}  // namespace Vantor::RoutingUI

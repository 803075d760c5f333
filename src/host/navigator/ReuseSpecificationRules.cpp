// The routing side's specification rules in the reference navigator: their registration,
// and the one specification node with its member view item, which is there while the rules
// are registered and the navigator is shown.

#include "host/navigator/ReuseSpecificationRules.h"

#include "host/navigator/NavigatorState.h"
#include "host/objectmodel/Utf8String.h"
#include "host/reference/HostCalls.h"
#include "host/reference/Navigator.h"
#include "host/reference/ObjectModel.h"

namespace Vantor::RoutingUI {

const OM::ClassId ReuseSpecMemberViewItemClassId =
    Reference::ObjectModel::ReuseSpecMemberViewItemClass;

namespace {

using Reference::HostCalls;
namespace Model = Reference::NavigatorModel;

// The tree handle of the member view item is the item's own address with part 0; the node
// keeps no state besides the navigator's.
class SpecificationNode final : public ReuseSpecRootNode {
public:
    OM::Object* GetMemberViewItem() const override {
        HostCalls::Count<"ReuseSpecRootNode::GetMemberViewItem">();
        return &Model::State().memberViewItem;
    }

    TreeHandle GetTreeHandle() const override {
        HostCalls::Count<"ReuseSpecRootNode::GetTreeHandle">();
        return TreeHandle{&Model::State().memberViewItem, 0};
    }

    // Another handle, another part of the row or a null text changes nothing.
    void SetItemText(TreeHandle handle, const char* text) override {
        HostCalls::Count<"ReuseSpecRootNode::SetItemText">();
        if (handle.item == &Model::State().memberViewItem && handle.part == 0 && text != nullptr) {
            Model::State().memberViewItemTreeText = text;
        }
    }
};

}  // namespace

// The rules themselves are the routing side's; the reference host records that they were
// made known, as often as that happened.
void ReuseSpecificationRules::RegisterRulesWithREUSONAV() {
    HostCalls::Count<"ReuseSpecificationRules::RegisterRulesWithREUSONAV">();
    Reference::Navigator::RecordRulesRegistration();
}

ReuseSpecRootNode* ReuseSpecificationRules::GetRoutingRootNode() {
    HostCalls::Count<"ReuseSpecificationRules::GetRoutingRootNode">();
    static auto* node = new SpecificationNode();
    const bool shown = Reference::Navigator::RulesRegistrations() > 0 &&
                       Reference::Navigator::Current() != nullptr;
    return shown ? node : nullptr;
}

}  // namespace Vantor::RoutingUI

namespace Vantor::Reference {

void Navigator::SetMemberViewItemClass(OM::ClassId classId) {
    NavigatorModel::State().memberViewItem.classId = classId;
}

std::string Navigator::MemberViewItemTitle() {
    return OM::Strings::Text(NavigatorModel::State().memberViewItem.title);
}

std::string Navigator::MemberViewItemTreeText() {
    return NavigatorModel::State().memberViewItemTreeText;
}

int Navigator::MemberViewItemLogs() {
    return ObjectModel::LogsOf(&NavigatorModel::State().memberViewItem);
}

}  // namespace Vantor::Reference

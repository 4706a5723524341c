#include "business/item/grouparrangement.h"

#include <deque>
#include <stdexcept>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>

#include "business/item/ztbitem.h"
#include "business/project/ztbgroup.h"
#include "business/project/ztbproject.h"
#include "business/project/ztbspec.h"
#include "business/resource/ztbresource.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/messages/messagemanager.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"

namespace {

// Where one class keeps its group links; one row per class that has groups.
struct GroupClassProps {
  int32_t classID;
  uint32_t source;       // Group_Rev of the group: the objects naming it
  uint32_t contents;     // GroupContents
  uint32_t contentsRev;  // GroupContents_Rev of a member
  const wchar_t* text;   // the class's text in the loop message
  int32_t emptyMessage;  // 0: empty groups of the class are not reported
};

constexpr GroupClassProps kGroupClassProps[] = {
    {kZTBResource, 1253, 812, 813, L"資源", kMsgEmptyResourceGroup},
    {kZTBItem, 1115, 814, 815, L"品目", kMsgEmptyItemGroup},
    {kZTBSpec, 4370, 4371, 4372, L"仕様", kMsgEmptySpecGroup},
    {kClassNumberUser, 3765, 3656, 3766, L"ユーザー", 0},
};

const GroupClassProps* PropsOf(CZTBGroup* group) {
  CZTObject* object = group != nullptr ? group->GetObject() : nullptr;
  if (object == nullptr) return nullptr;
  for (const GroupClassProps& props : kGroupClassProps)
    if (props.classID == object->GetClassID()) return &props;
  return nullptr;
}

// The members already added to one group; items and resources keep their
// own kind of set, so both are carried and the class picks its own.
struct SeenMembers {
  std::unordered_set<CZTBGroup*> items;
  std::set<CZTObject*> resources;
};

void AddMember(CZTBGroup* group, CZTBGroup* member, SeenMembers& seen) {
  CZTObject* object = group->GetObject();
  if (CZTBItem* item = ToItem(object)) {
    item->AddGroupMember(member, &seen.items);
    return;
  }
  if (CZTBResource* resource = ToResource(object)) {
    resource->AddGroupMember(dynamic_cast<CZTBResource*>(member), &seen.resources);
    return;
  }
  // Waits for CZTBSpec::AddGroupMember.
  // Waits for CZTUser::AddGroupMember.
  throw std::logic_error("group arrangement: adding a member to a group of class " +
                         std::to_string(object->GetClassID()) + " waits for that class's member routine");
}

void RemoveMemberAt(CZTBGroup* group, int32_t index) {
  CZTObject* object = group->GetObject();
  if (CZTBItem* item = ToItem(object)) {
    item->RemoveGroupMemberAt(index, false);
    return;
  }
  if (CZTBResource* resource = ToResource(object)) {
    resource->RemoveGroupMemberAt(index, false);
    return;
  }
  // Waits for CZTBSpec::RemoveGroupMemberAt.
  // Waits for CZTUser::RemoveGroupMemberAt.
  throw std::logic_error("group arrangement: removing a member from a group of class " +
                         std::to_string(object->GetClassID()) + " waits for that class's member routine");
}

void RemoveAllValues(CZTObject* object, uint32_t id) {
  if (object->GetValueCount(id) > 0) object->RemovePropertyValueAt(id, -1, false);
}

CZTBProject* ProjectOf(CZTObject* object) {
  CZTObject* project = object->GetProjectOf();
  return project != nullptr ? CZTBProject::From(static_cast<CZTProjectBase*>(project)) : nullptr;
}

void RemoveDepthAndLoopReasons(CZTObject* object) {
  object->RemoveInvalidReason(kMsgGroupDepthExceeded);
  object->RemoveInvalidReason(kMsgGroupLoop);
}

template <class T>
void ArrangeChildrenOf(CZTObject* parent, T* (*convert)(CZTObject*)) {
  if (parent == nullptr) return;
  std::vector<CZTBGroup*> objects;
  for (int32_t i = 1, n = parent->GetChildCount(); i <= n; ++i)
    if (T* child = convert(parent->GetChildAt(i))) objects.push_back(child);
  ArrangeGroups(objects);
}

CZTBSpec* ToSpecObject(CZTObject* object) { return dynamic_cast<CZTBSpec*>(object); }

}  // namespace

void ResetGroupContents(CZTBGroup* object) {
  const GroupClassProps* props = PropsOf(object);
  if (props == nullptr) return;
  CZTObject* self = object->GetObject();
  RemoveAllValues(self, props->contents);
  RemoveAllValues(self, props->contentsRev);
  if (!object->IsGroup()) return;
  SeenMembers seen;
  for (int32_t i = 1, n = self->GetValueCount(props->source); i <= n; ++i) {
    CZTValue value;
    if (!self->GetPropertyValue(props->source, value, i) || value.GetType() != kValueTypeObject) continue;
    if (auto* member = dynamic_cast<CZTBGroup*>(value.GetObject())) AddMember(object, member, seen);
  }
}

void FlattenGroupContents(CZTBGroup* group) {
  const GroupClassProps* props = PropsOf(group);
  if (props == nullptr || !group->IsGroup()) return;
  CZTObject* self = group->GetObject();
  std::unordered_set<CZTBGroup*> visited{group};
  SeenMembers seen;
  std::deque<std::pair<CZTBGroup*, int32_t>> stack;
  for (int32_t n = group->GetGroupMemberCount() - 1; n >= 0; --n) {
    stack.emplace_back(group->GetGroupMember(n), 1);
    RemoveMemberAt(group, n);
  }
  while (!stack.empty()) {
    auto [member, depth] = stack.back();
    stack.pop_back();
    if (member == nullptr) continue;
    if (!member->IsGroup()) {
      AddMember(group, member, seen);
      continue;
    }
    if (!visited.insert(member).second) {
      if (member != group) continue;
      if (CZTBProject* project = ProjectOf(self)) {
        const std::wstring text = FormatLangMessage(
            kMsgGroupLoop, {props->text, std::wstring(self->GetCode() != nullptr ? self->GetCode() : L"")});
        project->AddMessage(kMsgGroupLoop, CZTStringPool::Instance().Intern(text.c_str()), nullptr, self,
                            nullptr, false);
      }
      self->AddInvalidReason(kMsgGroupLoop);
      return;
    }
    const int32_t count = member->GetGroupMemberCount();
    if (count <= 0) {
      if (props->emptyMessage != 0)
        if (CZTBProject* project = ProjectOf(self))
          project->GetMessageManager()->AddMessage(props->emptyMessage, nullptr, member->GetObject());
      continue;
    }
    for (int32_t n = count - 1; n >= 0; --n) stack.emplace_back(member->GetGroupMember(n), depth + 1);
  }
  RemoveDepthAndLoopReasons(self);
}

void ArrangeGroups(const std::vector<CZTBGroup*>& objects) {
  for (CZTBGroup* object : objects) ResetGroupContents(object);
  for (CZTBGroup* object : objects) {
    if (PropsOf(object) == nullptr) continue;
    CZTObject* self = object->GetObject();
    if (object->IsGroup())
      FlattenGroupContents(object);
    else
      RemoveDepthAndLoopReasons(self);
    if (self->GetValueCount(kZTBReasonToBeInvalidated) == 0) self->SetInvalidFlag(false);
  }
  for (CZTBGroup* object : objects) {
    const GroupClassProps* props = PropsOf(object);
    if (props == nullptr || !object->IsGroup()) continue;
    CZTObject* self = object->GetObject();
    for (int32_t n = 0, count = object->GetGroupMemberCount(); n < count; ++n)
      if (CZTBGroup* member = object->GetGroupMember(n))
        member->GetObject()->PutPropertyValue(props->contentsRev, CZTValue(self), 0);
  }
}

void ArrangeItemGroups(CZTObject* itemRoot) { ArrangeChildrenOf<CZTBItem>(itemRoot, &ToItem); }

void ArrangeSpecGroups(CZTObject* specContainer) { ArrangeChildrenOf<CZTBSpec>(specContainer, &ToSpecObject); }

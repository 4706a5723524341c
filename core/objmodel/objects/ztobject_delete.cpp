// Deleting objects: cutting the links others hold to them, collecting what
// goes with them, and destroying or queueing the list.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/expr/eval/valueexchange.h"
#include "core/objmodel/objects/linkobject.h"
#include "core/objmodel/objects/objectdeletion.h"
#include "core/objmodel/root/runningcommand.h"
#include "core/objmodel/root/threadmode.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "platform/userinterface.h"

namespace {

// The values of a property through the positional reads, which answer also
// for properties that have no definition yet.
std::vector<CZTValue> ReadValues(const CZTObject& object, uint32_t propertyID) {
  std::vector<CZTValue> values;
  for (int32_t i = 1, n = object.GetValueCount(propertyID); i <= n; ++i) {
    CZTValue value;
    if (object.GetPropertyValue(propertyID, value, i)) values.push_back(value);
  }
  return values;
}

// Properties the unlinking never treats as links: the tree's back pointer,
// the fixed fields and the integrated-master references.
constexpr uint32_t kNotUnlinked[] = {
    kZTOObject_Parent,        kZTOObject_ObjectID,    kZTOObject_Code,
    kZTOObject_ClassDef,      kZTOObject_InvalidFlag, kZTOObject_StatusFlag,
    kOwnedObjectID,           kZTOObject_StatusFlagExt, kObject_SystemObject,
    kIMaster_FinalItem,       kIMaster_Proc,          kIMaster_Item,
    kIMaster_Resource,        kIMaster_ItemOrResource,
};

// Reverse ids whose back links a special object (SpecialObject 1) keeps.
constexpr uint32_t kMasterReverseIDs[] = {
    kIMaster_FinalItem, kIMaster_Proc, kIMaster_Item, kIMaster_Resource, kIMaster_ItemOrResource,
    kPurchaseIMaster_CalendarResForAllowedStart, kPurchaseIMaster_Customer,
    kPurchaseIMaster_Supplier, kPurchaseIMaster_FinalItem, kPurchaseIMaster_Resource,
};

template <size_t N>
bool Contains(const uint32_t (&ids)[N], uint32_t id) {
  return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

bool Contains(const std::vector<uint32_t>* ids, uint32_t id) {
  return ids != nullptr && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// The class's owning properties (ClassDef_ObjectOwningPropIDs), in list order.
std::vector<uint32_t> OwningPropertyIDs(const CZTObject& object) {
  std::vector<uint32_t> ids;
  CZTClassDef* classDef = object.GetClassDef();
  if (classDef == nullptr) return ids;
  for (const CZTValue& value : ReadValues(*classDef, kZTOClassDef_ObjectOwningPropIDs)) ids.push_back(static_cast<uint16_t>(value.GetInt4()));
  return ids;
}

CZTObject* DeleteObjectOf(const CZTValue& value) {
  return value.GetType() == kValueTypeObject ? value.GetObject() : nullptr;
}

std::vector<uint32_t> DeletePropertyIDsOf(const CZTObject& object) {
  std::vector<uint32_t> ids;
  const int32_t count = object.GetPropertyCount();
  ids.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) ids.push_back(object.GetPropertyIDAt(i));
  return ids;
}

bool IsTearingDown(const CZTRootObject* root) {
  return root != nullptr && (root->GetEditMode() == kEditMode_DestroyingProject ||
                             root->GetEditMode() == kEditMode_Closing);
}

void SortUniqueDeleted(std::vector<CZTObject*>& objects) {
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

// Everything a destructor takes with it: the object and, transitively, its
// Child and RightPeg values.
void CollectDestroyedWith(CZTObject* object, std::vector<CZTObject*>& out) {
  out.push_back(object);
  for (uint32_t id : {uint32_t{kZTOObject_Child}, uint32_t{kZTOObject_RightPeg}}) {
    for (const CZTValue& value : ReadValues(*object, id))
      if (CZTObject* owned = DeleteObjectOf(value)) CollectDestroyedWith(owned, out);
  }
}

// The progress caption: the running command's display text (its alias
// when it has one), or "Deleting Objects" when no command runs.
std::wstring DeletionCaption() {
  if (CZTObject* command = GetRunningCommand()) {
    const InternedString text = ObjectDisplayText(command, 2);
    return text != nullptr ? std::wstring(text) : std::wstring();
  }
  return L"Deleting Objects";
}

// Progress of a long deletion, shown through the user interface.
class DeletionProgress {
 public:
  explicit DeletionProgress(bool on) : on_(on) {
    if (on_) zt::GetUserInterface()->SetStatusText(DeletionCaption());
  }
  ~DeletionProgress() {
    if (on_ && running_) zt::GetUserInterface()->EndProgress();
  }
  void Begin(const wchar_t* text, size_t total, int32_t every) {
    every_ = every;
    done_ = 0;
    if (!on_) return;
    if (running_) zt::GetUserInterface()->EndProgress();
    zt::GetUserInterface()->BeginProgress(text, static_cast<int32_t>(total));
    running_ = true;
  }
  void Step() {
    ++done_;
    if (on_ && done_ % every_ == 0) zt::GetUserInterface()->StepProgress(done_);
  }

 private:
  bool on_;
  bool running_ = false;
  int32_t every_ = 1000;
  int32_t done_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------
// Unlinking

bool CZTObject::UnlinkForDeletion(bool recursive, const std::vector<uint32_t>* excluded) {
  if (CZTObject* owner = GetOwner()) owner->RemoveFromChildIndex(this);
  CZTRootObject* root = GetRootObject();
  if (IsTearingDown(root)) return true;

  const std::vector<uint32_t> owning = OwningPropertyIDs(*this);
  auto inOwningSet = [&](uint32_t id) {
    return std::find(owning.begin(), owning.end(), id) != owning.end();
  };
  bool special = false;
  {
    CZTValue value;
    if (GetValueCount(kSpecialObject) > 0 && GetPropertyValue(kSpecialObject, value, 0))
      special = value.GetInt4() == 1;
  }

  // The ids first: removing values below changes the store being walked.
  for (uint32_t id : DeletePropertyIDsOf(*this)) {
    if (Contains(kNotUnlinked, id)) continue;
    CZTPropertyDef* def = LookupPropertyDefinition(id);
    if (def == nullptr || def->GetValueType() != kValueTypeObject || def->GetLinkInfo() == nullptr)
      continue;
    const bool owns = def->OwnsObjects();
    uint32_t reverse = kNoPropertyID;
    if (!owns) {
      reverse = def->GetInversePropertyID();
      if (reverse == kNoPropertyID) continue;
    }
    if (GetValueCount(id) <= 0) continue;
    bool retained = inOwningSet(id);
    if (!owns && !retained) {
      CZTPropertyDef* reverseDef = LookupPropertyDefinition(reverse);
      retained = reverseDef != nullptr && reverseDef->OwnsObjects();
    }
    const bool keepBackLinks =
        (special && Contains(kMasterReverseIDs, reverse)) || Contains(excluded, reverse);
    if (!keepBackLinks && (owns || !retained)) {
      const std::vector<CZTValue> values = ReadValues(*this, id);
      for (auto it = values.rbegin(); it != values.rend(); ++it) {
        CZTObject* target = DeleteObjectOf(*it);
        if (target == nullptr) continue;
        if (owns) target->UnlinkForDeletion(false, nullptr);
        else target->RemovePropertyValue(reverse, CZTValue(this), true);
      }
    }
    if (!owns && !retained) RemovePropertyValueAt(id, -1, false);
  }

  if (recursive) {
    std::vector<uint32_t> sorted = owning;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    for (uint32_t id : sorted) {
      const std::vector<CZTValue> values = ReadValues(*this, id);
      for (auto it = values.rbegin(); it != values.rend(); ++it)
        if (CZTObject* target = DeleteObjectOf(*it)) target->UnlinkForDeletion(true, excluded);
    }
  }
  return true;
}

bool CZTObject::UnlinkChildrenForDeletion() {
  std::vector<CZTObject*> children;
  GetChildList(children);
  for (CZTObject* child : children)
    if (child != nullptr) child->UnlinkForDeletion(false, nullptr);
  return true;
}

void CZTObject::CollectDependentObjects(std::vector<CZTObject*>& out) const {
  if (GetClassDef() == nullptr) return;
  for (uint32_t id : OwningPropertyIDs(*this)) {
    if (id == kZTOObject_Child) {
      std::vector<CZTObject*> children;
      GetChildList(children);
      for (CZTObject* child : children)
        if (child != nullptr) out.push_back(child);
      for (CZTObject* child : children)
        if (child != nullptr) child->CollectDependentObjects(out);
      continue;
    }
    for (const CZTValue& value : ReadValues(*this, id)) {
      if (CZTObject* object = DeleteObjectOf(value)) {
        out.push_back(object);
        object->CollectDependentObjects(out);
      }
    }
  }
  for (const CZTValue& value : ReadValues(*this, kZTOObject_LeftPeg))
    if (CZTObject* peg = DeleteObjectOf(value)) out.push_back(peg);
}

// ---------------------------------------------------------------------------
// Pegs

bool UnlinkPeg(CZTObject* peg) {
  auto* link = dynamic_cast<CZTLinkObject*>(peg);
  if (link == nullptr) return false;
  const CZTValue self(peg);
  if (CZTObject* right = link->GetRightInstruction())
    right->RemovePropertyValue(kZTOObject_LeftPeg, self, false);
  if (CZTObject* left = link->GetLeftInstruction())
    left->RemovePropertyValue(kZTOObject_RightPeg, self, false);
  link->SetLeftInstruction(nullptr);
  link->SetRightInstruction(nullptr);
  return true;
}

bool CZTObject::RemovePeg(CZTObject* peg) {
  if (peg == nullptr) return false;
  const bool answer = UnlinkPeg(peg);
  const CZTValue value(peg);
  RemovePropertyValue(kZTOObject_LeftPeg, value, false);
  RemovePropertyValue(kZTOObject_RightPeg, value, false);
  CZTRootObject* root = GetRootObject();
  if (root != nullptr && root->GetEditMode() == kEditMode_CommandRun) {
    peg->SetStatusFlagDirect(kDeleted);
    root->QueueObjectsForDeletion({peg});
  } else {
    delete peg;
  }
  return answer;
}

// ---------------------------------------------------------------------------
// Deleting a list

namespace {

bool DeleteObjectListImpl(const std::vector<CZTObject*>& list, bool showProgress,
                          const std::vector<uint32_t>* excluded, bool mayQueue) {
  // A working copy: the list grows by the link objects and is sorted.
  std::vector<CZTObject*> objects = list;
  objects.erase(std::remove(objects.begin(), objects.end(), nullptr), objects.end());
  if (objects.empty()) return true;
  CZTRootObject* root = GetRootObject();

  if (mayQueue && IsMultiThreadMode()) {
    for (CZTObject* object : objects) {
      if (CZTObject* owner = object->GetOwner()) owner->RemoveFromChildIndex(object);
      object->SetStatusFlagDirect(kDeleted);
      std::vector<CZTObject*> dependents;
      object->CollectDependentObjects(dependents);
      SortUniqueDeleted(dependents);
      for (CZTObject* dependent : dependents) dependent->SetStatusFlagDirect(kDeleted);
    }
    // Without a root there is no queue; the objects stay marked rather than
    // being destroyed under a worker thread.
    if (root != nullptr) root->QueueObjectsForDeletion(objects);
    return true;
  }

  DeletionProgress progress(showProgress && !zt::IsSilentMode() && objects.size() > 10000);

  progress.Begin(L"Expanding", objects.size(), 1000);
  std::vector<CZTObject*> expanded = objects;
  for (CZTObject* object : objects) {
    progress.Step();
    std::vector<CZTObject*> dependents;
    object->CollectDependentObjects(dependents);
    SortUniqueDeleted(dependents);
    expanded.insert(expanded.end(), dependents.begin(), dependents.end());
  }

  progress.Begin(L"Removing links", expanded.size(), 10000);
  for (CZTObject* object : expanded) {
    progress.Step();
    auto* link = dynamic_cast<CZTLinkObject*>(object);
    if (link == nullptr) continue;
    if (CZTObject* left = link->GetLeftInstruction())
      left->RemovePropertyValue(kZTOObject_RightPeg, CZTValue(object), true);
    link->SetLeftInstruction(nullptr);
    objects.push_back(object);
  }
  SortUniqueDeleted(objects);

  progress.Begin(L"Deleting objects", expanded.size(), 1000);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    (*it)->UnlinkForDeletion(false, excluded);
    progress.Step();
  }

  if (mayQueue && root != nullptr && root->GetEditMode() == kEditMode_CommandRun) {
    root->QueueObjectsForDeletion(objects);
    return true;
  }

  // An object whose owner is deleted too goes with its owner; deleting it
  // on its own as well would destroy it twice.
  const std::unordered_set<CZTObject*> listed(objects.begin(), objects.end());
  std::vector<CZTObject*> tops;
  for (CZTObject* object : objects) {
    bool ownerListed = false;
    for (CZTObject* owner = object->GetOwner(); owner != nullptr && !ownerListed;
         owner = owner->GetOwner())
      ownerListed = listed.count(owner) != 0;
    if (!ownerListed) tops.push_back(object);
  }

  // Owners that survive must not keep a pointer to a destroyed child.
  std::unordered_map<CZTObject*, std::unordered_set<CZTObject*>> byParent;
  std::vector<CZTObject*> parents;
  for (CZTObject* object : tops) {
    CZTObject* parent = object->GetParent();
    if (parent == nullptr) continue;
    auto [entry, added] = byParent.try_emplace(parent);
    if (added) parents.push_back(parent);
    entry->second.insert(object);
  }
  for (CZTObject* parent : parents) RemoveChildrenInSet(parent, byParent[parent]);

  // Everything destroyed leaves the id tables, also the children that the
  // class's owning list does not name.
  std::vector<CZTObject*> unregistered = expanded;
  for (CZTObject* object : tops) CollectDestroyedWith(object, unregistered);
  SortUniqueDeleted(unregistered);
  if (root != nullptr) {
    root->UnregisterObjects(unregistered);
    root->SetBeingDestroyed(true);
  }
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) delete *it;
  if (root != nullptr) root->SetBeingDestroyed(false);
  return true;
}

}  // namespace

bool DeleteObjectList(const std::vector<CZTObject*>& list, bool showProgress,
                      const std::vector<uint32_t>* excluded) {
  return DeleteObjectListImpl(list, showProgress, excluded, true);
}

bool DeleteObjectListNow(const std::vector<CZTObject*>& list, bool showProgress,
                         const std::vector<uint32_t>* excluded) {
  return DeleteObjectListImpl(list, showProgress, excluded, false);
}

// ---------------------------------------------------------------------------
// List routines of the deletion

bool RemoveChildrenInSet(CZTObject* parent, const std::unordered_set<CZTObject*>& members) {
  if (parent == nullptr) return false;
  if (members.size() < 1000) {
    for (CZTObject* member : members)
      if (member != nullptr) member->RemoveParentLink(true, parent);
    return true;
  }
  std::vector<CZTObject*> children;
  parent->GetChildList(children);
  parent->RemovePropertyValueAt(kZTOObject_Child, -1, false);
  const CZTValue parentValue(parent);
  for (CZTObject* child : children) {
    if (child == nullptr) continue;
    if (members.count(child) != 0) {
      child->RemovePropertyValue(kZTOObject_Parent, parentValue, false);
      continue;
    }
    parent->PutPropertyValue(kZTOObject_Child, CZTValue(child), 0);
    if (child->GetValueCount(kZTOObject_Parent) > 0)
      child->ModifyPropertyValue(kZTOObject_Parent, parentValue, 1);
    else
      child->PutPropertyValue(kZTOObject_Parent, parentValue, 0);
  }
  return true;
}

void RemoveObjectsFromProperty(CZTObject* object, uint32_t propertyID,
                               const std::vector<CZTObject*>& objects) {
  if (object == nullptr || objects.empty()) return;
  const int32_t count = object->GetValueCount(propertyID);
  if (count <= 0) return;
  if (count < 50) {
    for (CZTObject* listed : objects) object->RemovePropertyValue(propertyID, CZTValue(listed), false);
    return;
  }
  const std::unordered_set<CZTObject*> set(objects.begin(), objects.end());
  const std::vector<CZTValue> values = ReadValues(*object, propertyID);
  std::vector<CZTValue> kept;
  for (const CZTValue& value : values)
    if (set.count(DeleteObjectOf(value)) == 0) kept.push_back(CZTValue(DeleteObjectOf(value)));
  object->RemovePropertyValueAt(propertyID, -1, false);
  if (!kept.empty()) object->PutPropertyValueList(propertyID, kept, 0);
}

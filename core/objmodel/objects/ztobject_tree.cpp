// CZTObject: ownership tree, codes, child index and marks.
#include <algorithm>
#include <new>
#include <stdexcept>

#include "core/objmodel/objects/ztchildindex.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"

namespace {

CZTObject* ObjectOfCell(const CZTValue* cell) {
  return (cell != nullptr && cell->GetType() == kValueTypeObject) ? cell->GetObject() : nullptr;
}

void SortUnique(std::vector<CZTObject*>& objects) {
  std::sort(objects.begin(), objects.end());
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

bool IsProjectClass(const CZTObject* object) {
  return object->GetClassNumber() == kZTBProject || object->GetClassID() == kZTBProject;
}

}  // namespace

// ---------------------------------------------------------------------------
// Navigation

const ValueEntry* CZTObject::ChildEntry() const {
  // Parent (0) and Child (1) sit at the start of the store.
  for (size_t i = 0; i < m_valueStore.size() && i < 2; ++i)
    if (m_valueStore[i].GetPropertyID() == kZTOObject_Child) return &m_valueStore[i];
  return nullptr;
}

ValueEntry* CZTObject::ChildEntry() {
  return const_cast<ValueEntry*>(static_cast<const CZTObject*>(this)->ChildEntry());
}

CZTObject* CZTObject::GetParent() const {
  if (m_valueStore.empty()) return nullptr;
  const ValueEntry& first = m_valueStore.front();
  if (first.GetPropertyID() != kZTOObject_Parent || first.HoldsList()) return nullptr;
  return ObjectOfCell(first.GetSingleValue());
}

CZTObject* CZTObject::GetOwner() const { return GetParent(); }

int32_t CZTObject::GetChildCount() const {
  const ValueEntry* entry = ChildEntry();
  return entry ? static_cast<int32_t>(entry->GetValueCount()) : 0;
}

CZTObject* CZTObject::GetChildAt(int32_t position) const {
  const ValueEntry* entry = ChildEntry();
  if (entry == nullptr || position < 0) return nullptr;
  const int32_t count = static_cast<int32_t>(entry->GetValueCount());
  if (count == 0 || position > count) return nullptr;
  return ObjectOfCell(entry->GetValueAt(position));
}

void CZTObject::GetChildList(std::vector<CZTObject*>& children) const {
  children.clear();
  const ValueEntry* entry = ChildEntry();
  if (entry == nullptr) return;
  const int32_t count = static_cast<int32_t>(entry->GetValueCount());
  try {
    children.reserve(static_cast<size_t>(count));
    for (int32_t i = 1; i <= count; ++i) children.push_back(ObjectOfCell(entry->GetValueAt(i)));
  } catch (const std::bad_alloc&) {
    children.clear();
    throw std::runtime_error("GetChildList");
  }
}

int32_t CZTObject::GetChildRange(CZTValue* const*& begin, CZTValue* const*& end) {
  static const ZTValueList kEmpty;
  begin = end = kEmpty.data();
  ValueEntry* entry = ChildEntry();
  if (entry == nullptr || !entry->HasValues()) return 0;
  if (entry->IsSortedList()) return -1;
  if (!entry->HoldsList()) entry->MakeList();
  ZTValueList* list = entry->GetList();
  begin = list->data();
  end = list->data() + list->size();
  return static_cast<int32_t>(list->size());
}

int32_t CZTObject::GetChildRangeReversed(CZTValue* const*& end, CZTValue* const*& begin) {
  return GetChildRange(begin, end);
}

int32_t CZTObject::GetIndexInParent() const {
  CZTObject* owner = GetOwner();
  if (owner == nullptr) return kNotInParent;
  const int32_t count = owner->GetChildCount();
  for (int32_t i = 1; i <= count; ++i)
    if (owner->GetChildAt(i) == this) return i;
  return kNotInParent;
}

void CZTObject::CollectDescendants(std::vector<CZTObject*>& out) const {
  std::vector<CZTObject*> children;
  GetChildList(children);
  for (CZTObject* child : children) {
    if (child == nullptr) continue;
    out.push_back(child);
    child->CollectDescendants(out);
  }
}

namespace {
void CollectLeaves(CZTObject* object, std::vector<CZTObject*>& out, bool worksOnly) {
  std::vector<CZTObject*> children;
  object->GetChildList(children);
  if (children.empty()) {
    if (!worksOnly || object->GetClassNumber() == kZTBWork) out.push_back(object);
    return;
  }
  for (CZTObject* child : children)
    if (child != nullptr) CollectLeaves(child, out, worksOnly);
}
}  // namespace

void CZTObject::GetLeafChildren(std::vector<CZTObject*>& out, bool sort) {
  try {
    CollectLeaves(this, out, false);
  } catch (const std::bad_alloc&) {
    throw std::runtime_error("GetLeafChildren");
  }
  if (sort) SortUnique(out);
}

void CZTObject::CollectLeafWorks(std::vector<CZTObject*>& out, bool sort) {
  CollectLeaves(this, out, true);
  if (sort) SortUnique(out);
}

CZTObject* CZTObject::FindProjectAncestor() const {
  for (CZTObject* object = GetOwner(); object != nullptr; object = object->GetOwner())
    if (object->GetClassNumber() == kZTBProject) return object;
  return nullptr;
}

CZTObject* CZTObject::GetProjectOf() {
  for (CZTObject* object = this; object != nullptr; object = object->GetOwner())
    if (IsProjectClass(object)) return object;
  return nullptr;
}

// ---------------------------------------------------------------------------
// Building and moving

CZTObject* CZTObject::CreateChildOfClass(const wchar_t* code, int32_t position, int32_t classNumber,
                                         bool assignID, bool registerID) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  CZTObject* child = root->CreateObject(code, classNumber, assignID, registerID);
  if (child == nullptr) return nullptr;
  PutPropertyValue(kZTOObject_Child, CZTValue(child), position);
  child->PutPropertyValue(kZTOObject_Parent, CZTValue(this), 0);
  return child;
}

CZTObject* CZTObject::CreateChildOfClassInterned(InternedString code, int32_t position, int32_t classNumber,
                                                 bool assignID, bool registerID) {
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return nullptr;
  CZTObject* child = root->CreateObjectWithSymbol(code, classNumber, assignID, registerID);
  if (child == nullptr) return nullptr;
  PutPropertyValue(kZTOObject_Child, CZTValue(child), position);
  child->PutPropertyValue(kZTOObject_Parent, CZTValue(this), 0);
  return child;
}

CZTObject* CZTObject::CreateChild(const wchar_t* code) {
  return CreateChildOfClass(code, 0, kZTOObject, true, true);
}

bool CZTObject::AddChild(CZTObject* child, int32_t position, bool replaceParent) {
  if (child == nullptr) return true;
  PutPropertyValue(kZTOObject_Child, CZTValue(child), position);
  if (replaceParent && child->GetValueCount(kZTOObject_Parent) > 0)
    child->ModifyPropertyValue(kZTOObject_Parent, CZTValue(this), 1);
  else
    child->PutPropertyValue(kZTOObject_Parent, CZTValue(this), 0);
  return true;
}

void CZTObject::LinkChild(CZTObject* parent, CZTObject* child) {
  if (parent == nullptr || child == nullptr) return;
  parent->AddChild(child, 0, true);
}

bool CZTObject::AddChildList(const std::vector<CZTObject*>& children, bool setParentUnchecked) {
  if (children.empty()) return true;
  ValueEntry* entry = CreateEntryAt(kZTOObject_Child);
  if (entry == nullptr) return false;
  const int32_t existing = static_cast<int32_t>(entry->GetValueCount());
  entry->Reserve(existing + static_cast<int32_t>(children.size()), false);
  ZTValueList* list = entry->GetList();
  CZTChildIndex* index = GetChildIndex();
  for (CZTObject* child : children) {
    if (child == nullptr) continue;  // a null would break every walk of the list
    CZTValue* cell = NewValueCell();
    CZTValue::CloneFrom(*cell, CZTValue(child), entry->IsById());
    if (entry->IsSortedList()) {
      auto at = std::upper_bound(list->begin(), list->end(), cell,
                                 [](const CZTValue* a, const CZTValue* b) { return LessByObjectId(*a, *b); });
      list->insert(at, cell);
    } else {
      list->push_back(cell);
    }
    if (index) index->AddChild(child);
  }
  for (CZTObject* child : children) {
    if (child == nullptr) continue;
    if (setParentUnchecked || child->GetValueCount(kZTOObject_Parent) == 0) {
      child->PutPropertyValue(kZTOObject_Parent, CZTValue(this), 0);
    } else if (child->GetParent() != this) {
      child->ModifyPropertyValue(kZTOObject_Parent, CZTValue(this), 1);
    }
  }
  return true;
}

void CZTObject::SetParent(CZTObject* newOwner, int32_t position) {
  if (CZTObject* owner = GetOwner()) {
    RemovePropertyValue(kZTOObject_Parent, CZTValue(owner), false);
    owner->RemovePropertyValue(kZTOObject_Child, CZTValue(this), false);
  }
  if (newOwner != nullptr) {
    PutPropertyValue(kZTOObject_Parent, CZTValue(newOwner), 0);
    newOwner->PutPropertyValue(kZTOObject_Child, CZTValue(this), position);
  }
}

bool CZTObject::RemoveParentLink(bool alsoFromOwner, CZTObject* owner) {
  if (owner == nullptr) owner = GetParent();
  if (owner == nullptr) return false;
  RemovePropertyValue(kZTOObject_Parent, CZTValue(owner), false);
  if (alsoFromOwner) return owner->RemovePropertyValue(kZTOObject_Child, CZTValue(this), true);
  return true;
}

bool CZTObject::DetachFromOwner() {
  CZTObject* owner = GetOwner();
  if (owner == nullptr) return true;
  RemovePropertyValue(kZTOObject_Parent, CZTValue(owner), false);
  owner->RemovePropertyValue(kZTOObject_Child, CZTValue(this), true);
  return true;
}

// ---------------------------------------------------------------------------
// Finding children

CZTObject* CZTObject::FindChild(const wchar_t* code, bool alsoDisplay) const {
  return FindChildByCode(CZTStringPool::Instance().Intern(code), alsoDisplay);
}

CZTObject* CZTObject::FindChildByCode(InternedString code, bool alsoDisplay) const {
  if (GetChildIndex() != nullptr) {
    if (CZTObject* found = FindChildInIndex(code)) return found;
    return alsoDisplay ? ScanChildrenForCode(code, true) : nullptr;
  }
  return ScanChildrenForCode(code, alsoDisplay);
}

CZTObject* CZTObject::ScanChildrenForCode(InternedString code, bool alsoDisplay) const {
  const ValueEntry* entry = ChildEntry();
  if (entry == nullptr || !entry->HasValues()) return nullptr;
  if (!entry->HoldsList()) {
    CZTObject* child = ObjectOfCell(entry->GetSingleValue());
    return (child != nullptr && child->GetCode() == code) ? child : nullptr;
  }
  for (const CZTValue* cell : *entry->GetList()) {
    CZTObject* child = ObjectOfCell(cell);
    if (child == nullptr) continue;
    if (child->GetCode() == code) return child;
    if (alsoDisplay && child->GetDisplayCode(true) == code) return child;
  }
  return nullptr;
}

CZTObject* CZTObject::FindChildInIndex(InternedString key) const {
  CZTChildIndex* index = GetChildIndex();
  if (index == nullptr || key == nullptr) return nullptr;
  auto range = index->FindRange(key);
  return range.first != range.second ? range.first->second : nullptr;
}

CZTObject* CZTObject::FindChildOfClass(int32_t classNumber) const {
  const int32_t count = GetChildCount();
  for (int32_t i = 1; i <= count; ++i) {
    CZTObject* child = GetChildAt(i);
    if (child != nullptr && child->GetClassDef() != nullptr && child->GetClassNumber() == classNumber)
      return child;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Codes

void CZTObject::SetCode(const wchar_t* text) { SetInternedCode(CZTStringPool::Instance().Intern(text)); }

void CZTObject::SetInternedCode(InternedString code) {
  if (code == nullptr || code[0] == L'\0') code = CZTStringPool::Empty();
  // Any owner with an index is kept in step: a stale key would hide the
  // child under its new code.
  if (CZTObject* owner = GetOwner()) owner->RekeyChildInIndex(this, m_code, code);
  m_code = code;
}

InternedString CZTObject::GetDisplayCode(bool fallBackToCode) const {
  CZTValue value;
  if (GetPropertyValue(kDisplayString, value, 1) && value.GetType() == kValueTypeSymbol && value.GetSymbol())
    return value.GetSymbol();
  return fallBackToCode ? m_code : CZTStringPool::Empty();
}

bool CZTObject::SetDisplayCode(InternedString text) {
  if (text == nullptr || text == CZTStringPool::Empty() || text[0] == L'\0')
    return RemovePropertyValueAt(kDisplayString, -1, false);
  const CZTValue value(text);
  return GetValueCount(kDisplayString) == 0 ? PutPropertyValue(kDisplayString, value, 1)
                                            : ModifyPropertyValue(kDisplayString, value, 1);
}

// ---------------------------------------------------------------------------
// Child index

CZTChildIndex* CZTObject::GetChildIndex() const {
  const ValueEntry* entry = FindValueEntryConst(kObject_ChildIndex);
  if (entry == nullptr || !entry->HasValues() || entry->GetValueCount() == 0) return nullptr;
  return dynamic_cast<CZTChildIndex*>(ObjectOfCell(entry->GetValueAt(1)));
}

bool CZTObject::HasChildIndex() const {
  CZTValue value;
  return GetPropertyValue(kObject_ChildIndex, value, 1);
}

bool CZTObject::CreateChildIndex() {
  RemoveChildIndex();
  CZTRootObject* root = GetRootObject();
  if (root == nullptr) return false;
  CZTObject* created = root->CreateObject(L"ObjectIndex", kClassNumberChildIndex, true, true);
  CZTChildIndex* index = dynamic_cast<CZTChildIndex*>(created);
  if (index == nullptr) {
    delete created;  // not ours to keep: nothing else refers to it
    return false;
  }
  const CZTValue value(static_cast<CZTObject*>(index));
  const bool stored = GetValueCount(kObject_ChildIndex) == 0 ? PutPropertyValue(kObject_ChildIndex, value, 1)
                                                              : ModifyPropertyValue(kObject_ChildIndex, value, 1);
  if (!stored) {
    delete index;
    return false;
  }
  return index->Build(this, CZTChildIndex::kKeyByCode);
}

bool CZTObject::RemoveChildIndex() {
  CZTChildIndex* index = GetChildIndex();
  if (index == nullptr) {
    // A value that is not an index is dropped without deleting anything.
    if (ValueEntry* entry = FindValueEntry(kObject_ChildIndex)) entry->ClearValues(false);
    return true;
  }
  if (ValueEntry* entry = FindValueEntry(kObject_ChildIndex)) entry->ClearValues(false);
  CZTRootObject* root = GetRootObject();
  const bool unregistered = root != nullptr && root->GetActiveProject() != nullptr &&
                            root->UnregisterObjectID(index);
  // The index is referenced by its owner alone; keeping it would only leak it.
  delete index;
  return unregistered;
}

void CZTObject::RemoveFromChildIndex(CZTObject* child) {
  if (CZTChildIndex* index = GetChildIndex()) index->RemoveChild(child);
}

void CZTObject::RekeyChildInIndex(CZTObject* child, InternedString oldKey, InternedString newKey) {
  CZTChildIndex* index = GetChildIndex();
  if (index == nullptr || child == nullptr || oldKey == newKey) return;
  if (index->RemoveUnderKey(child, oldKey)) index->AddUnderKey(child, newKey);
}

// ---------------------------------------------------------------------------
// Marks

void CZTObject::SetAllMarks(bool on) {
  if (on)
    m_objectFlags |= kObjectFlags_MarkMask;
  else
    m_objectFlags &= static_cast<uint16_t>(~kObjectFlags_MarkMask);
  std::vector<CZTObject*> children;
  GetChildList(children);
  for (CZTObject* child : children)
    if (child) child->SetAllMarks(on);
}

void CZTObject::SetMarks(uint32_t mask, bool on) {
  const uint16_t bits = static_cast<uint16_t>((mask & 0x1F) << kObjectFlags_FirstMarkBit);
  if (on)
    m_objectFlags |= bits;
  else
    m_objectFlags &= static_cast<uint16_t>(~bits);
  std::vector<CZTObject*> children;
  GetChildList(children);
  for (CZTObject* child : children)
    if (child) child->SetMarks(mask, on);
}

void CZTObject::SetMark(int32_t mark, bool on) {
  if (mark >= 1 && mark <= 5) {
    const uint16_t bit = static_cast<uint16_t>(1u << (kObjectFlags_FirstMarkBit + mark - 1));
    if (on)
      m_objectFlags |= bit;
    else
      m_objectFlags &= static_cast<uint16_t>(~bit);
  }
  std::vector<CZTObject*> children;
  GetChildList(children);
  for (CZTObject* child : children)
    if (child) child->SetMark(mark, on);
}

#include "core/objmodel/objects/ztchildindex.h"

#include <vector>

#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/values/ztvalue.h"

CZTChildIndex::CZTChildIndex() = default;

CZTChildIndex::CZTChildIndex(const wchar_t* code) : CZTObject(code, kClassNumberChildIndex) {}

CZTChildIndex::CZTChildIndex(InternedString code, InternedCodeTag tag)
    : CZTObject(code, kClassNumberChildIndex, tag) {}

CZTChildIndex::~CZTChildIndex() = default;

int32_t CZTChildIndex::GetClassID() const { return kClassNumberChildIndex; }

InternedString CZTChildIndex::KeyOf(const CZTObject* child) const {
  if (child == nullptr) return CZTStringPool::Empty();
  if (m_keyMode == kKeyByCode) return child->GetCode();
  if (m_keyMode == kKeyByDisplayString) {
    CZTValue value;
    if (child->GetPropertyValue(kDisplayString, value, 1) && value.GetType() == kValueTypeSymbol &&
        value.GetSymbol() != nullptr)
      return value.GetSymbol();
  }
  return CZTStringPool::Empty();
}

bool CZTChildIndex::AddChild(CZTObject* child) {
  if (child == nullptr) return false;
  m_map.emplace(KeyOf(child), child);
  return true;
}

bool CZTChildIndex::AddUnderKey(CZTObject* child, InternedString key) {
  if (child == nullptr) return false;
  m_map.emplace(key ? key : CZTStringPool::Empty(), child);
  return true;
}

bool CZTChildIndex::Build(CZTObject* owner, int32_t mode) {
  if (owner == nullptr) return false;
  m_owner = owner;
  m_keyMode = mode;
  m_map.clear();
  std::vector<CZTObject*> children;
  owner->GetChildList(children);
  for (CZTObject* child : children) AddChild(child);
  return true;
}

void CZTChildIndex::Clear() { m_map.clear(); }

CZTChildIndex::Range CZTChildIndex::FindRange(InternedString key) const {
  return m_map.equal_range(key);
}

std::size_t CZTChildIndex::CountKey(InternedString key) const { return m_map.count(key); }

bool CZTChildIndex::RemoveChild(CZTObject* child) {
  if (child == nullptr) return false;
  if (RemoveUnderKey(child, KeyOf(child))) return true;
  // Filed under an older key (a display string changed since): an entry
  // left behind would hand out the child after it is gone.
  for (auto it = m_map.begin(); it != m_map.end(); ++it) {
    if (it->second == child) {
      m_map.erase(it);
      break;
    }
  }
  return true;
}

bool CZTChildIndex::RemoveUnderKey(CZTObject* child, InternedString key) {
  auto [first, last] = m_map.equal_range(key);
  for (auto it = first; it != last; ++it) {
    if (it->second == child) {
      m_map.erase(it);
      return true;
    }
  }
  return false;
}

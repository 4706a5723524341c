// CZTChildIndex: an owner's index from a key (the child's code, or its
// DisplayString text) to its children, so look-ups by code among many
// children need no scan. Several children may share one key. The owner holds
// the index in its Object_ChildIndex property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "core/objmodel/objects/ztobject.h"

class CZTChildIndex : public CZTObject {
 public:
  using Map = std::unordered_multimap<InternedString, CZTObject*>;
  using Range = std::pair<Map::const_iterator, Map::const_iterator>;

  // Key modes.
  static constexpr int32_t kKeyByCode = 0;
  static constexpr int32_t kKeyByDisplayString = 1;

  CZTChildIndex();
  explicit CZTChildIndex(const wchar_t* code);
  CZTChildIndex(InternedString code, InternedCodeTag);
  ~CZTChildIndex() override;

  int32_t GetClassID() const override;

  // The key under which the index files the child in its mode (any other
  // mode than the two above files everything under the empty string).
  InternedString KeyOf(const CZTObject* child) const;

  // Files the child under its key; false for a null child.
  bool AddChild(CZTObject* child);
  // Stores the child under the given key, whatever its mode says.
  bool AddUnderKey(CZTObject* child, InternedString key);
  // Records owner and mode, then files every child of the owner; false for
  // a null owner.
  bool Build(CZTObject* owner, int32_t mode);
  void Clear();
  Range FindRange(InternedString key) const;
  std::size_t CountKey(InternedString key) const;
  // Removes the child's entry under its current key; true also when it was
  // not there, false for a null child. An entry filed under a key the child
  // no longer has is found by a scan, so a deleted child never stays behind.
  bool RemoveChild(CZTObject* child);
  // Removes the child's entry under the given key; false when it was not there.
  bool RemoveUnderKey(CZTObject* child, InternedString key);

  int32_t GetKeyMode() const { return m_keyMode; }
  CZTObject* GetIndexOwner() const { return m_owner; }
  std::size_t Size() const { return m_map.size(); }

 private:
  int32_t m_keyMode = kKeyByCode;
  CZTObject* m_owner = nullptr;
  Map m_map;
};

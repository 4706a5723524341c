#include "core/objmodel/objects/objectgroups.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/expr/form/exprtypes.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztgroupingexpression.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/resources.h"

namespace {

constexpr uint32_t kOperationMainRes = 502;
constexpr uint32_t kSummaryTextID = 25690;
// Ordering of key texts: the system's own language.
constexpr ZTLocaleID kKeyLocale = 0x0411;

struct Level {
  std::unique_ptr<CZTExpression> expression;
  int32_t key = -1;  // the property the expression reads, -1 for none
  uint8_t groupType = 0;
  uint8_t summaryType = 0;
  uint8_t summaryPosition = 0;
};

int32_t Int4Of(const CZTObject* object, uint32_t propertyID, int32_t none) {
  CZTValue value;
  if (!object || !object->GetPropertyValue(propertyID, value, 1)) return none;
  return value.GetInt4();
}

void SetInt4(CZTObject* object, uint32_t propertyID, int32_t number) {
  if (object->GetValueCount(propertyID) > 0)
    object->ModifyPropertyValue(propertyID, CZTValue(number), 1);
  else
    object->PutPropertyValue(propertyID, CZTValue(number), 0);
}

void SetObject(CZTObject* object, uint32_t propertyID, CZTObject* target) {
  CZTValue value(target);
  if (object->GetValueCount(propertyID) > 0)
    object->ModifyPropertyValue(propertyID, value, 1);
  else
    object->PutPropertyValue(propertyID, value, 0);
}

CZTObject* ObjectAt(const CZTObject* object, uint32_t propertyID, int32_t position) {
  CZTValue value;
  if (!object->GetPropertyValue(propertyID, value, position) || value.GetType() != kValueTypeObject) return nullptr;
  return value.GetObject();
}

// The key of one object at one level; an object key is its display text.
CZTValue KeyOf(Level& level, CZTObject* object) {
  CZTValue result;
  level.expression->EvaluateWithValues(object, nullptr, nullptr, result, false, 0, false);
  if (result.GetType() != kValueTypeObject) return result;
  CZTValue key;
  CopyGroupKeyValue(key, result);
  return key;
}

int32_t ChildIdAt(const CZTObject* group, int32_t index) {
  CZTValue value;
  if (!group->GetPropertyValue(kObjectGroup_ChildObjectId, value, index + 1)) return kObjectID_None;
  return value.GetInt4();
}

CZTObject* CreateGroupObject(std::vector<Level>& levels, size_t level, const std::vector<CZTObject*>& members,
                             std::vector<CZTObject*>& createdGroups) {
  if (members.empty()) return nullptr;
  const InternedString code = CZTStringPool::Instance().InternWString(zt::LoadLangString(kSummaryTextID));
  auto* group = new CZTObject(code, kZTOObject, kInternedCode);
  group->SetObjectID(kObjectID_None);
  const int32_t key = levels[level].key;
  for (CZTObject* member : members) {
    group->PutPropertyValue(kObjectGroup_Child, CZTValue(member), 0);
    if (key == static_cast<int32_t>(kOperationMainRes))
      group->PutPropertyValue(kObjectGroup_WorksUnderResGroup, CZTValue(member), 0);
  }
  createdGroups.push_back(group);
  SetInt4(group, kObjectGroup_PropertyKey, key);
  CZTValue first;
  if (key >= 0 && members[0]->GetPropertyValue(static_cast<uint32_t>(key), first, 1)) {
    group->PutPropertyValue(static_cast<uint32_t>(key), first, 0);
    if (key == static_cast<int32_t>(kOperationMainRes) && first.GetType() == kValueTypeObject)
      SetObject(group, kObjectGroup_ResObject, first.GetObject());
  }
  // Every level's key property shows the first member's value in the group row.
  for (const Level& other : levels) {
    if (other.key < 0 || other.key == key) continue;
    const CZTPropertyDef* def = LookupPropertyDefinition(static_cast<uint32_t>(other.key));
    if (!def || def->GetStatusFlag() == kDeleted) continue;
    CZTValue value;
    if (members[0]->GetPropertyValue(static_cast<uint32_t>(other.key), value, 1) &&
        group->GetValueCount(static_cast<uint32_t>(other.key)) == 0)
      group->PutPropertyValue(static_cast<uint32_t>(other.key), value, 0);
  }
  SetInt4(group, kObjectGroup_SummaryType, levels[level].summaryType);
  SetInt4(group, kObjectGroup_SummaryPosition, levels[level].summaryPosition);
  return group;
}

void MirrorChildList(CZTObject* group);

void BuildGroupLevel(std::vector<Level>& levels, CZTObject* parent, size_t level,
                     const std::vector<CZTObject*>& objects, std::vector<CZTObject*>& createdGroups) {
  if (level >= levels.size() || levels[level].groupType != kTGroupingExprGroupType_Each) return;
  std::vector<CZTValue> keys;
  keys.reserve(objects.size());
  for (CZTObject* object : objects) keys.push_back(KeyOf(levels[level], object));
  size_t start = 0;
  while (start < objects.size()) {
    size_t end = start + 1;
    while (end < objects.size() && CZTValue::Equals(keys[start], keys[end])) ++end;
    std::vector<CZTObject*> run(objects.begin() + static_cast<std::ptrdiff_t>(start),
                                objects.begin() + static_cast<std::ptrdiff_t>(end));
    if (CZTObject* group = CreateGroupObject(levels, level, run, createdGroups)) {
      parent->PutPropertyValue(kZTOObject_Child, CZTValue(group), 0);
      SetObject(group, kZTOObject_Parent, parent);
      BuildGroupLevel(levels, group, level + 1, run, createdGroups);
      // A group split again lists its child groups, not the members.
      if (group->GetValueCount(kZTOObject_Child) > 0) MirrorChildList(group);
    }
    start = end;
  }
}

// The group's Child list copied into its ObjectGroup_Child values.
void MirrorChildList(CZTObject* group) {
  group->RemovePropertyValueAt(kObjectGroup_Child, -1, false);
  std::vector<CZTObject*> children;
  group->GetChildList(children);
  for (CZTObject* child : children) group->PutPropertyValue(kObjectGroup_Child, CZTValue(child), 0);
}

int32_t ComputeGroupLevels(CZTObject* group) {
  group->RemovePropertyValueAt(kObjectGroup_Parent, -1, false);
  const int32_t count = GetGroupChildCount(group);
  if (count == 0) return 0;
  int32_t childLevel = 0;
  for (int32_t i = 0; i < count; ++i) {
    CZTObject* child = GetGroupChild(group, i);
    if (!child) continue;
    childLevel = IsGroupObject(child) ? ComputeGroupLevels(child) : 0;
    SetObject(child, kObjectGroup_Parent, group);
  }
  SetInt4(group, kObjectGroup_Level, childLevel + 1);
  if (childLevel == 0) {
    std::vector<CZTValue> ids;
    for (int32_t i = 1; i <= group->GetValueCount(kObjectGroup_Child); ++i)
      if (CZTObject* member = ObjectAt(group, kObjectGroup_Child, i)) ids.emplace_back(member->GetObjectID());
    group->RemovePropertyValueAt(kObjectGroup_ChildObjectId, -1, false);
    for (const CZTValue& id : ids) group->PutPropertyValue(kObjectGroup_ChildObjectId, id, 0);
    group->RemovePropertyValueAt(kObjectGroup_Child, -1, false);
  }
  return childLevel + 1;
}

bool IsLevelOneGroup(const CZTObject* group) { return Int4Of(group, kObjectGroup_Level, 0) == 1; }

}  // namespace

void CopyGroupKeyValue(CZTValue& target, const CZTValue& source) {
  if (source.GetType() == kValueTypeObject) {
    const CZTObject* object = source.GetObject();
    const InternedString text = object ? object->GetDisplayCode(true) : nullptr;
    target.SetRaw(static_cast<uint32_t>(kValueTypeSymbol) << kValueKindShift,
                  reinterpret_cast<uintptr_t>(text ? text : CZTStringPool::Empty()));
    return;
  }
  CZTValue::CopyShallow(target, source);
}

int32_t BuildGroups(const CZTGroupingExpression& grouping, CZTObject* rootGroup,
                    std::vector<CZTObject*>& objects, std::vector<CZTObject*>& createdGroups) {
  if (!rootGroup) return 0;
  std::vector<Level> levels;
  for (const GroupingElement& element : grouping.Elements()) {
    Level level;
    // A copy: preparing and evaluating it leaves the grouping untouched.
    level.expression = std::make_unique<CZTExpression>(element.Expression);
    level.expression->PrepareForUse();
    const int32_t result = level.expression->GetErrorCode();
    if (result < 0) return result;
    const uint16_t property = level.expression->GetReferencedPropertyID();
    level.key = property == kNoProperty ? -1 : property;
    level.groupType = element.GroupType;
    level.summaryType = element.SummaryType;
    level.summaryPosition = element.SummaryPosition;
    levels.push_back(std::move(level));
  }
  // Stable, ascending by every level's key in turn, so equal keys are adjacent.
  std::vector<std::vector<CZTValue>> keys(objects.size());
  for (size_t i = 0; i < objects.size(); ++i)
    for (Level& level : levels) keys[i].push_back(KeyOf(level, objects[i]));
  std::vector<size_t> order(objects.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    for (size_t k = 0; k < levels.size(); ++k) {
      if (CZTValue::SortLess(keys[a][k], keys[b][k], kKeyLocale)) return true;
      if (CZTValue::SortLess(keys[b][k], keys[a][k], kKeyLocale)) return false;
    }
    return false;
  });
  std::vector<CZTObject*> sorted;
  sorted.reserve(objects.size());
  for (size_t i : order) sorted.push_back(objects[i]);
  objects = sorted;

  BuildGroupLevel(levels, rootGroup, 0, objects, createdGroups);
  MirrorChildList(rootGroup);
  ComputeGroupLevels(rootGroup);
  return 0;
}

bool IsGroupObject(const CZTObject* object) {
  return object && object->GetObjectID() == kObjectID_None && object->GetValueCount(kObjectGroup_PropertyKey) > 0;
}

int32_t GetGroupPropertyKey(const CZTObject* object) {
  return IsGroupObject(object) ? Int4Of(object, kObjectGroup_PropertyKey, -1) : -1;
}

int32_t GetGroupChildCount(const CZTObject* group) {
  if (!group) return 0;
  return IsLevelOneGroup(group) ? group->GetValueCount(kObjectGroup_ChildObjectId)
                                : group->GetValueCount(kObjectGroup_Child);
}

CZTObject* GetGroupChild(const CZTObject* group, int32_t index) {
  if (!group || index < 0 || index >= GetGroupChildCount(group)) return nullptr;
  if (IsLevelOneGroup(group)) {
    CZTRootObject* root = GetRootObject();
    const int32_t id = ChildIdAt(group, index);
    return root ? root->LookupObjectFromObjectID(id) : nullptr;
  }
  return ObjectAt(group, kObjectGroup_Child, index + 1);
}

CZTObject* GetGroupRepresentative(CZTObject* object) {
  if (!IsGroupObject(object)) return object;
  CZTObject* first = GetGroupChild(object, 0);
  if (IsLevelOneGroup(object)) return first;
  return first ? GetGroupRepresentative(first) : object;
}

CZTObject* GetGroupMemberAt(CZTObject* group, int32_t index) {
  if (!group) return nullptr;
  if (IsLevelOneGroup(group)) return GetGroupChild(group, index);
  for (int32_t i = 0; i < GetGroupChildCount(group); ++i) {
    CZTObject* child = GetGroupChild(group, i);
    if (!IsGroupObject(child)) return child;
    if (CZTObject* member = GetGroupMemberAt(child, i)) return member;
  }
  return nullptr;
}

bool GetGroupValue(CZTObject* group, uint32_t propertyID, CZTValue& out) {
  CZTObject* leaf = group;
  while (leaf && GetGroupChildCount(leaf) > 0) leaf = GetGroupChild(leaf, 0);
  return leaf && leaf->GetPropertyValue(propertyID, out, 1);
}

bool IsWorkUnderResGroup(const CZTObject* group, const CZTObject* object) {
  if (!group || !object) return false;
  for (int32_t i = 1; i <= group->GetValueCount(kObjectGroup_WorksUnderResGroup); ++i)
    if (ObjectAt(group, kObjectGroup_WorksUnderResGroup, i) == object) return true;
  return false;
}

void DeleteGroupTree(CZTObject*& group) {
  if (!group) return;
  const int32_t level = Int4Of(group, kObjectGroup_Level, 0);
  if (level < 1) return;
  if (level >= 2) {
    for (int32_t i = GetGroupChildCount(group) - 1; i >= 0; --i) {
      CZTObject* child = GetGroupChild(group, i);
      if (IsGroupObject(child)) DeleteGroupTree(child);
    }
  } else {
    for (int32_t i = 0; i < GetGroupChildCount(group); ++i)
      if (CZTObject* member = GetGroupChild(group, i)) member->RemovePropertyValueAt(kObjectGroup_Parent, -1, false);
  }
  group->RemovePropertyValueAt(kObjectGroup_ChildObjectId, -1, false);
  group->RemovePropertyValueAt(kObjectGroup_Child, -1, false);
  if (CZTObject* parent = ObjectAt(group, kZTOObject_Parent, 1)) parent->RemovePropertyValueAt(kZTOObject_Child, -1, false);
  group->RemovePropertyValueAt(kZTOObject_Parent, -1, false);
  delete group;
  group = nullptr;
}

namespace {

constexpr uint32_t kNoValueKey = 0x80000;

// The first 32 bits of the text as stored in UTF-16, the form in which
// keys have always been taken, so that they do not depend on the width of
// wchar_t.
uint32_t FirstTextBits(InternedString text) {
  if (!text || text[0] == 0) return 0;
  uint16_t units[2] = {0, 0};
  const uint32_t first = static_cast<uint32_t>(text[0]);
  if (first > 0xFFFF) {
    units[0] = static_cast<uint16_t>(0xD800 + ((first - 0x10000) >> 10));
    units[1] = static_cast<uint16_t>(0xDC00 + ((first - 0x10000) & 0x3FF));
  } else {
    units[0] = static_cast<uint16_t>(first);
    const uint32_t second = static_cast<uint32_t>(text[1]);
    units[1] = static_cast<uint16_t>(second > 0xFFFF ? 0xD800 + ((second - 0x10000) >> 10) : second);
  }
  return static_cast<uint32_t>(units[0]) | (static_cast<uint32_t>(units[1]) << 16);
}

int32_t IdentityKey(const CZTObject* group, bool withParents, std::vector<const CZTObject*>& inProgress);

// For key values that are no plain number: the members' ids, or the child
// groups' keys, stand for the group.
int32_t CompositePart(const CZTObject* group, std::vector<const CZTObject*>& inProgress) {
  int32_t x = 0;
  if (IsLevelOneGroup(group)) {
    for (int32_t i = 0; i < group->GetValueCount(kObjectGroup_ChildObjectId); ++i) x ^= ChildIdAt(group, i);
  } else {
    for (int32_t i = 0; i < GetGroupChildCount(group); ++i)
      if (const CZTObject* child = GetGroupChild(group, i)) x ^= IdentityKey(child, true, inProgress);
    x ^= GetGroupPropertyKey(group);
  }
  return x == INT32_MIN ? INT32_MIN : -std::abs(x);
}

int32_t IdentityKey(const CZTObject* group, bool withParents, std::vector<const CZTObject*>& inProgress) {
  if (!group) return 0;
  // A group's children ask for their parents' keys: a group whose key is
  // being computed counts as 0 instead of being asked again without end.
  if (std::find(inProgress.begin(), inProgress.end(), group) != inProgress.end()) return 0;
  inProgress.push_back(group);
  uint32_t c = static_cast<uint16_t>(GetGroupPropertyKey(group));
  CZTValue v;
  uint32_t e = kNoValueKey;
  if (GetGroupValue(const_cast<CZTObject*>(group), c, v)) {
    const int kind = v.GetType();
    switch (kind) {
      case kValueTypeInt4:
      case kValueTypeTime:
      case kValueTypeTimeSpan:
      case kValueTypeEnum:
      case kValueTypeUint4:
        e = v.GetUint4();
        break;
      case kValueTypeFloat8: {
        const float f = static_cast<float>(v.GetFloat8());
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 31 && (bits & 0xF) == 0; ++i) bits >>= 1;
        e = bits;
        break;
      }
      case kValueTypeSymbol:
        e = FirstTextBits(v.GetSymbol());
        break;
      case kValueTypeObject: {
        const CZTObject* object = v.GetObject();
        e = object ? static_cast<uint32_t>(object->GetObjectID()) : 0;
        break;
      }
      case kValueTypeBool:
        e = v.GetByte();
        break;
      default:
        if (kind == kValueTypeEnumDef || kind <= 1 || kind > 46)
          e = 0;
        else
          e = static_cast<uint32_t>(CompositePart(group, inProgress));
        break;
    }
  }
  if (withParents) {
    std::vector<const CZTObject*> chain;
    for (const CZTObject* parent = ObjectAt(group, kObjectGroup_Parent, 1); parent;
         parent = ObjectAt(parent, kObjectGroup_Parent, 1)) {
      if (std::find(chain.begin(), chain.end(), parent) != chain.end()) break;  // a damaged, circular chain
      chain.push_back(parent);
      c ^= static_cast<uint32_t>(IdentityKey(parent, false, inProgress));
    }
  }
  inProgress.pop_back();
  const uint32_t f = (c << 20) | (e & 0xFFFFF);
  if (f & 0x80000000u) return static_cast<int32_t>(f);
  return -static_cast<int32_t>(f);
}

}  // namespace

int32_t GetGroupIdentityKey(const CZTObject* group, bool withParents) {
  std::vector<const CZTObject*> inProgress;
  return IdentityKey(group, withParents, inProgress);
}

bool RemoveFromGroups(const CZTObject* object, CZTObject* group) {
  if (!object || !group || group->GetObjectID() != kObjectID_None) return false;
  bool removed = false;
  const bool levelOne = IsLevelOneGroup(group);
  const int32_t id = object->GetObjectID();
  for (int32_t i = GetGroupChildCount(group) - 1; i >= 0; --i) {
    if (levelOne) {
      // Matched by id: the member may already be gone from the id table.
      const bool match = id != kObjectID_None ? ChildIdAt(group, i) == id : GetGroupChild(group, i) == object;
      if (match) {
        group->RemovePropertyValueAt(kObjectGroup_ChildObjectId, i + 1, false);
        removed = true;
      }
      continue;
    }
    CZTObject* child = ObjectAt(group, kObjectGroup_Child, i + 1);
    if (child == object) {
      group->RemovePropertyValueAt(kObjectGroup_Child, i + 1, false);
      removed = true;
    } else if (child && RemoveFromGroups(object, child)) {
      removed = true;
    }
  }
  return removed;
}

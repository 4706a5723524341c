#include "core/objmodel/objects/objectpathref.h"

#include <utility>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/objmodel/clipboard/clipcontext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "core/objmodel/workspace/workspaceservices.h"
#include "platform/archive.h"

namespace {

constexpr uint32_t kTableIDProperty = 32;
constexpr int32_t kUserRootTableID = 158;
constexpr uint32_t kProject_MultiSite = 2919;
constexpr int32_t kWorkspaceClassNumber = 40;
constexpr wchar_t kProjectWord[] = L"PROJECT";
constexpr wchar_t kWorkspaceWord[] = L"WORKSPACE";

bool IsBracketOrBrace(wchar_t c) { return c == L'{' || c == L'}' || c == L'[' || c == L']'; }

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring TrimBlanks(const std::wstring& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Decodes one code. A run of m backslashes before the separator stands for
// (m - 1) / 2 backslashes and the separator; before a brace or bracket for
// m - 1 backslashes and that character (the older writers' form, which
// already reads back uniquely); at the end for m / 2 backslashes (an odd,
// unpaired one is kept as it stands); anywhere else for itself.
std::wstring DecodeCode(const std::wstring& text, wchar_t separator) {
  std::wstring out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] != L'\\') {
      out += text[i++];
      continue;
    }
    size_t run = 0;
    while (i < text.size() && text[i] == L'\\') ++run, ++i;
    if (i == text.size()) {
      out.append((run + 1) / 2, L'\\');
    } else if (text[i] == separator) {
      out.append(run / 2, L'\\');
      out += text[i++];
    } else if (IsBracketOrBrace(text[i])) {
      out.append(run - 1, L'\\');
      out += text[i++];
    } else {
      out.append(run, L'\\');
    }
  }
  return out;
}

CZTProjectBase* PathRefActiveProject() {
  CZTRootObject* root = GetRootObject();
  return root ? root->GetActiveProject() : nullptr;
}

CZTPropertyDef* DefinitionByName(const std::wstring& name) {
  CZTRootObject* root = GetRootObject();
  if (!root || name.empty()) return nullptr;
  InternedString code = CZTStringPool::Instance().Intern(name.c_str());
  return root->FindPropertyDefByName(code, true);
}

// The text of an object that forms its code part.
InternedString DisplayTextOf(const CZTObject* object, int32_t kind) {
  if (!object) return CZTStringPool::Empty();
  if (kind == 2) {
    InternedString alias = object->GetDisplayAlias();
    if (alias && alias[0] != L'\0') return alias;
    return object->GetDisplayCode(true);
  }
  if (kind == 1) return object->GetDisplayCode(true);
  return object->GetCode();
}

bool ObjectHasCode(const CZTObject* object, InternedString code) {
  return object && object->GetCode() == code;
}

CZTObject* FindInListByCode(CZTObject* holder, uint32_t listID, InternedString code,
                            const std::wstring* site) {
  std::vector<CZTValue> values;
  if (!holder->GetPropertyValues(listID, values)) return nullptr;
  for (const CZTValue& value : values) {
    if (value.GetType() != kValueTypeObject) continue;
    CZTObject* object = value.GetObject();
    if (!ObjectHasCode(object, code)) continue;
    if (site) {
      CZTValue siteValue;
      if (!object->GetPropertyValue(kObject_Site, siteValue, 1) ||
          siteValue.GetType() != kValueTypeSymbol || !siteValue.GetSymbol() ||
          *site != siteValue.GetSymbol())
        continue;
    }
    return object;
  }
  return nullptr;
}

CZTObject* UserRootOf(CZTObject* project) {
  std::vector<CZTObject*> children;
  project->GetChildList(children);
  for (CZTObject* child : children) {
    CZTValue value;
    if (child && child->GetPropertyValue(kTableIDProperty, value, 1) &&
        value.GetInt4() == kUserRootTableID)
      return child;
  }
  return nullptr;
}

bool IsMultiSiteProject() {
  CZTProjectBase* project = PathRefActiveProject();
  CZTValue value;
  if (!project || !project->GetPropertyValue(kProject_MultiSite, value, 1)) return false;
  const int32_t n = value.GetInt4();
  return n == 1 || n == 2;
}

// The owner chain from the object up to (not including) root; false when
// the walk never meets root.
bool CollectChain(CZTObject* object, CZTObject* root, std::vector<CZTObject*>& chain) {
  for (CZTObject* current = object; current != root;) {
    chain.push_back(current);
    CZTObject* owner = current->GetOwner();
    if (!owner) return false;
    current = owner;
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Escaping

std::wstring EscapePathText(const std::wstring& text, wchar_t separator) {
  std::wstring out;
  out.reserve(text.size() + 4);
  size_t i = 0;
  while (i < text.size()) {
    const wchar_t c = text[i];
    if (c == L'\\') {
      size_t run = 0;
      while (i < text.size() && text[i] == L'\\') ++run, ++i;
      // Only a run that a reader would take for an escape is doubled.
      const bool ambiguous = i == text.size() || text[i] == separator;
      out.append(ambiguous ? run * 2 : run, L'\\');
      continue;
    }
    if (c == separator || IsBracketOrBrace(c)) out += L'\\';
    out += c;
    ++i;
  }
  return out;
}

std::wstring UnescapePathCode(const std::wstring& text) { return DecodeCode(text, L'.'); }

std::vector<std::wstring> SplitPathText(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> segments;
  std::wstring current;
  size_t run = 0;
  for (wchar_t c : text) {
    if (c == separator && run % 2 == 0) {
      segments.push_back(std::move(current));
      current.clear();
      run = 0;
      continue;
    }
    run = c == L'\\' ? run + 1 : 0;
    current += c;
  }
  segments.push_back(std::move(current));
  return segments;
}

// ---------------------------------------------------------------------------
// PathContext and ObjectPathRef

PathContext::PathContext() : root(GetRootObject()) {}

ObjectPathRef::ObjectPathRef(CZTObject* rootObject, CZTObject* target)
    : context(new PathContext), object(target) {
  if (rootObject) context->root = rootObject;
}

ObjectPathRef::ObjectPathRef(const ObjectPathRef& other)
    : context(new PathContext(other.context ? *other.context : PathContext())),
      object(other.object),
      pathText(other.pathText),
      objectId(other.objectId) {}

ObjectPathRef& ObjectPathRef::operator=(const ObjectPathRef& other) {
  if (this == &other) return *this;
  auto* copy = new PathContext(other.context ? *other.context : PathContext());
  if (ownsContext) delete context;
  context = copy;
  ownsContext = 1;
  object = other.object;
  pathText = other.pathText;
  objectId = other.objectId;
  return *this;
}

ObjectPathRef::~ObjectPathRef() {
  if (ownsContext) delete context;
}

void ObjectPathRef::Resolve(ClipContext* idMap) {
  if (idMap) {
    const int32_t mapped = idMap->MapObjectId(objectId);
    const int32_t lookupId = mapped != -1 ? mapped : objectId;
    CZTRootObject* root = GetRootObject();
    CZTObject* found = root && lookupId != 0 ? root->LookupObjectFromObjectID(lookupId) : nullptr;
    if (found) {
      if (mapped != -1 || IsFixedObjectId(objectId)) {
        object = found;
        return;
      }
      // An id from elsewhere may name another object here: only the same
      // path proves it is the one meant.
      PathContext fresh;
      std::wstring path;
      if (BuildContextPath(found, &fresh, path) == 0 && path == pathText) {
        object = found;
        return;
      }
    }
  }
  object = ResolvePathText(pathText, context);
}

void ObjectPathRef::Serialize(zt::CArchive& archive, ClipContext* idMap) {
  if (archive.IsStoring()) {
    std::wstring path;
    const int32_t status = BuildContextPath(object, context, path);
    archive << status;
    if (status == 0) archive.WriteString(std::wstring_view(path));
    return;
  }
  int32_t status = 0;
  archive >> status;
  if (status != 0) return;
  archive.ReadStringEx(pathText);
  Resolve(idMap);
}

// ---------------------------------------------------------------------------
// Dotted form

bool BuildObjectPath(CZTObject* object, std::wstring& text, CZTObject* root) {
  if (!root) root = PathRefActiveProject();
  if (!object) return false;
  if (object == root) {
    text = L"*";
    return true;
  }
  std::vector<CZTObject*> chain;
  if (!root || !CollectChain(object, root, chain)) return false;
  std::vector<std::wstring> listParts;
  for (CZTObject* member : chain) {
    if (member->GetOwner() == member->GetParent()) {
      listParts.emplace_back();
      continue;
    }
    CZTPropertyDef* def = LookupPropertyDefinition(member->GetOwnerListPropertyID());
    if (!def || !def->GetCode() || def->GetCode()[0] == L'\0') return false;
    listParts.emplace_back(def->GetCode());
  }
  std::wstring out;
  for (size_t i = chain.size(); i-- > 0;) {
    if (!out.empty()) out += L'.';
    if (!listParts[i].empty()) out += L'{' + listParts[i] + L'}';
    out += EscapePathText(DisplayTextOf(chain[i], 0), L'.');
  }
  text = std::move(out);
  return true;
}

bool SplitPathSegment(const std::wstring& segment, std::wstring& listName, InternedString& code) {
  if (segment.empty()) return false;
  std::wstring codeText = segment;
  listName.clear();
  if (segment[0] == L'{') {
    const size_t close = segment.find(L'}');
    if (close == std::wstring::npos) return false;
    listName = TrimText(segment.substr(1, close - 1));
    codeText = segment.substr(close + 1);
  }
  std::wstring decoded = UnescapePathCode(TrimText(codeText));
  code = CZTStringPool::Instance().InternWString(decoded);
  return true;
}

CZTObject* ResolveDottedSegment(CZTObject* context, const std::wstring& segment,
                                InternedString& code) {
  if (!context) return nullptr;
  std::wstring listName;
  if (!SplitPathSegment(segment, listName, code)) return nullptr;
  uint32_t listID = kZTOObject_Child;
  if (!listName.empty()) {
    CZTPropertyDef* def = DefinitionByName(listName);
    if (!def || !def->OwnsObjects()) return nullptr;
    listID = def->GetPropertyID();
  }
  const std::wstring_view codeView(code ? code : L"");
  if (codeView == kProjectWord) return PathRefActiveProject();
  if (codeView == kWorkspaceWord) return GetWorkspaceServices().GetWorkspace();
  if (codeView == L"*" && context == PathRefActiveProject()) return UserRootOf(context);
  if (listID != kZTOObject_Child) return FindInListByCode(context, listID, code, nullptr);
  if (context->HasChildIndex()) return context->FindChildInIndex(code);
  return context->ScanChildrenForCode(code, false);
}

CZTObject* ResolveDottedPathPrefix(const std::wstring& text, CZTObject*& last,
                                   std::vector<std::wstring>& rest, InternedString& code,
                                   CZTObject* start) {
  if (!start) start = PathRefActiveProject();
  last = start;
  if (text.empty()) return nullptr;
  const std::vector<std::wstring> segments = SplitPathText(text, L'.');
  CZTObject* current = start;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (segments[i].empty()) continue;
    CZTObject* next = ResolveDottedSegment(current, segments[i], code);
    if (!next) {
      rest.assign(segments.begin() + static_cast<std::ptrdiff_t>(i), segments.end());
      code = CZTStringPool::Empty();
      return nullptr;
    }
    current = next;
    last = current;
  }
  return current;
}

CZTObject* ResolveDottedPath(const std::wstring& text, InternedString& code, CZTObject* start) {
  CZTObject* last = nullptr;
  std::vector<std::wstring> rest;
  return ResolveDottedPathPrefix(text, last, rest, code, start);
}

// ---------------------------------------------------------------------------
// Context form

int32_t AppendPathSegment(CZTObject* object, uint32_t ownerListPropertyID,
                          const PathContext* context, std::wstring& text) {
  if (!object || !context) return -1;
  if (context->mode == 1) {
    if (ownerListPropertyID != kZTOObject_Child) {
      CZTPropertyDef* def = LookupPropertyDefinition(ownerListPropertyID);
      if (def && def->GetCode()) text += L'{' + std::wstring(def->GetCode()) + L'}';
    }
    if (IsMultiSiteProject()) {
      CZTValue site;
      if (object->GetPropertyValue(kObject_Site, site, 1) && site.GetType() == kValueTypeSymbol &&
          site.GetSymbol() && site.GetSymbol()[0] != L'\0')
        text += L'[' + std::wstring(site.GetSymbol()) + L']';
    }
  }
  std::wstring code;
  const int32_t classNumber = object->GetClassNumber();
  if (classNumber == kZTBProject)
    code = kProjectWord;
  else if (classNumber == kWorkspaceClassNumber)
    code = kWorkspaceWord;
  else
    code = DisplayTextOf(object, context->displayKind);
  text += EscapePathText(code, context->separator);
  return 0;
}

int32_t BuildContextPath(CZTObject* object, const PathContext* context, std::wstring& text) {
  if (!object || !context || object == context->root) return -1;
  std::vector<CZTObject*> chain;
  if (!CollectChain(object, context->root, chain)) return -1;
  std::wstring out;
  for (size_t i = chain.size(); i-- > 0;) {
    if (i + 1 != chain.size()) out += context->separator;
    AppendPathSegment(chain[i], chain[i]->GetOwnerListPropertyID(), context, out);
  }
  text = std::move(out);
  return 0;
}

int32_t ResolvePathSegment(PathSegmentResult& result, const std::wstring& rawSegment,
                           CZTObject* context, wchar_t separator) {
  result.object = nullptr;
  if (!context) return 1;
  std::wstring segment = TrimBlanks(rawSegment);
  size_t pos = 0;
  if (!segment.empty() && segment[0] == L'{') {
    const size_t close = segment.find(L'}');
    if (close != std::wstring::npos) {
      if (CZTPropertyDef* def = DefinitionByName(segment.substr(1, close - 1)))
        result.listPropertyID = def->GetPropertyID();
      pos = close + 1;
    }
  }
  std::wstring site;
  bool hasSite = false;
  for (size_t open = pos; open < segment.size(); ++open) {
    if (segment[open] != L'[' || (open > pos && segment[open - 1] == L'\\')) continue;
    for (size_t close = open + 1; close < segment.size(); ++close) {
      if (segment[close] == L']' && segment[close - 1] != L'\\') {
        site = segment.substr(open + 1, close - open - 1);
        pos = close + 1;
        hasSite = true;
        break;
      }
    }
    break;
  }
  std::wstring decoded = DecodeCode(segment.substr(pos), separator);
  InternedString code = CZTStringPool::Instance().InternWString(decoded);
  const std::wstring_view codeView(code ? code : L"");
  CZTObject* found = nullptr;
  if (codeView == kProjectWord) {
    found = PathRefActiveProject();
  } else if (codeView == kWorkspaceWord) {
    found = GetWorkspaceServices().GetWorkspace();
  } else if (hasSite && !site.empty()) {
    found = FindInListByCode(context, result.listPropertyID, code, &site);
  } else if (result.listPropertyID == kZTOObject_Child) {
    found = context->FindChildByCode(code, false);
  } else {
    found = FindInListByCode(context, result.listPropertyID, code, nullptr);
  }
  result.object = found;
  return found ? 0 : 1;
}

CZTObject* ResolvePathText(const std::wstring& text, const PathContext* context) {
  if (!context || !context->root) return nullptr;
  CZTObject* current = context->root;
  for (const std::wstring& segment : SplitPathText(text, context->separator)) {
    if (TrimBlanks(segment).empty()) continue;
    PathSegmentResult result;
    if (ResolvePathSegment(result, segment, current, context->separator) != 0) return nullptr;
    current = result.object;
  }
  return current;
}

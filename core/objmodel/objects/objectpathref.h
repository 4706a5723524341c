// Object paths: naming an object by the chain of codes from a root down the
// ownership tree, where object ids mean nothing (other processes, files).
//
// Two forms. The dotted form (XML, data server, data commands) is relative
// to a root, by default the project, with "." between segments. The context
// form (path references) is relative to a PathContext's root, with the
// context's separator (":") between segments, and may carry site parts.
// A segment is an optional "{list property name}", in the context form an
// optional "[site]", then the code.
//
// Escaping inside a code: the separator, "{", "}", "[" and "]" get a
// backslash before them. A backslash is written as it stands, except where
// it would be read as an escape: a run of backslashes just before the
// separator or at the end of the code is doubled. Codes without such a run
// therefore keep exactly the form older writers gave them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/objmodel/values/ztstringpool.h"

namespace zt {
class CArchive;
}
class CZTObject;
class ClipContext;

// The workspace's separator of context-form paths.
inline constexpr wchar_t kDefaultPathSeparator = L':';

struct PathContext {
  PathContext();

  CZTObject* root;          // not owned; where paths start
  int32_t mode = 1;         // 1: list parts, and site parts in multi-site projects
  int32_t displayKind = 0;  // which text of an object is its code part (0: stored code)
  wchar_t separator = kDefaultPathSeparator;
};

// What ResolvePathSegment found.
struct PathSegmentResult {
  uint32_t listPropertyID = 1;  // the Child list unless the segment names another
  CZTObject* object = nullptr;
};

class ObjectPathRef {
 public:
  // A fresh default context (rooted at root when given), the object, an
  // empty path and object id 0.
  ObjectPathRef(CZTObject* root, CZTObject* object);
  ObjectPathRef(const ObjectPathRef& other);
  ObjectPathRef& operator=(const ObjectPathRef& other);
  ~ObjectPathRef();

  // Finds the object again: through the id map (a clip context) when given,
  // else by the path; stores the result (possibly none).
  void Resolve(ClipContext* idMap);
  // Storing: int32 status of BuildContextPath, then the path when it is 0.
  // Loading: the status, then the path and Resolve when it is 0.
  void Serialize(zt::CArchive& archive, ClipContext* idMap);

  PathContext* context = nullptr;
  uint8_t ownsContext = 1;
  CZTObject* object = nullptr;
  std::wstring pathText;
  int32_t objectId = 0;
};

// ---- Escaping ---------------------------------------------------------------
std::wstring EscapePathText(const std::wstring& text, wchar_t separator);
// Reverses EscapePathText for a code read from a dotted-form segment.
std::wstring UnescapePathCode(const std::wstring& text);
// Cuts a path into segments at every separator that is not escaped; the
// segments keep their escapes.
std::vector<std::wstring> SplitPathText(const std::wstring& text, wchar_t separator);

// ---- Dotted form --------------------------------------------------------------
// "*" when the object is the root; false when there is no object, the owners
// never reach the root, or an owning list has no (named) definition. Root
// none: the active project.
bool BuildObjectPath(CZTObject* object, std::wstring& text, CZTObject* root);
// False when the segment is empty or "{" has no closing "}".
bool SplitPathSegment(const std::wstring& segment, std::wstring& listName, InternedString& code);
CZTObject* ResolveDottedSegment(CZTObject* context, const std::wstring& segment,
                                InternedString& code);
// Start none: the active project.
CZTObject* ResolveDottedPath(const std::wstring& text, InternedString& code, CZTObject* start);
// As ResolveDottedPath, but keeps the last object reached and the segments
// from the first that failed on (escapes kept); none when one failed.
CZTObject* ResolveDottedPathPrefix(const std::wstring& text, CZTObject*& last,
                                   std::vector<std::wstring>& rest, InternedString& code,
                                   CZTObject* start);

// ---- Context form -------------------------------------------------------------
// 0, or -1 without object or context, for the root itself, or when the
// owners never reach the root.
int32_t BuildContextPath(CZTObject* object, const PathContext* context, std::wstring& text);
int32_t AppendPathSegment(CZTObject* object, uint32_t ownerListPropertyID,
                          const PathContext* context, std::wstring& text);
CZTObject* ResolvePathText(const std::wstring& text, const PathContext* context);
// 0 when an object was found (stored in the result), else non-zero.
int32_t ResolvePathSegment(PathSegmentResult& result, const std::wstring& segment,
                           CZTObject* context, wchar_t separator = kDefaultPathSeparator);

#include "core/objmodel/undo/undoredolog.h"

#include <cstdio>
#include <ctime>
#include <string>

#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/objects/ztobject.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/clock.h"
#include "platform/unicodeconv.h"

namespace {

constexpr uint32_t kNoLoggedPropertyID = 65535;

// "%Y/%m/%d %X" of a local wall-clock second count, empty outside the range
// a time may be shown in.
std::string FormatDumpTime(int64_t localSeconds) {
  if (localSeconds < kTimeShowMin || localSeconds > kTimeShowMax) return std::string();
  std::time_t t = static_cast<std::time_t>(localSeconds);
  std::tm parts{};
  if (!gmtime_r(&t, &parts)) return std::string();
  char text[256];
  // %X spelled out: the C convention, whatever the process locale.
  size_t n = std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
  return std::string(text, n);
}

}  // namespace

std::wstring GetUndoRedoLogPath(const std::wstring& workspaceFolder) {
  if (workspaceFolder.empty()) return kUndoRedoLogFileName;  // relative: the working (log) folder
  std::wstring path = workspaceFolder;
  if (path.back() != L'/' && path.back() != L'\\') path += L'/';
  return path + kUndoRedoLogFileName;
}

void CZTCommandTrace::Indent() {
  if (atLineStart_) buffer_.append(static_cast<size_t>(depth > 0 ? depth : 0), L'\t');
  atLineStart_ = false;
}

void CZTCommandTrace::WriteText(const std::wstring& text) {
  Indent();
  buffer_ += text;
}

void CZTCommandTrace::EndLine() {
  buffer_ += L'\n';
  atLineStart_ = true;
}

void CZTCommandTrace::WriteLine(const std::wstring& text) {
  WriteText(text);
  EndLine();
}

void CZTCommandTrace::WriteTransactionHeader(int32_t commandCount) {
  WriteLine(L"Transaction (" + std::to_wstring(commandCount) + L")");
}

void CZTCommandTrace::WriteCommandPrefix(int32_t index) {
  WriteText(L"[" + std::to_wstring(index) + L"] ");
}

void CZTCommandTrace::WriteObject(const CZTObject* object, int32_t objectID, bool label) {
  Indent();
  if (label) buffer_ += L"Object = ";
  std::wstring classText = L"NULL CLASS";
  if (object) {
    buffer_ += object->GetCode();
    const CZTClassDef* classDef = object->GetClassDef();
    classText = classDef ? std::wstring(classDef->GetCode()) : std::wstring();
  }
  buffer_ += L" (<";
  buffer_ += classText;
  buffer_ += L"> ";
  buffer_ += std::to_wstring(objectID);
  buffer_ += L")";
  EndLine();
}

void CZTCommandTrace::WriteProperty(int32_t propertyID) {
  const CZTPropertyDef* definition = nullptr;
  CZTRootObject* root = GetRootObject();
  if (root && propertyID >= 0 && static_cast<uint32_t>(propertyID) != kNoLoggedPropertyID)
    definition = root->GetPropertyDef(static_cast<uint32_t>(propertyID), true, true);
  WriteText(L"Key = ");
  buffer_ += definition ? std::wstring(definition->GetCode()) : std::wstring(L"NULL PROPERTY");
  buffer_ += L" (" + std::to_wstring(propertyID) + L")";
  EndLine();
}

void CZTCommandTrace::WriteIndex(int32_t position) { WriteLine(L"N = " + std::to_wstring(position)); }

// Text of a value that is not an object. The value text forms take the
// workspace's format options; until they are reachable from here the trace
// names the kind and its raw payload, which is enough to follow a history.
static std::wstring PlainValueText(const CZTValue& value) {
  return L"<kind " + std::to_wstring(static_cast<int>(value.GetType())) + L"> " +
         std::to_wstring(value.GetPayload());
}

void CZTCommandTrace::WriteStoredValue(const CZTValue& value) {
  WriteText(L"Value = ");
  if (value.GetType() == kValueTypeObject) {
    CZTObject* object = nullptr;
    if (value.IsIdForm()) {
      const int32_t id = value.GetInt4();
      CZTRootObject* root = GetRootObject();
      if (id != -1 && root) object = root->LookupObjectFromObjectID(id);
    } else {
      object = value.GetObjectPointer();
    }
    WriteObject(object, object ? object->GetObjectID() : 0, false);
    return;
  }
  buffer_ += PlainValueText(value);
  EndLine();
}

void CZTCommandTrace::WriteValue(const CZTValue& value) {
  WriteText(L"Value = ");
  if (value.GetType() == kValueTypeObject) {
    CZTObject* object = value.IsIdForm() ? nullptr : value.GetObjectPointer();
    WriteObject(object, object ? object->GetObjectID() : 0, false);
    return;
  }
  buffer_ += PlainValueText(value);
  EndLine();
}

void CZTCommandTrace::Dump(const std::wstring& workspaceFolder) {
  const std::string path = zt::WideToUtf8(GetUndoRedoLogPath(workspaceFolder));
  if (std::FILE* file = std::fopen(path.c_str(), "a+")) {
    const int64_t local = zt::UtcNowSeconds() + zt::LocalOffsetSeconds(zt::UtcNowSeconds());
    const std::string header = "UNDO/REDO TRACE (Time = " + FormatDumpTime(local) + ")\n";
    // The collected text is data, never a format.
    const std::string body = zt::WideToUtf8(buffer_);
    std::fputs(header.c_str(), file);
    std::fwrite(body.data(), 1, body.size(), file);
    std::fputs("\n", file);
    std::fclose(file);
  }
  buffer_.clear();
}

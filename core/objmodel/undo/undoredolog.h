// The undo and redo trace: readable lines collected in memory while the
// switch is on, appended to "ZTGUndoRedoLog.txt" on request.
#pragma once

#include <cstdint>
#include <string>

class CZTObject;
class CZTValue;

// Name of the trace file inside the workspace folder.
inline constexpr const wchar_t* kUndoRedoLogFileName = L"ZTGUndoRedoLog.txt";

class CZTCommandTrace {
 public:
  // Nothing at all is produced while this is off.
  bool enabled = false;
  // Each line starts with this many tabs.
  int32_t depth = 0;

  bool IsEnabled() const { return enabled; }
  void IncreaseDepth() { ++depth; }
  void DecreaseDepth() { --depth; }

  // Indentation, text, line end. The text is written as it stands.
  void WriteLine(const std::wstring& text);
  // A piece in the middle of a line (indentation first when due); leaves the
  // line open.
  void WriteText(const std::wstring& text);
  // Ends the open line.
  void EndLine();
  // "Transaction (<n>)" on its own line.
  void WriteTransactionHeader(int32_t commandCount);
  // "[<index>] ", line left open for the command's own WriteTrace.
  void WriteCommandPrefix(int32_t index);
  // "[Object = ]<code> (<<class code>> <id>)"; a null object prints an empty
  // code, "NULL CLASS" and the id passed in.
  void WriteObject(const CZTObject* object, int32_t objectID, bool label);
  // "Key = <definition code> (<id>)", "NULL PROPERTY" without a definition.
  void WriteProperty(int32_t propertyID);
  // "N = <position>".
  void WriteIndex(int32_t position);
  // "Value = " and the text of a value kept in an undo record (objects held
  // as ids are looked up).
  void WriteStoredValue(const CZTValue& value);
  // The same for a live value, whose objects are held by pointer.
  void WriteValue(const CZTValue& value);

  // Appends a header line, the collected text and an empty line to the trace
  // file in workspaceFolder, then empties the buffer (also when the file
  // cannot be opened, which is not reported). Without a folder the file goes
  // to the program's log folder (the working folder, where the log file is
  // written), never to the file-system root.
  void Dump(const std::wstring& workspaceFolder = std::wstring());

  const std::wstring& GetText() const { return buffer_; }

 private:
  void Indent();

  std::wstring buffer_;
  bool atLineStart_ = true;
};

// Path of the trace file for a workspace folder (empty: the log folder).
std::wstring GetUndoRedoLogPath(const std::wstring& workspaceFolder);

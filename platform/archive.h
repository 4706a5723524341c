// A binary stream in the shape of the application framework's archive: one
// direction per archive (storing or loading), little-endian numbers, raw
// byte blocks and the framework's length-prefixed string form, over a file,
// a memory buffer or any CArchiveStream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

enum class CodePageStatus;

// Raised by an archive on a misuse or on data it cannot read.
class CArchiveException : public std::runtime_error {
 public:
  enum Cause {
    none = 0,
    genericException = 1,
    readOnly = 2,   // writing to a loading archive
    endOfFile = 3,  // reading past the end of the data
    writeOnly = 4,  // reading from a storing archive
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };
  explicit CArchiveException(Cause cause, std::wstring fileName = {});

  Cause m_cause;
  std::wstring m_strFileName;
};

// Raised when a file cannot be opened, read, written or closed.
class CFileException : public std::runtime_error {
 public:
  enum Cause {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    badPath = 3,
    tooManyOpenFiles = 4,
    accessDenied = 5,
    invalidFile = 6,
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11,
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,
  };
  CFileException(Cause cause, int osError, std::wstring fileName);
  // The cause that matches an errno value.
  static Cause CauseFromErrno(int osError);

  Cause m_cause;
  int m_lOsError;  // the errno value, 0 when none
  std::wstring m_strFileName;
};

// The medium under an archive. Implementations throw CFileException (or
// another exception) on failure; they never drop data silently.
class CArchiveStream {
 public:
  virtual ~CArchiveStream() = default;
  // Reads up to size bytes; returns how many were read, 0 at the end.
  virtual std::size_t Read(void* data, std::size_t size) = 0;
  // Writes all size bytes or throws.
  virtual void Write(const void* data, std::size_t size) = 0;
  virtual void Flush() {}
  // The file path shown in messages; empty for memory.
  virtual std::wstring GetFilePath() const { return {}; }
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // A memory archive. Storing collects the bytes (GetBytes, TakeBytes);
  // loading reads `bytes`. A storing archive keeps `bytes` as the start of
  // its data and writes after them.
  explicit CArchive(Mode mode, std::vector<std::uint8_t> bytes = {});
  // A file archive: loading opens an existing file, storing creates or
  // truncates it. Throws CFileException when the file cannot be opened.
  CArchive(const std::wstring& path, Mode mode, std::size_t bufferSize = 4096);
  // An archive over a stream the caller owns and keeps alive; Close flushes
  // the stream but leaves it open.
  CArchive(CArchiveStream& stream, Mode mode, std::size_t bufferSize = 4096);
  // Flushes a storing archive that was not closed, ignoring errors: call
  // Close to learn whether everything reached the medium.
  ~CArchive();

  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return mode_ == load; }
  bool IsStoring() const { return mode_ == store; }
  bool IsClosed() const { return closed_; }
  // The file path, empty for a memory archive.
  std::wstring GetFilePath() const;
  // Bytes read or written through this archive so far.
  std::uint64_t GetPosition() const { return position_; }

  // Writes buffered bytes to the medium (storing only; loading: no effect).
  void Flush();
  // Flushes and closes the medium. Throws when the last bytes cannot be
  // written or the file cannot be closed; the archive is closed either way.
  void Close();
  // Closes without writing buffered bytes and without throwing.
  void Abort();

  // Memory archives only (CArchiveException::genericException otherwise).
  // The bytes of the data, after flushing.
  const std::vector<std::uint8_t>& GetBytes();
  // Moves the bytes out, leaving the archive's data empty.
  std::vector<std::uint8_t> TakeBytes();

  // Raw bytes. Read returns how many bytes it read (fewer at the end);
  // ReadExact raises endOfFile when fewer than size bytes remain.
  std::size_t Read(void* data, std::size_t size);
  void ReadExact(void* data, std::size_t size);
  void Write(const void* data, std::size_t size);

  // Numbers, little-endian; bool is one byte, written 0 or 1, and any
  // non-zero byte reads as true. wchar_t has no overload on purpose: it is
  // 32-bit here but 16-bit in the files.
  CArchive& operator<<(bool v);
  CArchive& operator<<(char v);
  CArchive& operator<<(std::int8_t v);
  CArchive& operator<<(std::uint8_t v);
  CArchive& operator<<(std::int16_t v);
  CArchive& operator<<(std::uint16_t v);
  CArchive& operator<<(std::int32_t v);
  CArchive& operator<<(std::uint32_t v);
  CArchive& operator<<(std::int64_t v);
  CArchive& operator<<(std::uint64_t v);
  CArchive& operator<<(float v);
  CArchive& operator<<(double v);
  CArchive& operator<<(wchar_t) = delete;

  CArchive& operator>>(bool& v);
  CArchive& operator>>(char& v);
  CArchive& operator>>(std::int8_t& v);
  CArchive& operator>>(std::uint8_t& v);
  CArchive& operator>>(std::int16_t& v);
  CArchive& operator>>(std::uint16_t& v);
  CArchive& operator>>(std::int32_t& v);
  CArchive& operator>>(std::uint32_t& v);
  CArchive& operator>>(std::int64_t& v);
  CArchive& operator>>(std::uint64_t& v);
  CArchive& operator>>(float& v);
  CArchive& operator>>(double& v);
  CArchive& operator>>(wchar_t&) = delete;

  // The framework's string form. Wide: the marker FF FE FF, the length in
  // UTF-16 code units, then the code units (UTF-16LE).
  void WriteString(std::wstring_view text);
  // 8-bit: the length in bytes, then the bytes as given.
  void WriteString(std::string_view bytes);
  // 8-bit, the text converted to the thread's ANSI code page: characters the
  // code page lacks become '?' (kSubstituted); when the code page is not
  // supported an empty string is written (kUnknownCodePage).
  CodePageStatus WriteStringAnsi(std::wstring_view text);

  // Reads a string of either form; 8-bit bytes are decoded through the
  // thread's ANSI code page. wasWide (when given) tells which form it was.
  void ReadStringEx(std::wstring& text, bool* wasWide = nullptr);
  // Reads a string of either form without decoding: the 8-bit bytes, or the
  // UTF-16LE bytes of a wide string.
  void ReadStringRaw(std::string& bytes, bool& wasWide);

 private:
  class MemoryStream;

  void Init(std::size_t bufferSize);
  void CheckCanRead();
  void CheckCanWrite();
  void FillBuffer();
  void WriteLengthPrefix(std::uint64_t length);
  // Reads the prefix; returns the length and sets wide when the marker was seen.
  std::uint64_t ReadLengthPrefix(bool& wide);
  void ReadBlock(std::string& out, std::uint64_t byteCount);
  void CloseImpl(bool flush);

  Mode mode_;
  bool closed_ = false;
  std::unique_ptr<CArchiveStream> owned_;
  CArchiveStream* stream_ = nullptr;
  MemoryStream* memory_ = nullptr;  // set for a memory archive
  std::vector<std::uint8_t> buffer_;
  std::size_t bufPos_ = 0;  // loading: next byte to hand out; storing: bytes held
  std::size_t bufEnd_ = 0;  // loading: bytes in the buffer
  std::uint64_t position_ = 0;
};

}  // namespace zt

// A binary stream in the shape of the application framework's archive: one
// direction per archive (storing or loading), little-endian numbers, raw
// byte blocks and the framework's length-prefixed string form, over a file,
// a memory buffer or any CArchiveStream.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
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

// Bytes held as a list of blocks, in order: what a storing memory archive
// hands out without gathering them into one vector (TakeBlocks), and what a
// loading memory archive reads in place.
class CArchiveBytes {
 public:
  CArchiveBytes() = default;
  // One block holding the bytes of the vector.
  explicit CArchiveBytes(std::vector<std::uint8_t> bytes) : head_(std::move(bytes)) {}

  std::uint64_t Size() const;
  bool Empty() const { return Size() == 0; }
  // The blocks in order; none of them is empty.
  std::size_t BlockCount() const;
  std::span<const std::uint8_t> Block(std::size_t index) const;
  // Every byte in one vector (a copy).
  std::vector<std::uint8_t> ToVector() const;

 private:
  friend class CArchive;
  // Gives a chunk's memory back the way it was obtained (by its size).
  struct ChunkRelease {
    std::size_t bytes;
    void operator()(std::uint8_t* data) const noexcept;
  };
  struct Chunk {
    std::unique_ptr<std::uint8_t[], ChunkRelease> data;
    std::size_t size = 0;  // capacity
    std::size_t used = 0;  // bytes held, from the start
  };
  std::vector<std::uint8_t> head_;  // the first block, may be empty
  std::vector<Chunk> chunks_;       // the blocks after it; a chunk may be empty
};

class CArchive {
 public:
  enum Mode { store = 0, load = 1 };

  // A memory archive. Storing collects the bytes (GetBytes, TakeBytes,
  // TakeBlocks); loading reads `bytes`. A storing archive keeps `bytes` as
  // the start of its data and writes after them.
  explicit CArchive(Mode mode, std::vector<std::uint8_t> bytes = {});
  // A memory archive over blocks: loading reads them in order without
  // joining them; storing keeps them as the start of its data.
  CArchive(Mode mode, CArchiveBytes bytes);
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
  std::uint64_t GetPosition() const {
    const std::uint8_t* at = mode_ == store ? wcur_ : rcur_;
    return position_ + static_cast<std::uint64_t>(at - winStart_);
  }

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
  // The same without joining the blocks into one vector: no copy is made.
  CArchiveBytes TakeBlocks();

  // Raw bytes. Read returns how many bytes it read (fewer at the end);
  // ReadExact raises endOfFile when fewer than size bytes remain.
  std::size_t Read(void* data, std::size_t size) {
    if (size - 1 < static_cast<std::size_t>(rend_ - rcur_)) {
      std::memcpy(data, rcur_, size);
      rcur_ += size;
      return size;
    }
    return ReadSlow(data, size);
  }
  void ReadExact(void* data, std::size_t size) {
    if (Read(data, size) != size) ThrowEndOfFile();
  }
  void Write(const void* data, std::size_t size) {
    if (size - 1 < static_cast<std::size_t>(wend_ - wcur_)) {
      std::memcpy(wcur_, data, size);
      wcur_ += size;
      return;
    }
    WriteSlow(data, size);
  }

  // Numbers, little-endian; bool is one byte, written 0 or 1, and any
  // non-zero byte reads as true. wchar_t has no overload on purpose: it is
  // 32-bit here but 16-bit in the files.
  CArchive& operator<<(bool v) { return Put(static_cast<std::uint8_t>(v ? 1 : 0)); }
  CArchive& operator<<(char v) { return Put(v); }
  CArchive& operator<<(std::int8_t v) { return Put(v); }
  CArchive& operator<<(std::uint8_t v) { return Put(v); }
  CArchive& operator<<(std::int16_t v) { return Put(v); }
  CArchive& operator<<(std::uint16_t v) { return Put(v); }
  CArchive& operator<<(std::int32_t v) { return Put(v); }
  CArchive& operator<<(std::uint32_t v) { return Put(v); }
  CArchive& operator<<(std::int64_t v) { return Put(v); }
  CArchive& operator<<(std::uint64_t v) { return Put(v); }
  CArchive& operator<<(float v) { return Put(v); }
  CArchive& operator<<(double v) { return Put(v); }
  CArchive& operator<<(wchar_t) = delete;

  CArchive& operator>>(bool& v) {
    std::uint8_t byte = 0;
    Get(byte);
    v = byte != 0;
    return *this;
  }
  CArchive& operator>>(char& v) { return Get(v); }
  CArchive& operator>>(std::int8_t& v) { return Get(v); }
  CArchive& operator>>(std::uint8_t& v) { return Get(v); }
  CArchive& operator>>(std::int16_t& v) { return Get(v); }
  CArchive& operator>>(std::uint16_t& v) { return Get(v); }
  CArchive& operator>>(std::int32_t& v) { return Get(v); }
  CArchive& operator>>(std::uint32_t& v) { return Get(v); }
  CArchive& operator>>(std::int64_t& v) { return Get(v); }
  CArchive& operator>>(std::uint64_t& v) { return Get(v); }
  CArchive& operator>>(float& v) { return Get(v); }
  CArchive& operator>>(double& v) { return Get(v); }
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

  // Numbers are stored as their bytes: the files are little-endian.
  static_assert(std::endian::native == std::endian::little, "archive numbers assume a little-endian host");

  template <typename T>
  CArchive& Put(T v) {
    if (sizeof(T) <= static_cast<std::size_t>(wend_ - wcur_)) {
      std::memcpy(wcur_, &v, sizeof(T));
      wcur_ += sizeof(T);
    } else {
      WriteSlow(&v, sizeof(T));
    }
    return *this;
  }
  template <typename T>
  CArchive& Get(T& v) {
    if (sizeof(T) <= static_cast<std::size_t>(rend_ - rcur_)) {
      std::memcpy(&v, rcur_, sizeof(T));
      rcur_ += sizeof(T);
    } else {
      T read{};
      if (ReadSlow(&read, sizeof(T)) != sizeof(T)) ThrowEndOfFile();
      v = read;
    }
    return *this;
  }

  void Init(std::size_t bufferSize);
  void CheckCanRead();
  void CheckCanWrite();
  [[noreturn]] void ThrowEndOfFile() const;
  // What does not fit the window: checks the direction, moves the window on.
  std::size_t ReadSlow(void* data, std::size_t size);
  void WriteSlow(const void* data, std::size_t size);
  // Counts the bytes of the window so far into position_ and starts the
  // window's count again at the current byte.
  void RetireWindow();
  void ClearWindows();
  // Loading: the next bytes of the medium into the window; false at the end.
  bool NextReadWindow();
  // Memory storing: the bytes written so far made part of the data.
  void CommitMemory();
  void WriteLengthPrefix(std::uint64_t length);
  // Reads the prefix; returns the length and sets wide when the marker was seen.
  std::uint64_t ReadLengthPrefix(bool& wide);
  void ReadBlock(std::string& out, std::uint64_t byteCount);
  void CloseImpl(bool flush);

  Mode mode_;
  bool closed_ = false;
  std::unique_ptr<CArchiveStream> owned_;
  CArchiveStream* stream_ = nullptr;           // null for a memory archive
  std::unique_ptr<MemoryStream> memory_;       // set for a memory archive
  std::vector<std::uint8_t> buffer_;           // file and stream archives
  // The window in use: storing writes from wcur_ up to wend_, loading reads
  // from rcur_ up to rend_. The other direction's window stays empty, and
  // both are empty once closed, so the inline paths need no mode check:
  // whatever does not fit takes the checked way.
  std::uint8_t* wcur_ = nullptr;
  std::uint8_t* wend_ = nullptr;
  const std::uint8_t* rcur_ = nullptr;
  const std::uint8_t* rend_ = nullptr;
  const std::uint8_t* winStart_ = nullptr;  // where the window's count starts
  std::uint64_t position_ = 0;              // bytes before winStart_
};

}  // namespace zt

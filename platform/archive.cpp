#include "platform/archive.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/codepage.h"
#include "platform/unicodeconv.h"

namespace zt {
namespace {

std::string ArchiveMessage(CArchiveException::Cause cause, const std::wstring& fileName) {
  const char* what = "archive error";
  switch (cause) {
    case CArchiveException::none: what = "no archive error"; break;
    case CArchiveException::genericException: what = "archive error"; break;
    case CArchiveException::readOnly: what = "writing to an archive that is loading"; break;
    case CArchiveException::endOfFile: what = "unexpected end of archive data"; break;
    case CArchiveException::writeOnly: what = "reading from an archive that is storing"; break;
    case CArchiveException::badIndex: what = "bad index in archive"; break;
    case CArchiveException::badClass: what = "bad class in archive"; break;
    case CArchiveException::badSchema: what = "bad schema in archive"; break;
  }
  std::string msg = what;
  if (!fileName.empty()) msg += ": " + WideToUtf8(fileName);
  return msg;
}

std::string FileMessage(int osError, const std::wstring& fileName) {
  std::string msg = "file error";
  if (!fileName.empty()) msg += ": " + WideToUtf8(fileName);
  if (osError != 0) msg += std::string(": ") + std::strerror(osError);
  return msg;
}

[[noreturn]] void ThrowFileError(int osError, const std::wstring& path) {
  throw CFileException(CFileException::CauseFromErrno(osError), osError, path);
}

// A file opened by the archive itself, through a POSIX descriptor so that
// every failed write and close is seen.
class FileStream final : public CArchiveStream {
 public:
  FileStream(const std::wstring& path, bool forWriting) : path_(path) {
    const std::string native = WideToUtf8(path);
    const int flags = forWriting ? (O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC) : (O_RDONLY | O_CLOEXEC);
    fd_ = ::open(native.c_str(), flags, 0666);
    if (fd_ < 0) ThrowFileError(errno, path_);
  }
  ~FileStream() override {
    if (fd_ >= 0) ::close(fd_);
  }
  std::size_t Read(void* data, std::size_t size) override {
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd_, p + done, size - done);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno, path_);
      }
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }
  void Write(const void* data, std::size_t size) override {
    const auto* p = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = ::write(fd_, p, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        ThrowFileError(errno, path_);
      }
      p += n;
      size -= static_cast<std::size_t>(n);
    }
  }
  // Closes the descriptor; a failure here can mean lost data (NFS, quota).
  void CloseFile() {
    if (fd_ < 0) return;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) ThrowFileError(errno, path_);
  }
  std::wstring GetFilePath() const override { return path_; }

 private:
  std::wstring path_;
  int fd_ = -1;
};

}  // namespace

CArchiveException::CArchiveException(Cause cause, std::wstring fileName)
    : std::runtime_error(ArchiveMessage(cause, fileName)), m_cause(cause), m_strFileName(std::move(fileName)) {}

CFileException::CFileException(Cause cause, int osError, std::wstring fileName)
    : std::runtime_error(FileMessage(osError, fileName)),
      m_cause(cause),
      m_lOsError(osError),
      m_strFileName(std::move(fileName)) {}

CFileException::Cause CFileException::CauseFromErrno(int osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return accessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO: return hardIO;
    case ESPIPE: return badSeek;
    case EBADF: return invalidFile;
    default: return genericException;
  }
}

// Makes the pages of a freshly allocated range present in one call instead
// of one fault per page (the range is about to be written in full). Pages
// already present and kernels without the request are left as they are.
static void PrefaultForWriting(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::size_t kWorthIt = std::size_t{1} << 20;
  if (size < kWorthIt) return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

// The bytes of a memory archive. Written bytes collect in chunks that grow
// up to a limit and are gathered into the byte vector once, when the bytes
// are asked for: a vector grown by doubling would copy everything written
// so far at each step and fault in twice the final size of fresh pages.
class CArchive::MemoryStream final : public CArchiveStream {
 public:
  explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(void* data, std::size_t size) override {
    Gather();
    // The bytes may have been taken out under a loading archive.
    if (readPos_ >= bytes_.size()) return 0;
    const std::size_t n = std::min(size, bytes_.size() - readPos_);
    if (n > 0) std::memcpy(data, bytes_.data() + readPos_, n);
    readPos_ += n;
    return n;
  }
  void Write(const void* data, std::size_t size) override {
    const auto* p = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
      if (chunks_.empty() || chunks_.back().used == chunks_.back().size) NewChunk();
      Chunk& chunk = chunks_.back();
      const std::size_t n = std::min(size, chunk.size - chunk.used);
      std::memcpy(chunk.data.get() + chunk.used, p, n);
      chunk.used += n;
      pending_ += n;
      p += n;
      size -= n;
    }
  }
  std::vector<std::uint8_t>& Bytes() {
    Gather();
    return bytes_;
  }

 private:
  static constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
  static constexpr std::size_t kLargestChunk = std::size_t{16} << 20;

  struct Chunk {
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;
    std::size_t used = 0;
  };

  void NewChunk() {
    const std::size_t size =
        chunks_.empty() ? kFirstChunk : std::min(chunks_.back().size * 2, kLargestChunk);
    Chunk chunk;
    chunk.data.reset(new std::uint8_t[size]);
    chunk.size = size;
    PrefaultForWriting(chunk.data.get(), size);
    chunks_.push_back(std::move(chunk));
  }

  // Appends the chunks to the byte vector, which grows once to its size.
  void Gather() {
    if (chunks_.empty()) return;
    const std::size_t old = bytes_.size();
    bytes_.reserve(old + pending_);
    PrefaultForWriting(bytes_.data() + old, pending_);
    for (const Chunk& chunk : chunks_) bytes_.insert(bytes_.end(), chunk.data.get(), chunk.data.get() + chunk.used);
    chunks_.clear();
    pending_ = 0;
  }

  std::vector<std::uint8_t> bytes_;
  std::vector<Chunk> chunks_;
  std::size_t pending_ = 0;  // bytes held in the chunks
  std::size_t readPos_ = 0;
};

CArchive::CArchive(Mode mode, std::vector<std::uint8_t> bytes) : mode_(mode) {
  auto memory = std::make_unique<MemoryStream>(std::move(bytes));
  memory_ = memory.get();
  stream_ = memory_;
  owned_ = std::move(memory);
  Init(4096);
}

CArchive::CArchive(const std::wstring& path, Mode mode, std::size_t bufferSize) : mode_(mode) {
  owned_ = std::make_unique<FileStream>(path, mode == store);
  stream_ = owned_.get();
  Init(bufferSize);
}

CArchive::CArchive(CArchiveStream& stream, Mode mode, std::size_t bufferSize) : mode_(mode), stream_(&stream) {
  Init(bufferSize);
}

void CArchive::Init(std::size_t bufferSize) { buffer_.resize(std::max<std::size_t>(bufferSize, 64)); }

CArchive::~CArchive() {
  if (closed_) return;
  try {
    CloseImpl(true);
  } catch (...) {
    // A destructor cannot report; Close() is where failures surface.
  }
}

std::wstring CArchive::GetFilePath() const { return stream_ ? stream_->GetFilePath() : std::wstring(); }

void CArchive::Flush() {
  if (closed_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (mode_ != store) return;
  if (bufPos_ > 0) {
    // Drop the bytes from the buffer only once the medium has taken them.
    stream_->Write(buffer_.data(), bufPos_);
    bufPos_ = 0;
  }
  stream_->Flush();
}

void CArchive::CloseImpl(bool flush) {
  // Marked closed first: after a failed Close the archive is not usable again.
  closed_ = true;
  auto* file = dynamic_cast<FileStream*>(owned_.get());
  try {
    if (flush && mode_ == store) {
      if (bufPos_ > 0) {
        stream_->Write(buffer_.data(), bufPos_);
        bufPos_ = 0;
      }
      stream_->Flush();
    }
  } catch (...) {
    if (file != nullptr) {
      try { file->CloseFile(); } catch (...) {}
    }
    throw;
  }
  if (file == nullptr) return;
  if (flush) {
    file->CloseFile();
  } else {
    try { file->CloseFile(); } catch (...) {}
  }
}

void CArchive::Close() {
  if (closed_) return;
  CloseImpl(true);
}

void CArchive::Abort() {
  if (closed_) return;
  bufPos_ = 0;
  CloseImpl(false);
}

const std::vector<std::uint8_t>& CArchive::GetBytes() {
  if (memory_ == nullptr) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (!closed_ && mode_ == store) Flush();
  return memory_->Bytes();
}

std::vector<std::uint8_t> CArchive::TakeBytes() {
  GetBytes();
  return std::move(memory_->Bytes());
}

void CArchive::CheckCanRead() {
  if (closed_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (mode_ != load) throw CArchiveException(CArchiveException::writeOnly, GetFilePath());
}

void CArchive::CheckCanWrite() {
  if (closed_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (mode_ != store) throw CArchiveException(CArchiveException::readOnly, GetFilePath());
}

void CArchive::FillBuffer() {
  bufPos_ = 0;
  bufEnd_ = stream_->Read(buffer_.data(), buffer_.size());
}

std::size_t CArchive::Read(void* data, std::size_t size) {
  CheckCanRead();
  auto* p = static_cast<std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    if (bufPos_ == bufEnd_) {
      // Large blocks go straight from the medium.
      if (size - done >= buffer_.size()) {
        const std::size_t n = stream_->Read(p + done, size - done);
        done += n;
        break;
      }
      FillBuffer();
      if (bufEnd_ == 0) break;
    }
    const std::size_t n = std::min(size - done, bufEnd_ - bufPos_);
    std::memcpy(p + done, buffer_.data() + bufPos_, n);
    bufPos_ += n;
    done += n;
  }
  position_ += done;
  return done;
}

void CArchive::ReadExact(void* data, std::size_t size) {
  if (Read(data, size) != size) throw CArchiveException(CArchiveException::endOfFile, GetFilePath());
}

void CArchive::Write(const void* data, std::size_t size) {
  CheckCanWrite();
  const auto* p = static_cast<const std::uint8_t*>(data);
  if (bufPos_ + size > buffer_.size()) {
    Flush();
    if (size >= buffer_.size()) {
      stream_->Write(p, size);
      position_ += size;
      return;
    }
  }
  std::memcpy(buffer_.data() + bufPos_, p, size);
  bufPos_ += size;
  position_ += size;
}

namespace {

template <typename T>
void PutLE(CArchive& ar, T v) {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;
  const auto u = static_cast<U>(v);
  std::uint8_t bytes[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<std::uint8_t>(u >> (8 * i));
  ar.Write(bytes, sizeof(T));
}

template <typename T>
T GetLE(CArchive& ar) {
  static_assert(std::is_integral_v<T>);
  using U = std::make_unsigned_t<T>;
  std::uint8_t bytes[sizeof(T)];
  ar.ReadExact(bytes, sizeof(T));
  U u = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) u |= static_cast<U>(static_cast<U>(bytes[i]) << (8 * i));
  return static_cast<T>(u);
}

}  // namespace

CArchive& CArchive::operator<<(bool v) { PutLE<std::uint8_t>(*this, v ? 1 : 0); return *this; }
CArchive& CArchive::operator<<(char v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int8_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint8_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int16_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint16_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int32_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint32_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::int64_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(std::uint64_t v) { PutLE(*this, v); return *this; }
CArchive& CArchive::operator<<(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutLE(*this, bits);
  return *this;
}
CArchive& CArchive::operator<<(double v) {
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  PutLE(*this, bits);
  return *this;
}

CArchive& CArchive::operator>>(bool& v) { v = GetLE<std::uint8_t>(*this) != 0; return *this; }
CArchive& CArchive::operator>>(char& v) { v = GetLE<char>(*this); return *this; }
CArchive& CArchive::operator>>(std::int8_t& v) { v = GetLE<std::int8_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::uint8_t& v) { v = GetLE<std::uint8_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::int16_t& v) { v = GetLE<std::int16_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::uint16_t& v) { v = GetLE<std::uint16_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::int32_t& v) { v = GetLE<std::int32_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::uint32_t& v) { v = GetLE<std::uint32_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::int64_t& v) { v = GetLE<std::int64_t>(*this); return *this; }
CArchive& CArchive::operator>>(std::uint64_t& v) { v = GetLE<std::uint64_t>(*this); return *this; }
CArchive& CArchive::operator>>(float& v) {
  const auto bits = GetLE<std::uint32_t>(*this);
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}
CArchive& CArchive::operator>>(double& v) {
  const auto bits = GetLE<std::uint64_t>(*this);
  std::memcpy(&v, &bits, sizeof v);
  return *this;
}

// Length prefix: one byte below 0xFF; else FF and 16 bits below 0xFFFE;
// else FF FFFF and 32 bits below 0xFFFFFFFF; else FF FFFF FFFFFFFF and 64 bits.
void CArchive::WriteLengthPrefix(std::uint64_t length) {
  if (length < 0xFF) {
    PutLE(*this, static_cast<std::uint8_t>(length));
    return;
  }
  PutLE(*this, std::uint8_t{0xFF});
  if (length < 0xFFFE) {
    PutLE(*this, static_cast<std::uint16_t>(length));
    return;
  }
  PutLE(*this, std::uint16_t{0xFFFF});
  if (length < 0xFFFFFFFFu) {
    PutLE(*this, static_cast<std::uint32_t>(length));
    return;
  }
  PutLE(*this, std::uint32_t{0xFFFFFFFFu});
  PutLE(*this, length);
}

std::uint64_t CArchive::ReadLengthPrefix(bool& wide) {
  wide = false;
  auto b = GetLE<std::uint8_t>(*this);
  if (b < 0xFF) return b;
  auto w = GetLE<std::uint16_t>(*this);
  if (w == 0xFFFE) {
    // The wide-string marker; the real prefix follows.
    wide = true;
    b = GetLE<std::uint8_t>(*this);
    if (b < 0xFF) return b;
    w = GetLE<std::uint16_t>(*this);
  }
  if (w < 0xFFFF) return w;
  const auto d = GetLE<std::uint32_t>(*this);
  if (d < 0xFFFFFFFFu) return d;
  return GetLE<std::uint64_t>(*this);
}

void CArchive::ReadBlock(std::string& out, std::uint64_t byteCount) {
  out.clear();
  // Grow in steps, so that a length prefix larger than the data left ends
  // in endOfFile after reading what there is, never in a huge allocation.
  constexpr std::uint64_t kStep = 1 << 16;
  while (byteCount > 0) {
    const auto n = static_cast<std::size_t>(std::min(byteCount, kStep));
    const std::size_t at = out.size();
    out.resize(at + n);
    ReadExact(out.data() + at, n);
    byteCount -= n;
  }
}

void CArchive::WriteString(std::wstring_view text) {
  CheckCanWrite();
  const std::string bytes = WideToUtf16LEBytes(text);
  PutLE(*this, std::uint8_t{0xFF});
  PutLE(*this, std::uint16_t{0xFFFE});
  WriteLengthPrefix(bytes.size() / 2);
  Write(bytes.data(), bytes.size());
}

void CArchive::WriteString(std::string_view bytes) {
  CheckCanWrite();
  WriteLengthPrefix(bytes.size());
  Write(bytes.data(), bytes.size());
}

CodePageStatus CArchive::WriteStringAnsi(std::wstring_view text) {
  CheckCanWrite();
  std::string bytes;
  const CodePageStatus status = WideToMultiByte(CP_THREAD_ACP, text, bytes);
  WriteString(std::string_view(bytes));
  return status;
}

void CArchive::ReadStringRaw(std::string& bytes, bool& wasWide) {
  CheckCanRead();
  const std::uint64_t length = ReadLengthPrefix(wasWide);
  if (wasWide && length > UINT64_MAX / 2) throw CArchiveException(CArchiveException::endOfFile, GetFilePath());
  ReadBlock(bytes, wasWide ? length * 2 : length);
}

void CArchive::ReadStringEx(std::wstring& text, bool* wasWide) {
  std::string bytes;
  bool wide = false;
  ReadStringRaw(bytes, wide);
  if (wide) {
    text = Utf16LEBytesToWide(bytes);
  } else {
    MultiByteToWide(CP_THREAD_ACP, bytes, text);
  }
  if (wasWide != nullptr) *wasWide = wide;
}

}  // namespace zt

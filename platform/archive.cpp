#include "platform/archive.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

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

constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Makes the pages of a freshly allocated range present in one call instead
// of one fault per page (the range is about to be written in full), in
// large pages where the system offers them: far fewer faults and page-table
// entries for the same bytes. Pages already present and kernels without
// these requests are left as they are.
static void PrefaultForWriting(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
  constexpr std::size_t kWorthIt = std::size_t{1} << 20;
  if (size < kWorthIt) return;
  const std::uintptr_t page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
  if (end <= begin) return;
#ifdef MADV_HUGEPAGE
  const std::uintptr_t hugeBegin = (begin + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
  const std::uintptr_t hugeEnd = end & ~(std::uintptr_t{kHugePage} - 1);
  if (hugeEnd > hugeBegin) (void)::madvise(reinterpret_cast<void*>(hugeBegin), hugeEnd - hugeBegin, MADV_HUGEPAGE);
#endif
  (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)data;
  (void)size;
#endif
}

// Chunks of whole large pages are mapped directly at a large-page boundary,
// so that every one of their pages can be a large one; smaller chunks come
// from the heap.
static std::uint8_t* AllocateChunk(std::size_t bytes) {
  if (bytes < kHugePage || bytes % kHugePage != 0) return new std::uint8_t[bytes];
  const std::size_t reserved = bytes + kHugePage;
  void* base = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) throw std::bad_alloc();
  const std::uintptr_t b = reinterpret_cast<std::uintptr_t>(base);
  const std::uintptr_t start = (b + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1);
  // Only the aligned range stays mapped.
  if (start > b) ::munmap(base, start - b);
  const std::uintptr_t tail = b + reserved - (start + bytes);
  if (tail > 0) ::munmap(reinterpret_cast<void*>(start + bytes), tail);
  return reinterpret_cast<std::uint8_t*>(start);
}

void CArchiveBytes::ChunkRelease::operator()(std::uint8_t* data) const noexcept {
  if (data == nullptr) return;
  if (bytes < kHugePage || bytes % kHugePage != 0)
    delete[] data;
  else
    ::munmap(data, bytes);
}

std::uint64_t CArchiveBytes::Size() const {
  std::uint64_t total = head_.size();
  for (const Chunk& chunk : chunks_) total += chunk.used;
  return total;
}

std::size_t CArchiveBytes::BlockCount() const {
  std::size_t count = head_.empty() ? 0 : 1;
  for (const Chunk& chunk : chunks_) count += chunk.used > 0 ? 1 : 0;
  return count;
}

std::span<const std::uint8_t> CArchiveBytes::Block(std::size_t index) const {
  if (!head_.empty()) {
    if (index == 0) return {head_.data(), head_.size()};
    --index;
  }
  for (const Chunk& chunk : chunks_) {
    if (chunk.used == 0) continue;
    if (index == 0) return {chunk.data.get(), chunk.used};
    --index;
  }
  throw std::out_of_range("CArchiveBytes::Block");
}

std::vector<std::uint8_t> CArchiveBytes::ToVector() const {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(Size()));
  out.insert(out.end(), head_.begin(), head_.end());
  for (const Chunk& chunk : chunks_) out.insert(out.end(), chunk.data.get(), chunk.data.get() + chunk.used);
  return out;
}

// The data of a memory archive: a first block and the chunks after it.
// Storing writes straight into the last chunk; chunks grow up to a limit, so
// that nothing written is ever moved (a vector grown by doubling would copy
// everything so far at each step and fault in twice the final size of
// fresh pages). Loading reads the blocks in place, one after the other.
class CArchive::MemoryStream {
 public:
  explicit MemoryStream(CArchiveBytes data) : data_(std::move(data)) {}

  // Storing: room for at least one byte at the end of the last chunk.
  std::uint8_t* FreeSpace(std::uint8_t*& end) {
    if (data_.chunks_.empty() || data_.chunks_.back().used == data_.chunks_.back().size) NewChunk();
    CArchiveBytes::Chunk& chunk = data_.chunks_.back();
    end = chunk.data.get() + chunk.size;
    return chunk.data.get() + chunk.used;
  }
  // Storing: the last chunk holds the bytes up to `upTo`.
  void CommitTo(const std::uint8_t* upTo) {
    if (data_.chunks_.empty() || upTo == nullptr) return;
    CArchiveBytes::Chunk& chunk = data_.chunks_.back();
    chunk.used = static_cast<std::size_t>(upTo - chunk.data.get());
  }

  // Loading: the next block not handed out yet; false after the last.
  bool NextBlock(const std::uint8_t*& begin, const std::uint8_t*& end) {
    while (next_ <= data_.chunks_.size()) {
      const std::size_t at = next_++;
      if (at == 0) {
        if (data_.head_.empty()) continue;
        begin = data_.head_.data();
        end = begin + data_.head_.size();
        return true;
      }
      const CArchiveBytes::Chunk& chunk = data_.chunks_[at - 1];
      if (chunk.used == 0) continue;
      begin = chunk.data.get();
      end = begin + chunk.used;
      return true;
    }
    return false;
  }
  // Loading: nothing more is handed out.
  void Exhaust() { next_ = data_.chunks_.size() + 1; }

  // Every byte in the first block; the chunks are freed.
  std::vector<std::uint8_t>& Gather() {
    if (data_.chunks_.empty()) return data_.head_;
    std::size_t pending = 0;
    for (const CArchiveBytes::Chunk& chunk : data_.chunks_) pending += chunk.used;
    std::vector<std::uint8_t>& bytes = data_.head_;
    const std::size_t old = bytes.size();
    bytes.reserve(old + pending);
    PrefaultForWriting(bytes.data() + old, pending);
    for (const CArchiveBytes::Chunk& chunk : data_.chunks_)
      bytes.insert(bytes.end(), chunk.data.get(), chunk.data.get() + chunk.used);
    data_.chunks_.clear();
    return bytes;
  }
  // Whether the blocks have been handed out in full (loading).
  bool Exhausted() const { return next_ > data_.chunks_.size(); }
  CArchiveBytes Take() {
    CArchiveBytes out = std::move(data_);
    data_ = CArchiveBytes();
    Exhaust();
    return out;
  }

 private:
  static constexpr std::size_t kFirstChunk = std::size_t{64} << 10;
  static constexpr std::size_t kLargestChunk = std::size_t{16} << 20;

  void NewChunk() {
    const std::size_t size = data_.chunks_.empty()
                                 ? kFirstChunk
                                 : std::min(data_.chunks_.back().size * 2, kLargestChunk);
    CArchiveBytes::Chunk chunk;
    chunk.data = std::unique_ptr<std::uint8_t[], CArchiveBytes::ChunkRelease>(
        AllocateChunk(size), CArchiveBytes::ChunkRelease{size});
    chunk.size = size;
    PrefaultForWriting(chunk.data.get(), size);
    data_.chunks_.push_back(std::move(chunk));
  }

  CArchiveBytes data_;
  std::size_t next_ = 0;  // loading: 0 the first block, k the chunk k - 1
};

CArchive::CArchive(Mode mode, std::vector<std::uint8_t> bytes)
    : CArchive(mode, CArchiveBytes(std::move(bytes))) {}

CArchive::CArchive(Mode mode, CArchiveBytes bytes) : mode_(mode) {
  memory_ = std::make_unique<MemoryStream>(std::move(bytes));
}

CArchive::CArchive(const std::wstring& path, Mode mode, std::size_t bufferSize) : mode_(mode) {
  owned_ = std::make_unique<FileStream>(path, mode == store);
  stream_ = owned_.get();
  Init(bufferSize);
}

CArchive::CArchive(CArchiveStream& stream, Mode mode, std::size_t bufferSize) : mode_(mode), stream_(&stream) {
  Init(bufferSize);
}

void CArchive::Init(std::size_t bufferSize) {
  buffer_.resize(std::max<std::size_t>(bufferSize, 64));
  if (mode_ == store) {
    wcur_ = buffer_.data();
    wend_ = wcur_ + buffer_.size();
    winStart_ = wcur_;
  }
}

CArchive::~CArchive() {
  if (closed_) return;
  try {
    CloseImpl(true);
  } catch (...) {
    // A destructor cannot report; Close() is where failures surface.
  }
}

std::wstring CArchive::GetFilePath() const { return stream_ ? stream_->GetFilePath() : std::wstring(); }

void CArchive::RetireWindow() {
  const std::uint8_t* at = mode_ == store ? wcur_ : rcur_;
  position_ += static_cast<std::uint64_t>(at - winStart_);
  winStart_ = at;
}

void CArchive::ClearWindows() {
  RetireWindow();
  wcur_ = wend_ = nullptr;
  rcur_ = rend_ = nullptr;
  winStart_ = nullptr;
}

void CArchive::CommitMemory() {
  RetireWindow();
  memory_->CommitTo(wcur_);
}

void CArchive::Flush() {
  if (closed_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (mode_ != store) return;
  if (memory_) {
    CommitMemory();
    return;
  }
  if (wcur_ != buffer_.data()) {
    // Drop the bytes from the buffer only once the medium has taken them.
    stream_->Write(buffer_.data(), static_cast<std::size_t>(wcur_ - buffer_.data()));
    RetireWindow();
    wcur_ = buffer_.data();
    winStart_ = wcur_;
  }
  stream_->Flush();
}

void CArchive::CloseImpl(bool flush) {
  // Marked closed first: after a failed Close the archive is not usable again.
  closed_ = true;
  if (memory_) {
    if (mode_ == store) CommitMemory();
    ClearWindows();
    return;
  }
  auto* file = dynamic_cast<FileStream*>(owned_.get());
  try {
    if (flush && mode_ == store) {
      if (wcur_ != buffer_.data()) {
        stream_->Write(buffer_.data(), static_cast<std::size_t>(wcur_ - buffer_.data()));
        RetireWindow();
      }
      stream_->Flush();
    }
  } catch (...) {
    ClearWindows();
    if (file != nullptr) {
      try { file->CloseFile(); } catch (...) {}
    }
    throw;
  }
  ClearWindows();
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
  CloseImpl(false);
}

const std::vector<std::uint8_t>& CArchive::GetBytes() {
  if (!memory_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (closed_) return memory_->Gather();
  if (mode_ == store) {
    CommitMemory();
    // Joining frees the chunks under the window: the next write opens a new one.
    ClearWindows();
    return memory_->Gather();
  }
  // Loading: reading goes on at the same byte of the joined data.
  const std::uint64_t at = GetPosition();
  const bool ended = memory_->Exhausted() && rcur_ == rend_;
  // Joining may free the block under the window.
  ClearWindows();
  std::vector<std::uint8_t>& bytes = memory_->Gather();
  if (!ended && at <= bytes.size()) {
    rcur_ = bytes.data() + at;
    rend_ = bytes.data() + bytes.size();
    winStart_ = rcur_;
    memory_->Exhaust();
  }
  return bytes;
}

std::vector<std::uint8_t> CArchive::TakeBytes() {
  GetBytes();
  ClearWindows();  // the window may lie in the bytes that leave
  return std::move(memory_->Take().head_);
}

CArchiveBytes CArchive::TakeBlocks() {
  if (!memory_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (!closed_ && mode_ == store) CommitMemory();
  // Nothing is left to read or to write into: the window goes with the blocks.
  ClearWindows();
  return memory_->Take();
}

void CArchive::CheckCanRead() {
  if (closed_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (mode_ != load) throw CArchiveException(CArchiveException::writeOnly, GetFilePath());
}

void CArchive::CheckCanWrite() {
  if (closed_) throw CArchiveException(CArchiveException::genericException, GetFilePath());
  if (mode_ != store) throw CArchiveException(CArchiveException::readOnly, GetFilePath());
}

void CArchive::ThrowEndOfFile() const { throw CArchiveException(CArchiveException::endOfFile, GetFilePath()); }

bool CArchive::NextReadWindow() {
  RetireWindow();
  if (memory_) {
    const std::uint8_t* begin = nullptr;
    const std::uint8_t* end = nullptr;
    if (!memory_->NextBlock(begin, end)) {
      rcur_ = rend_ = winStart_ = nullptr;
      return false;
    }
    rcur_ = begin;
    rend_ = end;
  } else {
    const std::size_t n = stream_->Read(buffer_.data(), buffer_.size());
    rcur_ = buffer_.data();
    rend_ = rcur_ + n;
  }
  winStart_ = rcur_;
  return rcur_ != rend_;
}

std::size_t CArchive::ReadSlow(void* data, std::size_t size) {
  CheckCanRead();
  auto* p = static_cast<std::uint8_t*>(data);
  std::size_t done = 0;
  while (done < size) {
    if (rcur_ == rend_) {
      // Large blocks go straight from the medium.
      if (!memory_ && size - done >= buffer_.size()) {
        RetireWindow();
        const std::size_t n = stream_->Read(p + done, size - done);
        position_ += n;
        done += n;
        break;
      }
      if (!NextReadWindow()) break;
    }
    const std::size_t n = std::min(size - done, static_cast<std::size_t>(rend_ - rcur_));
    std::memcpy(p + done, rcur_, n);
    rcur_ += n;
    done += n;
  }
  return done;
}

void CArchive::WriteSlow(const void* data, std::size_t size) {
  CheckCanWrite();
  const auto* p = static_cast<const std::uint8_t*>(data);
  if (memory_) {
    while (size > 0) {
      if (wcur_ == wend_) {
        CommitMemory();
        wcur_ = memory_->FreeSpace(wend_);
        winStart_ = wcur_;
      }
      const std::size_t n = std::min(size, static_cast<std::size_t>(wend_ - wcur_));
      std::memcpy(wcur_, p, n);
      wcur_ += n;
      p += n;
      size -= n;
    }
    return;
  }
  if (size > static_cast<std::size_t>(wend_ - wcur_)) {
    Flush();
    if (size >= buffer_.size()) {
      stream_->Write(p, size);
      position_ += size;
      return;
    }
  }
  std::memcpy(wcur_, p, size);
  wcur_ += size;
}

namespace {

template <typename T>
void PutLE(CArchive& ar, T v) {
  ar << v;
}

template <typename T>
T GetLE(CArchive& ar) {
  T v{};
  ar >> v;
  return v;
}

}  // namespace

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

#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>
#include <map>

#include "platform/unicodeconv.h"

namespace zt {
namespace {

struct CodePageName {
  uint32_t codePage;
  const char* iconvName;
};

// Windows code page numbers and the glibc iconv names of the same tables.
constexpr CodePageName kCodePages[] = {
    {874, "CP874"},     {932, "CP932"},     {936, "CP936"},       {949, "CP949"},
    {950, "CP950"},     {1250, "CP1250"},   {1251, "CP1251"},     {1252, "CP1252"},
    {1253, "CP1253"},   {1254, "CP1254"},   {1255, "CP1255"},     {1256, "CP1256"},
    {1257, "CP1257"},   {1258, "CP1258"},   {20127, "ASCII"},     {28591, "ISO-8859-1"},
    {65001, "UTF-8"},
};

// Wide text travels to and from iconv as UTF-32LE, whatever the host order.
constexpr const char* kWideName = "UTF-32LE";

thread_local uint32_t t_ansiCodePage = CP_UTF8;

const char* IconvNameOf(uint32_t codePage) {
  for (const auto& e : kCodePages) {
    if (e.codePage == codePage) return e.iconvName;
  }
  return nullptr;
}

// iconv descriptors are not safe to share between threads, so each thread
// keeps its own, opened on first use and closed when the thread ends.
class ThreadConverters {
 public:
  ~ThreadConverters() {
    for (auto& [key, cd] : converters_) {
      if (cd != kInvalid) iconv_close(cd);
    }
  }
  // The descriptor for decoding (toWide) or encoding the code page, or
  // kInvalid when iconv cannot provide it. Its shift state is reset.
  iconv_t Get(uint32_t codePage, bool toWide) {
    const auto key = std::make_pair(codePage, toWide);
    auto it = converters_.find(key);
    if (it == converters_.end()) {
      iconv_t cd = kInvalid;
      if (const char* name = IconvNameOf(codePage)) {
        cd = toWide ? iconv_open(kWideName, name) : iconv_open(name, kWideName);
      }
      it = converters_.emplace(key, cd).first;
    }
    if (it->second != kInvalid) iconv(it->second, nullptr, nullptr, nullptr, nullptr);
    return it->second;
  }
  static inline const iconv_t kInvalid = reinterpret_cast<iconv_t>(-1);

 private:
  std::map<std::pair<uint32_t, bool>, iconv_t> converters_;
};

ThreadConverters& Converters() {
  thread_local ThreadConverters converters;
  return converters;
}

// Runs cd over in, appending to out. onBadInput is called with the number of
// input bytes still left when the input holds a sequence that cannot convert
// (invalid, or incomplete at the end) and returns how many bytes to skip.
template <typename OnBad>
bool RunIconv(iconv_t cd, const char* in, std::size_t inLeft, std::string& out, OnBad onBadInput) {
  bool substituted = false;
  char buffer[1024];
  auto* src = const_cast<char*>(in);
  while (inLeft > 0) {
    char* dst = buffer;
    std::size_t dstLeft = sizeof buffer;
    const std::size_t rc = iconv(cd, &src, &inLeft, &dst, &dstLeft);
    out.append(buffer, static_cast<std::size_t>(dst - buffer));
    if (rc != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: replace and go on after the offending input.
    substituted = true;
    std::size_t skip = onBadInput(out);
    if (skip > inLeft) skip = inLeft;
    src += skip;
    inLeft -= skip;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  // Flush any shift state back to the initial one.
  char* dst = buffer;
  std::size_t dstLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, &dst, &dstLeft);
  out.append(buffer, static_cast<std::size_t>(dst - buffer));
  return substituted;
}

void AppendUtf32LE(char32_t c, std::string& out) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((c >> (8 * i)) & 0xFF));
}

}  // namespace

uint32_t GetThreadAnsiCodePage() { return t_ansiCodePage; }

bool SetThreadAnsiCodePage(uint32_t codePage) {
  if (codePage == CP_ACP || codePage == CP_THREAD_ACP || !IsCodePageSupported(codePage)) return false;
  t_ansiCodePage = codePage;
  return true;
}

uint32_t ResolveCodePage(uint32_t codePage) {
  return (codePage == CP_ACP || codePage == CP_THREAD_ACP) ? t_ansiCodePage : codePage;
}

bool IsCodePageSupported(uint32_t codePage) {
  codePage = ResolveCodePage(codePage);
  return Converters().Get(codePage, true) != ThreadConverters::kInvalid &&
         Converters().Get(codePage, false) != ThreadConverters::kInvalid;
}

CodePageStatus MultiByteToWide(uint32_t codePage, std::string_view bytes, std::wstring& out) {
  out.clear();
  iconv_t cd = Converters().Get(ResolveCodePage(codePage), true);
  if (cd == ThreadConverters::kInvalid) return CodePageStatus::kUnknownCodePage;
  std::string utf32;
  utf32.reserve(bytes.size() * 4);
  // One U+FFFD per byte that does not start a convertible sequence.
  const bool substituted = RunIconv(cd, bytes.data(), bytes.size(), utf32, [](std::string& o) {
    AppendUtf32LE(kReplacementChar, o);
    return std::size_t{1};
  });
  out.reserve(utf32.size() / 4);
  for (std::size_t i = 0; i + 3 < utf32.size(); i += 4) {
    const auto* p = reinterpret_cast<const unsigned char*>(utf32.data() + i);
    out.push_back(static_cast<wchar_t>(p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24)));
  }
  return substituted ? CodePageStatus::kSubstituted : CodePageStatus::kOk;
}

CodePageStatus WideToMultiByte(uint32_t codePage, std::wstring_view text, std::string& out,
                               char defaultChar) {
  out.clear();
  iconv_t cd = Converters().Get(ResolveCodePage(codePage), false);
  if (cd == ThreadConverters::kInvalid) return CodePageStatus::kUnknownCodePage;
  std::string utf32;
  utf32.reserve(text.size() * 4);
  for (wchar_t ch : text) AppendUtf32LE(static_cast<char32_t>(static_cast<uint32_t>(ch)), utf32);
  // Input comes in whole 4-byte units, so a bad one is skipped as a unit.
  const bool substituted = RunIconv(cd, utf32.data(), utf32.size(), out, [defaultChar](std::string& o) {
    o.push_back(defaultChar);
    return std::size_t{4};
  });
  return substituted ? CodePageStatus::kSubstituted : CodePageStatus::kOk;
}

std::wstring AnsiToWide(std::string_view bytes) {
  std::wstring out;
  MultiByteToWide(CP_THREAD_ACP, bytes, out);
  return out;
}

std::string WideToAnsi(std::wstring_view text) {
  std::string out;
  WideToMultiByte(CP_THREAD_ACP, text, out);
  return out;
}

bool IsLeadByte(uint32_t codePage, unsigned char byte) {
  switch (ResolveCodePage(codePage)) {
    case 932:
      return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
      return byte >= 0x81 && byte <= 0xFE;
    default:
      return false;
  }
}

std::size_t CharByteLength(uint32_t codePage, std::string_view bytes, std::size_t pos) {
  if (pos >= bytes.size()) return 0;
  const std::size_t left = bytes.size() - pos;
  const auto b0 = static_cast<unsigned char>(bytes[pos]);
  codePage = ResolveCodePage(codePage);
  if (codePage != CP_UTF8) return (IsLeadByte(codePage, b0) && left >= 2) ? 2 : 1;

  std::size_t len = 1;
  if (b0 >= 0xC2 && b0 <= 0xDF) len = 2;
  else if (b0 >= 0xE0 && b0 <= 0xEF) len = 3;
  else if (b0 >= 0xF0 && b0 <= 0xF4) len = 4;
  if (len > left) return 1;
  for (std::size_t k = 1; k < len; ++k) {
    if ((static_cast<unsigned char>(bytes[pos + k]) & 0xC0) != 0x80) return 1;
  }
  return len;
}

std::vector<std::size_t> CharByteLengths(uint32_t codePage, std::string_view bytes) {
  std::vector<std::size_t> lengths;
  for (std::size_t pos = 0; pos < bytes.size();) {
    const std::size_t n = CharByteLength(codePage, bytes, pos);
    lengths.push_back(n);
    pos += n;
  }
  return lengths;
}

}  // namespace zt

#include "core/objmodel/values/fontvalue.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/values/textutil.h"
#include "core/objmodel/values/valuetokens.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

// Longest font field read from a text.
constexpr std::size_t kFontFieldSize = 8001;
constexpr int kFaceChars = kLogFontFaceSize - 1;

CZTGFontCache* g_fontCache = nullptr;

// Windows' MulDiv: a * b / c in 64 bits, rounded half away from zero.
int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  const bool negative = (product < 0) != (c < 0);
  const int64_t magnitude = (product < 0 ? -product : product);
  const int64_t divisor = c < 0 ? -static_cast<int64_t>(c) : c;
  const int64_t q = (magnitude + divisor / 2) / divisor;
  const int64_t r = negative ? -q : q;
  if (r > INT_MAX || r < INT_MIN) return -1;
  return static_cast<int32_t>(r);
}

std::wstring FaceOf(const LOGFONTW& lf) {
  return std::wstring(lf.lfFaceName, wcsnlen(lf.lfFaceName, kFaceChars));
}

void SetFace(LOGFONTW& lf, std::wstring_view face) {
  const std::size_t n = face.size() < static_cast<std::size_t>(kFaceChars) ? face.size() : kFaceChars;
  face.copy(lf.lfFaceName, n);
  lf.lfFaceName[n] = 0;
}

bool SameLogFont(const LOGFONTW& a, const LOGFONTW& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily &&
         FaceOf(a) == FaceOf(b);
}

std::wstring TrimSpacesAndTabs(const std::wstring& text) {
  const std::size_t first = text.find_first_not_of(L" \t");
  if (first == std::wstring::npos) return std::wstring();
  const std::size_t last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

// Reads up to one of `stops` (or the end); returns the stop found (0 at the
// end) and moves past it. The part read is trimmed of spaces and tabs.
wchar_t ReadPart(const wchar_t*& p, const wchar_t* stops, std::wstring& out) {
  std::wstring raw;
  while (*p && !std::wcschr(stops, *p)) raw += *p++;
  const wchar_t stop = *p;
  if (*p) ++p;
  out = TrimSpacesAndTabs(raw);
  return stop;
}

// A whole text of decimal digits with an optional sign, within 32 bits.
bool ReadInteger(const std::wstring& text, long& out) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  errno = 0;
  const long n = std::wcstol(text.c_str(), &end, 10);
  if (end == text.c_str() || *end != 0 || errno == ERANGE || n > INT_MAX || n < INT_MIN) return false;
  out = n;
  return true;
}

int ParseFontField(const wchar_t* field, LOGFONTW& lf) {
  const wchar_t* p = field;
  std::wstring part;
  wchar_t stop = ReadPart(p, L":,{", part);
  if (stop != L':' || part.empty()) return -2;
  SetFace(lf, part);

  stop = ReadPart(p, L",{", part);
  long size = 0;
  if (!ReadInteger(part, size) || size < 0) return -3;
  lf.lfHeight = PointsToHeight(static_cast<int32_t>(size));

  while (stop == L',') {
    stop = ReadPart(p, L",{", part);
    if (part.size() != 1) return -4;
    switch (part[0]) {
      case L'b': lf.lfWeight = FW_BOLD; break;
      case L'i': lf.lfItalic = 1; break;
      case L'k': lf.lfStrikeOut = 1; break;
      case L'u': lf.lfUnderline = 1; break;
      default: return -4;
    }
  }
  if (stop == L'{') {
    long charSet = 0;
    if (ReadPart(p, L"}{,", part) != L'}' || !ReadInteger(part, charSet) || charSet < 0 || charSet > 255)
      return -6;
    lf.lfCharSet = static_cast<uint8_t>(charSet);
  } else {
    lf.lfCharSet = DEFAULT_CHARSET;
  }
  return 0;
}

}  // namespace

CZTValueRecord* CZTFont::Clone() const {
  if (g_fontCache && g_fontCache->Contains(this)) return const_cast<CZTFont*>(this);
  return new CZTFont(logFont_);
}

void CZTFont::Release() {
  if (g_fontCache && g_fontCache->Contains(this)) return;
  delete this;
}

int32_t PointsToHeight(int32_t points) { return -MulDiv(points, 96, 72); }

int32_t PixelsToPoints(int32_t height) { return -MulDiv(height, 72, 96); }

CZTFont* CloneFont(const CZTFont* font) { return font ? new CZTFont(font->GetLogFont()) : nullptr; }

CZTFont* CZTValue::CloneFont() const {
  if (GetType() != kValueTypeFont) return nullptr;
  return ::CloneFont(static_cast<const CZTFont*>(GetRecord()));
}

wchar_t* FormatFontText(const CZTFont& font, wchar_t* buffer) {
  if (!buffer) return nullptr;
  const LOGFONTW& lf = font.GetLogFont();
  std::wstring text = FaceOf(lf) + L" : " + std::to_wstring(PixelsToPoints(lf.lfHeight));
  if (lf.lfWeight >= FW_BOLD) text += L",b";
  if (lf.lfItalic) text += L",i";
  if (lf.lfUnderline) text += L",u";
  if (lf.lfStrikeOut) text += L",k";
  if (lf.lfCharSet != DEFAULT_CHARSET) text += L" {" + std::to_wstring(lf.lfCharSet) + L"}";
  return AppendValueTextClipped(buffer, text);
}

int ParseFontText(CZTFont& font, const wchar_t** cursor, const wchar_t* separators, wchar_t* stop) {
  font.ResetFont();
  if (stop) *stop = 0;
  if (!cursor || !*cursor || !separators) return -1;
  std::wstring field(kFontFieldSize, L'\0');
  const wchar_t found = ReadToken(cursor, separators, field.data(), kFontFieldSize);
  if (stop) *stop = found;
  if (field[0] == 0) return 1;
  LOGFONTW lf;
  const int status = ParseFontField(field.c_str(), lf);
  if (status != 0) return status;
  font.Recreate(lf);
  return 0;
}

void SerializeFontValue(CZTFont& font, zt::CArchive& ar) {
  if (ar.IsStoring()) {
    const LOGFONTW& lf = font.GetLogFont();
    ar << lf.lfHeight << lf.lfWidth << lf.lfEscapement << lf.lfOrientation << lf.lfWeight;
    ar << lf.lfItalic << lf.lfUnderline << lf.lfStrikeOut << lf.lfCharSet << lf.lfOutPrecision
       << lf.lfClipPrecision << lf.lfQuality << lf.lfPitchAndFamily;
    WriteStructuredText(ar, FaceOf(lf), IsWideArchiveStrings());
    return;
  }
  LOGFONTW lf;
  ar >> lf.lfHeight >> lf.lfWidth >> lf.lfEscapement >> lf.lfOrientation >> lf.lfWeight;
  ar >> lf.lfItalic >> lf.lfUnderline >> lf.lfStrikeOut >> lf.lfCharSet >> lf.lfOutPrecision >>
      lf.lfClipPrecision >> lf.lfQuality >> lf.lfPitchAndFamily;
  SetFace(lf, ReadStructuredText(ar));
  font.Recreate(lf);
}

// ---------------------------------------------------------------------------
// Font cache

CZTFont* CZTGFontCache::FindFont(const LOGFONTW& logFont, bool create) {
  const InternedString face = CZTStringPool::Instance().InternWString(FaceOf(logFont));
  std::vector<Entry>& entries = fonts_[face];
  for (Entry& entry : entries)
    if (SameLogFont(entry.logFont, logFont)) return entry.font.get();
  if (!create) return nullptr;
  Entry entry{logFont, std::make_unique<CZTFont>(logFont)};
  CZTFont* font = entry.font.get();
  entries.push_back(std::move(entry));
  return font;
}

bool CZTGFontCache::Contains(const CZTFont* font) {
  if (!font) return false;
  const InternedString face = CZTStringPool::Instance().InternWString(FaceOf(font->GetLogFont()));
  auto it = fonts_.find(face);
  if (it == fonts_.end()) return false;
  for (const Entry& entry : it->second)
    if (SameLogFont(entry.logFont, font->GetLogFont())) return entry.font.get() == font;
  return false;
}

CZTGFontCache& GetFontCache() {
  if (!g_fontCache) g_fontCache = new CZTGFontCache();
  return *g_fontCache;
}

CZTGFontCache& ResetFontCache() {
  DestroyFontCache();
  return GetFontCache();
}

void DestroyFontCache() {
  delete g_fontCache;
  g_fontCache = nullptr;
}

CZTFont* ShareLabelFont(CZTFont* font) {
  if (!font) return nullptr;
  CZTFont* shared = GetFontCache().FindFont(font->GetLogFont(), true);
  if (shared != font) delete font;
  return shared;
}

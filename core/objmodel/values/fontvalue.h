// Font values (value kind 41): the font record a value owns, its text and
// archive forms, and the process-wide cache through which label fonts are
// shared so that equal fonts are one object and compare by pointer.
//
// A font is its description (LOGFONTW); the platform has no font engine, so
// making a font from a description always succeeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/objmodel/values/valuerecord.h"
#include "core/objmodel/values/ztstringpool.h"
#include "platform/logfont.h"

namespace zt {
class CArchive;
}

// The property whose fonts are shared through the font cache.
inline constexpr uint32_t kLabel_Font = 2945;

class CZTFont : public CZTValueRecord {
 public:
  CZTFont() = default;
  explicit CZTFont(const LOGFONTW& logFont) : logFont_(logFont) {}
  ~CZTFont() override = default;

  const LOGFONTW& GetLogFont() const { return logFont_; }
  // Replaces the font by one made from the description.
  void Recreate(const LOGFONTW& logFont) { logFont_ = logFont; }
  // The system's default font (an all-zero description).
  void ResetFont() { logFont_ = LOGFONTW{}; }

  // A font the cache holds is shared: cloning answers the same font and
  // releasing keeps it. Any other font is copied and deleted as usual.
  CZTValueRecord* Clone() const override;
  void Release() override;

 private:
  LOGFONTW logFont_;
};

// Sizes at a fixed 96 pixels per inch (MulDiv rounding).
int32_t PointsToHeight(int32_t points);
int32_t PixelsToPoints(int32_t height);

// A new font made from the font's description, owned by the caller; null
// for a null font.
CZTFont* CloneFont(const CZTFont* font);

// The text form: face " : " points, then ",b", ",i", ",u", ",k" as they
// apply, then " {charset}" unless the character set is 1. Appends at the
// end of the text in the buffer and returns the new end; null for a null
// buffer. The text is clipped to the value-text buffer.
wchar_t* FormatFontText(const CZTFont& font, wchar_t* buffer);
// Reads one field up to the caller's delimiters. 0 read; 1 empty field (the
// font stays the system default); -1 no cursor or delimiters; -2 no face or
// no ":"; -3 size missing, not an integer or negative; -4 a style other than
// b, i, u, k; -6 a character set that is not 0-255 closed by "}". On any
// error the font is the system default.
int ParseFontText(CZTFont& font, const wchar_t** cursor, const wchar_t* separators, wchar_t* stop);

// The archive form: the description's numbers, then the face name as one
// framework string (UTF-16 in wide-string archives). Writes or reads by the
// archive's direction.
void SerializeFontValue(CZTFont& font, zt::CArchive& ar);

// Shared fonts, one per distinct description. Fonts handed out stay owned
// by the cache; holders must not use them after a reset.
class CZTGFontCache {
 public:
  CZTGFontCache() = default;
  ~CZTGFontCache() = default;
  CZTGFontCache(const CZTGFontCache&) = delete;
  CZTGFontCache& operator=(const CZTGFontCache&) = delete;

  // The cached font whose description equals the request (face compared
  // exactly, case included); with create, a missing one is made and kept.
  CZTFont* FindFont(const LOGFONTW& logFont, bool create);
  // Whether this very font object is the one the cache holds for its description.
  bool Contains(const CZTFont* font);

 private:
  struct Entry {
    LOGFONTW logFont;
    std::unique_ptr<CZTFont> font;
  };
  std::unordered_map<InternedString, std::vector<Entry>> fonts_;
};

// The cache, created empty on first use.
CZTGFontCache& GetFontCache();
// Deletes every cached font and starts a new empty cache.
CZTGFontCache& ResetFontCache();
// Deletes every cached font and the cache.
void DestroyFontCache();
// For a value of Label_Font: the cache's shared font for the font's
// description; the font given is deleted unless it is that font.
CZTFont* ShareLabelFont(CZTFont* font);

#include "platform/guid.h"

#include <uuid/uuid.h>

#include <cstring>

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

namespace zt {
namespace {

// Text position of each of the 16 bytes in field order: Data1 (4 bytes),
// Data2 (2), Data3 (2), Data4 (8).
constexpr std::size_t kBytePos[16] = {1, 3, 5, 7, 10, 12, 15, 17, 20, 22, 25, 27, 29, 31, 33, 35};
constexpr std::size_t kDashPos[4] = {9, 14, 19, 24};

// The 16 bytes in text order (big-endian fields, as the registry form shows them).
void ToBytes(const GUID& g, uint8_t b[16]) {
  b[0] = static_cast<uint8_t>(g.Data1 >> 24);
  b[1] = static_cast<uint8_t>(g.Data1 >> 16);
  b[2] = static_cast<uint8_t>(g.Data1 >> 8);
  b[3] = static_cast<uint8_t>(g.Data1);
  b[4] = static_cast<uint8_t>(g.Data2 >> 8);
  b[5] = static_cast<uint8_t>(g.Data2);
  b[6] = static_cast<uint8_t>(g.Data3 >> 8);
  b[7] = static_cast<uint8_t>(g.Data3);
  std::memcpy(b + 8, g.Data4, 8);
}

GUID FromBytes(const uint8_t b[16]) {
  GUID g;
  g.Data1 = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  g.Data2 = static_cast<uint16_t>((b[4] << 8) | b[5]);
  g.Data3 = static_cast<uint16_t>((b[6] << 8) | b[7]);
  std::memcpy(g.Data4, b + 8, 8);
  return g;
}

int HexValue(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  return -1;
}

}  // namespace

GUID CreateGuid() {
  uuid_t u;
  uuid_generate(u);
  return FromBytes(u);
}

std::wstring GuidToString(const GUID& guid) {
  static constexpr wchar_t kHex[] = L"0123456789ABCDEF";
  uint8_t b[16];
  ToBytes(guid, b);
  std::wstring text(kGuidTextLength, L'-');
  text.front() = L'{';
  text.back() = L'}';
  for (int i = 0; i < 16; ++i) {
    text[kBytePos[i]] = kHex[b[i] >> 4];
    text[kBytePos[i] + 1] = kHex[b[i] & 0xF];
  }
  return text;
}

bool GuidFromString(std::wstring_view text, GUID& out) {
  if (text.size() != kGuidTextLength || text.front() != L'{' || text.back() != L'}') return false;
  for (std::size_t pos : kDashPos)
    if (text[pos] != L'-') return false;
  uint8_t b[16];
  for (int i = 0; i < 16; ++i) {
    const int hi = HexValue(text[kBytePos[i]]);
    const int lo = HexValue(text[kBytePos[i] + 1]);
    if (hi < 0 || lo < 0) return false;
    b[i] = static_cast<uint8_t>((hi << 4) | lo);
  }
  out = FromBytes(b);
  return true;
}

}  // namespace zt

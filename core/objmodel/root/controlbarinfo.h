// The docking state of one control bar of the main frame, kept as a
// property value (kind 45) so that window layouts travel with the project.
// The value only carries the fields; their meaning belongs to the frame.
#pragma once

#include "core/objmodel/values/valuerecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {
class CArchive;
}

struct ControlBarInfo : public CZTValueRecord {
  ControlBarInfo() = default;
  ControlBarInfo(const ControlBarInfo&) = default;
  ControlBarInfo& operator=(const ControlBarInfo&) = default;
  ~ControlBarInfo() override = default;

  ControlBarInfo* Clone() const override;

  // Fields in archive order.
  std::array<int32_t, 5> Ints1to5{};
  std::array<uint8_t, 8> PairA{};
  std::array<int32_t, 3> Ints6to8{};
  std::array<uint8_t, 16> RectA{};
  int32_t Int9 = 0;
  std::array<uint8_t, 8> PairB{};
  std::vector<uint64_t> List;
  uint64_t W0 = 0;  // copied, not archived
  std::array<uint64_t, 4> W1to4{};
  std::array<int32_t, 2> Ints10to11{};
  float F = 0.0f;
  std::array<int32_t, 7> Ints12to18{};
  std::array<uint64_t, 2> W5to6{};
  std::array<uint8_t, 16> RectB{};
  std::wstring T1;
  std::wstring T2;
  std::array<int32_t, 2> Ints19to20{};
};

// A new record with every field of the source; null when memory runs out.
ControlBarInfo* CloneControlBarInfo(const ControlBarInfo& record);

// Writes the record when the archive stores, reads it when it loads. The
// archive's exceptions report a short or wrong-way stream.
void SerializeControlBarInfo(ControlBarInfo& record, zt::CArchive& ar);
void SerializeControlBarInfo(ControlBarInfo& record, zt::CArchive& ar, bool wideStrings);

// The float's archive text: F in millionths, truncated toward zero. Written
// as a whole decimal number of any length, so that a large F never wraps.
std::wstring FormatControlBarFloat(float f);
float ParseControlBarFloat(const std::wstring& text);

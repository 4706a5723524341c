#pragma once

#include <string>

#include "platform/unicodeconv.h"

// Wide texts as std::string for test messages. One shared definition, so
// test files of one folder can be compiled as one unit.
namespace test_text {

// One char per wide char (the low byte): enough for ASCII texts.
inline std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

inline std::string NarrowUtf8(const std::wstring& text) { return zt::WideToUtf8(text); }

}  // namespace test_text

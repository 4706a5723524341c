// The clipboard: an in-process store of byte blocks under numbered formats
// (no system clipboard is reached from here). Formats are registered by name; the same
// name always gives the same id. All functions are safe from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

// Registered formats get ids from this value up; ids below it are the
// predefined formats (CF_TEXT = 1, CF_UNICODETEXT = 13, ...).
inline constexpr uint32_t kFirstRegisteredClipboardFormat = 0xC000;

// The id of a named format, registering it on first use; 0 for an empty name.
uint32_t RegisterClipboardFormat(std::wstring_view name);
// The name of a registered format; empty for any other id.
std::wstring GetClipboardFormatName(uint32_t format);

// Removes every block.
void EmptyClipboard();
// Stores a block under a format, replacing what the format held. False (and
// nothing stored) for id 0 or for an id in the registered range that was
// never registered.
bool SetClipboardData(uint32_t format, std::vector<std::uint8_t> data);
// Copies the block of a format into data; false when there is none.
bool GetClipboardData(uint32_t format, std::vector<std::uint8_t>& data);
bool IsClipboardFormatAvailable(uint32_t format);

}  // namespace zt

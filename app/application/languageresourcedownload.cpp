// Fetching the archive list and archives from the maker's server.
#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>

#include "app/application/languageresource.h"
#include "app/application/recentfilelist.h"
#include "app/application/versiontext.h"
#include "platform/unicodeconv.h"
#include "platform/userinterface.h"

namespace {

constexpr long kZrcConnectTimeoutMs = 3000;
constexpr size_t kZrcReadPiece = 8192;

std::string& ZrcServer() {
  static std::string server;
  return server;
}

// The body of one request, held in a buffer of the announced length plus a
// zero: bytes beyond the announced length are not taken.
struct ZrcTransfer {
  std::unique_ptr<char[]> buffer;
  size_t expected = 0;
  size_t received = 0;
  bool noMemory = false;
  bool progress = false;
};

size_t ZrcReceive(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<ZrcTransfer*>(user);
  const size_t bytes = size * count;
  if (!transfer->buffer) return bytes;
  const size_t take = std::min(bytes, transfer->expected - transfer->received);
  // Pieces of at most 8192 bytes, each reported to the progress.
  for (size_t done = 0; done < take;) {
    const size_t piece = std::min(kZrcReadPiece, take - done);
    std::memcpy(transfer->buffer.get() + transfer->received, data + done, piece);
    transfer->received += piece;
    done += piece;
    if (transfer->progress) zt::GetUserInterface()->StepProgress(static_cast<int32_t>(transfer->received));
  }
  return bytes;
}

struct ZrcHeaderState {
  CURL* handle = nullptr;
  ZrcTransfer* transfer = nullptr;
};

// Sizes the buffer from "Content-Length" once the status line and headers
// have arrived (a missing header reads as 0).
size_t ZrcHeader(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<ZrcHeaderState*>(user);
  const size_t bytes = size * count;
  const std::string line(data, bytes);
  if (line == "\r\n" || line == "\n") {
    long status = 0;
    curl_easy_getinfo(state->handle, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 100 && status < 200) return bytes;  // an interim answer: its headers end here
    curl_off_t length = -1;
    curl_easy_getinfo(state->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    ZrcTransfer* transfer = state->transfer;
    transfer->expected = length > 0 ? static_cast<size_t>(length) : 0;
    transfer->received = 0;
    transfer->buffer.reset(new (std::nothrow) char[transfer->expected + 1]());
    if (!transfer->buffer) {
      transfer->noMemory = true;
      return 0;  // ends the transfer
    }
  }
  return bytes;
}

// Runs one GET; 0 with the body in the transfer, or a result code.
int32_t ZrcFetch(const std::string& url, ZrcTransfer& transfer) {
  if (url.empty()) return kZrcNoConnection;
  CURL* handle = curl_easy_init();
  if (!handle) return kZrcNoConnection;
  ZrcHeaderState headers{handle, &transfer};
  curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, kZrcConnectTimeoutMs);
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
  curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &ZrcHeader);
  curl_easy_setopt(handle, CURLOPT_HEADERDATA, &headers);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &ZrcReceive);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
  const CURLcode code = curl_easy_perform(handle);
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(handle);
  if (transfer.noMemory) return kZrcNoMemory;
  if (status != 0 && status != 200) return kZrcBadStatus;
  // A body shorter than announced is taken as it came (the rest stays zero).
  if (code != CURLE_OK && !(code == CURLE_PARTIAL_FILE && transfer.buffer)) return kZrcNoConnection;
  if (!transfer.buffer) transfer.buffer.reset(new (std::nothrow) char[1]());
  return transfer.buffer ? kZrcOk : kZrcNoMemory;
}

// A saved file's name comes from the server's list: one plain name only.
bool IsPlainArchiveName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  if (name.find(L"..") != std::wstring::npos) return false;
  return name.find_first_of(L"/\\:") == std::wstring::npos && name.find(L'\0') == std::wstring::npos;
}

}  // namespace

void SetLanguageResourceServer(const std::string& base) { ZrcServer() = base; }
const std::string& GetLanguageResourceServer() { return ZrcServer(); }

std::wstring GetLanguageResourceFolder() {
  const std::filesystem::path data = GetLocalAppDataFolder();
  return data.empty() ? std::wstring() : (data / "Language").wstring();
}

int32_t DownloadLanguageResourceList(std::vector<LanguageResourceInfo>& list) {
  if (ZrcServer().empty()) return kZrcNoConnection;
  int32_t version[4] = {0, 0, 0, 0};
  GetProgramVersion(version);
  char query[96];
  std::snprintf(query, sizeof query, "?version=%d.%d.%d.%d", version[0], version[1], version[2], version[3]);
  ZrcTransfer transfer;
  const int32_t result = ZrcFetch(ZrcServer() + "/zrc/list.php" + query, transfer);
  if (result != kZrcOk) return result;
  std::vector<LanguageResourceInfo> parsed;
  const int32_t parseResult = ParseLanguageResourceList(transfer.buffer.get(), parsed);
  list = std::move(parsed);
  return parseResult;
}

int32_t DownloadLanguageResource(LanguageResourceInfo& info, bool menus) {
  if (!IsPlainArchiveName(info.archiveName)) return kZrcCannotSave;
  ZrcTransfer transfer;
  transfer.progress = true;
  auto ui = zt::GetUserInterface();
  ui->BeginProgress(L"Downloading language resources \nof " + info.language + L"(" + info.subInfo + L")...", 0);
  const int32_t result = ZrcFetch(zt::WideToUtf8(info.url), transfer);
  ui->EndProgress();
  if (result != kZrcOk) return result;
  if (transfer.expected <= 3) return kZrcBadText;
  // Applied from behind the byte-order mark before it is saved.
  const int32_t applied = LoadLanguageResourceText(transfer.buffer.get() + 3, menus);
  if (applied != kZrcOk) return applied;

  const std::wstring folderText = GetLanguageResourceFolder();
  if (folderText.empty()) return kZrcCannotSave;
  const std::filesystem::path folder(folderText);
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    std::filesystem::remove(folder, ec);
    std::filesystem::create_directories(folder, ec);  // default permissions
  }
  const std::filesystem::path file = folder / (info.archiveName + L".zrc");
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return kZrcCannotSave;
  // Up to the first zero byte, each line feed written as CR LF.
  const char* bytes = transfer.buffer.get();
  const size_t length = std::strlen(bytes);
  for (size_t i = 0; i < length; ++i) {
    if (bytes[i] == '\n') out.put('\r');
    out.put(bytes[i]);
  }
  out.close();
  if (!out) return kZrcCannotSave;
  info.localName = file.wstring();
  return kZrcOk;
}

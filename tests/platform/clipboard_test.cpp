#include "platform/clipboard.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/archive.h"

namespace {

using zt::CArchive;

using Bytes = std::vector<std::uint8_t>;

class Clipboard : public ::testing::Test {
 protected:
  void SetUp() override { zt::EmptyClipboard(); }
  void TearDown() override { zt::EmptyClipboard(); }
};

TEST_F(Clipboard, SameNameGivesSameFormat) {
  const uint32_t head = zt::RegisterClipboardFormat(L"ZTCF_ARCHIVE_HEADINFO");
  const uint32_t objects = zt::RegisterClipboardFormat(L"ZTCF_ARCHIVE_OBJECTS2");
  EXPECT_GE(head, zt::kFirstRegisteredClipboardFormat);
  EXPECT_NE(head, objects);
  EXPECT_EQ(zt::RegisterClipboardFormat(L"ZTCF_ARCHIVE_HEADINFO"), head);
  EXPECT_EQ(zt::GetClipboardFormatName(objects), L"ZTCF_ARCHIVE_OBJECTS2");
  EXPECT_EQ(zt::RegisterClipboardFormat(L""), 0u);
  EXPECT_EQ(zt::GetClipboardFormatName(13), L"");
}

TEST_F(Clipboard, BlocksAreStoredPerFormatAndEmptied) {
  const uint32_t head = zt::RegisterClipboardFormat(L"ZTCF_ARCHIVE_HEADINFO");
  const uint32_t cells = zt::RegisterClipboardFormat(L"ZTCF_ARCHIVE_CELLS");

  // A block written through an archive is read back by name.
  CArchive out(CArchive::store);
  out << std::int32_t{10200};
  out.WriteString(L"EOF");
  EXPECT_TRUE(zt::SetClipboardData(head, out.TakeBytes()));
  // Storing a second format does not empty the first.
  EXPECT_TRUE(zt::SetClipboardData(cells, Bytes{1, 2}));
  EXPECT_TRUE(zt::IsClipboardFormatAvailable(head));

  Bytes data;
  ASSERT_TRUE(zt::GetClipboardData(zt::RegisterClipboardFormat(L"ZTCF_ARCHIVE_HEADINFO"), data));
  CArchive in(CArchive::load, data);
  std::int32_t version = 0;
  std::wstring marker;
  in >> version;
  in.ReadStringEx(marker);
  EXPECT_EQ(version, 10200);
  EXPECT_EQ(marker, L"EOF");

  EXPECT_TRUE(zt::SetClipboardData(cells, Bytes{3}));  // replaces
  ASSERT_TRUE(zt::GetClipboardData(cells, data));
  EXPECT_EQ(data, Bytes{3});

  zt::EmptyClipboard();
  EXPECT_FALSE(zt::IsClipboardFormatAvailable(head));
  data = Bytes{9};
  EXPECT_FALSE(zt::GetClipboardData(head, data));
  EXPECT_EQ(data, Bytes{9});
}

TEST_F(Clipboard, RefusesUnknownFormats) {
  EXPECT_FALSE(zt::SetClipboardData(0, Bytes{1}));
  EXPECT_FALSE(zt::SetClipboardData(0xFFFF0000u, Bytes{1}));
  EXPECT_FALSE(zt::IsClipboardFormatAvailable(0xFFFF0000u));
  EXPECT_TRUE(zt::SetClipboardData(13, Bytes{'a', 0, 0, 0}));  // a predefined format
}

TEST_F(Clipboard, ConcurrentUseIsConsistent) {
  std::vector<std::thread> threads;
  std::vector<uint32_t> ids(8);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &ids] {
      for (int i = 0; i < 200; ++i) {
        const uint32_t id = zt::RegisterClipboardFormat(L"ZT_TEST_SHARED");
        if (i == 0) ids[t] = id;
        const Bytes block(16, static_cast<std::uint8_t>(t));
        zt::SetClipboardData(id, block);
        Bytes read;
        if (zt::GetClipboardData(id, read)) {
          // Whole blocks only: never a mix of two writers.
          ASSERT_EQ(read.size(), 16u);
          for (auto b : read) ASSERT_EQ(b, read[0]);
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  for (uint32_t id : ids) EXPECT_EQ(id, ids[0]);
}

}  // namespace

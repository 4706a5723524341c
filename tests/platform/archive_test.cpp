#include "platform/archive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "platform/codepage.h"
#include "platform/unicodeconv.h"

namespace {

using zt::CArchive;
using zt::CArchiveException;
using zt::CArchiveStream;
using zt::CFileException;

using Bytes = std::vector<std::uint8_t>;

Bytes B(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

template <typename Fn>
void ExpectArchiveError(CArchiveException::Cause cause, Fn fn) {
  try {
    fn();
    ADD_FAILURE() << "no CArchiveException, expected cause " << cause;
  } catch (const CArchiveException& e) {
    EXPECT_EQ(e.m_cause, cause) << e.what();
  }
}

class ScopedAnsiCodePage {
 public:
  explicit ScopedAnsiCodePage(uint32_t cp) : saved_(zt::GetThreadAnsiCodePage()) {
    EXPECT_TRUE(zt::SetThreadAnsiCodePage(cp));
  }
  ~ScopedAnsiCodePage() { zt::SetThreadAnsiCodePage(saved_); }

 private:
  uint32_t saved_;
};

TEST(Archive, NumbersAreLittleEndianAndReadBack) {
  CArchive out(CArchive::store);
  out << std::int8_t{-2} << std::uint8_t{0xAB} << std::int16_t{-2} << std::uint16_t{0x1234}
      << std::int32_t{-5} << std::uint32_t{0x01020304} << std::int64_t{-2} << std::uint64_t{0x0102030405060708}
      << 1.0f << -2.0 << true << false << 'z';
  const Bytes expected = B({0xFE, 0xAB, 0xFE, 0xFF, 0x34, 0x12, 0xFB, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                            0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03,
                            0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0,
                            0x01, 0x00, 'z'});
  EXPECT_EQ(out.GetBytes(), expected);
  EXPECT_EQ(out.GetPosition(), expected.size());

  CArchive in(CArchive::load, expected);
  std::int8_t i8;
  std::uint8_t u8;
  std::int16_t i16;
  std::uint16_t u16;
  std::int32_t i32;
  std::uint32_t u32;
  std::int64_t i64;
  std::uint64_t u64;
  float f;
  double d;
  bool t, fl;
  char c;
  in >> i8 >> u8 >> i16 >> u16 >> i32 >> u32 >> i64 >> u64 >> f >> d >> t >> fl >> c;
  EXPECT_EQ(i8, -2);
  EXPECT_EQ(u8, 0xAB);
  EXPECT_EQ(i16, -2);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(i32, -5);
  EXPECT_EQ(u32, 0x01020304u);
  EXPECT_EQ(i64, -2);
  EXPECT_EQ(u64, 0x0102030405060708u);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, -2.0);
  EXPECT_TRUE(t);
  EXPECT_FALSE(fl);
  EXPECT_EQ(c, 'z');
  ExpectArchiveError(CArchiveException::endOfFile, [&] { in >> u8; });
}

TEST(Archive, AnyNonZeroByteReadsAsTrue) {
  CArchive in(CArchive::load, B({7, 0, 0xFF}));
  bool a = false, b = true, c = false;
  in >> a >> b >> c;
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
}

TEST(Archive, WideStringEndMarkerBytes) {
  CArchive out(CArchive::store);
  out.WriteString(L"EOF");
  EXPECT_EQ(out.GetBytes(), B({0xFF, 0xFE, 0xFF, 0x03, 0x45, 0x00, 0x4F, 0x00, 0x46, 0x00}));
}

TEST(Archive, WideStringCountsUtf16UnitsAndKeepsSurrogatePairs) {
  const std::wstring text{L'a', static_cast<wchar_t>(0x20B9F)};
  CArchive out(CArchive::store);
  out.WriteString(text);
  EXPECT_EQ(out.GetBytes(), B({0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 0x42, 0xD8, 0x9F, 0xDF}));

  CArchive in(CArchive::load, out.TakeBytes());
  std::wstring back;
  bool wide = false;
  in.ReadStringEx(back, &wide);
  EXPECT_TRUE(wide);
  EXPECT_EQ(back, text);
}

// Prefix bytes for the length boundaries; the wide form puts FF FE FF first
// and counts UTF-16 units.
TEST(Archive, LengthPrefixBoundaries) {
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const Case cases[] = {
      {0, B({0x00})},
      {254, B({0xFE})},
      {255, B({0xFF, 0xFF, 0x00})},
      {0xFFFD, B({0xFF, 0xFD, 0xFF})},
      {0xFFFE, B({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
      {0x10000, B({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string narrow(c.length, 'n');
    CArchive out(CArchive::store);
    out.WriteString(std::string_view(narrow));
    const Bytes& bytes = out.GetBytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + c.prefix.size()), c.prefix);

    const std::wstring wideText(c.length, L'w');
    CArchive outW(CArchive::store);
    outW.WriteString(std::wstring_view(wideText));
    const Bytes& wbytes = outW.GetBytes();
    const Bytes wprefix = Concat(B({0xFF, 0xFE, 0xFF}), c.prefix);
    ASSERT_EQ(wbytes.size(), wprefix.size() + 2 * c.length);
    EXPECT_EQ(Bytes(wbytes.begin(), wbytes.begin() + wprefix.size()), wprefix);

    // Both forms read back, one after the other, with their form reported.
    CArchive in(CArchive::load, Concat(bytes, wbytes));
    std::wstring a, b;
    bool aWide = true, bWide = false;
    in.ReadStringEx(a, &aWide);
    in.ReadStringEx(b, &bWide);
    EXPECT_EQ(a, std::wstring(c.length, L'n'));
    EXPECT_EQ(b, wideText);
    EXPECT_FALSE(aWide);
    EXPECT_TRUE(bWide);
    EXPECT_EQ(in.GetPosition(), bytes.size() + wbytes.size());
  }
}

TEST(Archive, NarrowStringsGoThroughTheThreadAnsiCodePage) {
  ScopedAnsiCodePage guard(932);
  CArchive out(CArchive::store);
  EXPECT_EQ(out.WriteStringAnsi(L"A\u65E5"), zt::CodePageStatus::kOk);
  EXPECT_EQ(out.WriteStringAnsi(L"x\u00E9"), zt::CodePageStatus::kSubstituted);
  out.WriteString(std::string_view("\x93\xFA"));
  EXPECT_EQ(out.GetBytes(), B({0x03, 'A', 0x93, 0xFA, 0x02, 'x', '?', 0x02, 0x93, 0xFA}));

  CArchive in(CArchive::load, out.TakeBytes());
  std::wstring a, b, c;
  bool wide = true;
  in.ReadStringEx(a, &wide);
  EXPECT_FALSE(wide);
  in.ReadStringEx(b);
  std::string raw;
  in.ReadStringRaw(raw, wide);
  EXPECT_EQ(a, L"A\u65E5");
  EXPECT_EQ(b, L"x?");
  EXPECT_EQ(raw, "\x93\xFA");
  EXPECT_FALSE(wide);
}

TEST(Archive, TruncatedDataEndsInEndOfFile) {
  const Bytes cases[] = {
      B({}),                                    // no prefix at all
      B({0xFF}),                                // prefix cut after the first byte
      B({0xFF, 0xFE}),                          // marker cut short
      B({0xFF, 0xFE, 0xFF}),                    // marker without length
      B({0x05, 'a', 'b'}),                      // fewer bytes than the length
      B({0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'}),  // wide string cut in a unit
      // Lengths far beyond the data must not be allocated up front.
      B({0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0xFF, 'a'}),
      B({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
      B({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    CArchive in(CArchive::load, cases[i]);
    std::wstring text = L"unchanged";
    ExpectArchiveError(CArchiveException::endOfFile, [&] { in.ReadStringEx(text); });
  }

  CArchive in(CArchive::load, B({1, 2, 3}));
  std::int32_t v = 0;
  ExpectArchiveError(CArchiveException::endOfFile, [&] { in >> v; });
}

TEST(Archive, RawBlocksShortReadAndExactRead) {
  CArchive in(CArchive::load, B({1, 2, 3, 4, 5}));
  std::uint8_t buf[4] = {};
  EXPECT_EQ(in.Read(buf, 2), 2u);
  EXPECT_EQ(buf[1], 2);
  EXPECT_EQ(in.Read(buf, 4), 3u);  // only three left
  EXPECT_EQ(buf[2], 5);
  EXPECT_EQ(in.Read(buf, 4), 0u);

  CArchive in2(CArchive::load, B({1, 2, 3}));
  ExpectArchiveError(CArchiveException::endOfFile, [&] { in2.ReadExact(buf, 4); });

  // Taking the bytes out from under a loading archive leaves nothing to read.
  CArchive in3(CArchive::load, Bytes(10000, 1));
  in3.ReadExact(buf, 4);
  EXPECT_EQ(in3.TakeBytes().size(), 10000u);
  std::vector<std::uint8_t> rest(10000);
  EXPECT_LT(in3.Read(rest.data(), rest.size()), rest.size());
}

TEST(Archive, WrongDirectionAndClosedArchiveRaise) {
  CArchive loading(CArchive::load, B({1, 2, 3, 4}));
  EXPECT_TRUE(loading.IsLoading());
  ExpectArchiveError(CArchiveException::readOnly, [&] { loading << std::int32_t{1}; });
  ExpectArchiveError(CArchiveException::readOnly, [&] { loading.WriteString(L"x"); });
  ExpectArchiveError(CArchiveException::readOnly, [&] { loading.Write("x", 1); });

  CArchive storing(CArchive::store);
  EXPECT_TRUE(storing.IsStoring());
  std::int32_t v;
  std::wstring s;
  ExpectArchiveError(CArchiveException::writeOnly, [&] { storing >> v; });
  ExpectArchiveError(CArchiveException::writeOnly, [&] { storing.ReadStringEx(s); });
  EXPECT_TRUE(storing.GetBytes().empty());

  storing << std::int32_t{7};
  storing.Close();
  EXPECT_EQ(storing.GetBytes(), B({7, 0, 0, 0}));
  ExpectArchiveError(CArchiveException::genericException, [&] { storing << std::int32_t{1}; });
}

class ArchiveFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::path(::testing::TempDir()) / ("zt_archive_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::wstring Path(const char* name) const { return (dir_ / name).wstring(); }

  std::filesystem::path dir_;
};

TEST_F(ArchiveFile, RoundTripAcrossTheBuffer) {
  // A small buffer makes strings and numbers straddle its edges.
  const std::wstring big(100000, static_cast<wchar_t>(0x65E5));
  {
    CArchive out(Path("a.bin"), CArchive::store, 64);
    EXPECT_EQ(out.GetFilePath(), Path("a.bin"));
    for (std::int32_t i = 0; i < 100; ++i) out << i;
    out.WriteString(big);
    out.WriteString(L"EOF");
    out.Close();
  }
  EXPECT_EQ(std::filesystem::file_size(dir_ / "a.bin"), 400u + 10u + 2u * 100000u + 10u);

  CArchive in(Path("a.bin"), CArchive::load, 64);
  for (std::int32_t i = 0; i < 100; ++i) {
    std::int32_t v = -1;
    in >> v;
    ASSERT_EQ(v, i);
  }
  std::wstring text;
  in.ReadStringEx(text);
  EXPECT_EQ(text, big);
  in.ReadStringEx(text);
  EXPECT_EQ(text, L"EOF");
  std::uint8_t b;
  ExpectArchiveError(CArchiveException::endOfFile, [&] { in >> b; });
}

TEST_F(ArchiveFile, OpenFailuresRaiseFileException) {
  try {
    CArchive in(Path("missing.bin"), CArchive::load);
    ADD_FAILURE() << "opened a missing file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, Path("missing.bin"));
  }
  EXPECT_THROW(CArchive(Path("no/such/dir/x.bin"), CArchive::store), CFileException);
}

TEST_F(ArchiveFile, MemoryAccessorsRefuseFileArchives) {
  CArchive out(Path("b.bin"), CArchive::store);
  ExpectArchiveError(CArchiveException::genericException, [&] { out.GetBytes(); });
}

TEST(ArchiveWriteFailure, FullDiskIsReportedNotDropped) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "/dev/full not available";
  CArchive out(L"/dev/full", CArchive::store, 64);
  out << std::int32_t{1};  // still in the buffer
  try {
    out.Close();
    ADD_FAILURE() << "a write to a full disk reported success";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::diskFull);
  }
  EXPECT_TRUE(out.IsClosed());
}

// A medium that refuses writes after a number of bytes.
class LimitedStream : public CArchiveStream {
 public:
  explicit LimitedStream(std::size_t limit) : limit_(limit) {}
  std::size_t Read(void*, std::size_t) override { return 0; }
  void Write(const void* data, std::size_t size) override {
    if (written_.size() + size > limit_) throw CFileException(CFileException::diskFull, 0, L"limited");
    const auto* p = static_cast<const std::uint8_t*>(data);
    written_.insert(written_.end(), p, p + size);
  }
  Bytes written_;

 private:
  std::size_t limit_;
};

TEST(ArchiveWriteFailure, StreamErrorsReachTheWriter) {
  LimitedStream stream(100);
  CArchive out(stream, CArchive::store, 64);
  EXPECT_THROW(
      {
        for (int i = 0; i < 1000; ++i) out << std::int32_t{i};
      },
      CFileException);
  EXPECT_LE(stream.written_.size(), 100u);
  out.Abort();  // nothing more is written and nothing is thrown

  LimitedStream ok(100);
  {
    CArchive out2(ok, CArchive::store);
    out2 << std::int32_t{0x11223344};
    out2.Close();
  }
  EXPECT_EQ(ok.written_, B({0x44, 0x33, 0x22, 0x11}));
}

}  // namespace

namespace {

// A storing memory archive keeps its start bytes, then every byte written,
// whatever the sizes of the writes and wherever the bytes are asked for.
TEST(Archive, MemoryArchiveKeepsEveryByteAcrossLargeWrites) {
  Bytes expected = B({1, 2, 3});
  CArchive out(CArchive::store, expected);
  Bytes block(300000);
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::uint8_t>(i * 7 + 1);
  std::size_t at = 0;
  for (std::size_t size : {std::size_t{1}, std::size_t{4095}, std::size_t{70000}, std::size_t{5000},
                           std::size_t{150000}, std::size_t{70904}}) {
    out.Write(block.data() + at, size);
    at += size;
  }
  ASSERT_EQ(at, block.size());
  expected.insert(expected.end(), block.begin(), block.end());
  EXPECT_EQ(out.GetBytes(), expected);
  out << std::uint32_t{0xA1B2C3D4u};
  out.Write(block.data(), 200000);
  expected = Concat(expected, B({0xD4, 0xC3, 0xB2, 0xA1}));
  expected.insert(expected.end(), block.begin(), block.begin() + 200000);
  const Bytes taken = out.TakeBytes();
  EXPECT_EQ(taken, expected);
  CArchive in(CArchive::load, taken);
  Bytes readBack(taken.size());
  EXPECT_EQ(in.Read(readBack.data(), readBack.size()), taken.size());
  EXPECT_EQ(readBack, taken);
}

}  // namespace

namespace {

// The blocks a storing memory archive hands out hold every byte written, in
// order; a loading archive reads them in place, with numbers and strings
// straddling the block edges, and its position counts across them.
TEST(Archive, BlocksCarryEveryByteWithoutJoining) {
  CArchive out(CArchive::store, B({9, 8}));
  const std::wstring text(70000, L'x');
  for (std::int32_t i = 0; i < 300000; ++i) out << i;  // 1.2 MB: several chunks
  out.WriteString(text);
  out << 2.5;
  zt::CArchiveBytes blocks = out.TakeBlocks();
  EXPECT_EQ(blocks.Size(), 2u + 1200000u + 10u + 140000u + 8u);
  ASSERT_GT(blocks.BlockCount(), 2u);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < blocks.BlockCount(); ++i) {
    EXPECT_FALSE(blocks.Block(i).empty());
    sum += blocks.Block(i).size();
  }
  EXPECT_EQ(sum, blocks.Size());
  const Bytes joined = blocks.ToVector();
  EXPECT_EQ(joined[0], 9);
  EXPECT_EQ(joined[1], 8);
  // The archive keeps nothing, and writing goes on into fresh data.
  EXPECT_EQ(out.TakeBlocks().Size(), 0u);
  out << std::uint8_t{7};
  EXPECT_EQ(out.TakeBytes(), B({7}));

  // Blocks cut at odd places: every read crosses edges.
  Bytes odd;
  {
    CArchive split(CArchive::store);
    for (std::size_t at = 0; at < joined.size(); at += 4099)
      split.Write(joined.data() + at, std::min<std::size_t>(4099, joined.size() - at));
    odd = split.TakeBlocks().ToVector();
  }
  EXPECT_EQ(odd, joined);

  CArchive in(CArchive::load, std::move(blocks));
  std::uint8_t head[2];
  in.ReadExact(head, 2);
  for (std::int32_t i = 0; i < 300000; ++i) {
    std::int32_t v = -1;
    in >> v;
    ASSERT_EQ(v, i);
  }
  std::wstring read;
  in.ReadStringEx(read);
  EXPECT_EQ(read, text);
  EXPECT_EQ(in.GetPosition(), joined.size() - 8);
  // Joining the blocks under a loading archive keeps its place.
  EXPECT_EQ(in.GetBytes(), joined);
  double d = 0;
  in >> d;
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(in.GetPosition(), joined.size());
  ExpectArchiveError(CArchiveException::endOfFile, [&] { in >> d; });
}

}  // namespace

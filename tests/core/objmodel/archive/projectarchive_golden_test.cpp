// The exact bytes of a saved project. Files written by earlier builds must
// stay readable and files written now must not change, so any change to the
// bytes (the archive stream, the value records, the order of records) shows
// up here as a different size or checksum.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "core/objmodel/root/programversion.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using namespace serialtest;
using Bytes = std::vector<uint8_t>;

// What this build's writer produced for the project below.
constexpr int32_t kGoldenVersion = 17030094;
constexpr size_t kGoldenSize = 7534;
constexpr uint64_t kGoldenChecksum = 0x17bca70ff1bc3a52ull;

// 64-bit FNV-1a over the bytes.
uint64_t Checksum(const Bytes& bytes) {
  uint64_t h = 14695981039346656037ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  return h;
}

class ProjectArchiveGolden : public SerializeFixture {
 protected:
  // Children with scalar, text and multi values, references both ways, a
  // peg, and enough objects that the value stores and id tables grow.
  void BuildProject() {
    CZTBProject* project = CZTBProject::From(root->CreateProject(L"Project"));
    auto& pool = CZTStringPool::Instance();
    std::vector<CZTObject*> made;
    for (int i = 0; i < 40; ++i) {
      const std::wstring code = L"Obj" + std::to_wstring(i);
      CZTObject* parent = i < 10 ? static_cast<CZTObject*>(project) : made[static_cast<size_t>(i % 10)];
      CZTObject* o = parent->CreateChildOfClass(code.c_str(), 0, kZTOObject, true, true);
      o->PutPropertyValue(kNumber, CZTValue(i * 7 - 100), 0);
      o->PutPropertyValue(kText, CZTValue(pool.Intern((L"text " + code + L"\r\nline").c_str())), 0);
      o->PutPropertyValue(kReals, CZTValue(i * 0.5), 0);
      o->PutPropertyValue(kReals, CZTValue(-1.0 / (i + 1)), 0);
      o->PutPropertyValue(kNotSaved, CZTValue(i), 0);
      if (!made.empty()) {
        CZTObject* other = made[static_cast<size_t>(i * 3 % made.size())];
        o->PutPropertyValue(kFriends, CZTValue(other), 0);
        other->PutPropertyValue(kFriendOf, CZTValue(o), 0);
        o->PutPropertyValue(kBuddy, CZTValue(made.front()), 0);
      }
      made.push_back(o);
    }
    CZTObject* peg = root->CreateObject(L"Peg", kZTOObject, true, true);
    made[3]->PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
    peg->PutPropertyValue(kPegLeft, CZTValue(made[3]), 0);
  }

  Bytes Save() {
    zt::CArchive ar(zt::CArchive::store);
    EXPECT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    return ar.TakeBytes();
  }
};

TEST_F(ProjectArchiveGolden, SavedBytesStayTheSame) {
  BuildProject();
  const Bytes saved = Save();
  // The header carries the program version: the checksum holds for this one.
  ASSERT_EQ(kProgramVersionMajor * 1000000 + kProgramVersionMinor * 10000 +
                kProgramVersionRevision * 100 + kProgramVersionBuild,
            kGoldenVersion);
  EXPECT_EQ(saved.size(), kGoldenSize);
  EXPECT_EQ(Checksum(saved), kGoldenChecksum);

  // Read back and saved again: the same bytes.
  Reopen();
  {
    zt::CArchive ar(zt::CArchive::load, saved);
    root->SerializeDocument(ar, kArchiveMode_ProjectFile);
  }
  EXPECT_EQ(Save(), saved);
}

}  // namespace

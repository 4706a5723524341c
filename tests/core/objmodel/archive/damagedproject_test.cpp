// Damaged project files: every one is refused with an error that says what
// was wrong, leaves nothing of itself behind, and the root reads a good file
// afterwards.
#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/objmodel/util/lowfragmentationallocator.h"
#include "platform/userinterface.h"
#include "tests/core/objmodel/serializefixture.h"

namespace {

using namespace serialtest;
using Bytes = std::vector<uint8_t>;

Bytes Words(std::initializer_list<int32_t> words) {
  Bytes out;
  for (int32_t w : words) {
    uint8_t b[4];
    std::memcpy(b, &w, 4);
    out.insert(out.end(), b, b + 4);
  }
  return out;
}

Bytes Joined(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The bytes of a value of the kind as the archive writes it (records empty).
Bytes KindRecordBytes(int kind) {
  CZTValue value;
  value.SetRaw(static_cast<uint32_t>(kind) << kValueKindShift, 0);
  zt::CArchive ar(zt::CArchive::store);
  value.WriteToArchive(ar, 0, nullptr);
  return ar.TakeBytes();
}

// Free blocks of the small-object sizes on this thread: a load that gives
// back everything it took leaves the count as it found it.
size_t FreeSmallBlocks() {
  size_t total = 0;
  for (size_t size = lfa::kMinBlock; size <= 2 * lfa::kSlabLimit; ++size)
    total += lfa::ThreadFreeListLength(size);
  return total;
}

class DamagedProjectTest : public SerializeFixture {
 protected:
  void SetUp() override {
    zt::SetSilentMode(true);  // the refusal box answers itself
    SerializeFixture::SetUp();
    Build();
    zt::CArchive ar(zt::CArchive::store);
    ASSERT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    saved = ar.TakeBytes();
    Fresh();
  }

  void TearDown() override {
    SerializeFixture::TearDown();
    zt::SetSilentMode(false);
  }

  // A new document with the same definitions (Reopen would build again).
  void Fresh() {
    DestroyRootObject();
    SerializeFixture::SetUp();
  }

  // Two children with values, a grandchild with a peg, references both ways.
  void Build() {
    CZTObject* project = root->CreateProject(L"Project");
    a = project->CreateChildOfClass(L"A", 0, kZTOObject, true, true);
    b = project->CreateChildOfClass(L"B", 0, kZTOObject, true, true);
    a1 = a->CreateChildOfClass(L"A.1", 0, kZTOObject, true, true);
    a->PutPropertyValue(kNumber, CZTValue(-12), 0);
    a->PutPropertyValue(kReals, CZTValue(0.25), 0);
    a->PutPropertyValue(kReals, CZTValue(4.0), 0);
    a->PutPropertyValue(kFriends, CZTValue(b), 0);
    a->PutPropertyValue(kFriends, CZTValue(a1), 0);
    b->PutPropertyValue(kFriendOf, CZTValue(a), 0);
    a1->PutPropertyValue(kFriendOf, CZTValue(a), 0);
    b->PutPropertyValue(kBuddy, CZTValue(a1), 0);
    peg = root->CreateObject(L"Peg", kZTOObject, true, true);
    a1->PutPropertyValue(kZTOObject_RightPeg, CZTValue(peg), 0);
    peg->PutPropertyValue(kPegLeft, CZTValue(a1), 0);
    ids = {a->GetObjectID(), b->GetObjectID(), a1->GetObjectID(), peg->GetObjectID()};
  }

  // The saved file with the only occurrence of `from` replaced by `to`.
  Bytes Replace(const Bytes& from, const Bytes& to) {
    auto at = std::search(saved.begin(), saved.end(), from.begin(), from.end());
    EXPECT_NE(at, saved.end()) << "pattern not in the file";
    if (at == saved.end()) return saved;
    EXPECT_EQ(std::search(at + 1, saved.end(), from.begin(), from.end()), saved.end())
        << "pattern not unique";
    Bytes out(saved.begin(), at);
    out.insert(out.end(), to.begin(), to.end());
    out.insert(out.end(), at + static_cast<long>(from.size()), saved.end());
    return out;
  }

  std::string Refusal(const Bytes& bytes) {
    zt::CArchive ar(zt::CArchive::load, bytes);
    try {
      root->SerializeDocument(ar, kArchiveMode_ProjectFile);
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "loaded";
  }

  // Refused with `cause` in the message, nothing of it left, and the next
  // good load works.
  void ExpectRefused(const Bytes& bytes, const std::string& cause, bool checkBlocks = true) {
    // The first load settles caches; a second one must give back all it takes.
    const std::string first = Refusal(bytes);
    const size_t before = checkBlocks ? FreeSmallBlocks() : 0;
    const std::string message = Refusal(bytes);
    // Caches of the first load may be let go as well, so more blocks can
    // be free afterwards; fewer would be blocks the refused load kept.
    if (checkBlocks) {
      EXPECT_GE(FreeSmallBlocks(), before) << "blocks kept by a refused load";
    }
    EXPECT_EQ(message, first);
    EXPECT_NE(message, "loaded");
    EXPECT_NE(message.find(cause), std::string::npos) << message;
    EXPECT_EQ(root->GetProjectCount(), 0);
    EXPECT_NE(root->GetEditMode(), kEditMode_Reading);
    for (int32_t id : ids) EXPECT_EQ(root->LookupObjectFromObjectID(id), nullptr) << id;

    zt::CArchive ar(zt::CArchive::load, saved);
    ASSERT_TRUE(root->SerializeDocument(ar, kArchiveMode_ProjectFile));
    CZTObject* project = root->GetActiveProject();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->GetChildCount(), 2);
    ASSERT_NE(root->LookupObjectFromObjectID(ids[2]), nullptr);
    EXPECT_STREQ(root->LookupObjectFromObjectID(ids[2])->GetCode(), L"A.1");
    Fresh();
  }

  Bytes saved;
  CZTObject *a = nullptr, *b = nullptr, *a1 = nullptr, *peg = nullptr;
  std::vector<int32_t> ids;
};

TEST_F(DamagedProjectTest, EveryTruncationIsRefused) {
  for (size_t cut = 0; cut + 10 < saved.size(); ++cut) {
    SCOPED_TRACE(cut);
    ExpectRefused(Bytes(saved.begin(), saved.begin() + static_cast<long>(cut)),
                  "end of archive data", cut % 16 == 0);
  }
}

// References that would give an object a second owner, and owned sections
// that walk objects their owner does not hold.
TEST_F(DamagedProjectTest, OwningLinksOutsideTheTreeAreRefused) {
  const Bytes buddy = Words({kBuddy, ids[2]});
  const Bytes friends = Words({kFriends, 2, ids[1], ids[2]});
  struct Case {
    const char* name;
    Bytes from, to;
    const char* cause;
  };
  const Case cases[] = {
      {"single Child", buddy, Words({kZTOObject_Child, ids[2]}), "second owner (property 1 "},
      {"single RightPeg", buddy, Words({kZTOObject_RightPeg, ids[2]}), "second owner (property 5 "},
      {"single Parent", buddy, Words({kZTOObject_Parent, ids[2]}), "second owner (property 0 "},
      {"single peg left", buddy, Words({kPegLeft, ids[2]}), "second owner (property 136 "},
      {"multiple Child", friends, Words({kZTOObject_Child, 2, ids[1], ids[2]}),
       "second owner (property 1 "},
      {"multiple RightPeg", friends, Words({kZTOObject_RightPeg, 2, ids[1], ids[2]}),
       "second owner (property 5 "},
      {"peg not held", Words({kZTOObject_RightPeg, ids[3]}), Words({kZTOObject_RightPeg, ids[1]}),
       "owned entry names an object its owner does not hold (property 5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Replace(c.from, c.to), c.cause);
  }
}

// Fields of the object take their own kinds only, and an object embedded
// in the file must be owned by the property that holds it.
TEST_F(DamagedProjectTest, ValuesOfTheWrongKindAreRefused) {
  Bytes a1Code = Words({kZTOObject_Code, kValueTypeSymbol << kValueKindShift});
  a1Code.insert(a1Code.end(), {0xFF, 0xFE, 0xFF, 3, 'A', 0, '.', 0, '1', 0});
  const Bytes number = Words({kNumber, kValueTypeInt4 << kValueKindShift, -12});
  const Bytes a1Id = Words({kZTOObject_ObjectID, kValueTypeUint4 << kValueKindShift, ids[2]});
  struct Case {
    const char* name;
    Bytes from, to;
    const char* cause;
  };
  const Case cases[] = {
      {"code as a number", a1Code, Words({kZTOObject_Code, kValueTypeInt4 << kValueKindShift, 7}),
       "wrong kind (kind 2, property 3 "},
      {"code as a real", a1Code, Joined(Words({kZTOObject_Code}), KindRecordBytes(kValueTypeFloat8)),
       "wrong kind (kind 7, property 3 "},
      {"code as a record", a1Code, Joined(Words({kZTOObject_Code}), KindRecordBytes(kValueTypeTimeSeries)),
       "wrong kind (kind 32, property 3 "},
      {"code as an object", a1Code, Joined(Words({kZTOObject_Code}), KindRecordBytes(kValueTypeObject)),
       "wrong kind (kind 30, property 3 "},
      {"id as a text", a1Id, Joined(Words({kZTOObject_ObjectID}), KindRecordBytes(kValueTypeSymbol)),
       "wrong kind (kind 8, property 2 "},
      {"object in a number", number, Joined(Words({kNumber}), KindRecordBytes(kValueTypeObject)),
       "does not own objects (kind 30, property 600 "},
      {"id used twice", Words({kZTOObject_ObjectID, kValueTypeUint4 << kValueKindShift, ids[1]}),
       Words({kZTOObject_ObjectID, kValueTypeUint4 << kValueKindShift, ids[0]}),
       "used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Replace(c.from, c.to), c.cause);
  }
}

// Counts and text lengths at their limits.
TEST_F(DamagedProjectTest, CountsAndLengthsAtTheirLimitsAreRefused) {
  const Bytes reals = Words({kReals, 2});
  Bytes a1Text{0xFF, 0xFE, 0xFF, 3, 'A', 0, '.', 0, '1', 0};
  struct Case {
    const char* name;
    Bytes from, to;
    const char* cause;
  };
  const Case cases[] = {
      {"value count 0", reals, Words({kReals, 0}), "several ids"},
      {"value count -1", reals, Words({kReals, -1}), "bad index"},
      {"value count max", reals, Words({kReals, 0x7FFFFFFF}), "end of archive data"},
      {"reference count 0", Words({kFriends, 2}), Words({kFriends, 0}),
       "owned entry names an object its owner does not hold"},
      {"reference count -1", Words({kFriends, 2}), Words({kFriends, -1}), "bad index"},
      {"reference count max", Words({kFriends, 2}), Words({kFriends, 0x7FFFFFFF}), "end of archive data"},
      {"text length max", a1Text, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, "archive"},
      {"text length -1", a1Text, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "archive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefused(Replace(c.from, c.to), c.cause);
  }
}

}  // namespace

// Figures of the object model on large projects: creation and population,
// property access, project save and load, code interning, undoable edits
// with undo and redo, and id look-ups. Each benchmark builds its own data
// once and reports memory growth as a counter. Creation, save and load also
// run a plain reference in the same run (a vector of structs, one write of
// the same byte count, decoding the same bytes into fresh structs) and
// print the ratio to it (ratio_*), so figures compare across machines.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "business/project/ztbproject.h"
#include "app/startup/modelinstall.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassids.h"
#include "core/objmodel/undo/ztcommandmanager.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/values/ztstringpool.h"
#include "platform/archive.h"
#include "platform/unicodeconv.h"

namespace {

constexpr int kObjects = 1000000;
constexpr int kScalarProperties = 10;
constexpr uint32_t kFirstBenchProperty = 50001;  // user property ids

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

// Resident memory of the process: the small-object allocator's slabs are
// mapped directly, so the C heap's own figures miss most objects.
size_t MemoryInUse() {
  long pages = 0, resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A document with a project and ten Int4/Float8 user properties.
struct Document {
  CZTRootObject* root = nullptr;
  CZTBProject* project = nullptr;

  explicit Document(bool withProject = true) {
    root = CreateRootObject();
    auto& pool = CZTStringPool::Instance();
    root->LookupOrCreateClassDef(kZTOClassDef, pool.Intern(L"ClassDef"));
    root->LookupOrCreateClassDef(kZTOPropertyDef, pool.Intern(L"PropertyDef"));
    root->LookupOrCreateClassDef(kZTOObject, pool.Intern(L"Object"));
    root->LookupOrCreateClassDef(kZTBProject, pool.Intern(L"Project"));
    CZTPropertyDef* def = nullptr;
    root->RegisterPropertyDef(def, L"Parent", kZTOObject_Parent, kValueTypeObject, false, false);
    root->RegisterPropertyDef(def, L"Child", kZTOObject_Child, kValueTypeObject, true, false);
    def->SetLinkInfo(true, kZTOObject_Parent, kNoPropertyID);
    root->RegisterPropertyDef(def, L"ObjectID", kZTOObject_ObjectID, kValueTypeUint4, false,
                              false);
    root->RegisterPropertyDef(def, L"Code", kZTOObject_Code, kValueTypeSymbol, false, false);
    for (int p = 0; p < kScalarProperties; ++p) {
      const std::wstring name = L"BenchValue" + std::to_wstring(p);
      root->RegisterPropertyDef(def, name.c_str(), kFirstBenchProperty + p,
                                p % 2 == 0 ? kValueTypeInt4 : kValueTypeFloat8, false, false);
    }
    if (withProject) project = CZTBProject::From(root->CreateProject(L"Project"));
  }
  ~Document() { DestroyRootObject(); }

  static CZTValue ValueFor(int p, int i) {
    if (p % 2 == 0) return CZTValue(static_cast<int32_t>(i + p));
    return CZTValue(static_cast<double>(i) * 0.5 + p);
  }

  void Populate(int count) {
    for (int i = 0; i < count; ++i) {
      CZTObject* object =
          project->CreateChildOfClass(L"", 0, kZTOObject, true, true);
      for (int p = 0; p < kScalarProperties; ++p)
        object->PutPropertyValue(kFirstBenchProperty + p, ValueFor(p, i), 0);
    }
  }
};

// The plain reference: a record of ten tagged fields, 16 bytes each, as a
// program without an object model would keep it.
struct TaggedField {
  uint32_t tag;
  uint32_t kind;
  union {
    int32_t i;
    double d;
  };
};
struct PlainRecord {
  TaggedField fields[kScalarProperties];
};
static_assert(sizeof(PlainRecord) == 160);

void FillRecord(PlainRecord& record, int i) {
  for (int p = 0; p < kScalarProperties; ++p) {
    TaggedField& field = record.fields[p];
    field.tag = kFirstBenchProperty + p;
    field.kind = p % 2 == 0 ? 0 : 1;
    if (p % 2 == 0)
      field.i = i + p;
    else
      field.d = static_cast<double>(i) * 0.5 + p;
  }
}

// Builds the reference vector; answers milliseconds and resident bytes per record.
std::pair<double, double> BuildPlainRecords() {
  const size_t before = MemoryInUse();
  const auto start = std::chrono::steady_clock::now();
  std::vector<PlainRecord> records;
  records.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) FillRecord(records.emplace_back(), i);
  benchmark::DoNotOptimize(records.data());
  benchmark::ClobberMemory();
  const double ms = MillisecondsSince(start);
  const double bytes =
      static_cast<double>(MemoryInUse() - before) / static_cast<double>(kObjects);
  return {ms, bytes};
}

void BM_CreateAndPopulateObjects(benchmark::State& state) {
  for (auto _ : state) {
    // The reference runs first: its vector goes back to the system when
    // freed, so it does not hide the objects' own memory growth.
    const auto [plainMs, plainBytes] = BuildPlainRecords();
    const size_t before = MemoryInUse();
    const auto start = std::chrono::steady_clock::now();
    auto doc = std::make_unique<Document>();
    doc->Populate(kObjects);
    const double ms = MillisecondsSince(start);
    const size_t after = MemoryInUse();
    state.counters["ms"] = ms;
    state.counters["bytes_per_object"] =
        static_cast<double>(after - before) / static_cast<double>(kObjects);
    state.counters["ref_vector_ms"] = plainMs;
    state.counters["ref_bytes_per_object"] = plainBytes;
    state.counters["ratio_time"] = ms / plainMs;
    state.PauseTiming();  // tearing down is not part of the figure
    doc.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateAndPopulateObjects)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ReadWritePropertyById(benchmark::State& state) {
  Document doc;
  doc.Populate(1000);
  CZTObject* object = nullptr;
  std::vector<CZTValue> unused;
  doc.project->GetPropertyValues(kZTOObject_Child, unused);
  object = unused.at(500).GetObject();
  int32_t i = 0;
  CZTValue value;
  for (auto _ : state) {
    object->ModifyPropertyValue(kFirstBenchProperty, CZTValue(++i), 1);
    object->GetPropertyValue(kFirstBenchProperty + 2, value, 1);
    benchmark::DoNotOptimize(value);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_ReadWritePropertyById);

// The reference of a save: one write of the same byte count to a file.
double WriteBytesOnce(const std::string& path, const std::vector<uint8_t>& bytes) {
  const auto start = std::chrono::steady_clock::now();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  benchmark::DoNotOptimize(written);
  return MillisecondsSince(start);
}

// The reference bytes: each record's ten fields (tag, kind, payload), padded
// so the stream has the project file's byte count.
std::vector<uint8_t> EncodePlainRecords(uint64_t totalBytes) {
  constexpr size_t kFieldBytes = 4 + 1 + 8;
  const size_t recordBytes =
      std::max<size_t>(kFieldBytes * kScalarProperties, totalBytes / kObjects);
  std::vector<uint8_t> bytes(recordBytes * kObjects);
  PlainRecord record;
  for (int i = 0; i < kObjects; ++i) {
    FillRecord(record, i);
    uint8_t* at = bytes.data() + static_cast<size_t>(i) * recordBytes;
    for (const TaggedField& field : record.fields) {
      std::memcpy(at, &field.tag, 4);
      at[4] = static_cast<uint8_t>(field.kind);
      std::memcpy(at + 5, &field.d, 8);
      at += kFieldBytes;
    }
  }
  return bytes;
}

// The reference of a load: reads the file written by WriteBytesOnce and
// decodes every record into fresh structs.
double ReadPlainRecords(const std::string& path, uint64_t totalBytes) {
  constexpr size_t kFieldBytes = 4 + 1 + 8;
  const auto start = std::chrono::steady_clock::now();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return 0;
  // Neither buffer is zeroed first: the reading and decoding fill them.
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[totalBytes]);
  const size_t read = std::fread(bytes.get(), 1, totalBytes, f);
  std::fclose(f);
  const size_t recordBytes = read / kObjects;
  std::unique_ptr<PlainRecord[]> records(new PlainRecord[kObjects]);
  for (int i = 0; i < kObjects; ++i) {
    const uint8_t* at = bytes.get() + static_cast<size_t>(i) * recordBytes;
    for (TaggedField& field : records[i].fields) {
      std::memcpy(&field.tag, at, 4);
      field.kind = at[4];
      std::memcpy(&field.d, at + 5, 8);
      at += kFieldBytes;
    }
  }
  benchmark::DoNotOptimize(records.get());
  benchmark::ClobberMemory();
  return MillisecondsSince(start);
}

void BM_SaveAndLoadProject(benchmark::State& state) {
  const std::string path = "/tmp/zt_bench_save_" + std::to_string(getpid()) + ".ztp";
  const std::string refPath = "/tmp/zt_bench_ref_" + std::to_string(getpid()) + ".bin";
  for (auto _ : state) {
    zt::CArchiveBytes bytes;
    {
      Document doc;
      doc.Populate(kObjects);
      const auto start = std::chrono::steady_clock::now();
      zt::CArchive out(zt::CArchive::store);
      doc.root->SerializeDocument(out, kArchiveMode_ProjectFile);
      // The blocks as written: joining them into one vector would copy the
      // whole file once more.
      bytes = out.TakeBlocks();
      state.counters["save_ms"] =
          MillisecondsSince(start);
      // A document is saved to a file: the archive streams through its
      // buffer instead of holding the whole file in memory.
      const auto fileStart = std::chrono::steady_clock::now();
      {
        zt::CArchive file(zt::Utf8ToWide(path), zt::CArchive::store, 1 << 20);
        doc.root->SerializeDocument(file, kArchiveMode_ProjectFile);
      }
      state.counters["save_file_ms"] = MillisecondsSince(fileStart);
    }
    const auto fileBytes = bytes.Size();
    {
      const auto refBytes = EncodePlainRecords(fileBytes);
      const double writeMs = WriteBytesOnce(refPath, refBytes);
      state.counters["ref_fwrite_ms"] = writeMs;
      state.counters["ratio_save"] = state.counters["save_file_ms"] / writeMs;
    }
    {
      auto doc = std::make_unique<Document>(false);  // the file brings the project
      const auto start = std::chrono::steady_clock::now();
      // The archive takes the bytes over: copying the whole file first is not
      // part of reading a project.
      zt::CArchive in(zt::CArchive::load, std::move(bytes));
      doc->root->SerializeDocument(in, kArchiveMode_ProjectFile);
      state.counters["load_ms"] = MillisecondsSince(start);
      state.PauseTiming();
      doc.reset();
      state.ResumeTiming();
    }
    {
      auto doc = std::make_unique<Document>(false);
      const auto start = std::chrono::steady_clock::now();
      {
        zt::CArchive in(zt::Utf8ToWide(path), zt::CArchive::load, 1 << 20);
        doc->root->SerializeDocument(in, kArchiveMode_ProjectFile);
      }
      state.counters["load_file_ms"] = MillisecondsSince(start);
      state.PauseTiming();
      doc.reset();
      state.ResumeTiming();
    }
    const double readMs = ReadPlainRecords(refPath, fileBytes);
    state.counters["ref_read_ms"] = readMs;
    state.counters["ratio_load"] = state.counters["load_file_ms"] / readMs;
    state.counters["file_MB"] = static_cast<double>(fileBytes) / 1e6;
  }
  std::remove(path.c_str());
  std::remove(refPath.c_str());
}
BENCHMARK(BM_SaveAndLoadProject)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_InternDistinctCodes(benchmark::State& state) {
  std::vector<std::wstring> codes;
  codes.reserve(kObjects);
  for (int i = 0; i < kObjects; ++i) codes.push_back(L"BenchCode-" + std::to_wstring(i));
  for (auto _ : state) {
    auto& pool = CZTStringPool::Instance();
    const size_t before = MemoryInUse();
    for (const auto& code : codes) benchmark::DoNotOptimize(pool.Intern(code.c_str()));
    for (const auto& code : codes) benchmark::DoNotOptimize(pool.Intern(code.c_str()));
    state.counters["bytes_per_code"] =
        static_cast<double>(MemoryInUse() - before) / static_cast<double>(kObjects);
  }
  state.SetItemsProcessed(state.iterations() * 2 * kObjects);
}
BENCHMARK(BM_InternDistinctCodes)->Iterations(1)->Unit(benchmark::kMillisecond);

// 100 transactions of 9,999 undoable edits, each undone and redone.
void BM_UndoableEditsUndoRedo(benchmark::State& state) {
  constexpr int kEditsPerTransaction = 9999;
  constexpr int kTransactions = 100;
  for (auto _ : state) {
    Document doc;
    doc.Populate(kEditsPerTransaction);
    std::vector<CZTValue> children;
    doc.project->GetPropertyValues(kZTOObject_Child, children);
    CZTCommandManager manager;
    SetCommandManager(&manager);
    const size_t before = MemoryInUse();
    for (int t = 0; t < kTransactions; ++t) {
      manager.BeginTransaction();
      for (int i = 0; i < kEditsPerTransaction; ++i)
        UndoablePutPropertyValue(children[i].GetObject(), kFirstBenchProperty,
                                 CZTValue(static_cast<int32_t>(t)), 1, nullptr, true);
      manager.EndTransaction();
      if (t == 0)
        state.counters["history_bytes_per_edit"] =
            static_cast<double>(MemoryInUse() - before) / kEditsPerTransaction;
      manager.Undo();
      manager.Redo();
    }
    SetCommandManager(nullptr);
  }
  state.SetItemsProcessed(state.iterations() * kTransactions * kEditsPerTransaction);
}
BENCHMARK(BM_UndoableEditsUndoRedo)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LookupObjectIds(benchmark::State& state) {
  Document doc;
  doc.Populate(kObjects);
  std::vector<CZTValue> children;
  doc.project->GetPropertyValues(kZTOObject_Child, children);
  std::vector<int32_t> ids;
  ids.reserve(children.size());
  for (const auto& child : children) ids.push_back(child.GetObject()->GetObjectID());
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.root->LookupObjectFromObjectID(ids[next]));
    next = (next + 7919) % ids.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupObjectIds);

}  // namespace

// The model's layers are installed first, as the program does at start-up.
int main(int argc, char** argv) {
  InstallModelLayers();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

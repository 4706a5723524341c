// The archive form of one CZTValue: the header word as held, then the
// payload by kind. Structured kinds hand their payload to their record; an
// Object value embeds its whole object (class number, then its values).
#include <memory>
#include <stdexcept>
#include <string>

#include "core/objmodel/project/ztprojectbase.h"
#include "core/expr/handle/ztexpression.h"
#include "core/objmodel/archive/archivedefinitions.h"
#include "core/objmodel/archive/archiveloadcontext.h"
#include "core/objmodel/values/structuredtext.h"
#include "core/objmodel/archive/serialize2options.h"
#include "core/objmodel/archive/valuerecordarchivers.h"
#include "core/objmodel/values/sortkeylist.h"
#include "core/objmodel/undo/undoableedit.h"
#include "core/objmodel/definitions/ztclassdef.h"
#include "core/objmodel/definitions/ztenumdefinition.h"
#include "core/objmodel/objects/ztobjectfactory.h"
#include "core/objmodel/definitions/ztpropertydef.h"
#include "core/objmodel/definitions/ztpropertyids.h"
#include "core/objmodel/root/ztrootobject.h"
#include "core/objmodel/time/ztshiftexpression.h"
#include "core/objmodel/root/controlbarinfo.h"
#include "core/objmodel/values/filterexprvalue.h"
#include "core/objmodel/values/fontvalue.h"
#include "core/objmodel/v9/zttimeexpressionv9.h"
#include "core/objmodel/definitions/ztgroupingexpression.h"
#include "core/objmodel/v9/zthalfwayprocessv9.h"
#include "core/objmodel/v9/ztlotrelv9.h"
#include "core/objmodel/v9/ztreslockv9.h"
#include "core/objmodel/v9/ztresbuffertimev9.h"
#include "core/objmodel/v9/ztresultv9.h"
#include "core/objmodel/objects/restorablepointers.h"
#include "core/objmodel/values/timeserieslist.h"
#include "core/objmodel/time/ztdateexpression.h"
#include "core/objmodel/values/ztvalue.h"
#include "platform/archive.h"

namespace {

constexpr uint32_t kProject_RemoveNewlinesWhenSaving = 4218;
constexpr uint32_t kDefaultValueProperty = 45;

bool ReadRemoveNewlinesSetting() {
  CZTRootObject* root = GetRootObject();
  CZTProjectBase* project = root ? root->GetActiveProject() : nullptr;
  if (!project) return false;
  CZTValue value;
  if (project->GetPropertyValue(kProject_RemoveNewlinesWhenSaving, value, 1))
    return value.GetInt4() == 1 || (value.GetType() == kValueTypeBool && value.GetBool());
  if (CZTPropertyDef* def = LookupPropertyDefinition(kProject_RemoveNewlinesWhenSaving)) {
    if (const CZTValue* fallback = def->GetDefaultValue())
      return fallback->GetType() == kValueTypeBool ? fallback->GetBool() : fallback->GetInt4() == 1;
  }
  return false;
}

// The project's setting, read once per document write: every text written
// asks for it.
bool RemoveNewlinesWhenSaving() {
  const uint64_t scope = ArchiveDefinitionScopeNumber();
  if (scope == 0) return ReadRemoveNewlinesSetting();
  thread_local uint64_t t_scope = 0;
  thread_local bool t_remove = false;
  if (t_scope != scope) {
    t_remove = ReadRemoveNewlinesSetting();
    t_scope = scope;
  }
  return t_remove;
}

// The canonical default text of a sort, grouping or expression default: the
// text parsed and printed again. An expression text that does not compile
// would print as nothing, so it is written as typed instead.
bool WriteCanonicalDefaultText(const CZTValue& value, CZTObject* definition,
                               zt::CArchive& archive) {
  auto* def = dynamic_cast<CZTPropertyDef*>(definition);
  if (!def) return false;
  const int32_t type = def->GetValueType();
  if (type != kValueTypeSortExpression && type != kValueTypeGroupingExpression &&
      type != kValueTypeExpression)
    return false;
  if (type == kValueTypeGroupingExpression) {
    // What the record prints is written, whatever the parse said.
    InternedString typed = value.GetSymbol();
    const wchar_t* cursor = typed ? typed : L"";
    wchar_t stop = 0;
    CZTGroupingExpression grouping;
    grouping.ParseText(&cursor, L";", &stop);
    std::wstring text(16000, L'\0');
    text.resize(static_cast<std::size_t>(grouping.FormatText(text.data(), 0, false, text.size()) - text.data()));
    WriteStructuredText(archive, text, IsWideArchiveStrings());
    return true;
  }
  if (type == kValueTypeSortExpression) {
    // As for groupings: the printed form of the parsed keys, complete
    // compiled forms through their own printer.
    InternedString typed = value.GetSymbol();
    const wchar_t* cursor = typed ? typed : L"";
    wchar_t stop = 0;
    SortKeyList keys;
    keys.ParseText(&cursor, L";", &stop, 0xFFFF, 0xFFFF, 0xFFFF);
    std::wstring text(16000, L'\0');
    wchar_t* end = keys.FormatText(text.data(), text.size(), 0, false);
    text.resize(end ? static_cast<std::size_t>(end - text.data()) : 0);
    WriteStructuredText(archive, text, IsWideArchiveStrings());
    return true;
  }
  // An expression: compiled whole and printed back. A text that does not
  // compile would print as nothing; it is kept as typed instead.
  InternedString typed = value.GetSymbol();
  const wchar_t* cursor = typed ? typed : L"";
  wchar_t found = 0;
  CZTExpression expression;
  if (expression.CompileNextFromText(cursor, L"", found, kNoClass, kNoClass, kNoClass) != 0)
    return false;
  std::wstring text(16000, L'\0');
  wchar_t* end = expression.WriteText(text.data(), static_cast<int32_t>(text.size()), 0, kNoClass,
                                      kNoClass, kNoClass);
  text.resize(end ? static_cast<std::size_t>(end - text.data()) : 0);
  WriteStructuredText(archive, text, IsWideArchiveStrings());
  return true;
}

// Records whose archive form is their own Serialize; a value without a
// record writes an empty one, so the stream stays readable.
template <typename Record>
void WriteOwnedRecord(const CZTValue& value, zt::CArchive& archive) {
  auto* record = dynamic_cast<Record*>(value.GetRecord());
  Record empty;
  (record ? *record : empty).Serialize(archive);
}

template <typename Record>
void ReadOwnedRecord(CZTValue& value, uint32_t header, zt::CArchive& archive) {
  auto record = std::make_unique<Record>();
  record->Serialize(archive);
  value.SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
  value.SetRecord(static_cast<TValueType>((header >> kValueKindShift) & kValueKindMask), record.release());
}

// Kinds whose record belongs to a higher layer go through its archiver.
void WriteRegisteredRecord(const CZTValue& value, zt::CArchive& archive) {
  const ValueRecordArchiver* archiver = FindValueRecordArchiver(value.GetType());
  if (!archiver || !archiver->write) throw zt::CArchiveException(zt::CArchiveException::badSchema);
  archiver->write(value.GetRecord(), archive);
}

void ReadRegisteredRecord(CZTValue& value, uint32_t header, zt::CArchive& archive) {
  const auto kind = static_cast<TValueType>((header >> kValueKindShift) & kValueKindMask);
  const ValueRecordArchiver* archiver = FindValueRecordArchiver(kind);
  if (!archiver || !archiver->read) throw zt::CArchiveException(zt::CArchiveException::badSchema);
  std::unique_ptr<CZTValueRecord> record(archiver->read(archive));
  value.SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
  value.SetRecord(kind, record.release());
}

void WriteText(zt::CArchive& archive, InternedString text) {
  WriteStructuredText(archive, text ? std::wstring_view(text) : std::wstring_view(),
                      IsWideArchiveStrings());
}

enum class Form { kFirst, kSecond };

void WriteValue(const CZTValue& value, zt::CArchive& archive, uint32_t propertyID,
                CZTObject* owner, Form form, Serialize2Options* options) {
  if (!archive.IsStoring()) return;
  archive << value.GetHeader();
  switch (value.GetType()) {
    case kValueTypeInt4:
    case kValueTypeTime:
    case kValueTypeTimeSpan:
    case kValueTypeTimeOfDay:
    case kValueTypeEnum:
      archive << value.GetInt4();
      break;
    case kValueTypeUint4:
    case kValueTypeColor:
      archive << value.GetUint4();
      break;
    case kValueTypeFloat8:
      archive << value.GetFloat8();
      break;
    case kValueTypeBool:
      archive << static_cast<uint8_t>(value.GetByte() != 0 ? 1 : 0);
      break;
    case kValueTypeSymbol: {
      InternedString text = value.GetSymbol();
      if (form == Form::kFirst && RemoveNewlinesWhenSaving()) {
        if (propertyID == kDefaultValueProperty &&
            WriteCanonicalDefaultText(value, owner, archive))
          break;
        std::wstring flat = text ? text : L"";
        std::erase_if(flat, [](wchar_t c) { return c == L'\r' || c == L'\n'; });
        text = CZTStringPool::Instance().InternWString(flat);
      }
      WriteText(archive, text);
      break;
    }
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate:
      WriteText(archive, value.GetSymbol());
      break;
    case kValueTypeEnumDef: {
      CZTEnumDefinition* def = value.GetEnumDefinition();
      if (def) {
        def->Serialize(archive);
      } else {
        CZTEnumDefinition empty;
        empty.Serialize(archive);
      }
      break;
    }
    case kValueTypeShiftExpr: {
      auto* shift = dynamic_cast<CZTShiftExpression*>(value.GetRecord());
      if (shift) {
        shift->Serialize(archive);
      } else {
        CZTShiftExpression empty;
        empty.Serialize(archive);
      }
      break;
    }
    case kValueTypeResLockV9:
      WriteOwnedRecord<CZTResLockV9>(value, archive);
      break;
    case kValueTypeResBufferTime:
      WriteOwnedRecord<CZTResBufferTimeV9>(value, archive);
      break;
    case kValueTypeOrderRel:
      WriteOwnedRecord<CZTLotRelV9>(value, archive);
      break;
    case kValueTypeHalfwayProcess:
      WriteOwnedRecord<CZTHalfwayProcessV9>(value, archive);
      break;
    case kValueTypeOrderResultV9:
      WriteOwnedRecord<CZTResultV9>(value, archive);
      break;
    case kValueTypeGroupingExpression:
      WriteOwnedRecord<CZTGroupingExpression>(value, archive);
      break;
    case kValueTypeSortExpression:
      WriteOwnedRecord<SortKeyList>(value, archive);
      break;
    case kValueTypeExpression:
      WriteOwnedRecord<CZTExpression>(value, archive);
      break;
    case kValueTypeControlBarInfo: {
      auto* info = dynamic_cast<ControlBarInfo*>(value.GetRecord());
      ControlBarInfo empty;
      SerializeControlBarInfo(info ? *info : empty, archive);
      break;
    }
    case kValueTypeTimeExprTime:
      WriteOwnedRecord<TimeExprTime>(value, archive);
      break;
    case kValueTypeFont: {
      auto* font = dynamic_cast<CZTFont*>(value.GetRecord());
      CZTFont empty;
      SerializeFontValue(font ? *font : empty, archive);
      break;
    }
    case kValueTypeDateExpr:
      WriteOwnedRecord<CZTDateExpression>(value, archive);
      break;
    case kValueTypeTimeExpr:
      WriteOwnedRecord<CZTTimeExpressionV9>(value, archive);
      break;
    case kValueTypeTimeSeries:
      WriteOwnedRecord<TimeSeriesList>(value, archive);
      break;
    case kValueTypeRestorablePointers:
      WriteOwnedRecord<CZTRestorablePointers>(value, archive);
      break;
    case kValueTypeSpareTimeList:
    case kValueTypeDailyCalendar:
      WriteRegisteredRecord(value, archive);
      break;
    case kValueTypeObject: {
      CZTObject* object = value.GetObject();
      int32_t classNumber = 0;
      if (object && object->GetClassDef()) classNumber = object->GetClassDef()->GetDefinedClassNumber();
      archive << classNumber;
      if (!object) {
        // No object: an empty values pass keeps the record readable.
        archive << int32_t{0} << int32_t{0};
        break;
      }
      if (form == Form::kFirst)
        object->SerializeValues(archive, true);
      else
        object->Serialize2_Type2(archive, nullptr, *options);
      break;
    }
    default:
      break;  // kinds without payload
  }
}

}  // namespace

void CZTValue::WriteToArchive(zt::CArchive& archive, uint32_t propertyID, CZTObject* owner) const {
  WriteValue(*this, archive, propertyID, owner, Form::kFirst, nullptr);
}

void CZTValue::WriteToArchiveForm2(zt::CArchive& archive, uint32_t propertyID,
                                   Serialize2Options& options) const {
  WriteValue(*this, archive, propertyID, nullptr, Form::kSecond, &options);
}

void CZTValue::ReadFromArchive(zt::CArchive& archive, uint32_t propertyID,
                               Serialize2Options* options) {
  if (!archive.IsLoading()) return;
  Reset();
  uint32_t header = 0;
  archive >> header;
  const int kind = static_cast<int>((header >> kValueKindShift) & kValueKindMask);
  switch (kind) {
    case kValueTypeInt4:
    case kValueTypeTime:
    case kValueTypeTimeSpan:
    case kValueTypeTimeOfDay:
    case kValueTypeUint4:
    case kValueTypeColor:
    case kValueTypeEnum: {
      uint32_t bits = 0;
      archive >> bits;
      SetRaw(header, bits);
      break;
    }
    case kValueTypeFloat8: {
      double number = 0;
      archive >> number;
      SetRaw(header, 0);
      SetFloat8(number);
      break;
    }
    case kValueTypeBool: {
      uint8_t byte = 0;
      archive >> byte;
      SetRaw(header, byte != 0 ? 1 : 0);
      break;
    }
    case kValueTypeSymbol:
    case kValueTypeWBSKey:
    case kValueTypeWBSRef:
    case kValueTypeWBSRefAutoGenerate: {
      std::wstring text = ReadStructuredText(archive);
      // Other header bits a file may carry are dropped for texts.
      InternedString interned = CZTStringPool::Instance().InternWString(text);
      SetRaw(static_cast<uint32_t>(kind) << kValueKindShift,
             static_cast<uint64_t>(reinterpret_cast<uintptr_t>(interned)));
      break;
    }
    case kValueTypeEnumDef: {
      auto def = std::make_unique<CZTEnumDefinition>();
      def->Serialize(archive);
      SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
      SetEnumDefinition(def.release());
      break;
    }
    case kValueTypeShiftExpr: {
      auto shift = std::make_unique<CZTShiftExpression>();
      shift->Serialize(archive);
      SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
      SetRecord(kValueTypeShiftExpr, shift.release());
      break;
    }
    case kValueTypeResLockV9:
      ReadOwnedRecord<CZTResLockV9>(*this, header, archive);
      break;
    case kValueTypeResBufferTime:
      ReadOwnedRecord<CZTResBufferTimeV9>(*this, header, archive);
      break;
    case kValueTypeOrderRel:
      ReadOwnedRecord<CZTLotRelV9>(*this, header, archive);
      break;
    case kValueTypeHalfwayProcess:
      ReadOwnedRecord<CZTHalfwayProcessV9>(*this, header, archive);
      break;
    case kValueTypeOrderResultV9:
      ReadOwnedRecord<CZTResultV9>(*this, header, archive);
      break;
    case kValueTypeGroupingExpression:
      ReadOwnedRecord<CZTGroupingExpression>(*this, header, archive);
      break;
    case kValueTypeSortExpression:
      ReadOwnedRecord<SortKeyList>(*this, header, archive);
      break;
    case kValueTypeExpression:
      ReadOwnedRecord<CZTExpression>(*this, header, archive);
      break;
    case kValueTypeControlBarInfo: {
      auto info = std::make_unique<ControlBarInfo>();
      SerializeControlBarInfo(*info, archive);
      SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
      SetControlBarInfo(info.release());
      break;
    }
    case kValueTypeTimeExprTime:
      ReadOwnedRecord<TimeExprTime>(*this, header, archive);
      break;
    case kValueTypeFilterExpr:
      // Stored as its header alone: the record comes back empty.
      SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
      SetRecord(kValueTypeFilterExpr, new FilterExprValue());
      break;
    case kValueTypeFont: {
      auto font = std::make_unique<CZTFont>();
      SerializeFontValue(*font, archive);
      SetRaw(header & ~(kValueKindMask << kValueKindShift), 0);
      SetFont(propertyID == kLabel_Font ? ShareLabelFont(font.release()) : font.release());
      break;
    }
    case kValueTypeDateExpr:
      ReadOwnedRecord<CZTDateExpression>(*this, header, archive);
      break;
    case kValueTypeTimeExpr:
      ReadOwnedRecord<CZTTimeExpressionV9>(*this, header, archive);
      break;
    case kValueTypeTimeSeries:
      ReadOwnedRecord<TimeSeriesList>(*this, header, archive);
      break;
    case kValueTypeRestorablePointers:
      try {
        ReadOwnedRecord<CZTRestorablePointers>(*this, header, archive);
      } catch (const zt::CArchiveException&) {
        throw;
      } catch (const std::runtime_error&) {
        // Damaged counts: reported as the archive error the loaders handle.
        throw zt::CArchiveException(zt::CArchiveException::badSchema);
      }
      break;
    case kValueTypeSpareTimeList:
    case kValueTypeDailyCalendar:
      ReadRegisteredRecord(*this, header, archive);
      break;
    case kValueTypeObject: {
      int32_t classNumber = 0;
      archive >> classNumber;
      if (options) {
        // The second form creates through the undoable edits, into the
        // options' change set: a paste that fails later is rolled back
        // through them, so the object is not deleted here.
        CZTObject* created = UndoableCreateObjectWithSymbol(
            CZTStringPool::Empty(), classNumber, options->changeSet, options->creationMode != 0);
        if (!created) throw zt::CArchiveException(zt::CArchiveException::badClass);
        created->Serialize2_Type2(archive, nullptr, *options);
        SetObject(created);
        break;
      }
      CZTRootObject* root = GetRootObject();
      CZTObjectFactory* factory = root ? root->GetObjectFactory() : nullptr;
      // Owned by this reader until its values have been read, so a failure
      // inside it leaves nothing behind.
      std::unique_ptr<CZTObject> object(
          factory ? factory->CreateObjectInterned(CZTStringPool::Empty(), classNumber, false,
                                                  kObjectID_None, true)
                  : nullptr);
      // An unknown class cannot read its values, and the stream cannot skip them.
      if (!object) throw zt::CArchiveException(zt::CArchiveException::badClass);
      if (options)
        object->Serialize2_Type2(archive, nullptr, *options);
      else
        object->SerializeValues(archive, true);
      // Held by pointer: the new object is registered only once its id has
      // been read, and the property's entry decides its own id form.
      SetObject(object.release());
      break;
    }
    default:
      SetRaw(header, 0);  // kinds without payload
      break;
  }
  // A newer file may hold values this program is told to skip: the record
  // has been read to keep the stream aligned; drop what it gave.
  CZTRootObject* root = GetRootObject();
  ArchiveLoadContext* context = root ? root->GetArchiveVersionInfo() : nullptr;
  if (context && context->IsFeatureSkipped(ArchiveLoadContext::kFeatureValues))
    ResetDeleting(kind == kValueTypeObject);
}

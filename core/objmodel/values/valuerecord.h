// Base of every record a property value owns.
//
// Design: the structured value kinds (date, shift and version-9 time
// expressions, grouping / filter / sort expressions, the version-9 records
// 13-17, time series, daily calendars, spare-time lists, expressions, fonts,
// restorable pointers, control-bar info, enumeration definitions) are records
// written in their own modules. CZTValue must not depend on them, so it holds
// every owned payload as a CZTValueRecord* and copies, destroys and compares
// it only through this interface. A record class derives from CZTValueRecord
// and the caller converts its pointer to the base where the record's type is
// complete (CZTValue(kind, record), CZTValue::SetExpression(record), ...).
// CZTValue keeps the per-kind rules (which kinds compare by record, which by
// pointer identity); the record only answers the questions it is asked.
#pragma once

// The four relations a record may be asked for by the comparison operators.
enum class ZTRecordRelation { kLess, kGreater, kLessOrEqual, kGreaterOrEqual };

class CZTValueRecord {
 public:
  virtual ~CZTValueRecord() = default;

  // A deep copy owned by the caller. A record shared through a cache (a font
  // held by the font cache) may return itself; Release then keeps it.
  virtual CZTValueRecord* Clone() const = 0;

  // Gives the record up when its owning value is destroyed. Default: delete.
  virtual void Release() { delete this; }

  // Equality of two records of the same kind; asked only for the kinds whose
  // equality is by content. Default: the same record.
  virtual bool IsEqualRecord(const CZTValueRecord& other) const { return this == &other; }

  // Ordering of two records of the same kind, for the kinds that have one
  // (expressions, date expressions, time series). Default: unordered.
  virtual bool IsRelated(const CZTValueRecord& /*other*/, ZTRecordRelation /*relation*/) const {
    return false;
  }

 protected:
  CZTValueRecord() = default;
  CZTValueRecord(const CZTValueRecord&) = default;
  CZTValueRecord& operator=(const CZTValueRecord&) = default;
};

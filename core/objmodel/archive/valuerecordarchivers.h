// Archive forms of the value kinds whose record belongs to a higher layer
// (a resource's spare-time list, a daily calendar). The value archive
// writes the header and hands the payload to the kind's archiver, which
// that layer registers at start-up. A kind without an archiver cannot be
// written or read: the archive reports a bad schema rather than leave the
// stream out of line.
#pragma once

#include <cstdint>

namespace zt {
class CArchive;
}
class CZTValueRecord;

struct ValueRecordArchiver {
  // Writes the record's payload; a null record writes an empty record of
  // the kind, so the stream stays readable.
  void (*write)(CZTValueRecord* record, zt::CArchive& archive) = nullptr;
  // Reads one payload into a new record, owned by the caller.
  CZTValueRecord* (*read)(zt::CArchive& archive) = nullptr;
};

// Registered before documents are read or written on several threads;
// kinds outside 0..63 are ignored.
void RegisterValueRecordArchiver(int32_t valueKind, const ValueRecordArchiver& archiver);
// The kind's archiver; null when none is registered.
const ValueRecordArchiver* FindValueRecordArchiver(int32_t valueKind);

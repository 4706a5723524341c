// Property definitions as the archive writers look them up. While a document
// is written its definitions do not change, and a large project asks for the
// same few property ids once per value; inside a scope each id is looked up
// once.
#pragma once

#include <cstdint>

class CZTPropertyDef;

// Remembers definitions on this thread until the outermost scope ends.
class ArchiveDefinitionScope {
 public:
  ArchiveDefinitionScope();
  ~ArchiveDefinitionScope();
  ArchiveDefinitionScope(const ArchiveDefinitionScope&) = delete;
  ArchiveDefinitionScope& operator=(const ArchiveDefinitionScope&) = delete;
};

// LookupPropertyDefinition, answered from the scope's memory when one is open.
CZTPropertyDef* ArchiveLookupPropertyDefinition(uint32_t propertyID);

// The number of the outermost scope open on this thread, 0 when none: a
// setting read from the project may be kept while the number stays the same.
uint64_t ArchiveDefinitionScopeNumber();

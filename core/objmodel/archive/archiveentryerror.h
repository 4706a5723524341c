// An archive error that says which entry of a damaged file was refused.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/archive.h"

class ArchiveEntryError : public zt::CArchiveException {
 public:
  explicit ArchiveEntryError(const std::string& what)
      : zt::CArchiveException(zt::CArchiveException::badSchema), message_(what) {}
  const char* what() const noexcept override { return message_.what(); }

 private:
  std::runtime_error message_;  // copies without throwing
};

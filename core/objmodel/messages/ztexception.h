// The exception with one integer code that a paste loop throws to leave the
// loop early; caught by the same routine.
#pragma once

#include <cstdint>

class CZTException {
 public:
  explicit CZTException(int32_t code) : m_code(code) {}
  CZTException(const CZTException& other) = default;
  CZTException& operator=(const CZTException& other) = default;
  virtual ~CZTException() = default;

  int32_t GetCode() const { return m_code; }

 private:
  int32_t m_code;
};

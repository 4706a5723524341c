// A growable byte buffer for messages and records. Storage beyond the size
// is zero-filled; the capacity never exceeds kMaxCapacity.
#pragma once

#include <cstdint>
#include <memory>

class ByteBuffer {
 public:
  static constexpr uint64_t kMaxCapacity = 2147483646;

  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  // Copies the bytes behind the current size, growing the storage in steps
  // of the capacity. Nothing for no data or length 0. Throws
  // std::length_error, leaving the buffer as it was, when the bytes would
  // not fit below kMaxCapacity.
  void Append(const void* data, uint64_t length);

  const uint8_t* GetData() const { return data_.get(); }
  uint64_t GetSize() const { return size_; }
  uint64_t GetCapacity() const { return capacity_; }

 private:
  std::unique_ptr<uint8_t[]> data_;
  uint64_t size_ = 0;
  uint64_t capacity_ = 0;
};

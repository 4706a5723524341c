#include "core/objmodel/values/bytebuffer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void ByteBuffer::Append(const void* data, uint64_t length) {
  if (data == nullptr || length == 0) return;
  // A capped capacity could be smaller than what is appended; copying then
  // would write past the storage.
  if (length > kMaxCapacity || size_ + length > kMaxCapacity)
    throw std::length_error("ByteBuffer::Append: more than 2147483646 bytes");
  if (!data_) {
    const uint64_t capacity = std::min<uint64_t>(2 * length, kMaxCapacity);
    data_.reset(new uint8_t[capacity]());
    capacity_ = capacity;
    size_ = 0;
  } else if (size_ + length >= capacity_) {
    uint64_t capacity = capacity_ * ((size_ + length) / capacity_ + 1);
    capacity = std::min<uint64_t>(capacity, kMaxCapacity);
    std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]());
    std::memcpy(grown.get(), data_.get(), size_);
    data_.swap(grown);
    capacity_ = capacity;
  }
  std::memcpy(data_.get() + size_, data, length);
  size_ += length;
}

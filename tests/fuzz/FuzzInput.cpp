/*
 * Hands out a fuzz input's bytes front to back: bytes copies at most what remains and advances
 * past it, and fill zero-pads the rest, so a short input never stops reading.
 */
#include "tests/fuzz/FuzzInput.h"

#include <cstring>

FuzzInput::FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

size_t FuzzInput::bytes(void* dest, size_t count) {
  const size_t available = size_ - position_;
  const size_t taken = count < available ? count : available;
  if (taken > 0) {
    std::memcpy(dest, data_ + position_, taken);
  }
  position_ += taken;
  return taken;
}

void FuzzInput::fill(void* dest, size_t count) {
  const size_t taken = bytes(dest, count);
  std::memset(static_cast<uint8_t*>(dest) + taken, 0, count - taken);
}

// Reads a fuzz input from the front as a stream of little fields. Once the
// bytes run out every field reads as zero, so a short input is still a valid
// (shorter) sequence of calls.
//
// Threads: one; the object reads only the bytes it was given.
#pragma once

#include <cstddef>
#include <cstdint>

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size);

  bool empty() const { return position_ == size_; }

  uint8_t byte() { return read<uint8_t>(); }
  uint16_t uint16() { return read<uint16_t>(); }
  int32_t int32() { return read<int32_t>(); }
  int64_t int64() { return read<int64_t>(); }
  // The next four or eight bytes as the bits of a float or a double, so every
  // NaN, infinity and denormal can appear.
  float floatBits() { return read<float>(); }
  double doubleBits() { return read<double>(); }

  // Copies up to `count` bytes into dest and returns how many were copied.
  size_t bytes(void* dest, size_t count);

 private:
  template <typename T>
  T read() {
    T value;
    fill(&value, sizeof value);
    return value;
  }

  // Fills `count` bytes of dest, with zeros past the end of the input.
  void fill(void* dest, size_t count);

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

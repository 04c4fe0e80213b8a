// Drives the record's dispatcher with a sequence of calls made of fuzz bytes,
// then processes one short block in each precision, so that whatever the
// opcodes left behind (a strange sample rate, a closed and reopened effect)
// must still process.
//
// One call, in input order:
//   1 byte   opcode: below 84 it is that byte - 2 (so -2 to 81), otherwise
//            the next 4 bytes are the opcode;
//   4 bytes  index; 8 bytes value; 4 bytes opt (float bits);
//   1 byte   ptr: bits 0-1 give null (0), a zeroed buffer (1 and 3), or a
//            zeroed buffer that starts with a text (2) whose length is the
//            next byte and whose characters follow.
// ptr always points at a large zeroed buffer or is null, as a host's does.
// Where the host's value is an address (the speaker arrangements) it becomes
// the address of a second buffer or null, by its lowest bit; effSetChunk's
// byte count is kept within the buffer; effEditOpen gets no parent window,
// since a real one is needed to embed the editor.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/fuzz/FuzzInput.h"
#include "tests/fuzz/FuzzedEffect.h"

namespace {

constexpr size_t kBufferSize = 8192;
constexpr uint8_t kLastSmallOpcodeByte = 83;
constexpr int32_t kSmallOpcodeOffset = 2;
constexpr int32_t kCheckFrames = 64;

struct Buffers {
  std::vector<char> ptr = std::vector<char>(kBufferSize);
  std::vector<char> value = std::vector<char>(kBufferSize);
};

Buffers& buffers() {
  static Buffers shared;
  return shared;
}

int32_t readOpcode(FuzzInput& input) {
  const uint8_t selector = input.byte();
  if (selector <= kLastSmallOpcodeByte) {
    return static_cast<int32_t>(selector) - kSmallOpcodeOffset;
  }
  return input.int32();
}

void* readPointer(FuzzInput& input) {
  std::vector<char>& buffer = buffers().ptr;
  std::memset(buffer.data(), 0, buffer.size());
  switch (input.byte() & 3) {
    case 0:
      return nullptr;
    case 2:
      input.bytes(buffer.data(), input.byte());
      return buffer.data();
    default:
      return buffer.data();
  }
}

// Keeps the operands within what a host can pass for the opcode.
void fitToOpcode(int32_t opcode, intptr_t& value, void*& ptr) {
  switch (opcode) {
    case effSetSpeakerArrangement:
    case effGetSpeakerArrangement: {
      std::vector<char>& buffer = buffers().value;
      std::memset(buffer.data(), 0, buffer.size());
      value = (value & 1) != 0 ? reinterpret_cast<intptr_t>(buffer.data()) : 0;
      break;
    }
    case effSetChunk:
      value = static_cast<intptr_t>(static_cast<uint64_t>(value) % (kBufferSize + 1));
      break;
    case effEditOpen:
      ptr = nullptr;
      break;
    default:
      break;
  }
}

void dispatchOne(FuzzedEffect& effect, FuzzInput& input) {
  const int32_t opcode = readOpcode(input);
  const int32_t index = input.int32();
  intptr_t value = static_cast<intptr_t>(input.int64());
  const float opt = input.floatBits();
  void* ptr = readPointer(input);
  fitToOpcode(opcode, value, ptr);
  effect.dispatch(opcode, index, value, ptr, opt);
}

template <typename Sample>
void processShortBlock(AEffect* record, void (*entry)(AEffect*, Sample**, Sample**, int32_t)) {
  Sample left[kCheckFrames];
  Sample right[kCheckFrames];
  for (int32_t i = 0; i < kCheckFrames; ++i) {
    left[i] = static_cast<Sample>(i % 8) / static_cast<Sample>(8);
    right[i] = -left[i];
  }
  Sample* channels[2] = {left, right};
  entry(record, channels, channels, kCheckFrames);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  FuzzedEffect effect;
  effect.runUntilEmpty(input, dispatchOne);
  AEffect* const record = effect.record();
  processShortBlock<float>(record, record->processReplacing);
  processShortBlock<double>(record, record->processDoubleReplacing);
  return 0;
}

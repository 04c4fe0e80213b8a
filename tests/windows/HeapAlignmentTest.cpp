// The engine keeps its stereo pairs in heap objects and processes them with
// packed SSE2 loads and stores, which fault on an address that is not a
// multiple of 16. The 32-bit C library's malloc gives only 8, so every such
// object must come from the aligned operator new.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dsp/StereoPair.h"

namespace {

struct HoldsAPair {
  char tag;
  StereoPair pair;
};

TEST(HeapAlignment, ObjectsHoldingStereoPairsAreSixteenByteAligned) {
  std::vector<std::unique_ptr<HoldsAPair>> objects;
  for (int i = 0; i < 64; ++i) {
    objects.push_back(std::make_unique<HoldsAPair>());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&objects.back()->pair) % 16, 0u);
  }
  std::vector<StereoPair> pairs(33);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(pairs.data()) % 16, 0u);
}

}  // namespace

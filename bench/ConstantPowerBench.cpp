// Everything on, with the drive's power replaced by a constant: what the
// chain costs without it. This file and a second copy of the engine's
// sources are compiled with the engine's classes renamed and
// GRUMBOX_CONSTANT_DRIVE_POWER set (bench/CMakeLists.txt), so that the
// copy lives beside the real engine in one benchmark run.
#include <benchmark/benchmark.h>

#include "EngineBlocks.h"
#include "dsp/SignalEngine.h"

namespace {

bool registerAll() {
  enginebench::registerScenario<SignalEngine>("constantPower/", enginebench::kEverythingOn);
  return true;
}

const bool kRegistered = registerAll();

}  // namespace

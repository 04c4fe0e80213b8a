// Runs audio through a plug-in that is processing, block by block, in single
// precision (processReplacing) or double precision (processDoubleReplacing).
#pragma once

#include <cstdint>

#include "AudioBuffer.h"
#include "PluginInstance.h"

enum class Precision { Single, Double };

class BlockRenderer {
 public:
  BlockRenderer(PluginInstance& plugin, int32_t blockSize);

  // `inputs` has one channel per plug-in input; the result has one channel
  // per plug-in output and as many frames as `inputs`.
  AudioBuffer render(const AudioBuffer& inputs, Precision precision);

 private:
  template <typename Sample>
  AudioBuffer renderIn(const AudioBuffer& inputs);
  void processBlock(float** inputs, float** outputs, int32_t frames);
  void processBlock(double** inputs, double** outputs, int32_t frames);

  PluginInstance& plugin_;
  int32_t blockSize_;
};

/*
 * Pushes an AudioBuffer through the plug-in one block at a time. render picks float or double, and
 * renderIn fills per-channel scratch arrays of that type from each stretch of input. It hands
 * their pointer arrays to the processBlock overload that matches the type, then copies the block's
 * outputs back into a double buffer. The scratch memory is allocated once per render and reused
 * for every block.
 */
#include "BlockRenderer.h"

#include <algorithm>
#include <vector>

namespace {

// Block-sized sample memory per channel, and the pointer array a plug-in
// receives. The array is never empty, so a plug-in with no channels on one
// side still gets a valid pointer.
template <typename Sample>
class ChannelBlocks {
 public:
  ChannelBlocks(size_t channels, size_t blockSize)
      : memory_(channels, std::vector<Sample>(blockSize)),
        pointers_(std::max<size_t>(channels, 1), nullptr) {
    for (size_t channel = 0; channel < channels; ++channel) {
      pointers_[channel] = memory_[channel].data();
    }
  }

  Sample** pointers() { return pointers_.data(); }

  // Copies `frames` samples from `start` on for every channel held here. The caller keeps start +
  // frames within the buffer and frames within the block size, and `audio` needs at least as many
  // channels as this object holds.
  void fillFrom(const AudioBuffer& audio, size_t start, size_t frames) {
    for (size_t channel = 0; channel < memory_.size(); ++channel) {
      const auto& source = audio.channel(channel);
      for (size_t frame = 0; frame < frames; ++frame) {
        memory_[channel][frame] = static_cast<Sample>(source[start + frame]);
      }
    }
  }

  // The mirror of fillFrom, widening each sample back to double. Only the first `frames` samples
  // of each block are written, so a short last block leaves nothing stale in the result.
  void copyTo(AudioBuffer& audio, size_t start, size_t frames) const {
    for (size_t channel = 0; channel < memory_.size(); ++channel) {
      auto& target = audio.channel(channel);
      for (size_t frame = 0; frame < frames; ++frame) {
        target[start + frame] = static_cast<double>(memory_[channel][frame]);
      }
    }
  }

 private:
  std::vector<std::vector<Sample>> memory_;
  std::vector<Sample*> pointers_;
};

// A negative channel count in the record gives zero channels instead of wrapping round to a huge
// size_t.
size_t channelsOf(int32_t count) {
  return count > 0 ? static_cast<size_t>(count) : 0;
}

}  // namespace

BlockRenderer::BlockRenderer(PluginInstance& plugin, int32_t blockSize)
    : plugin_(plugin), blockSize_(blockSize) {}

AudioBuffer BlockRenderer::render(const AudioBuffer& inputs, Precision precision) {
  return precision == Precision::Double ? renderIn<double>(inputs) : renderIn<float>(inputs);
}

template <typename Sample>
AudioBuffer BlockRenderer::renderIn(const AudioBuffer& inputs) {
  const auto blockSize = static_cast<size_t>(blockSize_);
  const size_t outputCount = channelsOf(plugin_.record().numOutputs);
  // Sized from the buffer's channels, so the plug-in sees as many input pointers as `inputs` has
  // channels.
  ChannelBlocks<Sample> inputBlocks(inputs.channelCount(), blockSize);
  ChannelBlocks<Sample> outputBlocks(outputCount, blockSize);
  AudioBuffer outputs(outputCount, inputs.frameCount());
  for (size_t start = 0; start < inputs.frameCount(); start += blockSize) {
    // The last block can be shorter: 1000 frames at a block size of 512 run as 512 frames from 0,
    // then 488 frames from 512.
    const size_t frames = std::min(blockSize, inputs.frameCount() - start);
    inputBlocks.fillFrom(inputs, start, frames);
    processBlock(inputBlocks.pointers(), outputBlocks.pointers(), static_cast<int32_t>(frames));
    outputBlocks.copyTo(outputs, start, frames);
  }
  return outputs;
}

void BlockRenderer::processBlock(float** inputs, float** outputs, int32_t frames) {
  plugin_.processSingle(inputs, outputs, frames);
}

void BlockRenderer::processBlock(double** inputs, double** outputs, int32_t frames) {
  plugin_.processDouble(inputs, outputs, frames);
}

/*
 * Decides once, in the constructor, which file channels feed each plug-in input; apply mixes a
 * file by that table and describe prints it.
 */
#include "ChannelRouting.h"

ChannelRouting::ChannelRouting(size_t fileChannels, size_t pluginInputs) : sources_(pluginInputs) {
  // With no file channels every input keeps an empty source list, which describe prints as
  // silence.
  if (fileChannels == 0) {
    return;
  }
  if (fileChannels < pluginInputs) {
    for (size_t input = 0; input < pluginInputs; ++input) {
      // For example, 2 channels into 3 inputs: input 0 <- 0, input 1 <- 1, input 2 <- 0.
      sources_[input].push_back(input % fileChannels);
    }
    return;
  }
  for (size_t channel = 0; channel < fileChannels; ++channel) {
    // For example, 3 channels into 2 inputs: input 0 gets channels 0 and 2, input 1 gets channel
    // 1.
    sources_[channel % pluginInputs].push_back(channel);
  }
}

AudioBuffer ChannelRouting::apply(const AudioBuffer& file) const {
  AudioBuffer inputs(sources_.size(), file.frameCount());
  for (size_t input = 0; input < sources_.size(); ++input) {
    const auto& channels = sources_[input];
    auto& out = inputs.channel(input);
    // A single source is copied whole, not summed and divided, so matching counts pass samples
    // through bit for bit.
    if (channels.size() == 1) {
      out = file.channel(channels.front());
      continue;
    }
    for (size_t channel : channels) {
      const auto& in = file.channel(channel);
      for (size_t frame = 0; frame < out.size(); ++frame) {
        // Sums first and divides by the count afterwards, so 0.5 and -0.5 average to 0.0.
        out[frame] += in[frame];
      }
    }
    for (double& sample : out) {
      sample /= static_cast<double>(channels.size());
    }
  }
  return inputs;
}

std::string ChannelRouting::describe() const {
  std::string text;
  for (size_t input = 0; input < sources_.size(); ++input) {
    text += (input == 0 ? "input " : ", input ") + std::to_string(input + 1) + " <- ";
    const auto& channels = sources_[input];
    if (channels.empty()) {
      text += "silence";
    }
    for (size_t i = 0; i < channels.size(); ++i) {
      text += (i == 0 ? "channel " : " + ") + std::to_string(channels[i] + 1);
    }
    if (channels.size() > 1) {
      text += " (averaged)";
    }
  }
  // Only a routing with no inputs at all leaves the text empty.
  return text.empty() ? "no inputs" : text;
}

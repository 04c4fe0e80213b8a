// How the channels of an input file reach the inputs of a plug-in.
//
// With fewer file channels than inputs, the channels repeat: input i reads
// channel i mod C, so a mono file feeds every input and a stereo file feeds
// left, right, left, right... With at least as many file channels as inputs,
// input i is the average of the channels c with c mod N == i, so a stereo
// file into a one-input plug-in is mixed down to mono. When the counts match
// each input reads its own channel unchanged.
#pragma once

#include <string>
#include <vector>

#include "AudioBuffer.h"

class ChannelRouting {
 public:
  ChannelRouting(size_t fileChannels, size_t pluginInputs);

  AudioBuffer apply(const AudioBuffer& file) const;
  // For example "input 1 <- channel 1, input 2 <- channel 1".
  std::string describe() const;

 private:
  // For every plug-in input, the file channels that are averaged into it.
  std::vector<std::vector<size_t>> sources_;
};

// One pass of an audio file through a fresh instance of a plug-in: load it at
// the file's sample rate, set the parameters, start processing, render all
// frames, stop and close. The result keeps the input's rate and format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AudioFile.h"
#include "BlockRenderer.h"
#include "ParameterAssignment.h"

struct RenderSettings {
  std::vector<ParameterAssignment> parameters;
  int32_t blockSize = 512;
  Precision precision = Precision::Single;
};

class RenderJob {
 public:
  RenderJob(std::string pluginPath, RenderSettings settings);

  AudioFile run(const AudioFile& input);
  // What happened, one line per item: the plug-in, the channel routing and
  // any automation that the plug-in reported while it ran.
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  std::string pluginPath_;
  RenderSettings settings_;
  std::vector<std::string> notes_;
};

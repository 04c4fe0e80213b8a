// plughost render PLUGIN IN OUT [--set NAME=VALUE ...] [--block N] [--double]
#pragma once

#include <string>
#include <vector>

#include "RenderJob.h"

class RenderCommand {
 public:
  // `arguments` are those after the word "render".
  explicit RenderCommand(const std::vector<std::string>& arguments);
  void run() const;

 private:
  void parseOption(const std::vector<std::string>& arguments, size_t& position);

  std::vector<std::string> paths_;
  RenderSettings settings_;
};

// A command line that plughost cannot make sense of; reported with a pointer
// to --help and exit status 2.
#pragma once

#include "ToolError.h"

class UsageError : public ToolError {
 public:
  explicit UsageError(const std::string& message) : ToolError(message) {}
};

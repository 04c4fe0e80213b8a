// A parameter value given on the command line as NAME=VALUE, where NAME is a
// parameter name as the plug-in reports it or a parameter index.
#pragma once

#include <cstdint>
#include <string>

#include "PluginInstance.h"

class ParameterAssignment {
 public:
  ParameterAssignment(std::string key, float value);
  // Throws UsageError for text that is not NAME=VALUE with a numeric VALUE.
  static ParameterAssignment parse(const std::string& text);

  // The index of the parameter on this plug-in. A name wins over an index,
  // so a parameter that is really called "2" can still be reached.
  int32_t resolveIndex(const PluginInstance& plugin) const;
  void applyTo(PluginInstance& plugin) const;

  const std::string& key() const { return key_; }
  float value() const { return value_; }

 private:
  std::string key_;
  float value_;
};

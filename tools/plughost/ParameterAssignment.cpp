/*
 * Turns --set NAME=VALUE text into a key and a float. It later resolves the key against a loaded
 * plug-in, first as an exact reported name and then as a decimal index. An unknown name or an
 * index out of range throws ToolError, and an unknown name's message lists the plug-in's
 * parameters.
 */
#include "ParameterAssignment.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "ToolError.h"
#include "UsageError.h"

namespace {

// strtod must consume the whole text without a range error, and infinity or NaN are refused: "0.5"
// passes, while "0.5x", "" and "1e999" throw.
float parseValue(const std::string& text, const std::string& assignment) {
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  const bool complete = !text.empty() && end == text.c_str() + text.size();
  if (!complete || errno == ERANGE || !std::isfinite(value)) {
    throw UsageError("--set " + assignment + ": value '" + text + "' is not a number");
  }
  return static_cast<float>(value);
}

bool isIndex(const std::string& key) {
  // At most nine digits keeps atoi within int range: 999999999 fits, while a ten-digit key is
  // never read as an index.
  return !key.empty() && key.size() <= 9 &&
         key.find_first_not_of("0123456789") == std::string::npos;
}

std::string parameterList(const PluginInstance& plugin) {
  std::string names;
  for (int32_t index = 0; index < plugin.parameterCount(); ++index) {
    names += (index == 0 ? "" : ", ") + plugin.parameterName(index);
  }
  return names.empty() ? "none" : names;
}

}  // namespace

ParameterAssignment::ParameterAssignment(std::string key, float value)
    : key_(std::move(key)), value_(value) {}

ParameterAssignment ParameterAssignment::parse(const std::string& text) {
  // The last '=' splits, so "a=b=0.3" sets key "a=b" to 0.3; a leading '=' would leave an empty
  // key and is refused.
  const size_t equals = text.rfind('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError("--set " + text + ": expected NAME=VALUE");
  }
  return ParameterAssignment(text.substr(0, equals), parseValue(text.substr(equals + 1), text));
}

int32_t ParameterAssignment::resolveIndex(const PluginInstance& plugin) const {
  const int32_t count = plugin.parameterCount();
  for (int32_t index = 0; index < count; ++index) {
    if (plugin.parameterName(index) == key_) {
      return index;
    }
  }
  if (!isIndex(key_)) {
    throw ToolError("unknown parameter '" + key_ + "'; the plug-in's parameters are " +
                    parameterList(plugin));
  }
  const int index = std::atoi(key_.c_str());
  if (index >= count) {
    throw ToolError("parameter index " + key_ + " is out of range: the plug-in has " +
                    std::to_string(count) + " parameters");
  }
  return static_cast<int32_t>(index);
}

void ParameterAssignment::applyTo(PluginInstance& plugin) const {
  plugin.setParameter(resolveIndex(plugin), value_);
}

/*
 * Moves position onto the option's value, so the caller's loop then steps past it.
 */
#include "OptionValue.h"

#include "UsageError.h"

const std::string& optionValue(const std::vector<std::string>& arguments, size_t& position) {
  if (position + 1 >= arguments.size()) {
    throw UsageError(arguments[position] + " needs a value");
  }
  return arguments[++position];
}

// The value that follows an option on plughost's command line.
//
// Threads: any thread.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Moves `position` from the option to its value; throws UsageError when the
// option is the last argument.
const std::string& optionValue(const std::vector<std::string>& arguments, size_t& position);

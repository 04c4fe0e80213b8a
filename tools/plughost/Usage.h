// The text that plughost --help prints.
#pragma once

#include <string>

std::string usageText();

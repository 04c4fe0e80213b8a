// Text forms of 32-bit codes found in a plug-in record.
#pragma once

#include <cstdint>
#include <string>

// "0x56737450"
std::string hexText(int32_t value);
// "'VstP'": the four characters, most significant byte first; a byte that is
// not printable shows as '.'.
std::string fourCharacterText(int32_t code);

// Number-to-text conversions behind the effect's value-to-text operations.
// Each keeps its whole text within maxLen characters and a terminating zero
// at text[maxLen], filling unused bytes with zeros; a negative maxLen writes
// nothing.
//
// Threads: either; they use only the caller's buffer and the stack.
#pragma once

#include <cstdint>

// Eight characters at most: optional minus sign, every integer digit, a point
// when it fits, then fraction digits (cut, not rounded) up to eight. Values
// above 99999999 or below -9999999, the infinities included, give "Huge!";
// NaN gives "NaN".
void formatFloat(float value, char* text, int32_t maxLen);

// Decimal digits with a leading minus sign for negative values; "Huge!" for a
// magnitude of 100000000 or more.
void formatInt(int32_t value, char* text, int32_t maxLen);

/*
 * Copies at most maxLen characters, then zero-fills through dest[maxLen]; "hi" with maxLen 3
 * writes h, i, 0, 0.
 */
#include "host/TextCopy.h"

void copyText(char* dest, const char* source, int32_t maxLen) {
  if (maxLen < 0) {
    return;
  }
  int32_t position = 0;
  for (; position < maxLen && source[position] != '\0'; ++position) {
    dest[position] = source[position];
  }
  for (; position <= maxLen; ++position) {
    dest[position] = '\0';
  }
}

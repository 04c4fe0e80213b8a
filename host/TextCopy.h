// Bounded copies of zero-terminated texts into caller-supplied buffers.
//
// Threads: either; the functions touch only the buffers they are given.
#pragma once

#include <cstdint>

// Copies at most maxLen characters of source into dest, fills the rest of the
// first maxLen bytes with zero bytes and stores a zero byte at dest[maxLen].
// dest must hold maxLen + 1 bytes. A negative maxLen writes nothing.
void copyText(char* dest, const char* source, int32_t maxLen);

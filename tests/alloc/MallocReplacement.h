// Whether this build replaces the C allocation functions. The address, thread
// and memory sanitizers intercept malloc and free themselves and keep their own
// heap, so a replacement that forwards to the C library's allocator would hand
// them blocks they never saw: under those sanitizers only operator new and
// delete are counted.
//
// Threads: any; a compile-time constant.
#pragma once

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define GRUMBOX_REPLACES_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define GRUMBOX_REPLACES_MALLOC 0
#endif
#endif

#ifndef GRUMBOX_REPLACES_MALLOC
#define GRUMBOX_REPLACES_MALLOC 1
#endif

// Replacements of the global allocation functions that report every call to
// AllocationCounter: operator new and delete in all their forms and, where no
// sanitizer owns them, malloc, calloc, realloc and free.
#include <cstdlib>
#include <new>

#include "tests/alloc/AllocationCounter.h"
#include "tests/alloc/MallocReplacement.h"

namespace {

// Records the call, then takes the block from malloc. A size of zero asks for one byte, so each
// successful call returns a distinct non-null block. Where malloc is replaced too, that malloc
// call is counted a second time.
void* allocate(std::size_t size) {
  AllocationCounter::record();
  return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
  AllocationCounter::record();
  void* block = nullptr;
  // posix_memalign needs a power-of-two multiple of sizeof(void*), so a smaller alignment is
  // raised to that; for example, an alignment of 4 on a 64-bit build becomes 8.
  const std::size_t wanted = static_cast<std::size_t>(alignment);
  const std::size_t boundary = wanted < sizeof(void*) ? sizeof(void*) : wanted;
  // Returns null on failure instead of the error code, so allocateOrThrow can turn it into
  // bad_alloc for the throwing forms.
  return posix_memalign(&block, boundary, size == 0 ? 1 : size) == 0 ? block : nullptr;
}

void* allocateOrThrow(void* block) {
  if (block == nullptr) {
    throw std::bad_alloc();
  }
  return block;
}

// Only non-null blocks are counted and freed, so deleting null adds nothing to the count. Every
// form of delete below ends here and ignores its size or alignment argument.
void release(void* block) {
  if (block != nullptr) {
    AllocationCounter::record();
    std::free(block);
  }
}

}  // namespace

// The throwing forms wrap allocate or allocateAligned in allocateOrThrow; the nothrow forms hand
// back their null directly.
void* operator new(std::size_t size) {
  return allocateOrThrow(allocate(size));
}
void* operator new[](std::size_t size) {
  return allocateOrThrow(allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(allocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(allocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateAligned(size, alignment);
}

void operator delete(void* block) noexcept {
  release(block);
}
void operator delete[](void* block) noexcept {
  release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  release(block);
}
void operator delete(void* block, std::size_t) noexcept {
  release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
  release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
  release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
  release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  release(block);
}

#if GRUMBOX_REPLACES_MALLOC
// The C library's own entry points, which glibc exports under these names.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);

// Each C function records the call and forwards it to the glibc entry point rather than to malloc
// itself, which would call back into this replacement.
void* malloc(std::size_t size) noexcept {
  AllocationCounter::record();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  AllocationCounter::record();
  return __libc_calloc(count, size);
}

void* realloc(void* block, std::size_t size) noexcept {
  AllocationCounter::record();
  return __libc_realloc(block, size);
}

// As in release, a null block is passed on but not counted.
void free(void* block) noexcept {
  if (block != nullptr) {
    AllocationCounter::record();
  }
  __libc_free(block);
}
}
#endif

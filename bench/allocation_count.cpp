/*
 * Replaces the global allocation operators so that a per-thread counter grows with every request
 * reaching them. Plain and aligned forms both go through Allocate, which takes memory from the C
 * heap, and the delete forms return it with free and leave the counter alone. Callers read the
 * count before and after a stretch of work and subtract.
 */
#include "allocation_count.h"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
namespace {
thread_local std::uint64_t gAllocations = 0;

// An alignment of 0 marks a plain request. Counting comes first, so a request that then fails is
// counted too.
void* Allocate(std::size_t size, std::size_t alignment = 0) {
  ++gAllocations;
  // malloc may answer a request for 0 bytes with null, which the check below would take for
  // exhausted memory.
  if (size == 0) size = 1;
  // aligned_alloc wants a size that is a multiple of the alignment: 100 bytes at alignment 64
  // become 163 / 64 * 64 = 128.
  void* p = alignment > alignof(std::max_align_t)
                ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                : std::malloc(size);
  if (!p) throw std::bad_alloc();
  return p;
}
}  // namespace

std::uint64_t Allocations() { return gAllocations; }

bool AllocationCountWorks() {
  const std::uint64_t before = gAllocations;
  // A call of the function itself, which no compiler may leave out as it may a new-expression.
  void* probe = ::operator new(16);
  const bool counted = gAllocations > before;
  ::operator delete(probe);
  return counted;
}

}  // namespace bench

void* operator new(std::size_t size) { return bench::Allocate(size); }
void* operator new[](std::size_t size) { return bench::Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return bench::Allocate(size, std::size_t(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return bench::Allocate(size, std::size_t(a)); }
// Failure is reported as null here; an exception leaving a noexcept function would end the
// program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return bench::Allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#pragma once
// Counts the heap allocations the benchmark program makes: operator new is replaced in
// allocation_count.cpp for the whole program, so a benchmark can report how many of its frames
// allocate.
#include <cstdint>

namespace bench {

// Allocations made so far by this thread (through operator new, by any code).
std::uint64_t Allocations();

// True when the count really moves: a benchmark reporting allocations checks this first, so
// a figure of zero means no allocation rather than a counter that is not there.
bool AllocationCountWorks();

}  // namespace bench

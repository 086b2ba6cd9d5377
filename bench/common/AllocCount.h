#pragma once
// Heap allocations made by this benchmark binary: a counting operator new replaces the
// library's in AllocCount.cpp, so every new, make_unique, vector growth and string copy counts.
#include <cstdint>

namespace benchsupport {

uint64_t AllocationCount();

}  // namespace benchsupport

/*
 * Serves Recast's allocations from lists of freed blocks, one list per power-of-two size. A header
 * in front of the caller's memory records the block's class, which is how Free finds the right
 * list without being told a size. One mutex guards the lists and their byte count, while the
 * malloc and free of the blocks themselves run outside it.
 */
#include "engine/nav/RecastBlocks.h"

#include <RecastAlloc.h>

#include <array>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace {
// Blocks are kept by power-of-two size class; smaller ones come from malloc as they are.
constexpr size_t kHeader = 16;  // keeps the caller's block aligned as malloc's is
constexpr int kSmallestKept = 12;  // 4 KB
constexpr int kClasses = 31;
// Limits only the idle blocks in the lists; those in Recast's hands are not counted.
constexpr size_t kMaxKeptBytes = size_t{64} << 20;

struct Kept {
    std::mutex lock;
    std::array<std::vector<void*>, kClasses> free;
    size_t bytes = 0;
};

Kept& Blocks() {
    static Kept* kept = new Kept;  // never destroyed: Recast may free after static destruction
    return *kept;
}

// The smallest class that holds size: 5000 bytes give 13 (8192), and 4096 or fewer give 12. A
// result of kClasses means too big to keep.
int ClassOf(size_t size) {
    int c = kSmallestKept;
    while (c < kClasses && (size_t{1} << c) < size) ++c;
    return c;
}

void* Allocate(size_t size, rcAllocHint) {
    const int c = ClassOf(size + kHeader);
    void* block = nullptr;
    if (c < kClasses) {
        Kept& kept = Blocks();
        std::lock_guard<std::mutex> hold(kept.lock);
        if (!kept.free[c].empty()) {
            block = kept.free[c].back();
            kept.free[c].pop_back();
            kept.bytes -= size_t{1} << c;
        }
    }
    // A kept class gets its full power of two, so the block fits whichever request of that class
    // takes it next.
    if (!block) block = std::malloc(c < kClasses ? size_t{1} << c : size + kHeader);
    if (!block) return nullptr;
    *static_cast<int*>(block) = c;
    return static_cast<char*>(block) + kHeader;
}

void Free(void* p) {
    if (!p) return;
    // Valid only for pointers from Allocate, since others have no header; hence Install must come
    // before Recast's first allocation.
    void* block = static_cast<char*>(p) - kHeader;
    const int c = *static_cast<int*>(block);
    if (c < kClasses) {
        Kept& kept = Blocks();
        std::lock_guard<std::mutex> hold(kept.lock);
        if (kept.bytes + (size_t{1} << c) <= kMaxKeptBytes) {
            kept.free[c].push_back(block);
            kept.bytes += size_t{1} << c;
            return;
        }
    }
    std::free(block);
}
}  // namespace

void RecastBlocks::Install() {
    // The static initialiser runs once, even with several threads calling; later calls do nothing.
    static const bool installed = [] {
        rcAllocSetCustom(Allocate, Free);
        return true;
    }();
    (void)installed;
}

}  // namespace engine

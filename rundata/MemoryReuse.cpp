#include "MemoryReuse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>  // any C library header defines __GLIBC__ where mallopt exists

#if defined(__GLIBC__)
#include <malloc.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

#if defined(__GLIBC__) && defined(__linux__) && defined(MADV_HUGEPAGE)
// The heap is grown once by this much and the kernel asked to back it with huge pages: twelve
// of the largest runs and the pictures drawn of them fit inside.
constexpr std::size_t kHugeReserve = 128 * 1024 * 1024;
constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;

// A run's arrays are written once from start to end. In pages of 4 KiB that is one fault per
// page, and on virtual machines a fault costs more than writing the page; in huge pages the
// same memory takes a few dozen faults. Where the system gives no huge pages nothing changes.
void AdviseHugePagesForTheHeap() {
  // In blocks below the mapping threshold, so that they come from the heap, one after another.
  constexpr std::size_t kBlock = 32 * 1024 * 1024;
  std::array<void*, kHugeReserve / kBlock> blocks{};
  std::uintptr_t low = UINTPTR_MAX, high = 0;
  for (void*& block : blocks) {
    block = std::malloc(kBlock);
    if (!block) break;
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    low = std::min(low, at);
    high = std::max(high, at + kBlock);
  }
  // Freed, the blocks stay at the top of the heap (below the trim threshold) for the next
  // allocations; nothing of them was touched, so they take no memory until used.
  for (void* block : blocks)
    std::free(block);
  const std::uintptr_t start = (low + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = high & ~(kHugePage - 1);
  if (high > low && end > start && end - start <= 2 * kHugeReserve)
    madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
#endif

}  // namespace

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Arrays up to 64 MiB come from the heap rather than from their own mappings, and up to
  // 256 MiB of free heap stays with the process: twelve of the largest runs take about 75 MiB.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  AdviseHugePagesForTheHeap();
#endif
#endif
}

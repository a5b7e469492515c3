// The process-wide memory set-up the programs make at start. Each test runs in a process of its
// own, so the set-up reaches no other test.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MemoryReuse.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

bool HugePagesOnRequest() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes;
  std::getline(in, modes);
  return modes.find("[madvise]") != std::string::npos ||
         modes.find("[always]") != std::string::npos;
}

// The VmFlags line of the mapping that holds the address, from /proc/self/smaps.
std::string FlagsOfMappingAt(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-') {
      inside = from <= at && at < to;
    } else if (inside && line.starts_with("VmFlags:")) {
      return line;
    }
  }
  return {};
}

}  // namespace

TEST(MemoryReuse, ArraysOfALoadedRunLieInMemoryAdvisedForHugePages) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator hands out the memory";
  if (!HugePagesOnRequest()) GTEST_SKIP() << "this system gives no huge pages";
  KeepFreedMemoryForReuse();
  // The size of the drum arrays of a few long runs. Huge pages start at the heap's first 2 MiB
  // boundary, so the middle of the arrays is looked at.
  const std::vector<double> series(4 << 20, 1.0);
  const std::string flags = FlagsOfMappingAt(series.data() + series.size() / 2);
  ASSERT_FALSE(flags.empty()) << "no mapping holds the array";
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

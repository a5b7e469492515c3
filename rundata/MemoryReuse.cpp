#include "MemoryReuse.h"

#include <cstdlib>  // any C library header defines __GLIBC__ where mallopt exists

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void KeepFreedMemoryForReuse() {
#if defined(__GLIBC__)
  // Arrays up to 64 MiB come from the heap rather than from their own mappings, and up to
  // 256 MiB of free heap stays with the process: twelve of the largest runs take about 75 MiB.
  mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}

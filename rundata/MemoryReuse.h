#pragma once

// A run's series are a few large arrays that are freed and allocated again whenever runs are
// removed, reloaded or recomputed. By default the C library hands such arrays to the system
// and takes fresh pages back for the next ones, so every page is faulted in and zeroed again:
// loading a run after other work then costs several times a first load. The programs call this
// once at start to keep freed memory in the process for the next arrays instead, and to have
// the heap those arrays come from backed by huge pages where the system offers them, so that
// filling it the first time takes a few faults instead of thousands.
void KeepFreedMemoryForReuse();
